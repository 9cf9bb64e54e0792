#!/bin/sh
# The multiplayer layer's traffic and follow error: a host moves 20 objects
# (20 pose updates a second each) and one client follows them over ENet on
# 127.0.0.1, once on a clean network and once with --net-sim 100ms,20ms,5%
# on the client. Prints server-to-client bits per second for the client (layer
# payload, and with ENet, UDP and IP headers) and the position error of the
# followed objects against the server's pose at the server time shown.
# Usage: bench/net_bench.sh [path/to/veltro] [seconds]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
veltro=${1:-$root/build/app/veltro}
seconds=${2:-20}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run() {  # $1: label, $2: extra client options
  "$veltro" versus --host --port 0 --scene net_bench --headless --prefs :memory: --seconds $((seconds + 4)) \
    >"$work/host.log" 2>&1 &
  host=$!
  port=""
  for _ in $(seq 100); do
    port=$(sed -n 's/.*hosting net_bench on port \([0-9]*\).*/\1/p' "$work/host.log")
    [ -n "$port" ] && break
    sleep 0.05
  done
  # shellcheck disable=SC2086
  "$veltro" versus --join "127.0.0.1:$port" --scene net_bench --headless --prefs :memory: --seconds "$seconds" \
    --dump "$work/client.json" $2 >"$work/client.log" 2>&1
  wait "$host"
  python3 - "$1" "$work/client.json" <<'PY'
import json, sys
label, path = sys.argv[1], sys.argv[2]
probe = next(c for o in json.load(open(path))["objects"] for c in o["components"] if c["type"] == "NetBenchProbe")
print(f"{label:28s} payload {probe['payloadKbps']:5.1f} kbit/s  wire {probe['wireKbps']:5.1f} kbit/s  "
      f"error mean {probe['meanError'] * 1000:6.1f} mm  p95 {probe['p95Error'] * 1000:6.1f} mm  "
      f"max {probe['maxError'] * 1000:6.1f} mm  ({probe['samples']} samples)")
PY
}

run "clean network" ""
run "net-sim 100ms,20ms,5%" "--net-sim 100ms,20ms,5%"
