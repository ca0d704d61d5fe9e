#!/usr/bin/env bash
# Checks that every tracked C++ file is in the house style (.clang-format at the top of the tree):
# lists each file that clang-format would change and fails if there is one. With --fix it formats them.
# The whole tree was formatted once, so "every tracked file" and "every changed file" are the same
# test, and it needs no base commit on a fresh clone.
set -euo pipefail
cd "$(dirname "$0")/.."
fix=0
[ "${1:-}" = "--fix" ] && fix=1
if ! command -v clang-format > /dev/null; then
  echo "check_format: clang-format is not installed (tools/setup.sh installs it)"; exit 1
fi
files=()
while IFS= read -r f; do [ -f "$f" ] && files+=("$f"); done < <(git ls-files '*.h' '*.hpp' '*.c' '*.cc' '*.cpp')
if [ "$fix" -eq 1 ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
# One run over all files; each complaint starts with "FILE:LINE:COLUMN: error:".
mapfile -t bad < <(clang-format --dry-run --Werror "${files[@]}" 2>&1 | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error:.*/\1/p' | sort -u)
if [ ${#bad[@]} -ne 0 ]; then
  echo "check_format: ${#bad[@]} file(s) differ from the house style; run tools/check_format.sh --fix:"
  printf '  %s\n' "${bad[@]}"
  exit 1
fi
echo "check_format: ${#files[@]} files in the house style"
