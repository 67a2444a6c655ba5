#!/usr/bin/env bash
# Runs a program of the build in a real SDL window on a virtual X display (Xvfb) and
# plays a headless-style script into it in real time with xdotool; then prints the
# program's output, its exit status, how long it ran and the CPU it used.
#
#   scripts/window-run.sh PROGRAM SCRIPT [ARGS...]
#
# PROGRAM is a program of the build folder (QUILL_BUILD, default build/): fishing,
# vadedur, sessionprobe, ... It runs with --seed 1 on a temporary copy of the build's
# game folder (or, with QUILL_WINDOW_GAME set, on that game folder itself, which then
# keeps what the run wrote), with ARGS after those; a relative path in ARGS (a
# --shot-end file) is relative to the working folder this script was started in.
# SCRIPT lines:
#   wait MS                 sleep MS milliseconds
#   key NAME                press and release a key (the headless script's key names)
#   down [left|right]       press a mouse button
#   up [left|right]         release it
#   move X Y                put the pointer over the game's pixel X, Y (the window shows
#                           the 640 by 480 screen scaled to fit, centred)
#   click X Y [left|right]  move, press, hold 60 ms, release
#   type TEXT               type the rest of the line
#   shot FILE               once the input before it has been played, the window's
#                           picture at 640 by 480 as a PNG (relative to the starting folder)
#   look FILE [SECONDS [X0 Y0 X1 Y1]]
#                           once the input before it has been played, waits until the
#                           window shows the PNG FILE (99% of its pixels; relative to the
#                           starting folder; with X0.. only the game's pixels [X0, X1) by
#                           [Y0, Y1)), at most SECONDS (default 60): a screen's coming up
#                           is waited for, not guessed. When it never shows,
#                           the script stops there, the program is stopped and the run
#                           ends with status 3
#   size W H                the game's screen is W by H from here on (800 600 while the
#                           peg editor runs): later positions are its pixels
#   # ...                   a comment, on a line of its own or after a command (a word
#                           that starts with '#'; a type line types it); blank lines
#                           are ignored
# Pointer positions reach the game as the window host turns the window's pointer into
# the game's. A shot takes a moment of real time, which the input after it waits for.
# When the script has run out, the program gets up to QUILL_WINDOW_WAIT seconds
# (default 60) to end by itself before it is stopped.
set -euo pipefail
here=$(pwd)
cd "$(dirname "$0")/.."
build=${QUILL_BUILD:-build}
[[ $# -ge 2 ]] || { echo "usage: $0 PROGRAM SCRIPT [ARGS...]" >&2; exit 2; }
program=$1
script=$2
shift 2
[[ "$script" = /* ]] || script="$here/$script"
[[ -x "$build/$program" ]] || { echo "no program $build/$program" >&2; exit 2; }
[[ -r "$script" ]] || { echo "cannot read $script" >&2; exit 2; }

if [[ -n "${QUILL_WINDOW_GAME:-}" ]]; then
  [[ "$QUILL_WINDOW_GAME" = /* ]] || QUILL_WINDOW_GAME="$here/$QUILL_WINDOW_GAME"
  [[ -d "$QUILL_WINDOW_GAME" ]] || { echo "no game folder $QUILL_WINDOW_GAME" >&2; exit 2; }
fi

source scripts/xvfb-session.sh
xvfb_start 1280x1024x24
if [[ -n "${QUILL_WINDOW_GAME:-}" ]]; then
  game_dir=$QUILL_WINDOW_GAME
else
  game_copy "$build"
  game_dir=$xvfb_tmp/game
fi

# The game's key names as X key names.
x_key() {
  case "$1" in
    Enter) echo Return ;;
    Space) echo space ;;
    Backspace) echo BackSpace ;;
    PgUp) echo Prior ;;
    PgDn) echo Next ;;
    Ins) echo Insert ;;
    Del) echo Delete ;;
    *) echo "$1" ;;
  esac
}
x_button() { [[ "${1:-left}" == right ]] && echo 3 || echo 1; }
# The game's screen size the script's positions are in.
frame_w=640
frame_h=480
# The window's size, asked once and again after each look and size line (a loaded
# machine is slow to start the programs that ask, and the window keeps its size).
window_size=""
# The window's pixel over the game's pixel X, Y.
x_point() {
  local geometry w h
  if [[ -z "$window_size" ]]; then
    geometry=$(xdotool getwindowgeometry --shell "$window")
    window_size="$(sed -n 's/^WIDTH=//p' <<<"$geometry") $(sed -n 's/^HEIGHT=//p' <<<"$geometry")"
  fi
  read -r w h <<<"$window_size"
  awk -v x="$1" -v y="$2" -v w="$w" -v h="$h" -v fw="$frame_w" -v fh="$frame_h" 'BEGIN {
    s = w / fw < h / fh ? w / fw : h / fh
    printf "%d %d", (w - fw * s) / 2 + (x + 0.5) * s, (h - fh * s) / 2 + (y + 0.5) * s
  }'
}

[[ "$build" = /* ]] && binary="$build/$program" || binary="$(pwd)/$build/$program"
# CPU of the shell's finished children so far (the second line of bash's times, run in
# this shell, not a subshell), to take off later.
children_cpu() { tail -1 "$1" | awk '{ split($1, u, /[ms]/); split($2, y, /[ms]/); print u[1] * 60 + u[2] + y[1] * 60 + y[2] }'; }
times >"$xvfb_tmp/times0"
start=$(date +%s.%N)
(cd "$here" && SDL_AUDIODRIVER=dummy exec "$binary" --seed 1 --game-dir "$game_dir" "$@") \
  >"$xvfb_tmp/out.txt" 2>"$xvfb_tmp/err.txt" &
game_pid=$!

# The program's window, focused, before the first command: a loaded machine may take
# a while to show it, so up to QUILL_WINDOW_OPEN seconds (default 60).
window=""
open_by=$((SECONDS + ${QUILL_WINDOW_OPEN:-60}))
while [[ $SECONDS -lt $open_by ]]; do
  window=$(xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null | head -1 || true)
  [[ -n "$window" ]] && break
  kill -0 "$game_pid" 2>/dev/null || break
  sleep 0.05
done
if [[ -n "$window" ]]; then
  timeout 10 xdotool windowactivate --sync "$window" 2>/dev/null || timeout 10 xdotool windowfocus "$window" 2>/dev/null ||
    true
else
  echo "window-run: the program showed no window" >&2
  # What the display holds, for a run that fails here on a loaded machine.
  {
    echo "window-run: display $DISPLAY; the program $(kill -0 "$game_pid" 2>/dev/null && echo still runs || echo has ended)"
    echo "window-run: its windows, shown or not: $(xdotool search --pid "$game_pid" 2>&1 | tr '\n' ' ')"
    echo "window-run: windows named Quillmere: $(xdotool search --name Quillmere 2>&1 | tr '\n' ' ')"
  } >&2
fi

# The script as one chain of xdotool commands (or one up to each shot and one after),
# its waits xdotool's own sleeps: the input keeps its timing on a loaded machine, where
# starting a process for every line (a sleep, an xdotool) would stretch each wait.
chain=()
play_chain() {
  if [[ ${#chain[@]} -gt 0 ]] && kill -0 "$game_pid" 2>/dev/null; then
    xdotool "${chain[@]}" || echo "window-run: xdotool stopped before the script's end" >&2
  fi
  chain=()
}
# (x_point runs in this shell, not a subshell, so that the size it asked for is kept.)
x_chain_move() {
  [[ -n "$window" ]] || return 0
  local point
  x_point "$1" "$2" >"$xvfb_tmp/point"
  read -r point <"$xvfb_tmp/point" || true  # awk ends it without a newline
  chain+=(mousemove --window "$window" $point)
}
comment_re='^(|.*[[:space:]])#'
# Set when a look waited in vain: the rest of the script is not played.
looked_in_vain=""
[[ "$build" = /* ]] && look_program="$build/tests/support/window_look" ||
  look_program="$(pwd)/$build/tests/support/window_look"
while IFS= read -r line || [[ -n "$line" ]]; do
  line=${line%$'\r'}
  # A word starting with '#' begins a comment, except on a type line, which types it.
  read -r -a words <<<"$line" || true
  if [[ "${words[0]:-}" != type ]]; then
    while [[ "$line" =~ $comment_re ]]; do line=${BASH_REMATCH[1]}; done
    read -r -a words <<<"$line" || true
  fi
  [[ ${#words[@]} -eq 0 ]] && continue
  case "${words[0]}" in
    wait) chain+=(sleep "$(printf '%d.%03d' $((words[1] / 1000)) $((words[1] % 1000)))") ;;
    key) chain+=(key --clearmodifiers "$(x_key "${words[1]}")") ;;
    down) chain+=(mousedown "$(x_button "${words[1]:-left}")") ;;
    up) chain+=(mouseup "$(x_button "${words[1]:-left}")") ;;
    move) x_chain_move "${words[1]}" "${words[2]}" ;;
    click)
      x_chain_move "${words[1]}" "${words[2]}"
      chain+=(mousedown "$(x_button "${words[3]:-left}")" sleep 0.06 mouseup "$(x_button "${words[3]:-left}")")
      ;;
    # xdotool's type takes every word after it as text: it ends its chain.
    type) chain+=(type --delay 50 "${line#*type }") && play_chain ;;
    size)
      # The positions after it are worked out when the chain so far has been played.
      play_chain
      window_size=""
      frame_w=${words[1]}
      frame_h=${words[2]}
      ;;
    shot)
      play_chain
      shot_file=${words[1]}
      [[ "$shot_file" = /* ]] || shot_file="$here/$shot_file"
      if [[ -z "$window" ]] || ! kill -0 "$game_pid" 2>/dev/null || ! window_shot "$shot_file"; then
        echo "window-run: no picture for $shot_file" >&2
      fi
      ;;
    look)
      play_chain
      look_file=${words[1]:-}
      [[ -z "$look_file" || "$look_file" = /* ]] || look_file="$here/$look_file"
      window_size=""
      look_start=$(date +%s.%N)
      if [[ -z "$window" ]] || ! kill -0 "$game_pid" 2>/dev/null ||
        ! "$look_program" "$window" "$look_file" "$frame_w" "$frame_h" "${words[2]:-60}" "${words[@]:3}"; then
        looked_in_vain="window-run: the window never showed $look_file; the script stopped there"
        echo "$looked_in_vain" >&2
        break
      fi
      # How long the screen took to come up, after the run's start and after the look's.
      awk -v s="$start" -v l="$look_start" -v e="$(date +%s.%N)" -v f="${look_file##*/}" \
        'BEGIN { printf "window-run: %s shown %.2f s after the start, %.2f s after the look began\n", f, e - s, e - l }' \
        >>"$xvfb_tmp/looks.txt"
      ;;
    *) echo "window-run: '${words[0]}' is not a window script command" >&2; exit 2 ;;
  esac
done <"$script"
[[ -n "$looked_in_vain" ]] || play_chain

limit=${QUILL_WINDOW_WAIT:-60}
[[ -n "$looked_in_vain" ]] && limit=0
for _ in $(seq $((limit * 20))); do
  kill -0 "$game_pid" 2>/dev/null || break
  sleep 0.05
done
if kill -0 "$game_pid" 2>/dev/null; then
  [[ -n "$looked_in_vain" ]] ||
    echo "window-run: the program did not end within $limit s of the script's end; stopped" >&2
  kill "$game_pid"
fi
status=0
wait "$game_pid" || status=$?
end=$(date +%s.%N)
game_pid=""
cat "$xvfb_tmp/out.txt"
[[ -f "$xvfb_tmp/looks.txt" ]] && cat "$xvfb_tmp/looks.txt"
cat "$xvfb_tmp/err.txt" >&2
times >"$xvfb_tmp/times1"
cpu0=$(children_cpu "$xvfb_tmp/times0")
cpu1=$(children_cpu "$xvfb_tmp/times1")
# The children's CPU includes the short xdotool and sleep runs, a little more than the game's.
awk -v s="$start" -v e="$end" -v st="$status" -v c0="$cpu0" -v c1="$cpu1" 'BEGIN {
  printf "window-run: exit %d after %.2f s, CPU %.2f s (%.1f%% of a core)\n", st, e - s, c1 - c0, 100 * (c1 - c0) / (e - s)
}'
[[ -n "$looked_in_vain" ]] && exit 3
exit "$status"
