#!/bin/bash
# Runs a command against a virtual X server of its own, on a display that no one else uses.
#   xvfb.sh [--wm] [--size WxH] [--screens N] -- COMMAND [ARGS...]
# Xvfb picks a free display itself (-displayfd); --wm adds openbox for tests that move or resize
# windows; --screens N gives N X screens of that size (Qt shows each as a screen of its own), for
# tests about windows on a screen that is not the primary one. Both are ended by their process ids when the command ends, and the command's exit
# status is returned. Exit 3: Xvfb (or openbox, when asked for) is not installed; under CI=true
# that is exit 1, as a missing server is a failure there.
set -uo pipefail

want_wm=0
size=1920x1080
screens=1
while [ $# -gt 0 ]; do
    case "$1" in
        --wm) want_wm=1; shift ;;
        --size) size=$2; shift 2 ;;
        --screens) screens=$2; shift 2 ;;
        --) shift; break ;;
        *) echo "usage: $0 [--wm] [--size WxH] [--screens N] -- COMMAND [ARGS...]" >&2; exit 2 ;;
    esac
done
if [ $# -eq 0 ]; then
    echo "usage: $0 [--wm] [--size WxH] [--screens N] -- COMMAND [ARGS...]" >&2
    exit 2
fi

missing_status=3
[ "${CI:-}" = "true" ] && missing_status=1

xvfb=$(command -v Xvfb || true)
if [ -z "$xvfb" ]; then
    echo "Xvfb is not installed" >&2
    exit $missing_status
fi
if [ $want_wm -eq 1 ] && ! command -v openbox > /dev/null; then
    echo "openbox is not installed" >&2
    exit $missing_status
fi

work=$(mktemp -d)
xvfb_pid=""
wm_pid=""
cleanup() {
    [ -n "$wm_pid" ] && kill "$wm_pid" 2> /dev/null && wait "$wm_pid" 2> /dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2> /dev/null && wait "$xvfb_pid" 2> /dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# Xvfb writes the display number it took to the descriptor once it accepts connections.
exec 9> "$work/display"
screen_args=(-screen 0 "${size}x24")
for ((i = 1; i < screens; i++)); do
    screen_args+=(-screen "$i" "${size}x24")
done
"$xvfb" -displayfd 9 "${screen_args[@]}" -nolisten tcp -noreset > "$work/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 9>&-
for _ in $(seq 1 100); do
    [ -s "$work/display" ] && break
    if ! kill -0 "$xvfb_pid" 2> /dev/null; then
        echo "Xvfb did not start: $(cat "$work/xvfb.log")" >&2
        exit 1
    fi
    sleep 0.1
done
if [ ! -s "$work/display" ]; then
    echo "Xvfb gave no display within 10 s" >&2
    exit 1
fi
export DISPLAY=":$(head -n1 "$work/display")"
export QT_QPA_PLATFORM=xcb

if [ $want_wm -eq 1 ]; then
    openbox --sm-disable > "$work/openbox.log" 2>&1 &
    wm_pid=$!
    # openbox owns the window manager selection once it manages the screen.
    for _ in $(seq 1 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q 'window id' && break
        sleep 0.1
    done
fi

"$@"
status=$?
# 3 is this script's skip (see above): a test that happens to exit 3 (QtTest exits with its count of
# failed functions) has failed, and must not read as skipped.
[ $status -eq 3 ] && status=1
exit $status
