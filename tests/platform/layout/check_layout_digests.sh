#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the layout and the digest table with another compiler, clang natively or emscripten for
# the page (run by Node), and compares its digests with those the test build must give too.
# Usage: check_layout_digests.sh SOURCE_DIR WORK_DIR clang|page. Skipped where that compiler is missing.
set -uo pipefail
source_dir=$1 work=$2 kind=$3
mkdir -p "$work" || exit 1
sources=()
for f in layout portable_math readability segment_ends untangling; do sources+=("$source_dir/src/platform/layout/$f.cpp"); done
sources+=("$source_dir/tests/platform/layout/layout_digest_main.cpp")
flags=(-std=c++20 -O2 -ffp-contract=off -I"$source_dir/src" -I"$source_dir/tests")
case $kind in
  clang)
    compiler=$(command -v clang++ || command -v clang++-14) || { echo "layout digests: clang++ is not installed"; exit 77; }
    "$compiler" "${flags[@]}" "${sources[@]}" -o "$work/digests" || exit 1
    run=("$work/digests")
    ;;
  page)
    command -v em++ >/dev/null && command -v node >/dev/null || { echo "layout digests: emscripten or node is not installed"; exit 77; }
    # Boost's headers alone, as the page's build sees them, without the host's C library.
    mkdir -p "$work/boost" && ln -sfn /usr/include/boost "$work/boost/boost"
    NODE_PATH=/usr/share/nodejs em++ "${flags[@]}" -fexceptions -isystem "$work/boost" -sENVIRONMENT=node -sSINGLE_FILE \
      -sALLOW_MEMORY_GROWTH "${sources[@]}" -o "$work/digests.js" >"$work/em++.log" 2>&1 || { cat "$work/em++.log"; exit 1; }
    run=(node "$work/digests.js")
    ;;
  *) echo "usage: $0 SOURCE_DIR WORK_DIR clang|page"; exit 2 ;;
esac
"${run[@]}" >"$work/digests.txt" || exit 1
if ! diff -u <(grep -v '^#' "$source_dir/tests/platform/layout/layout_digests.txt") "$work/digests.txt"; then
  echo "layout digests: the $kind build lays these graphs out otherwise than the test build"
  exit 1
fi
echo "layout digests: the $kind build gives the $(wc -l <"$work/digests.txt") digests of the test build"
