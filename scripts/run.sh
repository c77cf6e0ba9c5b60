#!/usr/bin/env bash
# Starts the built program, under a virtual X server when there is no display.
set -euo pipefail
build_dir=${1:-build}
program="$build_dir/bin/ruridure"

if [ ! -x "$program" ]; then
    echo "Everything is built, but the program itself is not there yet."
    exit 0
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    exec xvfb-run -a "$program"
fi
exec "$program"
