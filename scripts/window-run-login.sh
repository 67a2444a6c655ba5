#!/usr/bin/env bash
# The login's main paths in a real SDL window on a virtual X display (Xvfb), driven by
# xdotool, each program on a fresh copy of BUILD_DIR/game:
#   fishing: the welcome box's Continue, slot 1, New member, "Ann Angler" typed and
#            Enter, Continue to the menu, Exit; members/members.dat then holds Ann in
#            slot 1 and data/general.set remembers slot 1;
#   vadedur: the list with no welcome box, a right click leaves it for the menu, Exit.
# Keeps the window's pictures along the way in OUT_DIR.
#
#   scripts/window-run-login.sh [BUILD_DIR] [OUT_DIR]
#
# BUILD_DIR defaults to build/, OUT_DIR to /tmp/quill-window-login. Prints one line a
# check and ends with status 1 when any fails.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
out=${2:-/tmp/quill-window-login}
mkdir -p "$out"
source scripts/xvfb-session.sh

failures=0
check() {  # DESCRIPTION COMMAND...
  local what=$1
  shift
  if "$@"; then echo "ok   $what"; else echo "FAIL $what"; failures=$((failures + 1)); fi
}

click() { window_click "$1" "$2" "${3:-1}"; sleep "${4:-0.8}"; }
shot() { window_shot "$out/$1.png"; echo "     $out/$1.png"; }

ended_with() {  # STATUS: the game ended within 10 s with this status
  for _ in $(seq 100); do
    if ! kill -0 "$game_pid" 2>/dev/null; then
      local status=0
      wait "$game_pid" || status=$?
      game_pid=""
      [[ $status -eq $1 ]]
      return
    fi
    sleep 0.1
  done
  return 1
}
bytes() { od -An -v -tx1 -j "$2" -N "$3" "$1" | tr -d ' \n'; }  # FILE OFFSET COUNT as hex
slot_name_is() {  # SLOT NAME: the slot's 30-byte name field holds NAME, zero-padded
  local want
  want=$(printf '%s' "$2" | od -An -v -tx1 | tr -d ' \n')
  while [[ ${#want} -lt 60 ]]; do want+=00; done
  [[ $(bytes "$xvfb_tmp/game/members/members.dat" $(($1 * 73 + 3)) 30) == "$want" ]]
}

xvfb_start

echo "fishing: first run, a new member"
game_copy "$build"
game_start "$build/fishing" --seed 1 --game-dir "$xvfb_tmp/game"
window_geometry >/dev/null
xdotool windowfocus --sync "$(xdotool search --name Quillmere | head -1)"
sleep 6
shot fishing-welcome
click 320 280          # the welcome box's Continue
click 220 140          # slot 1
click 180 415          # New member
xdotool type --delay 60 "Ann Angler"
sleep 0.5
shot fishing-application
xdotool key Return
sleep 0.8
shot fishing-list
click 460 415 1 2      # Continue, to the menu
shot fishing-menu
click 430 390          # Exit
check "fishing ends with status 0" ended_with 0
check "members.dat is 24 records" test "$(stat -c %s "$xvfb_tmp/game/members/members.dat")" -eq 1752
check "slot 0 is the guest" slot_name_is 0 "Guest member"
check "slot 1 is Ann Angler, in use" \
  bash -c '[[ $(od -An -tx1 -j 75 -N 1 "$1" | tr -d " ") == 01 ]]' - "$xvfb_tmp/game/members/members.dat"
check "slot 1's name" slot_name_is 1 "Ann Angler"
check "saved_member is 1" test "$(bytes "$xvfb_tmp/game/data/general.set" 83 2)" = 0100

echo "vadedur: no welcome, the right button leaves"
game_copy "$build"
game_start "$build/vadedur" --seed 1 --game-dir "$xvfb_tmp/game"
window_geometry >/dev/null
xdotool windowfocus --sync "$(xdotool search --name Quillmere | head -1)"
sleep 6
shot vadedur-list
click 420 300 3 2      # the right button, over the list
shot vadedur-menu
click 430 390          # Exit
click 275 258          # and yes
check "vadedur ends with status 0" ended_with 0
check "saved_member is 0" test "$(bytes "$xvfb_tmp/game/data/general.set" 83 2)" = 0000

[[ $failures -eq 0 ]]
