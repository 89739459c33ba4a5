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
files=(bin/rediruv "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml" share/man/man1/rediruv.1
  "share/mime/packages/$id.xml")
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
grep -qx 'Exec=rediruv %f' "$desktop" || fail "the menu entry does not give the program the file opened"
grep -qx 'Icon=rediruv' "$desktop" || fail "the menu entry names another icon"
# The window's WM_CLASS is the program's name, not the entry's: a desktop matches them by this.
grep -qx 'StartupWMClass=rediruv' "$desktop" || fail "the menu entry does not name the window's class"
grep -Eq '^Categories=(.*;)?Education;' "$desktop" && grep -Eq '^Categories=(.*;)?Math;' "$desktop" ||
  fail "the menu entry is not under Education and Math"

# Each type the entry opens is the database's or ours; in a database of both, a file's contents
# tell its type where its name does not, or names two (a word processor's *.dot templates).
mime=$root/mime
mkdir -p "$mime/packages"
cp /usr/share/mime/packages/freedesktop.org.xml "$top/share/mime/packages/$id.xml" "$mime/packages/"
update-mime-database "$mime" >/dev/null 2>&1 || fail "update-mime-database refuses share/mime/packages/$id.xml"
for type in $(sed -n 's/^MimeType=//p' "$desktop" | tr ';' ' '); do
  grep -q "<mime-type type=\"$type\"" "$mime/packages/"*.xml || fail "no MIME database declares $type"
done
samples=$root/samples
mkdir -p "$samples"
printf 'c a path\np edge 2 1\ne 1 2\n' >"$samples/path.col"
printf '/* a path */\ngraph { a -- b }\n' >"$samples/commented.dot"
printf 'digraph{a->b}\n' >"$samples/tight.dot"
printf '\320\317\021\340\241\261\032\341' >"$samples/template.dot"
printf '<?xml version="1.0"?>\n<graphml xmlns="http://graphml.graphdrawing.org/xmlns"/>\n' >"$samples/graph"
for expected in path.col=text/x-dimacs-graph commented.dot=text/vnd.graphviz tight.dot=text/vnd.graphviz \
  template.dot=application/msword-template graph=application/x-graphml+xml; do
  file=${expected%%=*}
  got=$(XDG_DATA_HOME=$root XDG_DATA_DIRS=$root gio info -a standard::content-type "$samples/$file" 2>&1 |
    sed -n 's/^ *standard::content-type: //p')
  [ "$got" = "${expected#*=}" ] || fail "$file is '$got' to the MIME database, not ${expected#*=}"
done

# The entry's command with a file put in for %f opens it as --open does (headless here, where the
# run ends once it is drawn), and a file it cannot read is refused in one line.
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
export ASAN_OPTIONS=detect_leaks=0
launched() { # FILE, then more arguments
  local words
  read -r -a words <<<"${exec_line//%f/$1}"
  shift
  env -u DISPLAY -u WAYLAND_DISPLAY "$top/bin/${words[0]}" "${words[@]:1}" "$@"
}
env -u DISPLAY -u WAYLAND_DISPLAY "$top/bin/rediruv" --headless --open "$samples/path.col" --screenshot "$root/opened.png"
launched "$samples/path.col" --headless --screenshot "$root/launched.png" || fail "the entry's command ended with status $?"
cmp -s "$root/opened.png" "$root/launched.png" || fail "the entry's command does not draw the file as --open does"
printf 'p edge x\n' >"$samples/bad.col"
err=$(launched "$samples/bad.col" --headless 2>&1)
status=$?
[ "$status" -eq 2 ] && [ "$(wc -l <<<"$err")" -eq 1 ] && [[ $err == "rediruv: $samples/bad.col"* ]] ||
  fail "a file the entry's command cannot read: status $status, '$err'"

# The software centre's entry, launching the menu entry above.
metainfo=$top/share/metainfo/$id.metainfo.xml
out=$(appstreamcli validate --no-net "$metainfo" 2>&1) || fail "appstreamcli validate: $out"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
  fail "the AppStream metadata launches another desktop entry"

manpage=$top/share/man/man1/rediruv.1
grep -qx "\.I $prefix/share/doc/rediruv/examples/" "$manpage" || fail "the manual page does not name $prefix's examples"
out=$(groff -ww -man -z "$manpage" 2>&1) && [ -z "$out" ] || fail "groff -ww: $out"
out=$(MANWIDTH=80 man --warnings -l "$manpage" 2>&1 >/dev/null) && [ -z "$out" ] || fail "man --warnings: $out"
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
