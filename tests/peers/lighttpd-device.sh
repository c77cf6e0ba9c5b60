#!/bin/bash
# Starts lighttpd in the foreground as a maker's device web server whose every page needs a
# Digest login (admin / secret).
#   lighttpd-device.sh DIR HTTP_PORT [BIND_ADDRESS]
# BIND_ADDRESS is 127.0.0.1 unless given (a device namespace's address, say).
# The test puts its pages into DIR/docroot (made here when missing) before or while the server
# runs; the server is stopped by the process id the caller started.
# A test that writes "basic" into DIR/auth-method before the start gets a device that offers only
# Basic in place of Digest; its access log then gives each request line with the Authorization
# header it carried ("-" for none), so that a test can tell what reached the device.
set -euo pipefail

if [ $# -lt 2 ] || [ $# -gt 3 ]; then
    echo "usage: $0 DIR HTTP_PORT [BIND_ADDRESS]" >&2
    exit 2
fi
dir=$1
http_port=$2
bind_address=${3:-127.0.0.1}
here=$(cd "$(dirname "$0")" && pwd)

lighttpd=$(PATH="$PATH:/usr/sbin:/usr/local/sbin" command -v lighttpd || true)
if [ -z "$lighttpd" ]; then
    echo "lighttpd is not installed" >&2
    exit 3
fi

method=digest
if [ -s "$dir/auth-method" ]; then
    method=$(tr -d '[:space:]' < "$dir/auth-method")
fi
case "$method" in
digest | basic) ;;
*)
    echo "unknown login method '$method' in $dir/auth-method" >&2
    exit 2
    ;;
esac

mkdir -p "$dir/docroot"
printf 'admin:secret\n' > "$dir/users"
sed -e "s|@DIR@|$dir|g" -e "s|@HTTP_PORT@|$http_port|g" -e "s|@BIND@|$bind_address|g" -e "s|@METHOD@|$method|g" \
    "$here/lighttpd-device.conf.in" > "$dir/lighttpd.conf"
if [ "$method" = basic ]; then
    printf 'accesslog.format = "%%r authorization=%%{Authorization}i"\n' >> "$dir/lighttpd.conf"
fi

exec "$lighttpd" -D -f "$dir/lighttpd.conf"
