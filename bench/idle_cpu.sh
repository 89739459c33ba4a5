#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# CPU the workbench uses while the user thinks: the real program in a real X server (Xvfb),
# driven with xdotool into each state, its CPU time read from /proc over SECONDS each. The
# commands held down are measured on the empty drawing and on a full one (30 vertices, 30
# segments), which a second run draws from a script before the hand takes over.
# Usage: bench/idle_cpu.sh [PATH-TO-REDIRUV [SECONDS]]
set -euo pipefail
program=$(realpath "${1:-build/rediruv}")
seconds=${2:-10}

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A free display, from the server itself.
Xvfb -displayfd 4 -screen 0 1600x1200x24 -nolisten tcp 4>"$work/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=:$(head -n 1 "$work/display")

# Starts the program with these arguments and finds its window: X, Y and program_pid.
start() {
  "$program" --scale 2 "$@" 2>"$work/stderr" &
  program_pid=$!
  pids+=($program_pid)
  local window=
  for _ in $(seq 100); do
    window=$(xdotool search --name '^rediruv$' 2>/dev/null | head -n 1) && [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || { echo "no window titled rediruv" >&2; cat "$work/stderr" >&2; exit 1; }
  eval "$(xdotool getwindowgeometry --shell "$window")"
  sleep 1
}
finish() {
  click 537 425 # Salir
  wait "$program_pid" || { echo "the program ended with status $?" >&2; exit 1; }
}

# Screen pixel (x, y) to the middle of its 2 x 2 window pixels.
move() { xdotool mousemove $((X + 2 * $1 + 1)) $((Y + 2 * $2 + 1)); sleep 0.3; }
click() { move "$1" "$2"; xdotool mousedown 1; sleep 0.05; xdotool mouseup 1; sleep 0.4; }
# CPU time in ns of all the program's threads, as the scheduler counts it.
cpu_ns() { cat /proc/"$program_pid"/task/*/schedstat | awk '{ t += $1 } END { printf "%d", t }'; }
measure() {
  local before after
  before=$(cpu_ns)
  sleep "$seconds"
  after=$(cpu_ns)
  awk -v t=$((after - before)) -v s="$seconds" -v what="$1" \
    'BEGIN { printf "| %-62s | %6.2f %% |\n", what, 100 * t / 1e9 / s }'
}
# The pointer wandering over the work area, one step each 10 ms, while measuring.
wander() {
  local i=0
  while :; do
    xdotool mousemove $((X + 2 * (200 + i % 200))) $((Y + 2 * (100 + (i * 7) % 150)))
    i=$((i + 1))
    sleep 0.01
  done
}
# Each command held down, on the drawing there is, and left as it was: out of its mode, unlocked.
held() {
  move 160 425
  xdotool mousedown 1
  measure "\"Nodo\" held down, $1"
  xdotool mouseup 1
  move 320 340 # out of the button, then "Nodo" again ends the mode
  click 160 425

  move 237 425
  xdotool mousedown 1
  measure "\"Arista\" held down, $1"
  xdotool mouseup 1
  move 320 340
  click 237 425

  move 390 425
  xdotool mousedown 1
  measure "\"Refresh\" held down, $1"
  xdotool mouseup 1

  move 460 425
  xdotool mousedown 1
  measure "\"INF\" held down (the credits, over and over), $1"
  xdotool mouseup 1
  sleep 3.5

  move 312 425
  xdotool mousedown 1
  measure "\"Colorea\" held down, $1"
  xdotool mouseup 1

  move 90 425 # last: it empties the drawing
  xdotool mousedown 1
  measure "\"Borrar\" held down, $1"
  xdotool mouseup 1
}

printf '| %-62s | %8s |\n|%s|---------:|\n' "state (scale 2, Xvfb)" "CPU" "$(printf -- '-%.0s' $(seq 64))"
start
move 320 200
measure "main loop, pointer still"
held "empty drawing"

click 160 425 # Nodo
click 150 100
click 350 200
move 500 250
measure "vertex mode, pointer still"
click 160 425 # Nodo: the mode ends

click 237 425 # Arista
click 155 105 # the first end
move 300 160
measure "edge mode after its first click, pointer still"
wander &
wander_pid=$!
pids+=($wander_pid)
measure "edge mode after its first click, pointer moving"
kill "$wander_pid"
click 345 195 # the second end

click 312 425 # Colorea
move 320 200
measure "locked after \"Colorea\", pointer still"
finish

# The full drawing: 30 vertices in 5 rows, each row's neighbours joined and the first two rows
# by five more segments.
{
  vx() { echo $((60 + 100 * $1 + 3 * $2)); }
  vy() { echo $((50 + 60 * $2 + 2 * $1)); }
  echo "click 160 425"
  for r in 0 1 2 3 4; do for c in 0 1 2 3 4 5; do echo "click $(vx $c $r) $(vy $c $r)"; done; done
  echo "click 160 425"
  segment() { printf 'click 237 425\nclick %d %d\nclick %d %d\nwait 100\n' "$@"; }
  for r in 0 1 2 3 4; do for c in 0 1 2 3 4; do
    segment $(($(vx $c $r) + 10)) $(($(vy $c $r) + 5)) $(($(vx $((c + 1)) $r) - 10)) $(($(vy $((c + 1)) $r) - 5))
  done; done
  for c in 0 1 2 3 4; do
    segment $(($(vx $c 0) + 5)) $(($(vy $c 0) + 10)) $(($(vx $c 1) - 5)) $(($(vy $c 1) - 10))
  done
} >"$work/full.mouse"
start --replay "$work/full.mouse"
sleep 45 # the script lasts 39.6 s
held "30 vertices"
finish
