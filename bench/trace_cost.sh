#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What the colouring engine's calls to a trace listener cost while nobody listens, in
# instructions (valgrind's callgrind, counted within "Colorea" alone, so the figures do not
# move with the machine's load): the code before the calls (a commit of this repository), the
# calls compiled in with nothing listening, and a build with REDIRUV_TRACE_OFF, which has none.
# Usage: bench/trace_cost.sh BEFORE-COMMIT [SESSION ...] (default: every examples/*.mouse);
# valgrind comes with scripts/install-deps.sh bench.
set -euo pipefail
before=${1:?usage: bench/trace_cost.sh BEFORE-COMMIT [SESSION ...]}
shift
root=$(git rev-parse --show-toplevel)
sessions=("$@")
[ ${#sessions[@]} -gt 0 ] || sessions=("$root"/examples/*.mouse)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/before"
git -C "$root" archive "$before" | tar -x -C "$work/before"

build() {  # SOURCE FOLDER [CXX FLAGS]
  cmake -S "$1" -B "$work/$2" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS="${3:-}" >/dev/null 2>&1
  cmake --build "$work/$2" -j "$(nproc)" --target rediruv >/dev/null 2>&1
}
build "$work/before" before-build
build "$root" calls
build "$root" none -DREDIRUV_TRACE_OFF

# Instructions executed within activa_DP, "Colorea", over one session.
instructions() {  # PROGRAM SESSION
  valgrind --tool=callgrind --callgrind-out-file="$work/out" --toggle-collect='activa_DP*' \
    "$1" --headless --replay "$2" >/dev/null 2>&1
  callgrind_annotate "$work/out" 2>/dev/null | awk '/PROGRAM TOTALS/ {gsub(",", "", $1); print $1}'
}

printf '| session | before the calls | calls, nobody listening | calls compiled out |\n|---|---:|---:|---:|\n'
for s in "${sessions[@]}"; do
  b=$(instructions "$work/before-build/rediruv" "$s")
  c=$(instructions "$work/calls/rediruv" "$s")
  n=$(instructions "$work/none/rediruv" "$s")
  awk -v s="$(basename "$s")" -v b="$b" -v c="$c" -v n="$n" 'BEGIN {
    printf "| %s | %d | %d (%+.2f %%) | %d (%+.2f %%) |\n", s, b, c, 100 * (c - b) / b, n, 100 * (n - b) / b }'
done
