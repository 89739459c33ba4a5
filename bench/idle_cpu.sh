#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# CPU the workbench uses while the user thinks: the real program in a real X server (Xvfb),
# driven with xdotool into each state, its CPU time read from /proc over SECONDS each.
# Usage: bench/idle_cpu.sh [PATH-TO-REDIRUV [SECONDS]]
set -euo pipefail
program=$(realpath "${1:-build/rediruv}")
seconds=${2:-10}
ticks=$(getconf CLK_TCK)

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

"$program" --scale 2 2>"$work/stderr" &
program_pid=$!
pids+=($program_pid)
window=
for _ in $(seq 100); do
  window=$(xdotool search --name '^rediruv$' 2>/dev/null | head -n 1) && [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "no window titled rediruv" >&2; cat "$work/stderr" >&2; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$window")"
sleep 1

# Screen pixel (x, y) to the middle of its 2 x 2 window pixels.
move() { xdotool mousemove $((X + 2 * $1 + 1)) $((Y + 2 * $2 + 1)); sleep 0.3; }
click() { move "$1" "$2"; xdotool mousedown 1; sleep 0.05; xdotool mouseup 1; sleep 0.4; }
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$program_pid/stat"; }
measure() {
  local before after
  before=$(cpu_ticks)
  sleep "$seconds"
  after=$(cpu_ticks)
  awk -v t=$((after - before)) -v hz="$ticks" -v s="$seconds" -v what="$1" \
    'BEGIN { printf "| %-48s | %6.1f %% |\n", what, 100 * t / hz / s }'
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

echo "| state (scale 2, Xvfb)                            | CPU      |"
echo "|--------------------------------------------------|---------:|"
move 320 200
measure "main loop, pointer still"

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

move 390 425
xdotool mousedown 1
measure "\"Refresh\" held down"
xdotool mouseup 1

move 460 425
xdotool mousedown 1
measure "\"INF\" held down: the credits, over and over"
xdotool mouseup 1
sleep 3.5

move 90 425
xdotool mousedown 1
measure "\"Borrar\" held down"
xdotool mouseup 1

click 312 425 # Colorea
move 320 200
measure "locked after \"Colorea\", pointer still"

click 537 425 # Salir
wait "$program_pid" || { echo "the program ended with status $?" >&2; exit 1; }
