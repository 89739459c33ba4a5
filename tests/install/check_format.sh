#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Every tracked C++ source is laid out as .clang-format says (clang-format --dry-run -Werror).
# Skipped where clang-format or the git checkout is missing.
set -uo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
cd "$source_dir" || exit 1
if ! command -v clang-format >/dev/null; then
  echo "format: clang-format is not installed (scripts/install-deps.sh dev)"
  exit 77
fi
if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  echo "format: not a git checkout, nothing to check"
  exit 77
fi
mapfile -d '' files < <(git ls-files -z --cached --others --exclude-standard -- '*.cpp' '*.h')
if ! out=$(clang-format --dry-run -Werror "${files[@]}" 2>&1); then
  printf '%s\n' "$out" | grep -E '^[^ ].*(error|warning):' | head -n 20
  echo "format: run clang-format -i on the files above"
  exit 1
fi
echo "format: ${#files[@]} sources as .clang-format lays them out"
