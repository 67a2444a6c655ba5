#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test twice: once in an optimised
# build with GCC (Release, as players and packagers build it), once in a clang build
# under AddressSanitizer and UndefinedBehaviorSanitizer, so the other compiler's
# warnings are caught too. That clang tree is also the fuzzing build (its libraries
# instrumented for libFuzzer, scripts/fuzz.sh): every fuzz target then runs for a few
# seconds. In both builds, warnings are errors (QUILL_WERROR); a plain configure only
# warns. Ends by printing how long each step and the whole took.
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

# shellcheck disable=SC2046  # the generator option is two words or none
cmake -S . -B build $(scripts/generator.sh build) -DCMAKE_BUILD_TYPE=Release -DQUILL_WERROR=ON
step "Release build" cmake --build build -j"$jobs"
step "Release tests" ctest --test-dir build --output-on-failure -j"$jobs"

# Configures and builds build-fuzz/ (clang, the sanitizers, libFuzzer), runs the tests
# there, then fuzzes each target for 3 seconds, QUILL_JOBS at a time.
step "Sanitizer build (clang)" ./scripts/fuzz.sh build
step "Sanitizer tests" env ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-fuzz --output-on-failure -j"$jobs"
step "fuzz runs" ./scripts/fuzz.sh 3

printf '%s\n' "${steps[@]}"
total=$((SECONDS - start))
printf 'test.sh: passed in %d min %02d s (wall, %d jobs)\n' $((total / 60)) $((total % 60)) "$jobs"
