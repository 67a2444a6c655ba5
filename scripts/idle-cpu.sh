#!/usr/bin/env bash
# Measures how much of a core the game uses while it waits for the player in a real SDL
# window, on a virtual X display (Xvfb), screen by screen: the members list (where the
# login waits), the main menu, the record book and a help page ("How to play"), each
# for SECONDS, reached by clicks. Beside each measurement a bare loop that wakes 25
# times a second and does nothing else runs for the same time (bench/host's
# bare_wait_loop): an idle screen wakes at most that often, so the ratio shows what
# the game adds to the wake-ups themselves, whatever the machine (a loaded or virtual
# machine makes every wake-up dearer). Another PROGRAM (text_demo) is measured on the
# screen it starts on.
#
#   scripts/idle-cpu.sh [BUILD_DIR] [PROGRAM] [SECONDS]
#
# BUILD_DIR defaults to build/, PROGRAM to fishing (or vadedur), SECONDS to 10. The game
# runs on a temporary copy of BUILD_DIR/game; start-up gets 8 seconds (QUILL_IDLE_START),
# each screen 2.5 more to come up and settle before it is measured. CPU time is every
# thread's time on a processor (/proc/PID/task/*/schedstat), over wall time. Prints a
# line per screen; with QUILL_IDLE_SHOT=DIR keeps each screen's picture there.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
program=${2:-fishing}
seconds=${3:-10}
loop=$build/bench/host/bare_wait_loop
[[ -x "$loop" ]] || { echo "no $loop (a build with QUILL_BENCH=ON)" >&2; exit 2; }

source scripts/xvfb-session.sh
xvfb_start
game_copy "$build"
game_start "$build/$program" --seed 1 --game-dir "$xvfb_tmp/game"
sleep "${QUILL_IDLE_START:-8}"
kill -0 "$game_pid" 2>/dev/null || { echo "the game ended early:"; cat "$xvfb_tmp/out.txt"; exit 1; }

# CPU nanoseconds of every live thread of a process, and how many times they have
# gone to sleep of their own accord (each wait is one, and so each wake-up after it).
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ n += $1 } END { printf "%d\n", n }'; }
sleeps() { cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches/ { n += $2 } END { print n + 0 }'; }

# Measures the game as it stands for SECONDS, the bare loop beside it.
measure() {
  local what=$1
  kill -0 "$game_pid" 2>/dev/null || { echo "the game ended before the $what:"; cat "$xvfb_tmp/out.txt"; exit 1; }
  # The loop outlasts the measurement: it is sampled running, then stopped.
  "$loop" 25 $((seconds + 60)) >/dev/null &
  local loop_pid=$!
  sleep 0.5
  local g0 l0 s0 w0 g1 l1 s1 w1
  g0=$(cpu_ns "$game_pid"); l0=$(cpu_ns "$loop_pid"); w0=$(sleeps "$game_pid"); s0=$(date +%s%N)
  sleep "$seconds"
  g1=$(cpu_ns "$game_pid"); l1=$(cpu_ns "$loop_pid"); w1=$(sleeps "$game_pid"); s1=$(date +%s%N)
  kill "$loop_pid"
  wait "$loop_pid" 2>/dev/null || true
  if [[ -n "${QUILL_IDLE_SHOT:-}" ]]; then
    mkdir -p "$QUILL_IDLE_SHOT"
    window_shot "$QUILL_IDLE_SHOT/$program-${what// /-}.png" || true
  fi
  awk -v p="$program" -v w="$what" -v g=$((g1 - g0)) -v l=$((l1 - l0)) -v t=$((s1 - s0)) -v k=$((w1 - w0)) 'BEGIN {
    printf "%s idle on the %s: %.2f%% of a core, %.1f wake-ups a second; a bare 25 Hz loop beside it %.2f%%; ratio %.2f\n",
      p, w, 100 * g / t, k * 1e9 / t, 100 * l / t, (l > 0 ? g / l : 0)
  }'
}

# Clicks a game pixel and lets the screen come up and settle (the idle wait begins once
# nothing has been drawn for a moment).
go() {
  window_click "$1" "$2"
  sleep 2.5
}

case "$program" in
  fishing | vadedur)
    [[ "$program" == vadedur ]] || go 320 280  # the welcome box's Continue
    measure "members list"
    go 460 415  # the members list's Continue: the menu
    measure "main menu"
    go 220 268  # Record book
    measure "record book"
    go 310 460  # its Close
    go 430 330  # Help: the index
    go 300 160  # its first link: "How to play"
    measure "help page"
    ;;
  *)
    measure "first screen"
    ;;
esac
