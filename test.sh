#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: once in an optimised build
# (Release, as players and packagers build it), once under AddressSanitizer and
# UndefinedBehaviorSanitizer (Debug). Then builds the whole tree once more with clang,
# instrumented for fuzzing, so the other compiler's warnings are caught too, and runs
# every fuzz target for a few seconds (scripts/fuzz.sh). In all three builds, warnings
# are errors (QUILL_WERROR); a plain configure only warns. Ends by printing how long
# each step and the whole took.
set -euo pipefail
cd "$(dirname "$0")"
start=$SECONDS
steps=()
# Runs a step and notes its wall time.
step() {
  local name=$1 t0=$SECONDS
  shift
  "$@"
  steps+=("$(printf '%-28s %4d s' "$name" $((SECONDS - t0)))")
}

./scripts/install-deps.sh

# QUILL_JOBS caps parallel jobs on a shared machine; all cores otherwise.
jobs=${QUILL_JOBS:-$(nproc)}

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DQUILL_WERROR=ON
step "Release build" cmake --build build -j"$jobs"
step "Release tests" ctest --test-dir build --output-on-failure -j"$jobs"

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DQUILL_SANITIZE=ON -DQUILL_BENCH=OFF -DQUILL_WERROR=ON
step "ASan build" cmake --build build-asan -j"$jobs"
step "ASan tests" env ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j"$jobs"

# Configures and builds build-fuzz/, then fuzzes each target for 3 seconds, QUILL_JOBS at a time.
step "fuzz build and runs" ./scripts/fuzz.sh 3

printf '%s\n' "${steps[@]}"
total=$((SECONDS - start))
printf 'test.sh: passed in %d min %02d s (wall, %d jobs)\n' $((total / 60)) $((total % 60)) "$jobs"
