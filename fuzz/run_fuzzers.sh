#!/usr/bin/env bash
# Builds the fuzzers (CMake targets, libFuzzer with AddressSanitizer and UndefinedBehaviorSanitizer, in a
# clang build tree of their own) and runs each for a bounded time. Exits non-zero when a fuzzer finds a
# crash, a hang, a leak or runaway memory, or when the build fails.
#
#   fuzz/run_fuzzers.sh                   20 seconds per fuzzer (what CI runs)
#   FUZZ_SECONDS=600 fuzz/run_fuzzers.sh  the longer run
#
# The build tree is $FUZZ_BUILD (default build-fuzz); working corpora and findings (crash-*, timeout-*,
# leak-*, oom-*) go to $FUZZ_OUT (default /tmp/voltrover-fuzz).
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${FUZZ_BUILD:-$ROOT/build-fuzz}"
OUT="${FUZZ_OUT:-/tmp/voltrover-fuzz}"
SECONDS_EACH="${FUZZ_SECONDS:-20}"
CXX="${FUZZ_CXX:-clang++}"
CC="${FUZZ_CC:-clang}"
JOBS="${FUZZ_JOBS:-$(nproc 2>/dev/null || echo 2)}"
SHARED_SEEDS="$ROOT/tests/data/legacy-save"

mkdir -p "$OUT"
if ! cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER="$CXX" -DCMAKE_C_COMPILER="$CC" \
        -DVR_BUILD_FUZZERS=ON -DVR_BUILD_TESTS=OFF -DVR_BUILD_BENCHMARKS=OFF > "$OUT/configure.log" ||
   ! cmake --build "$BUILD" --target fuzzers -j "$JOBS"; then
    echo "fuzz: build failed (see $OUT/configure.log)" >&2
    exit 1
fi

run() {  # name, dictionary, longest input, seed folders...
    local name="$1" dict="$2" max_len="$3"
    shift 3
    local corpus="$OUT/corpus_$name"
    mkdir -p "$corpus"
    local seeds=()
    for dir in "$@"; do
        if [ -d "$dir" ]; then seeds+=("$dir"); fi
    done
    echo "fuzz: $name for ${SECONDS_EACH}s"
    # libFuzzer writes new inputs to the first folder only; the seed folders are read, never written.
    local dict_option=()
    if [ -n "$dict" ]; then dict_option=(-dict="$dict"); fi
    (cd "$OUT" && "$BUILD/fuzz/$name" "$corpus" "${seeds[@]}" "${dict_option[@]}" -max_total_time="$SECONDS_EACH" \
        -max_len="$max_len" -timeout=10 -rss_limit_mb=2048 -error_exitcode=77 -timeout_exitcode=78 \
        -print_final_stats=1)
}

# The save reader takes inputs up to 512 KB, so crafted files nested 200,000 deep are reached.
run save_json_fuzzer "$ROOT/fuzz/save_json.dict" 524288 "$ROOT/tests/data/saves/json"
run legacy_save_fuzzer "$ROOT/fuzz/legacy_save.dict" 16384 "$ROOT/tests/data/saves/legacy" "$SHARED_SEEDS"
run scene_fuzzer "$ROOT/fuzz/scene.dict" 65536 "$ROOT/tests/data/scenes" "$ROOT/assets/Objects/Rovers"
run script_fuzzer "" 8192 "$ROOT/assets/scripts"
echo "fuzz: no findings"
