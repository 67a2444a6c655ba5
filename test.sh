#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: once in an optimised build
# (Release, as players and packagers build it), once under AddressSanitizer and
# UndefinedBehaviorSanitizer (Debug). Then builds the whole tree once more with clang,
# instrumented for fuzzing, so the other compiler's warnings are caught too, and runs
# every fuzz target for a few seconds (scripts/fuzz.sh). In all three builds, warnings
# are errors (QUILL_WERROR); a plain configure only warns.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh

# QUILL_JOBS caps parallel jobs on a shared machine; all cores otherwise.
jobs=${QUILL_JOBS:-$(nproc)}

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DQUILL_WERROR=ON
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DQUILL_SANITIZE=ON -DQUILL_BENCH=OFF -DQUILL_WERROR=ON
cmake --build build-asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j"$jobs"

# Configures and builds build-fuzz/, then fuzzes each target for 3 seconds, QUILL_JOBS at a time.
./scripts/fuzz.sh 3
