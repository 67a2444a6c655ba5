# Sourced by the window scripts: a private virtual X display (Xvfb) and the game on a
# temporary copy of a build's game folder, both ended when the script exits (the game
# first, waited for, then the server: a game must never outlive its display's end by
# being stopped after it).
#
#   xvfb_start [SCREEN]        starts Xvfb on a free display (SCREEN: WxHxDEPTH, default
#                              1920x1080x24) and exports DISPLAY
#   game_copy BUILD_DIR        copies BUILD_DIR/game into $xvfb_tmp/game
#   game_start PROGRAM ARGS..  runs the program in its SDL window; sets game_pid
#   window_geometry            the game's window on the screen: "x y width height"
#   window_shot FILE           the game's window as a PNG, at the game's 640 x 480
#   window_click X Y [BUTTON]  moves the desktop pointer over the game's pixel X, Y (the
#                              game's pointer sits under it) and clicks there
#
# A script that starts the game itself sets game_pid to it, so the clean-up ends it.

xvfb_tmp=$(mktemp -d /tmp/quill-xvfb-XXXXXX)
xvfb_pid=""
game_pid=""
xvfb_cleanup() {
  if [[ -n "$game_pid" ]]; then
    kill "$game_pid" 2>/dev/null || true
    wait "$game_pid" 2>/dev/null || true
  fi
  if [[ -n "$xvfb_pid" ]]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$xvfb_tmp"
}
trap xvfb_cleanup EXIT

xvfb_start() {
  # The server takes a free display number itself and writes it once it accepts clients.
  # The file is there before the server starts: a loaded machine may start the
  # background command (which opens it) after the first look for the number.
  : >"$xvfb_tmp/display"
  Xvfb -displayfd 3 -screen 0 "${1:-1920x1080x24}" -nolisten tcp 3>"$xvfb_tmp/display" >/dev/null 2>&1 &
  xvfb_pid=$!
  local number=""
  for _ in $(seq 300); do
    number=$(tr -d '\n' <"$xvfb_tmp/display")
    [[ -n "$number" ]] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  [[ -n "$number" ]] || { echo "Xvfb did not start" >&2; exit 1; }
  export DISPLAY=":$number"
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

# The window's place on the X screen, as "x y width height"; nothing (and status 1)
# when no such window shows within 30 s.
window_geometry() {
  local id
  id=$(timeout 30 xdotool search --sync --name Quillmere | head -1)
  [[ -n "$id" ]] || return 1
  xdotool getwindowgeometry --shell "$id" | awk -F= '
    /^X=/ {x = $2} /^Y=/ {y = $2} /^WIDTH=/ {w = $2} /^HEIGHT=/ {h = $2}
    END {print x, y, w, h}'
}

window_shot() {
  local x y w h
  read -r x y w h < <(window_geometry) || return 1
  xwd -root -silent >"$xvfb_tmp/shot.xwd"
  python3 "$(dirname "${BASH_SOURCE[0]}")/xwd-to-png.py" "$xvfb_tmp/shot.xwd" "$1" "$x" "$y" "$w" "$h" "$((w / 640))"
}

# The desktop pointer over the game's pixel x, y (the middle of that pixel at the
# window's whole scale), then a click with BUTTON (1 left, 3 right; default 1).
window_click() {
  local wx wy ww wh
  read -r wx wy ww wh < <(window_geometry) || return 1
  local scale=$((ww / 640))
  xdotool mousemove "$((wx + $1 * scale + scale / 2))" "$((wy + $2 * scale + scale / 2))"
  sleep 0.2
  xdotool click "${3:-1}"
}
