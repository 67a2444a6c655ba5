#!/bin/sh
# Two PCs on a LAN inside this machine: run under `unshare -rn` (a user and network
# namespace of its own), it makes a veth pair, moves one end into a second network
# namespace (a child `unshare -n`), gives the ends 10.37.0.1/24 and 10.37.0.2/24 and
# runs the first command on qv0's side and the second on qv1's, each with
# FISHING_IPX=lan=<its end>. Ends with 0 when both commands did, else the first failure.
#   lan_pair.sh 'COMMAND ON qv0' 'COMMAND ON qv1'
set -e
ip link set lo up
ip link add qv0 type veth peer name qv1
unshare -n sleep 600 &
peer=$!
trap 'kill $peer 2>/dev/null || true' EXIT
# The child's namespace exists once unshare has run: wait for its net namespace to differ.
for _ in 1 2 3 4 5 6 7 8 9 10; do
  [ "$(readlink /proc/$peer/ns/net)" != "$(readlink /proc/self/ns/net)" ] && break
  sleep 0.1
done
ip link set qv1 netns "$peer"
ip addr add 10.37.0.1/24 broadcast 10.37.0.255 dev qv0
ip link set qv0 up
nsenter -t "$peer" -n sh -c 'ip link set lo up && ip addr add 10.37.0.2/24 broadcast 10.37.0.255 dev qv1 && ip link set qv1 up'
set +e
FISHING_IPX=lan=qv0 sh -c "$1" &
first=$!
nsenter -t "$peer" -n env FISHING_IPX=lan=qv1 sh -c "$2"
second=$?
wait "$first"
first=$?
[ "$first" -ne 0 ] && exit "$first"
exit "$second"
