#!/bin/bash
# Starts tinyproxy in the foreground as an HTTP proxy for a test.
#   tinyproxy.sh DIR PORT USER PASSWORD
# Writes DIR/tinyproxy.conf (loopback only, BasicAuth USER PASSWORD, no ConnectPort limit, so that
# CONNECT reaches any port) and logs requests to DIR/tinyproxy.log, then becomes tinyproxy, so that
# the caller stops it by the process id it started.
set -euo pipefail

if [ $# -ne 4 ]; then
    echo "usage: $0 DIR PORT USER PASSWORD" >&2
    exit 2
fi
dir=$1
tinyproxy=$(PATH="$PATH:/usr/sbin:/usr/local/sbin" command -v tinyproxy || true)
if [ -z "$tinyproxy" ]; then
    echo "tinyproxy is not installed" >&2
    exit 3
fi
mkdir -p "$dir"
cat > "$dir/tinyproxy.conf" <<CONF
Port $2
Listen 127.0.0.1
Timeout 30
LogFile "$dir/tinyproxy.log"
LogLevel Info
MaxClients 8
Allow 127.0.0.1
BasicAuth $3 $4
CONF
exec "$tinyproxy" -d -c "$dir/tinyproxy.conf"
