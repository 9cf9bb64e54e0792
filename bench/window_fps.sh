#!/usr/bin/env bash
# Whole-process frame rate of a windowed scene under Xvfb with Mesa's software renderer:
# prints the frame-time median and 99th percentile the run reports at its end (vsync off).
#   bench/window_fps.sh [SCENE] [FRAMES] [BUILD_DIR]     (defaults: golf 600 build)
set -euo pipefail
cd "$(dirname "$0")/.."
scene=${1:-golf}
frames=${2:-600}
build=${3:-build}
if ! command -v xvfb-run >/dev/null; then
  echo "window_fps: xvfb-run is not installed (scripts/setup installs it)" >&2
  exit 2
fi
VELTRO_FRAME_STATS=1 VELTRO_VSYNC=0 LIBGL_ALWAYS_SOFTWARE=1 ALSOFT_DRIVERS=null \
  xvfb-run -a -s "-screen 0 1280x720x24" \
  "$build/app/veltro" run "$scene" --frames "$frames" --fps 60 --seed 1 --prefs :memory: 2>&1 |
  grep -E "frame time|game time"
