#!/usr/bin/env bash
# Runs the game headless from a fresh data folder through its automation scripts and checks the exit
# codes and screenshots.
set -euo pipefail
build=${1:-build}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
game="$build/voltrover"

"$game" --headless --data-dir "$out/data" --frames 120 --screenshot 60:"$out/first.png" --log "$out/log.txt"
test -s "$out/first.png"

set +e
"$game" --headless --data-dir "$out/data" --scene NoSuchScene --frames 5 2> "$out/err.txt"
code=$?
set -e
if [ "$code" -ne 3 ] || ! grep -q "NoSuchScene" "$out/err.txt"; then
  echo "a missing scene must exit 3 and name the scene (got $code)"; exit 1
fi

for script in assets/scripts/*.script; do
  [ -e "$script" ] || continue
  echo "script $script"
  scene=$(sed -n "s/^# scene: *//p" "$script" | head -n 1)
  "$game" --headless --data-dir "$out/data-$(basename "$script")" ${scene:+--scene "$scene"} --script "$script" --frames 20000
done
echo "smoke: ok"
