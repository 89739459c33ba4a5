#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the page into build-web/ with Debian's emscripten: index.html opens from the folder.
# Usage: scripts/build-web.sh [JOBS]
set -euo pipefail
cd "$(dirname "$0")/.."
# The configuration is CMakePresets.json's web preset.
cmake --preset web >/dev/null
cmake --build --preset web -j "${1:-$(nproc)}"
