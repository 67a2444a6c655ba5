#!/usr/bin/env bash
# Measures how much of a core the game (or the text demo) uses while it idles in a real
# SDL window, on a virtual X display (Xvfb): the game waits on the welcome box of its
# login (vadedur on the members list). Also keeps a screenshot of the window.
#
#   scripts/idle-cpu.sh [BUILD_DIR] [PROGRAM] [SECONDS]
#
# BUILD_DIR defaults to build/, PROGRAM to fishing, SECONDS (measured) to 10. The game
# runs on a temporary copy of BUILD_DIR/game; start-up gets 8 seconds before measuring.
# Prints the program's CPU use (user + system time over wall time) in percent.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
program=${2:-fishing}
seconds=${3:-10}

tmp=$(mktemp -d /tmp/quill-idle-XXXXXX)
xvfb_pid=""
game_pid=""
cleanup() {
  [[ -n "$game_pid" ]] && kill "$game_pid" 2>/dev/null || true
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT
cp -r "$build/game" "$tmp/game"

# A free display number.
display=90
while [[ -e /tmp/.X11-unix/X$display || -e /tmp/.X$display-lock ]]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [[ -e /tmp/.X11-unix/X$display ]] && break; sleep 0.1; done

DISPLAY=":$display" SDL_AUDIODRIVER=dummy "$build/$program" --seed 1 --game-dir "$tmp/game" \
  >"$tmp/out.txt" 2>&1 &
game_pid=$!
sleep 8
kill -0 "$game_pid" 2>/dev/null || { echo "the game ended early:"; cat "$tmp/out.txt"; exit 1; }

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
hz=$(getconf CLK_TCK)
t0=$(ticks "$game_pid"); x0=$(ticks "$xvfb_pid"); s0=$(date +%s.%N)
sleep "$seconds"
t1=$(ticks "$game_pid"); x1=$(ticks "$xvfb_pid"); s1=$(date +%s.%N)
if command -v import >/dev/null; then
  DISPLAY=":$display" import -window root "${QUILL_IDLE_SHOT:-/tmp/quill-idle-window.png}" 2>/dev/null &&
    echo "screenshot: ${QUILL_IDLE_SHOT:-/tmp/quill-idle-window.png}"
fi
awk -v a="$t0" -v b="$t1" -v c="$x0" -v d="$x1" -v s="$s0" -v e="$s1" -v hz="$hz" 'BEGIN {
  w = e - s
  printf "%s idle CPU: %.1f%% of a core (X server: %.1f%%) over %.1f s\n", "'"$program"'", 100 * (b - a) / hz / w, 100 * (d - c) / hz / w, w
}'
