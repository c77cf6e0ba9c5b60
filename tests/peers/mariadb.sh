#!/bin/bash
# Runs a MariaDB server of the test's own, as the parking-gate database the program reads.
#   mariadb.sh DIR PORT FIXTURE.sql PASSWORD
# Makes a data folder in DIR, starts the server on 127.0.0.1:PORT (its socket DIR/sock, every
# statement it receives in DIR/general.log), loads FIXTURE.sql through the socket as root, adds
# the read-only user 'vorta'@'127.0.0.1' with PASSWORD, and prints "LISTENING PORT". It then waits
# for the server; SIGTERM to this script stops the server and waits for it. The packaged service
# and port 3306 stay unused.
set -euo pipefail

if [ $# -ne 4 ]; then
    echo "usage: $0 DIR PORT FIXTURE.sql PASSWORD" >&2
    exit 2
fi
dir=$1
port=$2
fixture=$3
password=$4

export PATH="$PATH:/usr/sbin:/usr/local/sbin"
for tool in mariadb-install-db mariadbd mariadb-admin mariadb; do
    if ! command -v "$tool" > /dev/null; then
        echo "$tool is not installed (mariadb-server)" >&2
        exit 3
    fi
done

user=$(id -un)
mkdir -p "$dir/data"
mariadb-install-db --no-defaults --auth-root-authentication-method=normal --skip-test-db \
    --user="$user" --datadir="$dir/data" > "$dir/install.log" 2>&1

mariadbd --no-defaults --user="$user" --datadir="$dir/data" --socket="$dir/sock" \
    --bind-address=127.0.0.1 --port="$port" --skip-name-resolve --pid-file="$dir/pid" \
    --general-log --general-log-file="$dir/general.log" > "$dir/server.log" 2>&1 &
server=$!

stop() {
    kill -TERM "$server" 2> /dev/null || true
    wait "$server" 2> /dev/null || true
    exit 0
}
trap stop TERM INT

for _ in $(seq 1 300); do
    if mariadb-admin --no-defaults --socket="$dir/sock" ping > /dev/null 2>&1; then
        break
    fi
    if ! kill -0 "$server" 2> /dev/null; then
        echo "mariadbd ended at once:" >&2
        tail -n 20 "$dir/server.log" >&2
        exit 1
    fi
    sleep 0.1
done
if ! mariadb-admin --no-defaults --socket="$dir/sock" ping > /dev/null 2>&1; then
    echo "mariadbd did not answer within 30 s" >&2
    stop
fi

# The password goes through the client's standard input, never its command line.
escaped=${password//\\/\\\\}
escaped=${escaped//\'/\\\'}
{
    cat "$fixture"
    printf "CREATE USER 'vorta'@'127.0.0.1' IDENTIFIED BY '%s';\n" "$escaped"
    printf "GRANT SELECT ON PMS.* TO 'vorta'@'127.0.0.1';\n"
} | mariadb --no-defaults --socket="$dir/sock" -u root

echo "LISTENING $port"
wait "$server"
