#!/usr/bin/env bash
# Prints the include edges between the game's folders ("rover -> world  4" is four includes of
# game/world/ headers in game/rover/ files), then every pair of folders that include each other.
# With --check it also holds the edges to the dependency rule written in README.md and fails on an
# edge the rule does not allow (ctest runs it so).
# Usage: tools/include_graph.sh [--check] [GAME_FOLDER]   (default: this tree's game/)
set -euo pipefail
check=0
if [ "${1:-}" = "--check" ]; then
  check=1
  shift
fi
root="${1:-$(cd "$(dirname "$0")/.." && pwd)/game}"
cd "$root"
edges=$(grep -rHoE '^#include "game/[a-z_]+/' --include='*.h' --include='*.cpp' . |
  sed -nE 's#^\./([a-z_]+)/[^:]*:\#include "game/([a-z_]+)/#\1 \2#p' |
  awk '$1 != $2' | sort | uniq -c | awk '{printf "%s -> %s  %d\n", $2, $3, $1}')
echo "$edges"
echo "two-way:"
while read -r a _ b _; do
  [ -n "$a" ] || continue
  if [[ "$a" < "$b" ]] && grep -q "^$b -> $a " <<< "$edges"; then echo "  $a <-> $b"; fi
done <<< "$edges"
[ "$check" -eq 1 ] || exit 0

# The rule: which folders each folder may include (README.md, "The game layer's dependency rule").
declare -A allowed=(
  [shell]=""
  [data]="shell"
  [services]="shell data"
  [popups]="shell data"
  [world]="shell data rover"
  [rover]="shell data world"
  [hud]="shell data popups rover world"
  [menus]="shell data popups rover"
)
bad=0
while read -r a _ b _; do
  [ -n "$a" ] || continue
  if [[ " ${allowed[$a]-} " != *" $b "* ]]; then
    echo "include rule: game/$a/ may not include game/$b/ (use an event the other way):"
    grep -rlE "^#include \"game/$b/" --include='*.h' --include='*.cpp' "$a" | sed 's#^#  game/#'
    bad=1
  fi
done <<< "$edges"
# rover/ reaches into world/ only for the session's state, the ram's numbers, the camera and the enemies' hit areas.
while IFS= read -r line; do
  echo "include rule: rover/ may include only the session, GameplayParams and the camera of world/: $line"
  bad=1
done < <(grep -rHE '^#include "game/world/' --include='*.h' --include='*.cpp' rover |
  grep -vE '"game/world/(gameplay_controller|gameplay_session|gameplay_state|game_result|gameplay_params|camera_controller|enemy_trigger_controller)\.h"' || true)
exit "$bad"
