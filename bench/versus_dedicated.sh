#!/bin/sh
# A dedicated host plays the networked battle (scene `versus`, AI tanks on both
# teams) to its result, once with no client and once with two headless clients
# that join and leave during it; prints each machine's result, counts and
# slots' scores at its end, which must agree for the counts.
# Usage: bench/versus_dedicated.sh [BUILD_DIR] [GAME_SECONDS]
set -eu
build=${1:-build}
seconds=${2:-300}
exe="$build/app/veltro"
if [ ! -x "$exe" ]; then
  echo "versus_dedicated: $exe is missing; build it first (cmake --build $build)" >&2
  exit 2
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
common="--headless --prefs :memory:"

host() {  # $1: name; starts the host in the background and sets $port
  # shellcheck disable=SC2086
  "$exe" versus --host --dedicated --port 0 --seconds "$seconds" $common --dump "$work/$1.json" > "$work/$1.log" 2>&1 &
  pid=$!
  port=""
  for _ in $(seq 200); do
    port=$(sed -n 's/.*hosting versus on port \([0-9]*\).*/\1/p' "$work/$1.log")
    [ -n "$port" ] && break
    sleep 0.05
  done
  [ -n "$port" ] || { echo "versus_dedicated: the host did not start" >&2; cat "$work/$1.log" >&2; exit 1; }
}

show() {  # $@: dumps
  python3 - "$@" <<'PY'
import json, sys
for path in sys.argv[1:]:
    objects = json.load(open(path))["objects"]
    def components(kind):
        return [(o, c) for o in objects for c in o["components"] if c["type"] == kind]
    _, ctl = components("Versus_Game_Controller_CS")[0]
    text = next(c["text"] for o, c in components("Text") if o["name"] == "Large_Text")
    scores = " ".join(f"{o['name']} {c['scoreKills']}/{c['scoreKilled']}" for o, c in components("Versus_Spawner_CS"))
    print(f"  {path.rsplit('/', 1)[-1]}: finished {ctl['isFinished']}, host team lost {ctl['friendKilledCount']}, "
          f"client team lost {ctl['enemyKilledCount']}, \"{text}\"; kills/killed {scores}")
PY
}

echo "dedicated host, no client, $seconds s"
host alone
wait "$pid"
grep "game time" "$work/alone.log" | sed 's/^/  /'
show "$work/alone.json"

echo "dedicated host, two clients joining at 20 s and 30 s for 40 s and 60 s"
host served
sleep 20
# shellcheck disable=SC2086
"$exe" versus --join "127.0.0.1:$port" --seconds 40 $common --dump "$work/a.json" > "$work/a.log" 2>&1 &
sleep 10
# shellcheck disable=SC2086
"$exe" versus --join "127.0.0.1:$port" --seconds 60 $common --dump "$work/b.json" > "$work/b.log" 2>&1 &
wait
grep -h "game time\| joined\.\| left: " "$work/served.log" "$work/a.log" "$work/b.log" | sed 's/^/  /'
show "$work/served.json" "$work/a.json" "$work/b.json"
