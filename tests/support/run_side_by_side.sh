#!/usr/bin/env bash
# Runs every test of a GoogleTest binary at the same time, each in a process of its own
# (the window session tests: each on a virtual display of its own, their games mostly
# waiting on real time), and reports them as one CTest test: each test's output, then
# which passed, failing when any failed.
#
#   tests/support/run_side_by_side.sh BINARY [GTEST_ARGS...]
set -uo pipefail
binary=$1
shift
work=$(mktemp -d /tmp/quill-side-by-side-XXXXXX)
trap 'rm -rf "$work"' EXIT

# "Suite.Name" for every test, parameterised ones included ("Prefix/Suite.Name/0").
mapfile -t tests < <("$binary" --gtest_list_tests "$@" | awk '
  /^[^ ]/ { suite = $1 }
  /^  [^ ]/ { print suite $1 }')
[[ ${#tests[@]} -gt 0 ]] || { echo "no tests in $binary" >&2; exit 1; }

pids=()
for i in "${!tests[@]}"; do
  "$binary" --gtest_filter="${tests[$i]}" "$@" >"$work/$i.log" 2>&1 &
  pids+=($!)
done
status=0
results=()
for i in "${!tests[@]}"; do
  if wait "${pids[$i]}"; then
    results+=("passed: ${tests[$i]}")
  else
    results+=("FAILED: ${tests[$i]}")
    status=1
  fi
done
for i in "${!tests[@]}"; do
  echo "===== ${tests[$i]}"
  cat "$work/$i.log"
done
printf '%s\n' "${results[@]}"
exit $status
