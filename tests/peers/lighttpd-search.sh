#!/bin/bash
# Starts lighttpd in the foreground as a camera's recorded-data search CGI.
#   lighttpd-search.sh DIR HTTP_PORT
# "/playback/search.php" answers each query with the file DIR/fixtures/<method> (404 when there
# is none), printing its own Content-Length, and logs "<client port> <query>" to
# DIR/queries.log. The test writes the fixtures, before or while the server runs. When the file
# DIR/framing holds "none" at the time of a query, the CGI prints no length: lighttpd then
# streams the body in chunked coding once it outgrows the CGI's pipe (64 KiB), and a smaller
# one, which it has read whole before it answers, with a Content-Length of its own. When the
# file DIR/auth holds "digest", every page needs a Digest (MD5) login: admin / secret.
set -euo pipefail

if [ $# -ne 2 ]; then
    echo "usage: $0 DIR HTTP_PORT" >&2
    exit 2
fi
dir=$1
http_port=$2
auth=$(cat "$dir/auth" 2> /dev/null || echo none)
here=$(cd "$(dirname "$0")" && pwd)

lighttpd=$(PATH="$PATH:/usr/sbin:/usr/local/sbin" command -v lighttpd || true)
if [ -z "$lighttpd" ]; then
    echo "lighttpd is not installed" >&2
    exit 3
fi

mkdir -p "$dir/docroot/playback" "$dir/fixtures"
: > "$dir/queries.log"
printf 'admin:secret\n' > "$dir/users"
# The method names only a file when it is a plain word.
cat > "$dir/docroot/playback/search.php" <<CGI
q="\${QUERY_STRING:-}"
method=\$(printf '%s\n' "\$q" | tr '&' '\n' | sed -n 's/^method=\([a-z_]*\)\$/\1/p' | head -n 1)
printf '%s %s\n' "\${REMOTE_PORT:-0}" "\$q" >> "$dir/queries.log"
f="$dir/fixtures/\$method"
if [ -z "\$method" ] || [ ! -f "\$f" ]; then
    printf 'Status: 404\r\nContent-Type: text/plain\r\nContent-Length: 0\r\n\r\n'
    exit 0
fi
if [ "\$(cat "$dir/framing" 2> /dev/null)" = none ]; then
    printf 'Content-Type: text/plain\r\n\r\n'
else
    printf 'Content-Type: text/plain\r\nContent-Length: %s\r\n\r\n' "\$(wc -c < "\$f")"
fi
cat "\$f"
CGI

auth_rule=""
if [ "$auth" = digest ]; then
    auth_rule='auth.require = ("/" => ("method" => "digest", "realm" => "camera", "require" => "valid-user", "algorithm" => "MD5"))'
fi
sed -e "s|@DIR@|$dir|g" -e "s|@HTTP_PORT@|$http_port|g" -e "s|@AUTH@|$auth_rule|g" \
    "$here/lighttpd-search.conf.in" > "$dir/lighttpd.conf"

exec "$lighttpd" -D -f "$dir/lighttpd.conf"
