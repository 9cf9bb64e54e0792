#!/bin/sh
# Times a whole headless golf game as one process: the demo script from the
# start screen to game over, then game time / wall time from veltro's summary.
# Usage: bench/golf_speed.sh [path/to/veltro] [seconds]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
veltro=${1:-$root/build/app/veltro}
seconds=${2:-30}
prefs=$(mktemp -d)
trap 'rm -rf "$prefs"' EXIT

summary=$("$veltro" run golf --headless --seconds "$seconds" --input "$root/content/scripts/golf_demo.txt" \
  --prefs "$prefs/prefs.sqlite" 2>&1 | grep '^veltro: golf:' | tail -n 1)
echo "$summary"
echo "$summary" | awk '{
  for (i = 1; i <= NF; i++) {
    if ($(i + 1) == "s" && $(i + 2) == "game") game = $i
    if ($(i + 1) == "s" && $(i + 2) == "wall,") wall = $i
  }
  if (wall <= 0) wall = 0.0005  # below the summary'\''s millisecond resolution
  printf "golf headless: %.1f s game in %.3f s wall = %.0f x real time\n", game, wall, game / wall
}'
