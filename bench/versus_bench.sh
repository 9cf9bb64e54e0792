#!/bin/sh
# The networked battle with twenty tanks (bench/versus_10v10.json, the slots of
# bench/battle_10v10.json as networked ones, three of them the clients' player
# slots): a dedicated host and three headless clients over ENet on 127.0.0.1.
#  - traffic: what the host sent each client and received from it, per second
#    and by message type (the layer's payload), from the host's summary;
#  - follow error: where a client shows each remote hull against where the host
#    had it at the server time shown (latency and the interpolation delay taken
#    out), for client 1 on a clean network and client 2 with --net-sim
#    100ms,20ms,5% on what it receives (the last run's dumps);
#  - cost: the host's median frame work (VELTRO_FRAME_STATS: from a frame's
#    start to the end of its work, without the sleep that keeps a networked
#    game to the clock) against the single-player battle_10v10 run headless
#    for as many game seconds with the same seed, in RUNS alternating pairs;
#    every pair's ratio and their median. The single-player run keeps to the
#    clock too (--real-time): a frame that follows a sleep finds its caches
#    cold, and one run flat out costs half as much, so only that compares.
#    Processor time (user + system) is printed beside it.
# Usage: bench/versus_bench.sh [BUILD_DIR] [GAME_SECONDS] [RUNS]
# HOST_CORE (default 0) pins both measured processes; CLIENT_CORES (default 1) the clients.
set -eu
build=${1:-build}
seconds=${2:-30}
runs=${3:-5}
host_core=${HOST_CORE:-0}
client_cores=${CLIENT_CORES:-1}
exe="$build/app/veltro"
here=$(cd "$(dirname "$0")" && pwd)
if [ ! -x "$exe" ]; then
  echo "versus_bench: $exe is missing; build it first (cmake --build $build)" >&2
  exit 2
fi
for tool in /usr/bin/time taskset python3; do
  command -v "$tool" > /dev/null || { echo "versus_bench: $tool is needed" >&2; exit 2; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
common="--headless --prefs :memory: --seed 1"

versus_run() {  # $1: output prefix; prints nothing, leaves $1.host.log and $1.time
  # shellcheck disable=SC2086
  VELTRO_FRAME_STATS=1 taskset -c "$host_core" /usr/bin/time -f "%U %S" -o "$1.time" "$exe" versus --host --dedicated --port 0 \
    --scene "$here/versus_10v10.json" --seconds "$seconds" $common --dump "$1.host.json" > "$1.host.log" 2>&1 &
  host=$!
  port=""
  for _ in $(seq 200); do
    port=$(sed -n 's/.*hosting .* on port \([0-9]*\).*/\1/p' "$1.host.log")
    [ -n "$port" ] && break
    sleep 0.05
  done
  [ -n "$port" ] || { echo "versus_bench: the host did not start" >&2; cat "$1.host.log" >&2; exit 1; }
  for c in 1 2 3; do
    # The clients stay until the host leaves, so each hears the whole battle.
    impaired=""
    [ "$c" = 2 ] && impaired="--net-sim 100ms,20ms,5%"
    # shellcheck disable=SC2086
    taskset -c "$client_cores" "$exe" versus --join "127.0.0.1:$port" --scene "$here/versus_10v10.json" \
      --seconds $((seconds + 30)) $common $impaired --dump "$1.client$c.json" > "$1.client$c.log" 2>&1 &
  done
  wait "$host"
  wait
}

battle_run() {  # $1: output prefix
  # shellcheck disable=SC2086
  VELTRO_FRAME_STATS=1 taskset -c "$host_core" /usr/bin/time -f "%U %S" -o "$1.time" "$exe" run "$here/battle_10v10.json" \
    --real-time --seconds "$seconds" $common > "$1.log" 2>&1
}

echo "20 tanks (3 of them the clients', standing), $seconds s of game time; dedicated host and 3 headless clients"
echo "against the single-player battle_10v10 (20 AI tanks)"
i=1
while [ "$i" -le "$runs" ]; do
  versus_run "$work/v$i"
  battle_run "$work/b$i"
  i=$((i + 1))
done

python3 - "$work" "$runs" "$seconds" <<'PY'
import json, re, statistics, sys
work, runs, seconds = sys.argv[1], int(sys.argv[2]), float(sys.argv[3])

def cpu(path):
    user, system = open(path).read().split()[-2:]
    return float(user) + float(system)

def frame_work(path):
    m = re.search(r"frame work: median ([\d.]+) ms", open(path).read())
    if not m:
        sys.exit(f"versus_bench: no frame work figure in {path}")
    return float(m.group(1))

ratios = []
for i in range(1, runs + 1):
    v, b = frame_work(f"{work}/v{i}.host.log"), frame_work(f"{work}/b{i}.log")
    ratios.append(v / b)
    print(f"  pair {i}: host frame work {v:5.2f} ms, battle {b:5.2f} ms -> {v / b:5.3f}"
          f"   (processor {cpu(f'{work}/v{i}.time'):5.2f} s against {cpu(f'{work}/b{i}.time'):5.2f} s)")
print(f"host frame work against battle, median of {runs}: {statistics.median(ratios):5.3f} "
      f"({(statistics.median(ratios) - 1) * 100:+.1f} %)")

def trail(path):
    samples = next(c for o in json.load(open(path))["objects"] for c in o["components"]
                   if c["type"] == "NetBenchTrail")["samples"]
    by_id = {}
    for i in range(0, len(samples), 5):
        by_id.setdefault(int(samples[i]), []).append((samples[i + 1], samples[i + 2:i + 5]))
    return by_id

host = trail(f"{work}/v{runs}.host.json")
for c, label in ((1, "clean network"), (2, "net-sim 100ms,20ms,5%")):
    errors = []
    for net_id, shown in trail(f"{work}/v{runs}.client{c}.json").items():
        source = sorted(host.get(net_id, []))
        for t, p in shown:
            # The host's pose at the server time shown, between the two frames around it.
            for (t0, p0), (t1, p1) in zip(source, source[1:]):
                if t0 <= t <= t1:
                    f = (t - t0) / (t1 - t0) if t1 > t0 else 0
                    q = [a + (b - a) * f for a, b in zip(p0, p1)]
                    errors.append(sum((x - y) ** 2 for x, y in zip(p, q)) ** 0.5)
                    break
    errors.sort()
    if errors:
        print(f"remote hulls on client {c} ({label}): error mean {statistics.mean(errors):.3f} m, "
              f"p95 {errors[len(errors) * 95 // 100]:.3f} m, max {errors[-1]:.3f} m ({len(errors)} samples)")

# Traffic of the last pair's host, per client connection.
line = re.compile(r"veltro: net: connection (\d+) \S+ (?:\(left\): )?rtt (\d+) ms, out ([\d.]+) kB/s [\d.]+ msg/s "
                  r"\(([^)]*)\), in ([\d.]+) kB/s [\d.]+ msg/s \(([^)]*)\)")
for m in line.finditer(open(f"{work}/v{runs}.host.log").read()):
    conn, rtt, out, out_types, inn, in_types = m.groups()
    print(f"client {conn} (rtt {rtt} ms): host to client {float(out) * 8:5.1f} kbit/s, "
          f"client to host {float(inn) * 8:5.1f} kbit/s")
    for label, types in (("  to client  ", out_types), ("  from client", in_types)):
        parts = re.findall(r"(\w+) ([\d.]+) kB/s ([\d.]+) msg/s", types)
        print(label, ", ".join(f"{name} {float(kb) * 8:.1f} kbit/s ({msgs}/s)" for name, kb, msgs in parts
                               if float(kb) or float(msgs)))
PY
