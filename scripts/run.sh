#!/usr/bin/env bash
# Starts the built program on X11, under a virtual X server with a window manager when there is
# no display. The program places its pop-ups with move(), which only X11 honours, so it runs on
# xcb unless the caller chose another platform.
set -euo pipefail
build_dir=${1:-build}
program="$build_dir/bin/ruridure"

if [ ! -x "$program" ]; then
    echo "The program was not built: $program is missing." >&2
    exit 1
fi
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-xcb}
if [ -n "${DISPLAY:-}" ]; then
    exec "$program"
fi

echo "No display: starting the program on a virtual X server (Xvfb) with openbox."
exec xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" bash -c '
    if command -v openbox > /dev/null; then openbox > /dev/null 2>&1 & fi
    exec "$0"' "$program"
