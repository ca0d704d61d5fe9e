#!/usr/bin/env bash
# Prints the folder-to-folder include edges between the game's folders ("rover -> world  12" is twelve
# includes of game/world/ headers from game/rover/ files), then the pairs that include each other.
# Usage: tools/include_graph.sh [ROOT]   (ROOT defaults to the repository's game/ folder)
set -euo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)/game}"
cd "$root"
edges=$(grep -rHoE '^#include "game/[a-z_]+/' --include='*.h' --include='*.cpp' . |
    sed -E 's#^\./([a-z_]+)/[^:]*:\#include "game/([a-z_]+)/#\1 \2#' |
    grep -vE '^\./' | awk '$1 != $2' | sort | uniq -c | awk '{printf "%s -> %s  %d\n", $2, $3, $1}')
echo "$edges"
echo "two-way:"
echo "$edges" | awk '{print $1, $3}' | while read -r a b; do
    if echo "$edges" | grep -q "^$b -> $a "; then
        [[ "$a" < "$b" ]] && echo "  $a <-> $b"
    fi
done
exit 0
