#!/usr/bin/env bash
# Fuzzes every reader of outside data: builds the fuzz tree (clang, libFuzzer,
# AddressSanitizer and UndefinedBehaviorSanitizer) in build-fuzz/, then runs each target
# for SECONDS on its seed corpus, QUILL_JOBS targets at a time (all cores otherwise).
#
#   scripts/fuzz.sh SECONDS [TARGET...]     e.g. scripts/fuzz.sh 60, scripts/fuzz.sh 600 fuzz_ini
#   scripts/fuzz.sh build                   configures and builds build-fuzz/ only
#
# The same tree holds the whole test suite built with the sanitizers (./test.sh runs it
# there: ctest --test-dir build-fuzz).
# Each target's line says how many inputs it ran and how many a second. New inputs that
# reach further go to build-fuzz/corpus/TARGET (the seeds in fuzz/corpus stay as they
# are; copy one there by hand when it is worth keeping). A crash, a leak, a sanitizer
# report or an input that runs over 10 seconds fails the run and leaves the input in
# build-fuzz/crashes/ (replay it: build-fuzz/fuzz/TARGET build-fuzz/crashes/FILE);
# the target's whole output is in build-fuzz/fuzz-logs/TARGET.log.
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ $# -lt 1 || ! ( $1 == build || ( $1 =~ ^[0-9]+$ && $1 -ge 1 ) ) ]]; then
  echo "usage: scripts/fuzz.sh SECONDS [TARGET...] | scripts/fuzz.sh build" >&2
  exit 2
fi
seconds=$1
shift
jobs=${QUILL_JOBS:-$(nproc)}

# shellcheck disable=SC2046  # the generator option is two words or none
cmake -S . -B build-fuzz $(scripts/generator.sh build-fuzz) -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Release \
  -DQUILL_FUZZ=ON -DQUILL_SANITIZE=ON -DQUILL_WERROR=ON >/dev/null
cmake --build build-fuzz -j"$jobs"
[[ $seconds == build ]] && exit 0

targets=("$@")
if [[ ${#targets[@]} -eq 0 ]]; then
  for list in fuzz/fuzz_*.cmake; do targets+=("$(basename "$list" .cmake)"); done
fi

mkdir -p build-fuzz/crashes build-fuzz/fuzz-logs

# Runs one target; its summary line goes to build-fuzz/fuzz-logs/TARGET.result.
run_target() {
  local t=$1 log=build-fuzz/fuzz-logs/$1.log
  local work=build-fuzz/corpus/$t
  mkdir -p "$work"
  local seeds=()
  [[ -d fuzz/corpus/$t ]] && seeds=("fuzz/corpus/$t")
  local status=0
  # Each target has its corpus folder to itself, so libFuzzer need not list it every
  # second for inputs another process added (-reload=0): with thousands of inputs
  # there, that listing and the inputs it ran again were a twentieth of the run.
  # AddressSanitizer keeps freed memory aside (its quarantine) to catch a use after free;
  # by default 256 MB of it, which a drawing target fills within a few hundred inputs
  # (most of its memory, and every later block on fresh pages). 16 MB still holds what
  # several inputs free.
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:quarantine_size_mb=16 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "build-fuzz/fuzz/$t" -max_total_time="$seconds" -reload=0 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="build-fuzz/crashes/$t-" "$work" "${seeds[@]}" >"$log" 2>&1 || status=$?
  local runs secs
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  secs=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log" | tail -1)
  runs=${runs:-0}
  secs=${secs:-$seconds}
  ((secs > 0)) || secs=1
  if [[ $status -eq 0 ]]; then
    printf '%-22s ok      %9d runs in %3d s  %7d runs/s\n' "$t" "$runs" "$secs" $((runs / secs)) >"build-fuzz/fuzz-logs/$t.result"
  else
    printf '%-22s FAILED  (status %d; input in build-fuzz/crashes/%s-*, output in %s)\n' "$t" "$status" "$t" "$log" \
      >"build-fuzz/fuzz-logs/$t.result"
  fi
}

running=0
for t in "${targets[@]}"; do
  if [[ ! -x build-fuzz/fuzz/$t ]]; then
    echo "no fuzz target $t" >&2
    exit 2
  fi
  rm -f "build-fuzz/fuzz-logs/$t.result"
  run_target "$t" &
  running=$((running + 1))
  if ((running >= jobs)); then
    wait -n || true
    running=$((running - 1))
  fi
done
wait || true

failed=0
for t in "${targets[@]}"; do
  cat "build-fuzz/fuzz-logs/$t.result"
  if grep -q FAILED "build-fuzz/fuzz-logs/$t.result"; then
    failed=1
    grep -E 'ERROR|SUMMARY|Test unit written|runtime error' "build-fuzz/fuzz-logs/$t.log" | head -8 | sed 's/^/    /'
  fi
done
exit $failed
