#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The page's tests: the web build into build-web/ and its page.js against its parts
# (bundle_test.js, with Debian's acorn), puppeteer-core and axe-core from the lock file into
# BUILD/web-node/, then page_test.js, graphs_test.js and proof_test.js in Debian's Chromium
# against the native build's pictures, files and messages.
# Usage: tests/web/run.sh BUILD REDIRUV RANDOM_SESSIONS
set -euo pipefail
source=$(cd "$(dirname "$0")/../.." && pwd)
build=$1
for tool in emcc node npm; do
  command -v "$tool" >/dev/null || { echo "web: no $tool; install the web set: scripts/install-deps.sh web" >&2; exit 1; }
done
"$source/scripts/build-web.sh" 2 >/dev/null
NODE_PATH=/usr/share/nodejs node "$source/tests/web/bundle_test.js" "$source" "$source/build-web"

node_dir=$build/web-node
mkdir -p "$node_dir"
# npm ci only when the lock changed since the last one.
if ! cmp -s "$source/tests/web/package-lock.json" "$node_dir/package-lock.json" || [ ! -d "$node_dir/node_modules" ]; then
  cp "$source/tests/web/package.json" "$source/tests/web/package-lock.json" "$node_dir/"
  # A registry's metadata can lag behind its newest versions for a moment: a second try or a third.
  for try in 1 2 3; do
    (cd "$node_dir" && npm ci --ignore-scripts --prefer-online --no-audit --no-fund --loglevel=error >/dev/null) && break
    [ "$try" -lt 3 ] || { rm -f "$node_dir/package-lock.json"; exit 1; }
    sleep 2
  done
fi
export NODE_PATH=$node_dir/node_modules
node "$source/tests/web/page_test.js" "$source/build-web" "$2" "$3" "$source/examples"
node "$source/tests/web/keep_test.js" "$source/build-web" "$2"
node "$source/tests/web/graphs_test.js" "$source/build-web" "$2"
node "$source/tests/web/proof_test.js" "$source/build-web" "$2" "$source/examples"
node "$source/tests/web/panel_test.js" "$source/build-web"
