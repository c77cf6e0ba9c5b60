#!/bin/bash
# Starts lighttpd in the foreground as a maker's device web server whose every page needs a
# Digest login (admin / secret).
#   lighttpd-device.sh DIR HTTP_PORT
# The test puts its pages into DIR/docroot (made here when missing) before or while the server
# runs; the server is stopped by the process id the caller started.
set -euo pipefail

if [ $# -ne 2 ]; then
    echo "usage: $0 DIR HTTP_PORT" >&2
    exit 2
fi
dir=$1
http_port=$2
here=$(cd "$(dirname "$0")" && pwd)

lighttpd=$(PATH="$PATH:/usr/sbin:/usr/local/sbin" command -v lighttpd || true)
if [ -z "$lighttpd" ]; then
    echo "lighttpd is not installed" >&2
    exit 3
fi

mkdir -p "$dir/docroot"
printf 'admin:secret\n' > "$dir/users"
sed -e "s|@DIR@|$dir|g" -e "s|@HTTP_PORT@|$http_port|g" "$here/lighttpd-device.conf.in" > "$dir/lighttpd.conf"

exec "$lighttpd" -D -f "$dir/lighttpd.conf"
