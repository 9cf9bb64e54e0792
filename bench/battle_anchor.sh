#!/bin/sh
# Instructions of the battle's whole headless frame loop against a bare Bullet
# world doing the same work (bench/battle_anchor.cpp), counted by callgrind: the
# copying between the two worlds is left out, the frames and the bare steps are
# counted apart; so are the steps of a bare Detour crowd doing the game crowd's
# work, for a second ratio against both libraries. Then the same run without
# valgrind for the wall-time ratios.
# Usage: bench/battle_anchor.sh [BUILD_DIR] [GAME_SECONDS] [SEED]
set -eu
build=${1:-build}
seconds=${2:-40}
seed=${3:-1}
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
echo "wall time (one run, alternating frame by frame):"
"$exe" "$here/battle_10v10.json" "$seconds" "$seed" | sed 's/^/  /'
