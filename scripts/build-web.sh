#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the page into build-web/ with Debian's emscripten: index.html opens from the folder.
# Usage: scripts/build-web.sh [JOBS]
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-web -DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake \
  -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-web -j "${1:-$(nproc)}"
