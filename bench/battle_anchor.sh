#!/bin/sh
# Instructions of the battle's whole headless frame loop against a bare Bullet
# world doing the same work (bench/battle_anchor.cpp), counted by callgrind: the
# copying between the two worlds is left out, the frames and the bare steps are
# counted apart; so are the steps of a bare Detour crowd doing the game crowd's
# work, for a second ratio against both libraries. Then the same run without
# valgrind, RUNS times, for the wall-time ratios and their medians (each run is
# paired in itself: the two sides alternate frame by frame).
# Usage: bench/battle_anchor.sh [BUILD_DIR] [GAME_SECONDS] [SEED] [RUNS]
set -eu
build=${1:-build}
seconds=${2:-40}
seed=${3:-1}
runs=${4:-5}
exe="$build/bench/battle_anchor"
here=$(cd "$(dirname "$0")" && pwd)
if [ ! -x "$exe" ]; then
  echo "battle_anchor: $exe is missing; build it first (cmake --build $build)" >&2
  exit 2
fi
command -v valgrind > /dev/null || { echo "battle_anchor: valgrind is needed" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

valgrind --tool=callgrind --callgrind-out-file="$work/cg" --collect-atstart=no \
  '--toggle-collect=*GameFrame*' '--toggle-collect=*BareStep*' '--toggle-collect=*BareCrowdStep*' \
  '--toggle-collect=*Mirror::Snapshot*' \
  "$exe" "$here/battle_10v10.json" "$seconds" "$seed" > /dev/null 2> "$work/valgrind.txt"
callgrind_annotate --inclusive=yes "$work/cg" > "$work/annotated.txt"
count() { grep "$1" "$work/annotated.txt" | head -1 | awk '{ gsub(",", "", $1); print $1 }'; }
game=$(count '::GameFrame(')
bare=$(count '::BareStep(')
crowd=$(count '::BareCrowdStep(')
echo "instructions, $seconds s of battle_10v10, seed $seed: game frame loop $game, bare Bullet $bare"
awk -v g="$game" -v b="$bare" 'BEGIN { printf "instruction ratio %.3f\n", g / b }'
echo "bare Detour crowd $crowd"
awk -v g="$game" -v b="$bare" -v c="$crowd" 'BEGIN { printf "instruction ratio against Bullet and the crowd %.3f\n", g / (b + c) }'
echo "wall time ($runs runs, each alternating frame by frame):"
i=0
while [ "$i" -lt "$runs" ]; do
  "$exe" "$here/battle_10v10.json" "$seconds" "$seed" > "$work/wall.txt"
  grep -E '^ratio' "$work/wall.txt" | sed 's/^/  /' | paste -sd ';' -
  awk '/^ratio [0-9]/ { print $2 }' "$work/wall.txt" >> "$work/bullet.txt"
  awk '/^ratio against/ { print $NF }' "$work/wall.txt" >> "$work/both.txt"
  i=$((i + 1))
done
median() { sort -n "$1" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
echo "median wall ratio $(median "$work/bullet.txt")"
echo "median wall ratio against Bullet and the crowd $(median "$work/both.txt")"
