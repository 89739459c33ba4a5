#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Debian sources the page's graph files are compiled from: Graphviz's, for cgraph and cdt,
# as the native build links them, and the GraphML reader of the Boost whose headers the page
# uses (where a package is not installed, the newest source of its name). Fetched once into
# CACHE through a private copy of the machine's package sources (its deb entries as deb-src;
# the machine's own lists are left alone), and kept there for every later build.
# Usage: scripts/web-sources.sh CACHE
set -euo pipefail
cache=$(mkdir -p "$1" && cd "$1" && pwd)
graphviz=$cache/graphviz
graphml=$cache/boost/libs/graph/src/graphml.cpp
# Done once: the list of versions is written last.
[ -f "$cache/complete" ] && exit 0

# The source package and version behind an installed binary package, or where it is not
# installed, the newest source of that name.
source_of() {
  local got
  got=$(dpkg-query -W -f='${db:Status-Status} ${source:Package}=${source:Version}' "$1" 2>/dev/null) || got=
  if [[ $got == "installed "* ]]; then echo "${got#installed }"; else echo "$2"; fi
}

apt=$cache/apt
rm -rf "$apt"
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
echo "rediruv: fetching the sources of Graphviz and Boost.Graph for the page into $cache" >&2
# An archive of the machine's without sources (another vendor's) leaves the others' lists.
apt-get "${options[@]}" update || echo "rediruv: some archives have no sources; going on with the others" >&2
# cgraph as the native program links it, and the GraphML reader of the Boost whose headers the
# page is compiled against.
(cd "$cache/download" && apt-get "${options[@]}" source --download-only "$(source_of libcgraph6 graphviz)" \
  "$(source_of libboost1.74-dev boost1.74)")
# The versions fetched, for the page's notice.
versions=$(cd "$cache/download" && for dsc in *.dsc; do dsc=${dsc%.dsc}; echo "${dsc%%_*}=${dsc#*_}"; done)

# Graphviz with Debian's patches, of which cgraph, cdt and the licence are kept.
rm -rf "$graphviz" "$cache/unpacked"
dpkg-source --no-check -x "$cache"/download/graphviz_*.dsc "$cache/unpacked" >/dev/null
mkdir -p "$graphviz/lib"
mv "$cache/unpacked/lib/cgraph" "$cache/unpacked/lib/cdt" "$graphviz/lib/"
mv "$cache/unpacked/epl-v10.txt" "$graphviz/"
rm -rf "$cache/unpacked" "$cache"/graphviz_*.orig.tar.*
# Of Boost's 60 MB, the GraphML reader and the licence; Debian's patches leave the reader as it is.
rm -rf "$cache/boost"
mkdir -p "$cache/boost"
tar -xf "$cache"/download/boost1.74_*.debian.tar.* -C "$cache/boost" debian/patches
if grep -qs '^+++ .*libs/graph/src/graphml.cpp' "$cache"/boost/debian/patches/*; then
  echo "rediruv: Debian's Boost patches graphml.cpp, which the page's build does not apply" >&2
  exit 1
fi
rm -rf "$cache/boost/debian"
tar -xf "$cache"/download/boost1.74_*.orig.tar.* -C "$cache/boost" --strip-components=1 --wildcards --no-wildcards-match-slash \
  '*/libs/graph/src/graphml.cpp' '*/LICENSE_1_0.txt'
rm -rf "$apt" "$cache/download"
[ -f "$graphml" ] || { echo "rediruv: no graphml.cpp in Boost's sources" >&2; exit 1; }
# The versions, for the page's notice; written last, it marks the sources complete.
echo "$versions" >"$cache/complete"
