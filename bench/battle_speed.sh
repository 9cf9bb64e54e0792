#!/bin/sh
# Times a ten-against-ten AI battle as a whole process pinned to one core: how
# many times faster than real time it runs, the navigation bake time and the
# peak memory. The battle is run RUNS times (a shared machine's cores change
# speed from minute to minute) and every run is shown with the best and the median.
# Usage: bench/battle_speed.sh [BUILD_DIR] [GAME_SECONDS] [RUNS]
set -eu
build=${1:-build}
seconds=${2:-300}
runs=${3:-3}
exe="$build/app/veltro"
here=$(cd "$(dirname "$0")" && pwd)
if [ ! -x "$exe" ]; then
  echo "battle_speed: $exe is missing; build it first (cmake --build $build)" >&2
  exit 2
fi
for tool in /usr/bin/time taskset; do
  command -v "$tool" > /dev/null || { echo "battle_speed: $tool is needed" >&2; exit 2; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "10 v 10 AI battle, $seconds s of game time, one core, $runs runs"
: > "$work/speeds.txt"
i=1
while [ "$i" -le "$runs" ]; do
  taskset -c 0 /usr/bin/time -v "$exe" run "$here/battle_10v10.json" --headless --seconds "$seconds" --seed 1 \
    --log "$work/log.txt" 2> "$work/run.txt" > /dev/null
  elapsed=$(sed -n 's/^[[:space:]]*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$work/run.txt")
  peak=$(sed -n 's/^[[:space:]]*Maximum resident set size (kbytes): //p' "$work/run.txt")
  loop=$(sed -n 's/.* frames, \([0-9.]*\) s wall.*/\1/p' "$work/run.txt")
  bake=$(sed -n 's/.*\(Navigation mesh baked in .*\)/\1/p' "$work/log.txt")
  losses=$(grep -c "lost its tank at" "$work/log.txt" || true)
  # m:ss.cc or h:mm:ss to seconds
  process=$(echo "$elapsed" | awk -F: '{ s = 0; for (i = 1; i <= NF; i++) s = s * 60 + $i; print s }')
  speed=$(awk -v g="$seconds" -v w="$process" 'BEGIN { printf "%.1f", g / w }')
  echo "$speed" >> "$work/speeds.txt"
  echo "  run $i: whole process $process s wall -> ${speed}x real time (frame loop $loop s);" \
    "$bake; peak memory $((peak / 1024)) MiB; tanks lost $losses"
  i=$((i + 1))
done
sort -n "$work/speeds.txt" | awk '{ v[NR] = $1 } END {
  m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
  printf "  best %.1fx, median %.1fx real time\n", v[NR], m }'
