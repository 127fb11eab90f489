#!/usr/bin/env bash
# trimaze as a person meets it: on a private Xvfb of 1280 x 1024 (so the
# window opens at scale 2), the time from start to first frame and from a
# key press to the frame that shows it, memory, and idle CPU, per world,
# after the same figures for a bare SDL window: each of trimaze's times is
# also given as a multiple of that window's, measured in the same run. Per
# world, a window that only presents the rectangles trimaze sends for the
# same steps (bench/present_replay.cpp) is measured just before trimaze,
# and trimaze's key to frame given as a multiple of it too. Then the
# explorer's window: its memory with the truth on, after keys and steps, on
# the demo and on the maze at the tables' capacity.
# Usage: latency.sh BENCH_BUILD_DIR
set -euo pipefail
build=$1
exec 3< <(Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp -r 2>/dev/null)
# A process substitution is not a job: its display is ended by its PID.
display=$!
read -r number <&3
trap 'kill "$display" 2>/dev/null || true' EXIT

measure() {
  DISPLAY=":$number" "$build/bench/frame_latency" "$1" "$2" 200 "${3:-10}" | grep -v -e '^reading' -e '^finding' -e '^correcting'
}
# The milliseconds a figure's line gives first: "start to first frame: 61.2 ms".
figure() { grep "^$1" | sed -E 's/.*: (median )?([0-9.]+) ms.*/\2/'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", (b > 0 ? a / b : 0) }'; }
ratio2() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }

# The floor first: a window that only moves the probe's pixel shows what SDL
# and the X server cost before any drawing.
echo "== SDL alone (the floor)"
floor=$(measure "$build/bench/sdl_floor" none)
echo "$floor"
floorStart=$(figure "start" <<<"$floor")
floorKey=$(figure "key" <<<"$floor")
for world in example demo room; do
  echo "== $world"
  replay=$(measure "$build/bench/present_replay" "worlds/$world/world.txt")
  echo "presenting only: $(grep '^a step' <<<"$replay")"
  echo "presenting only: $(grep '^key' <<<"$replay")"
  shown=$(measure "$build/app/trimaze" "worlds/$world/world.txt")
  echo "$shown"
  echo "as a multiple of the bare window's: start $(ratio "$(figure start <<<"$shown")" "$floorStart") x," \
    "key to frame $(ratio "$(figure key <<<"$shown")" "$floorKey") x;" \
    "of presenting the same rectangles only: key to frame $(ratio2 "$(figure key <<<"$shown")" "$(figure key <<<"$replay")") x"
  # A key costs a few tenths of a millisecond, and the display's timing
  # swings by as much from run to run: the comparison with presenting only
  # is made again in turns, and the rounds' median given with each round's.
  rounds=("$(ratio2 "$(figure key <<<"$shown")" "$(figure key <<<"$replay")")")
  for round in 2 3 4 5; do
    again=$(measure "$build/bench/present_replay" "worlds/$world/world.txt" 0 | figure key)
    rounds+=("$(ratio2 "$(measure "$build/app/trimaze" "worlds/$world/world.txt" 0 | figure key)" "$again")")
  done
  echo "of presenting the same rectangles only, over ${#rounds[@]} rounds in turns: key to frame" \
    "$(printf '%s\n' "${rounds[@]}" | sort -n | sed -n 3p) x, the median (rounds: ${rounds[*]})"
done

# The explorer's window with the truth on (--keys t), sent keys through
# XTest (the eye moved, steps forward and back, both sweeps, the next loss)
# and measured once it has drawn them. Only the window started here ends.
explorerMemory() {
  DISPLAY=":$number" "$build/tools/trimaze-explore" --keys t "$1" 2>/dev/null &
  local pid=$! window
  window=$(DISPLAY=":$number" timeout 20 xdotool search --sync --pid "$pid" --name . | head -1)
  DISPLAY=":$number" xdotool windowfocus --sync "$window" key --delay 40 6 6 8 n n n b x m 4 n
  sleep 1
  awk '/^VmRSS:/ { rss = $2 } /^VmHWM:/ { peak = $2 }
    END { printf "resident memory: %.1f MB (at most %.1f MB)\n", rss / 1024, peak / 1024 }' "/proc/$pid/status"
  kill "$pid"
  wait "$pid" || true
}
# The benchmarks' capacity maze, as scripts/world_bench.py makes it.
"$build/tools/trimaze-tool" gen --cols 9 --rows 9 --cell 10 --seed 11 --loops 30 -o "$build/capacity-maze.txt"
for world in worlds/demo/world.txt "$build/capacity-maze.txt"; do
  echo "== the explorer's window on $world, the truth on"
  explorerMemory "$world"
done

# A command that opens no window starts like a small program: trimaze-tool
# check on the example against a C program that reads the same file.
echo "== start of a command, 200 runs each, taking turns"
"$build/bench/start_time" 200 -- "$build/tools/read_floor" worlds/example/world.txt \
  -- "$build/tools/trimaze-tool" check worlds/example/world.txt
