#!/bin/sh
# The battle scene played to its end over many seeds by two players: one at the controls
# (bench/battle_play.cpp: lock the nearest enemy, fire when loaded, drive up to it) and one
# who touches nothing. Prints each run, then per player the wins and the median battle
# length in game time. Runs up to JOBS battles at once (default 6).
# Usage: bench/battle_play.sh [BUILD_DIR] [SEEDS] [JOBS]    e.g. taskset -c 2-14 bench/battle_play.sh build 10
set -u
build=${1:-build}
seeds=${2:-10}
jobs=${3:-6}
play="$build/bench/battle_play"
if [ ! -x "$play" ]; then
  echo "battle_play: $play is missing; build it first (cmake --build $build --target battle_play)" >&2
  exit 2
fi
out=$(mktemp)
trap 'rm -f "$out"' EXIT
for seed in $(seq 1 "$seeds"); do
  for player in active idle; do echo "$seed $player"; done
done | xargs -P "$jobs" -n 2 sh -c '"$0" --seed "$1" --player "$2"' "$play" > "$out" || exit 1
sort -k3,3 -k2,2n "$out"
# "seed 3 active: Victory at 249.4 s, player kills 8, ..." -> wins and median length per player
for player in active idle; do
  grep " $player: " "$out" | awk '{ print $4, $6 }' | sort -k2,2n | awk -v player="$player" '
    { runs++; if ($1 == "Victory") wins++; len[runs] = $2 }
    END {
      median = runs % 2 ? len[(runs + 1) / 2] : (len[runs / 2] + len[runs / 2 + 1]) / 2
      printf "%s: %d of %d won, median battle %.1f s (%.1f min)\n", player, wins + 0, runs, median, median / 60
    }'
done
