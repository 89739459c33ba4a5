#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages of the given sets, only those missing.
#   build  compiling and running the program (the default): CaDiCaL among its libraries
#   test   the test suite on top: GoogleTest, a JSON reader (the trace), an X server and its
#          tools, the install, package and licence checks, networkx and Graphviz reading saved
#          files back, CaDiCaL's own program confirming the proofs' formulas
#   bench  the benchmarks on top: Google Benchmark, an X server, xdotool, valgrind, and the SAT
#          solvers the exact search is measured against (CaDiCaL, CryptoMiniSat)
#   fuzz   the fuzz targets on top: clang and its libFuzzer runtime
#   deb    the Debian package on top (make deb): dpkg-shlibdeps and file, which cpack calls
#   dev    working on the code: clang-format
#   web    the page: emscripten and Boost's headers, bison, flex and dpkg-source for the Debian
#          sources of its graph files' libraries, and Chromium and Node for its tests
set -euo pipefail

declare -A sets=(
  [build]="g++ cmake make pkg-config libsdl2-dev libpng-dev libboost-graph-dev libgraphviz-dev libcadical-dev"
  [test]="libgtest-dev nlohmann-json3-dev xvfb xdotool x11-apps x11-utils netpbm desktop-file-utils shared-mime-info libglib2.0-bin groff-base man-db appstream reuse lintian dpkg-dev file python3-networkx graphviz cadical"
  [bench]="libbenchmark-dev xvfb xdotool valgrind libcadical-dev libcryptominisat5-dev"
  [fuzz]="clang libclang-rt-dev"
  [deb]="dpkg-dev file"
  [dev]="clang-format"
  [web]="emscripten libboost-dev bison flex dpkg-dev chromium nodejs npm"
)

[ $# -eq 0 ] && set -- build
packages=()
for set in "$@"; do
  if [ -z "${sets[$set]+x}" ]; then
    echo "rediruv: no package set '$set' (sets: ${!sets[*]})" >&2
    exit 2
  fi
  read -r -a list <<<"${sets[$set]}"
  packages+=("${list[@]}")
done

# What installed packages provide counts as installed: another vendor's nodejs provides npm.
provided=" $( (dpkg-query -W -f='${Provides} ' 2>/dev/null || true) | tr -d ',' | sed 's/([^)]*)//g') "
missing=()
for p in "${packages[@]}"; do
  [[ "$provided" == *" $p "* ]] && continue
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    [[ " ${missing[*]} " == *" $p "* ]] || missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  run=()
elif command -v sudo >/dev/null 2>&1; then
  run=(sudo)
else
  echo "rediruv: missing packages; run as root: apt-get update && apt-get install -y ${missing[*]}" >&2
  exit 1
fi
echo "rediruv: installing ${missing[*]}"
"${run[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${run[@]}" apt-get install -y -qq "${missing[@]}" >/dev/null
