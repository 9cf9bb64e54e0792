#!/bin/sh
# Times a ten-against-ten AI battle as a whole process pinned to one core: how
# many times faster than real time it runs, the navigation bake time and the
# peak memory. Usage: bench/battle_speed.sh [BUILD_DIR] [GAME_SECONDS]
set -eu
build=${1:-build}
seconds=${2:-300}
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

taskset -c 0 /usr/bin/time -v "$exe" run "$here/battle_10v10.json" --headless --seconds "$seconds" --seed 1 \
  --log "$work/log.txt" 2> "$work/run.txt" > /dev/null

elapsed=$(sed -n 's/^[[:space:]]*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$work/run.txt")
peak=$(sed -n 's/^[[:space:]]*Maximum resident set size (kbytes): //p' "$work/run.txt")
loop=$(sed -n 's/.* frames, \([0-9.]*\) s wall.*/\1/p' "$work/run.txt")
bake=$(sed -n 's/.*\(Navigation mesh baked in .*\)/\1/p' "$work/log.txt")
losses=$(grep -c "lost its tank at" "$work/log.txt" || true)
# m:ss.cc or h:mm:ss to seconds
process=$(echo "$elapsed" | awk -F: '{ s = 0; for (i = 1; i <= NF; i++) s = s * 60 + $i; print s }')

echo "10 v 10 AI battle, $seconds s of game time, one core"
echo "  whole process:   $process s wall  -> $(awk -v g="$seconds" -v w="$process" 'BEGIN { printf "%.1f", g / w }')x real time"
echo "  frame loop only: $loop s wall  -> $(awk -v g="$seconds" -v w="$loop" 'BEGIN { printf "%.1f", g / w }')x real time"
echo "  $bake"
echo "  peak memory:     $((peak / 1024)) MiB"
echo "  tanks lost:      $losses"
