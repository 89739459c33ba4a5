#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Debian sources the page's libraries are compiled from: Graphviz's, for cgraph and cdt, as
# the native build links them, the GraphML reader of the Boost whose headers the page uses, and
# CaDiCaL, the proof module's solver (where a package is not installed, the newest source of its
# name). Fetched once into CACHE through a private copy of the machine's package sources (its deb
# entries as deb-src; the machine's own lists are left alone), and kept there for every later
# build; a cache made before a source was added here gets that one alone.
# Usage: scripts/web-sources.sh CACHE
set -euo pipefail
cache=$(mkdir -p "$1" && cd "$1" && pwd)
graphml=$cache/boost/libs/graph/src/graphml.cpp

# The source package and version behind an installed binary package, or where it is not
# installed, the newest source of that name.
source_of() {
  local got
  got=$(dpkg-query -W -f='${db:Status-Status} ${source:Package}=${source:Version}' "$1" 2>/dev/null) || got=
  if [[ $got == "installed "* ]]; then echo "${got#installed }"; else echo "$2"; fi
}

# Each source as the list of versions names it, and the binary package it is the source of.
declare -A sources=([graphviz]=libcgraph6 [boost1.74]=libboost1.74-dev [cadical]=libcadical-dev)
# The list of versions, written last, marks the sources it names complete.
missing=()
for name in "${!sources[@]}"; do
  grep -qs "^$name=" "$cache/complete" || missing+=("$name")
done
[ ${#missing[@]} -eq 0 ] && exit 0

apt=$cache/apt
# A fetch cut short before leaves nothing behind to be taken for this one's.
rm -rf "$apt" "$cache/download"
mkdir -p "$apt/sources.list.d" "$apt/lists/partial" "$apt/cache/archives/partial" "$cache/download"
# Each source entry the machine uses, as one for the sources of the same archive.
list=/etc/apt/sources.list
[ -f "$list" ] && sed -n 's/^[[:space:]]*deb\([[:space:]]\)/deb-src\1/p' "$list" >"$apt/sources.list"
touch "$apt/sources.list"
for part in /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
  [ -f "$part" ] || continue
  case $part in
    *.list) sed -n 's/^[[:space:]]*deb\([[:space:]]\)/deb-src\1/p' "$part" ;;
    *) sed 's/^\(Types:.*\)\<deb\>\([^-]\|$\)/\1deb-src\2/' "$part" ;;
  esac >"$apt/sources.list.d/$(basename "$part")"
done
options=(-o Dir::Etc::SourceList="$apt/sources.list" -o Dir::Etc::SourceParts="$apt/sources.list.d"
         -o Dir::State::Lists="$apt/lists" -o Dir::Cache="$apt/cache" -o Dir::State::status=/var/lib/dpkg/status
         -o APT::Sandbox::User="$(id -un)" -qq)
echo "rediruv: fetching the sources of ${missing[*]} for the page into $cache" >&2
# An archive of the machine's without sources (another vendor's) leaves the others' lists.
apt-get "${options[@]}" update || echo "rediruv: some archives have no sources; going on with the others" >&2
# Each as the native program links it: cgraph, the solver, and the GraphML reader of the Boost
# whose headers the page is compiled against.
wanted=()
for name in "${missing[@]}"; do wanted+=("$(source_of "${sources[$name]}" "$name")"); done
(cd "$cache/download" && apt-get "${options[@]}" source --download-only "${wanted[@]}")

# Graphviz with Debian's patches, of which cgraph, cdt and the licence are kept.
unpack_graphviz() {
  local graphviz=$cache/graphviz
  rm -rf "$graphviz" "$cache/unpacked"
  dpkg-source --no-check -x "$cache"/download/graphviz_*.dsc "$cache/unpacked" >/dev/null
  mkdir -p "$graphviz/lib"
  mv "$cache/unpacked/lib/cgraph" "$cache/unpacked/lib/cdt" "$graphviz/lib/"
  mv "$cache/unpacked/epl-v10.txt" "$graphviz/"
  rm -rf "$cache/unpacked" "$cache"/graphviz_*.orig.tar.*
}

# Of Boost's 60 MB, the GraphML reader and the licence; Debian's patches leave the reader as it is.
unpack_boost1.74() {
  rm -rf "$cache/boost"
  mkdir -p "$cache/boost"
  tar -xf "$cache"/download/boost1.74_*.debian.tar.* -C "$cache/boost" debian/patches
  if grep -qs '^+++ .*libs/graph/src/graphml.cpp' "$cache"/boost/debian/patches/*; then
    echo "rediruv: Debian's Boost patches graphml.cpp, which the page's build does not apply" >&2
    exit 1
  fi
  rm -rf "$cache/boost/debian"
  tar -xf "$cache"/download/boost1.74_*.orig.tar.* -C "$cache/boost" --strip-components=1 --wildcards \
    --no-wildcards-match-slash '*/libs/graph/src/graphml.cpp' '*/LICENSE_1_0.txt'
  [ -f "$graphml" ] || { echo "rediruv: no graphml.cpp in Boost's sources" >&2; exit 1; }
}

# CaDiCaL with Debian's patches: the library's sources (not the solver's and the tester's main
# programs) and the licence.
unpack_cadical() {
  local cadical=$cache/cadical
  rm -rf "$cadical" "$cache/unpacked"
  dpkg-source --no-check -x "$cache"/download/cadical_*.dsc "$cache/unpacked" >/dev/null
  rm "$cache/unpacked/src/cadical.cpp" "$cache/unpacked/src/mobical.cpp"
  mkdir -p "$cadical/src"
  mv "$cache/unpacked/src/"*.cpp "$cache/unpacked/src/"*.hpp "$cache/unpacked/src/"*.h "$cadical/src/"
  mv "$cache/unpacked/LICENSE" "$cadical/"
  rm -rf "$cache/unpacked" "$cache"/cadical_*.orig.tar.*
}

fetched=$(cd "$cache/download" && for dsc in *.dsc; do dsc=${dsc%.dsc}; echo "${dsc%%_*}=${dsc#*_}"; done)
for name in "${missing[@]}"; do "unpack_$name"; done
rm -rf "$apt" "$cache/download"
# The versions, for the page's notice; written last, it marks the sources it names complete.
versions=$( (grep -s '=' "$cache/complete" || true; echo "$fetched") | sort -u)
echo "$versions" >"$cache/complete"
