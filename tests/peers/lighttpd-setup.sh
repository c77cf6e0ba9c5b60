#!/bin/bash
# Starts lighttpd in the foreground as several of the maker's devices at once, one per port, each
# with its own pages in DIR/d1, DIR/d2, ... and every page behind a Digest login (admin / secret).
# Pages ending in .cgi or .html run as shell scripts, so a test can answer with any status:
#   printf 'Status: 500 Internal Server Error\r\n\r\n'
#   lighttpd-setup.sh DIR PORT1 [PORT2 ...]
# The server is stopped by the process id the caller started.
set -euo pipefail

if [ $# -lt 2 ]; then
    echo "usage: $0 DIR PORT1 [PORT2 ...]" >&2
    exit 2
fi
dir=$1
shift
first_port=$1

lighttpd=$(PATH="$PATH:/usr/sbin:/usr/local/sbin" command -v lighttpd || true)
if [ -z "$lighttpd" ]; then
    echo "lighttpd is not installed" >&2
    exit 3
fi

printf 'admin:secret\n' > "$dir/users"
conf="$dir/lighttpd.conf"
cat > "$conf" <<CONF
server.modules = ("mod_auth", "mod_authn_file", "mod_accesslog", "mod_cgi")
server.bind = "127.0.0.1"
server.port = $first_port
server.document-root = "$dir/d1"
server.errorlog = "$dir/error.log"
# Each request line as it arrived, with the port it reached.
accesslog.filename = "$dir/access.log"
accesslog.format = "%p %r %s"
index-file.names = ("index.html")
server.stat-cache-engine = "disable"
mimetype.assign = (".txt" => "text/plain")
cgi.assign = (".cgi" => "/bin/sh", ".html" => "/bin/sh")
auth.backend = "plain"
auth.backend.plain.userfile = "$dir/users"
auth.require = (
    "/" => ("method" => "digest", "realm" => "device", "require" => "valid-user", "algorithm" => "MD5"),
)
CONF
mkdir -p "$dir/d1"
n=1
for port in "$@"; do
    mkdir -p "$dir/d$n"
    if [ "$n" -gt 1 ]; then
        printf '$SERVER["socket"] == "127.0.0.1:%s" { server.document-root = "%s/d%s" }\n' "$port" "$dir" "$n" >> "$conf"
    fi
    n=$((n + 1))
done

exec "$lighttpd" -D -f "$conf"
