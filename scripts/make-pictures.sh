#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Redraws the committed pictures with the program itself, headlessly: the icons (a square of
# the screen after data/icon.mouse, at each size of the icon theme) and the README's screen.
# Needs netpbm.  Usage: scripts/make-pictures.sh PATH-TO-REDIRUV
set -euo pipefail
program=$(realpath "${1:?usage: $0 PATH-TO-REDIRUV}")
cd "$(dirname "$0")/.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$program" --headless --replay data/icon.mouse --screenshot "$work/icon.png"
pngtopnm "$work/icon.png" | pamcut 256 120 128 128 >"$work/square.ppm"
for size in 16 32 48 64; do
  pamscale -width $size -height $size "$work/square.ppm" | pnmtopng -compression 9 >data/icons/$size.png
done
pnmtopng -compression 9 "$work/square.ppm" >data/icons/128.png
pnmenlarge 2 "$work/square.ppm" | pnmtopng -compression 9 >data/icons/256.png

"$program" --headless --replay examples/sudamerica.mouse --screenshot data/screen.png
ls -l data/icons/*.png data/screen.png
