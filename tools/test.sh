#!/usr/bin/env bash
# Installs what is missing, checks the C++ files' format, builds everything and runs every test
# through CTest: once in a normal
# build, once under AddressSanitizer and UndefinedBehaviorSanitizer; then the fuzzers for a bounded time
# and a headless run of the game itself.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
jobs=$(nproc 2>/dev/null || echo 2)
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# Each stage says how long the run has taken so far, so a slow stage shows in CI's output.
stage() { echo "== $1 (at ${SECONDS}s)"; }

stage "format"
tools/check_format.sh

stage "build"
# Optimised as the game ships, without debug information: a quarter less compile time on a small CI
# machine (tools/play.sh's later builds of this tree keep these flags; a debugger wants its own tree).
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG" \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG" > /dev/null
cmake --build build -j "$jobs"
stage "tests"
ctest --test-dir build --output-on-failure -j "$jobs" --timeout 600

stage "tests under AddressSanitizer and UndefinedBehaviorSanitizer"
# clang builds this tree in about half the time gcc takes, which keeps CI short on a small machine; the
# normal build above stays with the system's gcc.
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DVR_SANITIZE=ON -DVR_BUILD_BENCHMARKS=OFF \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ > /dev/null
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs" --timeout 900

if [ -x fuzz/run_fuzzers.sh ]; then
  stage "fuzzers"
  fuzz/run_fuzzers.sh
fi

stage "the game, headless"
tools/smoke.sh build
stage "done"
