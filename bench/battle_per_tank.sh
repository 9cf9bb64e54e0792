#!/bin/sh
# Cost per tank: the battle_10v10 field with 1, 5, 10 and 20 spawners a side
# (2 to 40 tanks; the extra ones stand behind the first rows), each run headless
# for GAME_SECONDS under callgrind, counting only the frame loop (no loading, no
# navigation bake). Prints instructions per tank and game second for each size,
# and the slope between the smallest and the largest, which leaves out what a
# battle costs whatever its size.
# Usage: bench/battle_per_tank.sh [BUILD_DIR] [GAME_SECONDS]
set -eu
build=${1:-build}
seconds=${2:-20}
exe="$build/app/veltro"
here=$(cd "$(dirname "$0")" && pwd)
for tool in valgrind callgrind_annotate python3; do
  command -v "$tool" > /dev/null || { echo "battle_per_tank: $tool is needed" >&2; exit 2; }
done
[ -x "$exe" ] || { echo "battle_per_tank: $exe is missing; build it first" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 - "$here/battle_10v10.json" "$work" <<'PY'
import copy, json, sys
source, out = sys.argv[1], sys.argv[2]
scene = json.load(open(source))
spawners = next(o for o in scene["objects"] if o["name"] == "Spawners")
rows = spawners["children"]
for per_side in (1, 5, 10, 20):
    s = copy.deepcopy(scene)
    kept = []
    for side in ("Friend", "Enemy"):
        mine = [r for r in rows if r["name"].startswith(side)]
        for i in range(per_side):
            r = copy.deepcopy(mine[i % len(mine)])
            if i >= len(mine):  # a second row, further back and dropped from a little higher
                back = -12 if side == "Friend" else 12
                r["name"] += "_b"
                r["position"] = [r["position"][0], r["position"][1] + 3, r["position"][2] + back]
            kept.append(r)
    next(o for o in s["objects"] if o["name"] == "Spawners")["children"] = kept
    json.dump(s, open(f"{out}/battle_{2 * per_side}.json", "w"))
PY

echo "battle_10v10 field, $seconds s of game time, seed 1, frame loop only"
for tanks in 2 10 20 40; do
  valgrind --tool=callgrind --callgrind-out-file="$work/cg.$tanks" --collect-atstart=no '--toggle-collect=engine::Engine::Frame(*' \
    "$exe" run "$work/battle_$tanks.json" --headless --seconds "$seconds" --seed 1 > /dev/null 2> "$work/log.$tanks" &
done
wait
for tanks in 2 10 20 40; do
  ir=$(callgrind_annotate "$work/cg.$tanks" | sed -n 's/^ *\([0-9,]*\) .*PROGRAM TOTALS.*/\1/p' | tr -d ,)
  echo "$tanks $ir" >> "$work/counts.txt"
  awk -v n="$tanks" -v i="$ir" -v s="$seconds" 'BEGIN { printf "  %2d tanks: %6.2f G instructions, %5.1f M per tank-second\n", n, i / 1e9, i / n / s / 1e6 }'
done
awk -v s="$seconds" 'NR == 1 { n0 = $1; i0 = $2 } { n1 = $1; i1 = $2 } END {
  printf "  slope from %d to %d tanks: %.1f M instructions per tank-second\n", n0, n1, (i1 - i0) / (n1 - n0) / s / 1e6 }' "$work/counts.txt"
