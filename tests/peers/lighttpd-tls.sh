#!/bin/bash
# Starts lighttpd in the foreground as several HTTPS devices at once, one TLS listener each,
# each on the certificate and key the caller put in DIR/tls1, DIR/tls2, ... (cert.pem, key.pem)
# and with its own pages in DIR/d1, DIR/d2, ..., every page behind a Digest login (admin / secret).
# Pages ending in .cgi or .html run as shell scripts. Every request line goes to DIR/access.log
# with the port it reached; a handshake the client refused leaves no line there.
#   lighttpd-tls.sh DIR LISTENER1 [LISTENER2 ...]
# A listener is a PORT on 127.0.0.1 or ADDRESS:PORT (a device namespace's address, say).
# The server is stopped by the process id the caller started.
set -euo pipefail

if [ $# -lt 2 ]; then
    echo "usage: $0 DIR LISTENER1 [LISTENER2 ...]" >&2
    exit 2
fi
dir=$1
shift
# ADDRESS:PORT or PORT, as "ADDRESS PORT".
listener() {
    case "$1" in
    *:*) echo "${1%:*} ${1##*:}" ;;
    *) echo "127.0.0.1 $1" ;;
    esac
}
read -r first_address first_port <<< "$(listener "$1")"

lighttpd=$(PATH="$PATH:/usr/sbin:/usr/local/sbin" command -v lighttpd || true)
if [ -z "$lighttpd" ]; then
    echo "lighttpd is not installed" >&2
    exit 3
fi

printf 'admin:secret\n' > "$dir/users"
conf="$dir/lighttpd.conf"
cat > "$conf" <<CONF
server.modules = ("mod_auth", "mod_authn_file", "mod_accesslog", "mod_cgi", "mod_openssl")
server.bind = "$first_address"
server.port = $first_port
server.document-root = "$dir/d1"
server.errorlog = "$dir/error.log"
accesslog.filename = "$dir/access.log"
accesslog.format = "%p %r %s"
index-file.names = ("index.html")
server.stat-cache-engine = "disable"
mimetype.assign = (".txt" => "text/plain")
cgi.assign = (".cgi" => "/bin/sh", ".html" => "/bin/sh")
ssl.engine = "enable"
ssl.pemfile = "$dir/tls1/cert.pem"
ssl.privkey = "$dir/tls1/key.pem"
auth.backend = "plain"
auth.backend.plain.userfile = "$dir/users"
auth.require = (
    "/" => ("method" => "digest", "realm" => "device", "require" => "valid-user", "algorithm" => "MD5"),
)
CONF
n=1
for given in "$@"; do
    read -r address port <<< "$(listener "$given")"
    mkdir -p "$dir/d$n"
    if [ ! -s "$dir/tls$n/cert.pem" ] || [ ! -s "$dir/tls$n/key.pem" ]; then
        echo "no certificate in $dir/tls$n" >&2
        exit 2
    fi
    if [ "$n" -gt 1 ]; then
        cat >> "$conf" <<CONF
\$SERVER["socket"] == "$address:$port" {
    ssl.engine = "enable"
    ssl.pemfile = "$dir/tls$n/cert.pem"
    ssl.privkey = "$dir/tls$n/key.pem"
    server.document-root = "$dir/d$n"
}
CONF
    fi
    n=$((n + 1))
done

exec "$lighttpd" -D -f "$conf"
