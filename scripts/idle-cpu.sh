#!/usr/bin/env bash
# Measures how much of a core the game (or the text demo) uses while it idles in a real
# SDL window, on a virtual X display (Xvfb): the game waits on the welcome box of its
# login (vadedur on the members list), or with QUILL_IDLE_ON=menu on the main menu,
# where it is logged in by clicks. Also keeps a picture of the window.
#
#   scripts/idle-cpu.sh [BUILD_DIR] [PROGRAM] [SECONDS]
#
# BUILD_DIR defaults to build/, PROGRAM to fishing, SECONDS (measured) to 10. The game
# runs on a temporary copy of BUILD_DIR/game; start-up gets 8 seconds before measuring
# (and the log-in 4 more).
# Prints the program's CPU use (user + system time over wall time) in percent.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
program=${2:-fishing}
seconds=${3:-10}

source scripts/xvfb-session.sh
xvfb_start
game_copy "$build"
game_start "$build/$program" --seed 1 --game-dir "$xvfb_tmp/game"
sleep 8
kill -0 "$game_pid" 2>/dev/null || { echo "the game ended early:"; cat "$xvfb_tmp/out.txt"; exit 1; }
if [[ "${QUILL_IDLE_ON:-}" == menu ]]; then
  [[ "$program" == vadedur ]] || { window_click 320 280; sleep 1.5; }  # the welcome box's Continue
  window_click 460 415                                                # the members list's Continue
  sleep 2.5
fi

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
hz=$(getconf CLK_TCK)
t0=$(ticks "$game_pid"); x0=$(ticks "$xvfb_pid"); s0=$(date +%s.%N)
sleep "$seconds"
t1=$(ticks "$game_pid"); x1=$(ticks "$xvfb_pid"); s1=$(date +%s.%N)
shot=${QUILL_IDLE_SHOT:-/tmp/quill-idle-window.png}
window_shot "$shot" && echo "screenshot: $shot"
awk -v a="$t0" -v b="$t1" -v c="$x0" -v d="$x1" -v s="$s0" -v e="$s1" -v hz="$hz" 'BEGIN {
  w = e - s
  printf "%s idle CPU'"${QUILL_IDLE_ON:+ on the $QUILL_IDLE_ON}"': %.1f%% of a core (X server: %.1f%%) over %.1f s\n", "'"$program"'", 100 * (b - a) / hz / w, 100 * (d - c) / hz / w, w
}'
