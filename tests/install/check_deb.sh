#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package from the package configuration (a Release build of its own, as
# make deb does), checks it with lintian and its control fields, installs it with dpkg into a
# scratch root, runs the installed program headless on an installed example (the same picture
# as the tested build's), removes it and checks that nothing is left.
# Usage: check_deb.sh WORK-DIR TESTED-PROGRAM
set -uo pipefail
work=$1 tested=$2
# dpkg wants ldconfig and start-stop-daemon on the PATH, which a user's PATH may lack.
export PATH=$PATH:/usr/sbin:/sbin
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

rm -f "$work"/rediruv_*.deb
if ! { cmake -S "$source_dir" --preset package -B "$work" &&
  cmake --build "$work" -j 2 --target package; } >"$root/build.log" 2>&1; then
  cat "$root/build.log"
  echo "FAIL: the package build"
  exit 1
fi
version=$(sed -n 's/^rediruv (\([^)]*\)).*/\1/p;q' "$source_dir/data/debian/changelog")
deb=$work/rediruv_${version}_$(dpkg --print-architecture).deb
if [ ! -f "$deb" ]; then
  echo "FAIL: no $deb; the build made: $(ls "$work"/*.deb 2>/dev/null)"
  exit 1
fi

# No error, no warning; the informational tags are shown all the same.
tags=$(lintian --display-info --tag-display-limit 0 "$deb" 2>&1 | grep -v '^running with root privileges')
[ -n "$tags" ] && echo "$tags"
! grep -q '^[EW]:' <<<"$tags" || fail "lintian reports errors or warnings"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = rediruv ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version $(field Version), the changelog's $version"
[ "$(field Section)" = math ] || fail "Section: $(field Section)"
[ -n "$(field Maintainer)" ] && [ -n "$(field Description)" ] || fail "no Maintainer or Description"
# Each library the binary links comes from a package it depends on, and so does libX11, which
# x11recovery opens by name.
depends=" $(field Depends | sed 's/ *([^)]*)//g; s/,/ /g') "
dpkg-deb -x "$deb" "$root/unpacked"
needed=$(objdump -p "$root/unpacked/usr/bin/rediruv" | awk '$1 == "NEEDED" { print $2 }')
for lib in $needed libX11.so.6; do
  path=$(ldconfig -p | awk -v lib="$lib" '$1 == lib { print $NF; exit }')
  owner=$(dpkg -S "$(realpath "$path")" 2>/dev/null | head -n 1 | cut -d: -f1)
  [ -n "$owner" ] || owner=$(dpkg -S "$path" 2>/dev/null | head -n 1 | cut -d: -f1)
  [[ -n "$owner" && "$depends" == *" $owner "* ]] || fail "$lib (from ${owner:-no package}) is not in Depends:$depends"
done

# dpkg's own database in the scratch root; the dependencies are the host's, not in it.
admin=$root/inst/var/lib/dpkg
mkdir -p "$admin/info" "$admin/updates"
: >"$admin/status"
dpkg=(dpkg --root="$root/inst" --log=/dev/null --force-not-root --force-depends)
if ! "${dpkg[@]}" -i "$deb" >"$root/dpkg.log" 2>&1; then
  cat "$root/dpkg.log"
  fail "dpkg -i"
fi
top=$root/inst/usr
gzip -dc "$top/share/man/man1/rediruv.1.gz" | grep -qx '\.I /usr/share/doc/rediruv/examples/' ||
  fail "the installed manual page does not name /usr/share/doc/rediruv/examples/"
for f in share/doc/rediruv/copyright share/doc/rediruv/changelog.Debian.gz \
  share/applications/io.github.rediruv.rediruv.desktop share/metainfo/io.github.rediruv.rediruv.metainfo.xml \
  share/icons/hicolor/48x48/apps/rediruv.png; do
  [ -f "$top/$f" ] || fail "not installed: /usr/$f"
done

example=share/doc/rediruv/examples/petersen.mouse
env -u DISPLAY -u WAYLAND_DISPLAY "$top/bin/rediruv" --headless --replay "$top/$example" --screenshot "$root/installed.png"
status=$?
[ "$status" -eq 0 ] || fail "the installed program ended with status $status"
ASAN_OPTIONS=detect_leaks=0 env -u DISPLAY -u WAYLAND_DISPLAY "$tested" --headless \
  --replay "$source_dir/examples/petersen.mouse" --screenshot "$root/tested.png"
cmp -s "$root/installed.png" "$root/tested.png" || fail "the installed program's Petersen screen differs from the tested build's"

if "${dpkg[@]}" --purge rediruv >"$root/dpkg.log" 2>&1; then
  left=$(find "$root/inst" -mindepth 1 -not -path "$root/inst/var" -not -path "$root/inst/var/*")
  [ -z "$left" ] || fail "left after dpkg --purge: $left"
else
  cat "$root/dpkg.log"
  fail "dpkg --purge"
fi

[ "$failures" -eq 0 ] && echo "package: $(basename "$deb") passes lintian, installs, runs and leaves nothing"
exit $((failures > 0))
