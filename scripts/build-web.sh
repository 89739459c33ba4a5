#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the page into build-web/ with Debian's emscripten: index.html opens from the folder.
# Usage: scripts/build-web.sh [JOBS]
set -euo pipefail
cd "$(dirname "$0")/.."
# The page's chart library from npm, as web/package-lock.json pins it; again only when the lock changed.
node_dir=build-web/page-node
mkdir -p "$node_dir"
if ! cmp -s web/package-lock.json "$node_dir/package-lock.json" || [ ! -d "$node_dir/node_modules" ]; then
  cp web/package.json web/package-lock.json "$node_dir/"
  (cd "$node_dir" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error >/dev/null) ||
    { rm -f "$node_dir/package-lock.json"; echo "web: npm ci of web/package-lock.json failed" >&2; exit 1; }
fi
# The configuration is CMakePresets.json's web preset.
cmake --preset web >/dev/null
cmake --build --preset web -j "${1:-$(nproc)}"
