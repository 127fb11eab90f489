#!/usr/bin/env bash
# trimaze as a person meets it: on a private Xvfb of 1280 x 1024 (so the
# window opens at scale 2), the time from start to first frame and from a
# key press to the frame that shows it, memory, and idle CPU, per world,
# after the same figures for a bare SDL window.
# Usage: latency.sh BENCH_BUILD_DIR
set -euo pipefail
build=$1
exec 3< <(Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp -r 2>/dev/null)
read -r number <&3
trap 'kill %1 2>/dev/null || true' EXIT
measure() {
  DISPLAY=":$number" "$build/bench/frame_latency" "$@" 200 | grep -v -e '^reading' -e '^finding' -e '^correcting'
}
# The floor first, then trimaze, on the same display in the same run: a
# window that only moves the probe's pixel shows what SDL and the X server
# cost before any drawing.
echo "== SDL alone (the floor)"
measure "$build/bench/sdl_floor" none
for world in example demo; do
  echo "== $world"
  measure "$build/app/trimaze" "worlds/$world/world.txt"
done
