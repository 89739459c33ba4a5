#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs into a scratch root under a prefix, as a package build does, checks what a desktop,
# man(1) and a user find there, runs the installed program on an installed example, then
# uninstalls from the manifest and checks that nothing is left.
# Usage: check_install.sh BUILD-DIR UNINSTALL-SCRIPT
set -uo pipefail
build=$1 uninstall=$2
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
prefix=/opt/rediruv-check
top=$root$prefix
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

if ! DESTDIR=$root cmake --install "$build" --prefix "$prefix" >"$root/install.log" 2>&1; then
  cat "$root/install.log"
  echo "FAIL: cmake --install"
  exit 1
fi

id=io.github.rediruv.rediruv
files=(bin/rediruv "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml" share/man/man1/rediruv.1)
for f in "$source_dir"/examples/*; do files+=("share/doc/rediruv/examples/$(basename "$f")"); done
for f in "${files[@]}"; do [ -f "$top/$f" ] || fail "not installed: $f"; done
[ -x "$top/bin/rediruv" ] || fail "bin/rediruv is not executable"

# Width and height from the PNG header.
for size in 16 32 48 64 128 256; do
  icon=$top/share/icons/hicolor/${size}x${size}/apps/rediruv.png
  if [ ! -f "$icon" ]; then
    fail "no ${size}x${size} icon"
    continue
  fi
  read -r -a b < <(od -An -tu1 -j16 -N8 "$icon")
  w=$(((b[0] << 24) | (b[1] << 16) | (b[2] << 8) | b[3]))
  h=$(((b[4] << 24) | (b[5] << 16) | (b[6] << 8) | b[7]))
  [ "$w" -eq "$size" ] && [ "$h" -eq "$size" ] || fail "the ${size}x${size} icon is ${w}x${h}"
done

desktop=$top/share/applications/$id.desktop
out=$(desktop-file-validate "$desktop" 2>&1) && [ -z "$out" ] || fail "desktop-file-validate: $out"
grep -qx 'Exec=rediruv' "$desktop" || fail "the menu entry does not start the bare program"
grep -qx 'Icon=rediruv' "$desktop" || fail "the menu entry names another icon"
# The window's WM_CLASS is the program's name, not the entry's: a desktop matches them by this.
grep -qx 'StartupWMClass=rediruv' "$desktop" || fail "the menu entry does not name the window's class"
grep -Eq '^Categories=(.*;)?Education;' "$desktop" && grep -Eq '^Categories=(.*;)?Math;' "$desktop" ||
  fail "the menu entry is not under Education and Math"

# The software centre's entry, launching the menu entry above.
metainfo=$top/share/metainfo/$id.metainfo.xml
out=$(appstreamcli validate --no-net "$metainfo" 2>&1) || fail "appstreamcli validate: $out"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
  fail "the AppStream metadata launches another desktop entry"

manpage=$top/share/man/man1/rediruv.1
grep -qx "\.I $prefix/share/doc/rediruv/examples/" "$manpage" || fail "the manual page does not name $prefix's examples"
out=$(groff -ww -man -z "$manpage" 2>&1) && [ -z "$out" ] || fail "groff -ww: $out"
out=$(MANWIDTH=80 man --warnings -l "$manpage" 2>&1 >/dev/null) && [ -z "$out" ] || fail "man --warnings: $out"
export ASAN_OPTIONS=detect_leaks=0
version=$("$top/bin/rediruv" --version)
# The software centre's latest release is this one.
release=$(grep -m 1 -o '<release version="[^"]*"' "$metainfo" | cut -d'"' -f2)
[ "rediruv $release" = "$version" ] || fail "the AppStream metadata's latest release is '$release', the program is '$version'"
grep -q "^\.TH REDIRUV 1 .*\"$version\"" "$manpage" || fail "the manual page is not for $version"
for option in $("$top/bin/rediruv" --help | grep -Eo -- '--[a-z]+' | sort -u); do
  grep -q -- "${option//-/\\\\-}" "$manpage" || fail "the manual page does not document $option"
done

# The triangle's three vertices, each filled with its own colour.
shot=$root/triangle.png
env -u DISPLAY -u WAYLAND_DISPLAY "$top/bin/rediruv" --headless \
  --replay "$top/share/doc/rediruv/examples/triangle.mouse" --screenshot "$shot"
status=$?
[ "$status" -eq 0 ] || fail "the installed program ended with status $status"
colours=()
for at in "306 60" "456 290" "157 287"; do
  read -r x y <<<"$at"
  colours+=("$(pngtopnm "$shot" | pamcut "$x" "$y" 1 1 | pnmtoplainpnm | tail -n 1 | xargs)")
done
for c in "${colours[@]}"; do
  [ "$c" != "255 255 255" ] && [ "$c" != "0 0 0" ] || fail "a triangle vertex is not coloured: ${colours[*]}"
done
[ "$(printf '%s\n' "${colours[@]}" | sort -u | wc -l)" -eq 3 ] || fail "two triangle vertices share a colour: ${colours[*]}"

if DESTDIR=$root cmake -DMANIFEST="$build/install_manifest.txt" -P "$uninstall" >"$root/uninstall.log" 2>&1; then
  left=$(find "$top" -type f)
  [ -z "$left" ] || fail "left after uninstall: $left"
  [ ! -e "$top/share/doc/rediruv" ] || fail "share/doc/rediruv left after uninstall"
else
  cat "$root/uninstall.log"
  fail "uninstall"
fi

[ "$failures" -eq 0 ] && echo "install: every check passed"
exit $((failures > 0))
