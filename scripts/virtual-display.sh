# Sourced by the scripts that run the game in a real SDL window on a virtual X display:
# a temporary folder with a copy of the build's game folder, an Xvfb server on a free
# display, and a clean-up on exit that stops the game (game_pid), the server and
# removes the folder.
#
#   source scripts/virtual-display.sh BUILD_DIR TAG SCREEN
# sets tmp (the folder, with tmp/game), display, xvfb_pid and DISPLAY; game_pid starts empty.
vd_build=$1
tmp=$(mktemp -d "/tmp/quill-$2-XXXXXX")
xvfb_pid=""
game_pid=""
cleanup() {
  [[ -n "$game_pid" ]] && kill "$game_pid" 2>/dev/null || true
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT
cp -r "$vd_build/game" "$tmp/game"

display=90
while [[ -e /tmp/.X11-unix/X$display || -e /tmp/.X$display-lock ]]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 "$3" -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [[ -e /tmp/.X11-unix/X$display ]] && break; sleep 0.1; done
export DISPLAY=":$display"
