#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The tree is REUSE-compliant (reuse lint), and every source, script and build file names its
# licence in its own first lines; .reuse/dep5 gives the copyright, and the licence only to the
# data that cannot hold a comment. Needs the git checkout, whose file list both read.
set -uo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
cd "$source_dir" || exit 1
if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  echo "licence: not a git checkout, nothing to check"
  exit 77
fi
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

out=$(reuse lint 2>&1) || fail "reuse lint: $out"

while IFS= read -r -d '' f; do
  case "$f" in
    LICENSE | LICENSES/* | .reuse/* | data/debian/* | tests/fuzz/seeds/* | *.png | *.json | *.md) continue ;;
  esac
  [ -f "$f" ] || continue
  head -n 5 "$f" | grep -q 'SPDX-License-Identifier: MIT' || fail "$f does not begin with its licence line"
done < <(git ls-files -z --cached --others --exclude-standard)

[ "$failures" -eq 0 ] && echo "licence: reuse lint passes, every source names its licence"
exit $((failures > 0))
