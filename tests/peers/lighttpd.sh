#!/bin/bash
# Starts lighttpd in the foreground as a device web server for a test.
#   lighttpd.sh DIR HTTP_PORT HTTPS_PORT
# Fills DIR with the pages (a slow CGI page among them, see below), the user file (admin / secret),
# a self-signed certificate for 127.0.0.1 (DIR/cert.pem) and the configuration, then becomes
# lighttpd, so that the caller stops the server by the process id it started.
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

mkdir -p "$dir/docroot/ptz" "$dir/docroot/basic" "$dir/docroot/digest" "$dir/docroot/digest-sha256" "$dir/docroot/digest-either"
for page in ok.html basic/ok.html digest/ok.html digest-sha256/ok.html digest-either/ok.html; do
    printf 'ok %s\n' "$page" > "$dir/docroot/$page"
done
printf 'admin:secret\n' > "$dir/users"
# The PTZ control script of a camera, behind Basic; every request line lands in DIR/access.log.
printf 'OK\n' > "$dir/docroot/ptz/control.php"

# POST "slow": answers after 1.5 s. Any other body B: the status and "answer B begins" at once,
# "answer B ends" 2 s later.
mkdir -p "$dir/docroot/cgi-bin"
cat > "$dir/docroot/cgi-bin/slow.cgi" <<'EOF'
body=$(head -c "${CONTENT_LENGTH:-0}")
if [ "$body" = slow ]; then
    sleep 1.5
    printf 'Content-Type: text/plain\r\n\r\nanswer slow\n'
else
    printf 'Content-Type: text/plain\r\n\r\nanswer %s begins\n' "$body"
    sleep 2
    printf 'answer %s ends\n' "$body"
fi
EOF

if [ ! -s "$dir/cert.pem" ]; then
    openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 \
        -subj "/CN=127.0.0.1" -addext "subjectAltName=IP:127.0.0.1" \
        -keyout "$dir/key.pem" -out "$dir/cert.pem" 2> "$dir/openssl.log"
fi

sed -e "s|@DIR@|$dir|g" -e "s|@HTTP_PORT@|$http_port|g" -e "s|@HTTPS_PORT@|$https_port|g" \
    "$here/lighttpd.conf.in" > "$dir/lighttpd.conf"

exec "$lighttpd" -D -f "$dir/lighttpd.conf"
