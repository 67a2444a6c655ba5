# Sourced by the window scripts: a private virtual X display (Xvfb) and the game on a
# temporary copy of a build's game folder, both ended when the script exits.
#
#   xvfb_start                 starts Xvfb on a free display and exports DISPLAY
#   game_copy BUILD_DIR        copies BUILD_DIR/game into $xvfb_tmp/game
#   game_start PROGRAM ARGS..  runs the program in its SDL window; sets game_pid
#   window_shot FILE           the game's window as a PNG, at the game's 640 x 480

xvfb_tmp=$(mktemp -d /tmp/quill-xvfb-XXXXXX)
xvfb_pid=""
game_pid=""
xvfb_cleanup() {
  [[ -n "$game_pid" ]] && kill "$game_pid" 2>/dev/null && wait "$game_pid" 2>/dev/null || true
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$xvfb_tmp"
}
trap xvfb_cleanup EXIT

xvfb_start() {
  local display=90
  while [[ -e /tmp/.X11-unix/X$display || -e /tmp/.X$display-lock ]]; do display=$((display + 1)); done
  Xvfb ":$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 50); do [[ -e /tmp/.X11-unix/X$display ]] && break; sleep 0.1; done
  export DISPLAY=":$display"
}

game_copy() {
  rm -rf "$xvfb_tmp/game"
  cp -r "$1/game" "$xvfb_tmp/game"
}

game_start() {
  local program=$1
  shift
  SDL_AUDIODRIVER=dummy "$program" "$@" >"$xvfb_tmp/out.txt" 2>&1 &
  game_pid=$!
}

# The window's place on the X screen, as "x y width height".
window_geometry() {
  local id
  id=$(xdotool search --sync --name Quillmere | head -1)
  xdotool getwindowgeometry --shell "$id" | awk -F= '
    /^X=/ {x = $2} /^Y=/ {y = $2} /^WIDTH=/ {w = $2} /^HEIGHT=/ {h = $2}
    END {print x, y, w, h}'
}

window_shot() {
  local x y w h
  read -r x y w h < <(window_geometry)
  xwd -root -silent >"$xvfb_tmp/shot.xwd"
  python3 "$(dirname "${BASH_SOURCE[0]}")/xwd-to-png.py" "$xvfb_tmp/shot.xwd" "$1" "$x" "$y" "$w" "$h" "$((w / 640))"
}
