#!/bin/sh
# Runs the battle scene for 900 s of game time with nobody at the controls for
# five seeds, and checks each run's result and counts against its log (the
# BattleSeed test). At least four of the five must end with a mission result.
# Usage: bench/battle_seeds.sh [BUILD_DIR]
set -u
build=${1:-build}
tests="$build/tests/battle/battle_tests"
root=$(cd "$(dirname "$0")/.." && pwd)
if [ ! -x "$tests" ]; then
  echo "battle_seeds: $tests is missing; build it first (cmake --build $build)" >&2
  exit 2
fi
passed=0
for seed in 1 2 3 4 5; do
  if VELTRO_ROOT="$root" VELTRO_BATTLE_SEED=$seed "$tests" --gtest_filter='BattleSeed.*' > /dev/null 2>&1; then
    echo "seed $seed: result and counts agree"
    passed=$((passed + 1))
  else
    echo "seed $seed: FAILED (run: VELTRO_BATTLE_SEED=$seed $tests --gtest_filter='BattleSeed.*')"
  fi
done
echo "$passed of 5 seeds passed"
[ "$passed" -ge 4 ]
