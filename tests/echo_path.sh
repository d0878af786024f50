#!/bin/bash
# Real echo requests under Wine: three network namespaces of our own (the
# program's, a router's and a test host's) joined by veth pairs, the far
# link carrying 1400 bytes and the router dropping fragments, as a path
# that swallows large packets does. Wine sets no "don't fragment", so Linux
# fragments oversized requests and the router drops the pieces. Everything
# is removed at the end. Needs root, iproute2 and nftables.
# Usage: echo_path.sh echo_path_tests.exe
set -euo pipefail
tests_exe=$1
[ "$(id -u)" -eq 0 ] || { echo "SKIP: network namespaces need root"; exit 77; }
for tool in ip nft wine wineboot wineserver; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (scripts/packages.sh test installs it)"; exit 1; }
done

tag=qv$$
program=$tag-program router=$tag-router host=$tag-host
work=$(mktemp -d /tmp/quorvane-echo.XXXXXX)
cleanup() {
    WINEPREFIX="$work/prefix" wineserver -k 2>/dev/null || true
    for space in "$program" "$router" "$host"; do ip netns delete "$space" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

for space in "$program" "$router" "$host"; do
    ip netns add "$space"
    ip -n "$space" link set lo up
done
# program 198.18.0.1 -- 198.18.0.2 router 198.18.1.1 -- 198.18.1.2 host (MTU 1400)
ip link add "${tag}a" netns "$program" type veth peer name "${tag}b" netns "$router"
ip link add "${tag}c" netns "$router" mtu 1400 type veth peer name "${tag}d" netns "$host" mtu 1400
ip -n "$program" addr add 198.18.0.1/24 dev "${tag}a"
ip -n "$router" addr add 198.18.0.2/24 dev "${tag}b"
ip -n "$router" addr add 198.18.1.1/24 dev "${tag}c"
ip -n "$host" addr add 198.18.1.2/24 dev "${tag}d"
ip -n "$program" link set "${tag}a" up
ip -n "$router" link set "${tag}b" up
ip -n "$router" link set "${tag}c" up
ip -n "$host" link set "${tag}d" up
ip -n "$program" route add default via 198.18.0.2
ip -n "$host" route add default via 198.18.1.1
ip netns exec "$router" sysctl -qw net.ipv4.ip_forward=1
ip netns exec "$router" nft -f - <<'RULES'
table ip quorvane {
    chain forward {
        type filter hook forward priority 0;
        ip frag-off & 0x3fff != 0 drop
    }
}
RULES

# A prefix of its own, so that the wineserver and the drivers it starts
# (which send the requests) live in the program's namespace too.
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY
ip netns exec "$program" wineboot -i >/dev/null 2>&1
QUORVANE_ECHO_HOST=198.18.1.2 ip netns exec "$program" wine "$tests_exe"
