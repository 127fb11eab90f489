#!/usr/bin/env bash
# The gallery: worlds shrunk to the least that shows a miss of the designed
# sweep (worlds/gallery/NAME/world.txt, the eye in eye.txt beside it), and
# for each the pictures the README shows (docs/gallery/): the designed
# sweep's frame, the sound sweep's, and the explorer's truth; then the
# README's other pictures, each made by the command beside it.
# Usage: gallery.sh TOOL_BINARY
set -euo pipefail
tool=$1
cd "$(dirname "$0")/.."
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# name, then how its source world is made (a bundled world or gen's numbers)
shrunk() {
  local name=$1 source=$2 folder=worlds/gallery/$1
  mkdir -p "$folder"
  "$tool" shrink "$source" -o "$folder/world.txt" | tee "$scratch/report" | head -1
  sed -n 's/^.*from the eye at (\([^)]*\)).*$/\1/p' "$scratch/report" > "$folder/eye.txt"
}
shrunk demo-miss worlds/demo/world.txt
"$tool" gen --cols 9 --rows 9 --seed 1 -o "$scratch/maze9.txt"
shrunk maze-9x9-miss "$scratch/maze9.txt"
"$tool" gen --cols 6 --rows 4 --seed 1 --loops 3 -o "$scratch/maze6.txt"
shrunk maze-6x4-miss "$scratch/maze6.txt"

mkdir -p docs/gallery
for folder in worlds/gallery/*/; do
  name=$(basename "$folder")
  eye=$(cat "$folder/eye.txt")
  "$tool" render "$folder/world.txt" --eye="$eye" -o "docs/gallery/$name-designed.png"
  "$tool" render "$folder/world.txt" --eye="$eye" --sweep sound -o "docs/gallery/$name-sound.png"
  "$tool" explore "$folder/world.txt" --eye="$eye" --keys t --snapshot "docs/gallery/$name-truth.png" --map-only
done

demo=worlds/demo/world.txt
"$tool" render "$demo" --eye 11,57 -o docs/miss-frame.png
"$tool" explore "$demo" --eye 11,57 --keys t --snapshot docs/miss-truth.png --map-only
"$tool" explore "$demo" --eye 11,57 --keys "s$(printf 'n%.0s' $(seq 30))t" --snapshot docs/explorer.png
"$tool" explore "$demo" --eye 11,57 --keys "tcs$(printf 'n%.0s' $(seq 30))" --snapshot docs/explorer-tree.png
# Which call: a press, while asking, on a triangle the demo misses from (11, 57).
printf 'trimaze-session 1\neye 11,57\nkeys t\nkey p\npress 180 170\n' > "$scratch/why.txt"
"$tool" explore "$demo" --session "$scratch/why.txt" --snapshot docs/explorer-why.png >/dev/null
"$tool" explore "$demo" --eye 11,57 --gif docs/stepping.gif --delay 80
"$tool" render "$demo" --keys 6666622222 --gif docs/path.gif --delay 150
"$tool" render "$demo" --eye 11,57 --svg -o docs/frame.svg
"$tool" coverage "$demo" -o docs/coverage-demo.png >/dev/null
echo "gallery: $(ls worlds/gallery | wc -l) worlds, pictures in docs/gallery and docs/"
