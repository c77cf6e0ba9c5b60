#!/bin/bash
# Runs a test between two network namespaces of its own, so that multicast and fixed ports never
# touch the host's network:
#   tests/peers/netns.sh [--devices N] -- COMMAND [ARGS...]
# The namespaces are named for this run (rrd<PID>c, the client, and rrd<PID>d, the devices) and
# joined by a veth pair. In each, lo holds only 127.0.0.1/32 (so 127.0.1.0/24 leaves through the
# veth), route_localnet is on, IPv6 is off and 224.0.0.0/4 is routed to the veth. The client holds
# 127.0.1.100/24; the devices 127.0.1.11 upward, N addresses (default 1).
#
# COMMAND runs in the client namespace with:
#   NETNS_CLIENT        the client namespace's name
#   NETNS_DEVICE        the device namespace's name (start peers there: ip netns exec "$NETNS_DEVICE" ...)
#   NETNS_CLIENT_ADDRESS    127.0.1.100
#   NETNS_DEVICE_ADDRESS    the first device address
#   NETNS_DEVICE_ADDRESSES  every device address, separated by spaces
# At exit it ends the command and whatever still runs in the two namespaces, by process id, and
# deletes its namespaces and those of earlier runs whose script is no longer running. Exits with
# the command's status; 3 (a CTest skip) without root, `ip` or kernel support for namespaces, and
# then 1 instead under CI=true.
set -u

devices=1
while [ $# -gt 0 ]; do
    case "$1" in
    --devices) devices="$2"; shift 2 ;;
    --) shift; break ;;
    *) echo "netns.sh: unknown option $1" >&2; exit 2 ;;
    esac
done
if [ $# -eq 0 ]; then
    echo "usage: netns.sh [--devices N] -- COMMAND [ARGS...]" >&2
    exit 2
fi
case "$devices" in
'' | *[!0-9]*) echo "netns.sh: --devices takes a number" >&2; exit 2 ;;
esac
if [ "$devices" -lt 1 ] || [ "$devices" -gt 80 ]; then
    echo "netns.sh: --devices takes 1 to 80" >&2
    exit 2
fi

unavailable() {
    echo "netns.sh: $1" >&2
    if [ "${CI:-}" = "true" ]; then
        echo "netns.sh: a failure under CI=true" >&2
        exit 1
    fi
    exit 3
}

[ "$(id -u)" = "0" ] || unavailable "network namespaces need root"
command -v ip >/dev/null 2>&1 || unavailable "ip is not installed (scripts/install-deps.sh installs iproute2)"

client="rrd$$c"
device="rrd$$d"
veth_client="rrv$$c"
veth_device="rrv$$d"
child=""

# Namespaces of runs whose script has gone (a killed run leaves them behind).
remove_stale() {
    local name pid
    for name in $(ip netns list 2>/dev/null | awk '{print $1}'); do
        case "$name" in
        rrd*[cd]) ;;
        *) continue ;;
        esac
        pid="${name#rrd}"
        pid="${pid%[cd]}"
        case "$pid" in '' | *[!0-9]*) continue ;; esac
        [ "$pid" = "$$" ] && continue
        kill -0 "$pid" 2>/dev/null && continue
        end_namespace "$name"
    done
}

# Ends what runs in a namespace (by process id), then deletes it.
end_namespace() {
    local name="$1" pids
    pids="$(ip netns pids "$name" 2>/dev/null)"
    if [ -n "$pids" ]; then
        kill -TERM $pids 2>/dev/null
        sleep 0.3
        pids="$(ip netns pids "$name" 2>/dev/null)"
        [ -n "$pids" ] && kill -KILL $pids 2>/dev/null
    fi
    ip netns delete "$name" 2>/dev/null
}

cleanup() {
    if [ -n "$child" ] && kill -0 "$child" 2>/dev/null; then
        kill -TERM "$child" 2>/dev/null
        wait "$child" 2>/dev/null
    fi
    end_namespace "$client"
    end_namespace "$device"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

remove_stale

setup() {
    ip netns add "$client" || return 1
    ip netns add "$device" || return 1
    ip link add "$veth_client" netns "$client" type veth peer name "$veth_device" netns "$device" || return 1
    local ns
    for ns in "$client" "$device"; do
        ip netns exec "$ns" sysctl -q -w net.ipv6.conf.all.disable_ipv6=1 net.ipv6.conf.default.disable_ipv6=1 \
            >/dev/null || return 1
        ip netns exec "$ns" sysctl -q -w net.ipv4.conf.all.route_localnet=1 \
            net.ipv4.conf.default.route_localnet=1 net.ipv4.conf.all.rp_filter=0 \
            net.ipv4.conf.default.rp_filter=0 >/dev/null || return 1
        ip -n "$ns" link set lo up || return 1
        ip -n "$ns" addr del 127.0.0.1/8 dev lo 2>/dev/null
        ip -n "$ns" addr add 127.0.0.1/32 dev lo 2>/dev/null
    done
    ip netns exec "$client" sysctl -q -w "net.ipv4.conf.$veth_client.route_localnet=1" \
        "net.ipv4.conf.$veth_client.rp_filter=0" >/dev/null || return 1
    ip netns exec "$device" sysctl -q -w "net.ipv4.conf.$veth_device.route_localnet=1" \
        "net.ipv4.conf.$veth_device.rp_filter=0" >/dev/null || return 1
    ip -n "$client" addr add 127.0.1.100/24 dev "$veth_client" || return 1
    local i addresses=""
    for i in $(seq 1 "$devices"); do
        ip -n "$device" addr add "127.0.1.$((10 + i))/24" dev "$veth_device" || return 1
        addresses="$addresses 127.0.1.$((10 + i))"
    done
    device_addresses="${addresses# }"
    ip -n "$client" link set "$veth_client" up multicast on || return 1
    ip -n "$device" link set "$veth_device" up multicast on || return 1
    ip -n "$client" route add 224.0.0.0/4 dev "$veth_client" || return 1
    ip -n "$device" route add 224.0.0.0/4 dev "$veth_device" || return 1
}

device_addresses=""
if ! setup 2>/tmp/netns-$$.err; then
    reason="$(cat /tmp/netns-$$.err)"
    rm -f /tmp/netns-$$.err
    unavailable "cannot set up the test namespaces (no kernel support?): $reason"
fi
rm -f /tmp/netns-$$.err

ip netns exec "$client" env NETNS_CLIENT="$client" NETNS_DEVICE="$device" NETNS_CLIENT_ADDRESS=127.0.1.100 \
    NETNS_DEVICE_ADDRESS="${device_addresses%% *}" NETNS_DEVICE_ADDRESSES="$device_addresses" "$@" &
child=$!
wait "$child"
status=$?
child=""
# 3 is this script's skip (see above); a test that exits 3 (QtTest's count of failed functions) has
# failed. Only xvfb.sh, when it is the command, exits 3 for a skip of its own.
if [ "$status" -eq 3 ] && [ "$(basename "$1")" != "xvfb.sh" ]; then
    status=1
fi
exit "$status"
