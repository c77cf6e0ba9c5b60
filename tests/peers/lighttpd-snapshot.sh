#!/bin/bash
# Starts lighttpd in the foreground as a maker's IP camera serving snapshots behind a Basic login
# (admin / secret), on a plain and a TLS listener.
#   lighttpd-snapshot.sh DIR HTTP_PORT HTTPS_PORT
# The test puts its pictures into DIR/docroot (made here when missing); every request line and
# its Host header go to DIR/access.log. The certificate for 127.0.0.1 is DIR/cert.pem. The server
# is stopped by the process id the caller started.
set -euo pipefail

if [ $# -ne 3 ]; then
    echo "usage: $0 DIR HTTP_PORT HTTPS_PORT" >&2
    exit 2
fi
dir=$1
http_port=$2
https_port=$3
here=$(cd "$(dirname "$0")" && pwd)

lighttpd=$(PATH="$PATH:/usr/sbin:/usr/local/sbin" command -v lighttpd || true)
if [ -z "$lighttpd" ]; then
    echo "lighttpd is not installed" >&2
    exit 3
fi

mkdir -p "$dir/docroot"
printf 'admin:secret\n' > "$dir/users"
if [ ! -s "$dir/cert.pem" ]; then
    openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 \
        -subj "/CN=127.0.0.1" -addext "subjectAltName=IP:127.0.0.1" \
        -keyout "$dir/key.pem" -out "$dir/cert.pem" 2> "$dir/openssl.log"
fi
sed -e "s|@DIR@|$dir|g" -e "s|@HTTP_PORT@|$http_port|g" -e "s|@HTTPS_PORT@|$https_port|g" \
    "$here/lighttpd-snapshot.conf.in" > "$dir/lighttpd.conf"

exec "$lighttpd" -D -f "$dir/lighttpd.conf"
