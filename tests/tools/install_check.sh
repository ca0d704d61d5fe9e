#!/usr/bin/env bash
# cmake --install into a fresh prefix gives a game that runs from there: binary, content, generated
# sounds, the desktop entry and its icon, and --version.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" > /dev/null
for f in bin/voltrover share/applications/voltrover.desktop share/icons/hicolor/scalable/apps/voltrover.svg \
         share/voltrover/assets/scenes/Splash.json share/voltrover/generated/sounds/button_click.wav; do
  test -s "$prefix/$f" || { echo "the install lacks $f"; exit 1; }
done
"$prefix/bin/voltrover" --version | grep -Eq '^Volt Rover [0-9]+\.[0-9]+\.[0-9]+$'
"$prefix/bin/voltrover" --headless --frames 10 --data-dir "$prefix/data" > /dev/null
echo "install: ok"
