#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# scripts/install-deps.sh asks apt-get for the packages of the sets named and no others: a
# dpkg-query that knows of nothing installed and an apt-get that writes down what it is asked
# stand in for the real ones.
set -uo pipefail
script=$(cd "$(dirname "$0")/../.." && pwd)/scripts/install-deps.sh
fake=$(mktemp -d)
trap 'rm -rf "$fake"' EXIT
cat >"$fake/dpkg-query" <<'FAKE'
#!/bin/sh
exit 1
FAKE
cat >"$fake/apt-get" <<'FAKE'
#!/bin/sh
[ "$1" = install ] && shift 3 && echo "$@" >>"$APT_LOG"
exit 0
FAKE
cat >"$fake/id" <<'FAKE'
#!/bin/sh
echo 0
FAKE
chmod +x "$fake"/*
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# The packages asked for, one a line, for the sets given.
asked() {
  : >"$fake/log"
  APT_LOG=$fake/log PATH=$fake:$PATH bash "$script" "$@" >/dev/null 2>&1
  local status=$?
  tr ' ' '\n' <"$fake/log" | sed '/^$/d' >"$fake/list"
  return $status
}
has() { grep -qx -- "$1" "$fake/list"; }
once() { [ -z "$(sort "$fake/list" | uniq -d)" ] || fail "$1 asks for a package twice: $(sort "$fake/list" | uniq -d)"; }

asked
default=$(sort "$fake/list")
asked build
[ "$(sort "$fake/list")" = "$default" ] || fail "no set is not the build set"
for p in g++ cmake libsdl2-dev libpng-dev; do has "$p" || fail "build lacks $p"; done
for p in libgtest-dev libbenchmark-dev xvfb xdotool netpbm desktop-file-utils lintian clang-format; do
  ! has "$p" || fail "build asks for $p, which only the tests, the benchmarks or development use"
done

asked build test
once "build test"
for p in g++ libsdl2-dev libgtest-dev xvfb xdotool x11-apps netpbm desktop-file-utils appstream reuse lintian dpkg-dev; do
  has "$p" || fail "build test lacks $p"
done
! has libbenchmark-dev || fail "build test asks for the benchmark library"

asked build bench
once "build bench"
for p in g++ libsdl2-dev libbenchmark-dev xvfb xdotool; do has "$p" || fail "build bench lacks $p"; done
! has libgtest-dev || fail "build bench asks for GoogleTest"

asked build test bench
once "build test bench"

asked build deb
for p in g++ dpkg-dev file; do has "$p" || fail "build deb lacks $p"; done
! has lintian || fail "build deb asks for lintian, which only the tests use"

asked dev
[ "$(cat "$fake/list")" = clang-format ] || fail "dev asks for $(tr '\n' ' ' <"$fake/list")instead of clang-format"

asked build test web
once "build test web"
for p in emscripten bison flex dpkg-dev chromium nodejs npm libgtest-dev; do has "$p" || fail "build test web lacks $p"; done
! has libbenchmark-dev || fail "build test web asks for the benchmark library"

if asked build nonsense; then fail "an unknown set was taken"; fi
[ -s "$fake/list" ] && fail "an unknown set still installed: $(tr '\n' ' ' <"$fake/list")"

[ "$failures" -eq 0 ] && echo "install-deps: each set asks for what it needs and no more"
exit $((failures > 0))
