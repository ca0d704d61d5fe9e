#!/usr/bin/env bash
# Builds the save-file fuzzers (libFuzzer with AddressSanitizer and UndefinedBehaviorSanitizer) straight
# with clang++ and runs each for a bounded time. Exits non-zero when a fuzzer finds a crash, a hang, a
# leak or runaway memory, or when a build fails.
#
#   fuzz/run_fuzzers.sh                 20 seconds per fuzzer
#   FUZZ_SECONDS=300 fuzz/run_fuzzers.sh
#
# Builds and working corpora go to $FUZZ_OUT (default /tmp/voltrover-fuzz); findings are written there
# as crash-*, timeout-*, leak-* or oom-* files.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
OUT="${FUZZ_OUT:-/tmp/voltrover-fuzz}"
SECONDS_EACH="${FUZZ_SECONDS:-20}"
CXX="${FUZZ_CXX:-clang++}"
SHARED_SEEDS="$ROOT/tests/data/legacy-save"

mkdir -p "$OUT"
FLAGS=(-std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
       -fno-omit-frame-pointer -I"$ROOT")

build() {  # name, sources...
    local name="$1"
    shift
    "$CXX" "${FLAGS[@]}" "$@" -o "$OUT/$name"
}

# Only the few files each target needs; both builds run side by side.
build save_json_fuzzer "$ROOT/fuzz/save_json_fuzzer.cpp" "$ROOT/game/data/progress_json.cpp" &
json_build=$!
build legacy_save_fuzzer "$ROOT/fuzz/legacy_save_fuzzer.cpp" "$ROOT/engine/serial/nrbf_reader.cpp" \
    "$ROOT/engine/serial/nrbf_graph.cpp" "$ROOT/game/data/legacy_progress_converter.cpp" \
    "$ROOT/game/data/progress_json.cpp" &
legacy_build=$!
status=0
wait "$json_build" || status=1
wait "$legacy_build" || status=1
if [ "$status" -ne 0 ]; then
    echo "fuzz: build failed" >&2
    exit 1
fi

run() {  # name, dictionary, seed folders...
    local name="$1" dict="$2"
    shift 2
    local corpus="$OUT/corpus_$name"
    mkdir -p "$corpus"
    local seeds=()
    for dir in "$@"; do
        if [ -d "$dir" ]; then seeds+=("$dir"); fi
    done
    echo "fuzz: $name for ${SECONDS_EACH}s"
    # libFuzzer writes new inputs to the first folder only; the seed folders are read, never written.
    (cd "$OUT" && "./$name" "$corpus" "${seeds[@]}" -dict="$dict" -max_total_time="$SECONDS_EACH" \
        -max_len=16384 -timeout=10 -rss_limit_mb=2048 -error_exitcode=77 -timeout_exitcode=78 \
        -print_final_stats=1)
}

run save_json_fuzzer "$ROOT/fuzz/save_json.dict" "$ROOT/tests/data/saves/json"
run legacy_save_fuzzer "$ROOT/fuzz/legacy_save.dict" "$ROOT/tests/data/saves/legacy" "$SHARED_SEEDS"
echo "fuzz: no findings"
