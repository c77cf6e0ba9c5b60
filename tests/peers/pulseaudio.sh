#!/bin/bash
# Starts a PulseAudio server in the foreground with a null sink and a null source, so that
# audio tests get real default devices without sound hardware.
#   pulseaudio.sh DIR
# Everything the server writes (runtime files, its socket DIR/native, its state) stays in
# DIR; clients reach it with PULSE_SERVER=unix:DIR/native. The script becomes the server,
# so the caller stops it by the process id it started.
set -euo pipefail

if [ $# -ne 1 ]; then
    echo "usage: $0 DIR" >&2
    exit 2
fi
dir=$1

pulseaudio=$(command -v pulseaudio || true)
if [ -z "$pulseaudio" ]; then
    echo "pulseaudio is not installed" >&2
    exit 3
fi

mkdir -p "$dir/runtime" "$dir/home" "$dir/state"
chmod 700 "$dir/runtime"
export XDG_RUNTIME_DIR="$dir/runtime"
export PULSE_RUNTIME_PATH="$dir/runtime/pulse"
export PULSE_STATE_PATH="$dir/state"
# The cookie and any user configuration are looked for under HOME; keep both in DIR.
export HOME="$dir/home"
export XDG_CONFIG_HOME="$dir/home/.config"
unset PULSE_SERVER DBUS_SESSION_BUS_ADDRESS

# -n: no default script, only the modules named here. As root PulseAudio warns that it is
# meant for --system, but a per-user server with its own runtime folder works; anonymous
# access on a socket in DIR lets the test connect without sharing the cookie.
exec "$pulseaudio" -n --daemonize=no --exit-idle-time=-1 --disallow-exit --use-pid-file=no \
    --disable-shm=yes --log-target=stderr \
    -L "module-native-protocol-unix auth-anonymous=1 socket=$dir/native" \
    -L "module-null-sink sink_name=null rate=48000" \
    -L "module-null-source source_name=null_source rate=48000"
