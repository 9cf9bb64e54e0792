#!/usr/bin/env bash
# Frame rate of the battle with ten tanks in a window: the battle scene with four more AI
# spawners (two a side) beside the existing ones, measured by window_fps.sh.
#   bench/window_ten_tanks.sh [FRAMES] [BUILD_DIR]     (defaults: 600 build)
set -euo pipefail
cd "$(dirname "$0")/.."
frames=${1:-600}
build=${2:-build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 - "$PWD/content/scenes/battle.json" "$work/ten_tanks.json" <<'PY'
import copy, json, os, sys
source, target = sys.argv[1], sys.argv[2]
scene = json.load(open(source))
here = os.path.dirname(source)
scene["templates"] = {k: os.path.normpath(os.path.join(here, v)) for k, v in scene.get("templates", {}).items()}
spawners = next(o for o in scene["objects"] if o.get("name") == "Spawners")
extra = []
for name in ("Friend_Spawner_1", "Friend_Spawner_2", "Enemy_Spawner_1", "Enemy_Spawner_3"):
    twin = copy.deepcopy(next(s for s in spawners["children"] if s["name"] == name))
    twin["name"] = name + "_Twin"
    twin["position"][0] += 12 if twin["position"][0] > 0 else -12
    twin["position"][1] += 1
    extra.append(twin)
spawners["children"] += extra
json.dump(scene, open(target, "w"))
PY
bench/window_fps.sh "$work/ten_tanks.json" "$frames" "$build"
