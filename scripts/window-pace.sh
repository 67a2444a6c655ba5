#!/usr/bin/env bash
# Measures the fishing session's pace in a real SDL window on a virtual X display: runs
# the window session tests (build/tests/window/window_session_tests, which play
# sessionprobe through scripts/window-run.sh) RUNS times and prints what they measured
# beside the game's figures:
#   - the still-water match of 3 minutes: 12.4 +- 0.3 real seconds, 262 to 267 passes a
#     real second, under 20% of a core;
#   - the fish played: 260 or more emulated timer ticks a real second through the
#     fight (and the fight's frames a second, to set beside the headless run's);
#   - the legal cast: a sweep crossing in 1.26 +- 0.05 real seconds, a power step every
#     7.56 +- 0.3 ms, power 40 +- 4 from a 300 ms hold;
#   - the tackle screen left idle: under 2% of a core;
#   - thirty seconds of rain and of snow: 262 to 267 passes a real second, at most 1.5
#     times the CPU of a dry run.
# The tests check only what does not depend on the machine's load; run this on a quiet
# machine for figures that mean something.
#
#   scripts/window-pace.sh [BUILD_DIR] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-3}
tests="$build/tests/window/window_session_tests"
[[ -x "$tests" ]] || { echo "no $tests: build the plain build first" >&2; exit 2; }

out=$(mktemp /tmp/quill-pace-XXXXXX)
trap 'rm -f "$out"' EXIT
for run in $(seq "$runs"); do
  echo "run $run of $runs (load: $(cut -d' ' -f1-3 /proc/loadavg))"
  "$tests" 2>&1 | grep -E '^pace:|FAILED' | tee -a "$out"
done

# Every figure over the runs, with the range it should keep.
awk '
  function judge(name, v, lo, hi, unit) {
    v += 0
    printf "  %-34s %9.3f %-8s %s\n", name, v, unit, (v >= lo && v <= hi) ? "ok" : "OUT of " lo ".." hi
  }
  /^pace: still water: [0-9.]+ real s/ {
    judge("match length", $4, 12.1, 12.7, "real s")
    judge("passes a real second", $7, 262, 267, "")
    judge("share of a core", $12, 0, 20, "%")
  }
  /^pace: fight: fight:/ {
    gsub(",", "")
    for (i = 1; i <= NF; ++i) {
      if ($i == "ticks") ticks = $(i + 3)
      if ($i == "frames" && $(i + 1) == "a") frames = $(i + 3)
    }
    judge("ticks a real second (fight)", ticks, 260, 1e9, "")
    printf "  %-34s %9.1f\n", "fight frames a real second", frames
  }
  /^pace: tackle screen idle:/ { judge("tackle screen idle", $5, 0, 2, "%") }
  /^pace: weather (rain|snow):/ {
    judge("passes a real second (" $3 ")", $7, 262, 267, "")
    judge("CPU against a dry run (" $3 ")", $16, 0, 1.5, "x")
  }
  /^pace: cast:/ {
    for (i = 1; i <= NF; ++i) {
      if ($i == "crossing") crossing = $(i + 2)
      if ($i == "every") step = $(i + 1)
    }
    judge("sweep crossing", crossing, 1.21, 1.31, "real s")
    judge("power step", step, 7.26, 7.86, "ms")
  }
  /^pace: cast power:/ { judge("cast power from a 300 ms hold", $4, 36, 44, "") }
' "$out"
