# SPDX-License-Identifier: MIT
# The page's notice, copyright.txt beside index.html, which the page links: what it carries and
# under which licence, in the form of a Debian copyright file, with the libraries' own texts
# from the sources they were compiled from.
file(STRINGS ${CMAKE_BINARY_DIR}/sources/complete REDIRUV_WEB_SOURCE_VERSIONS)
string(REPLACE ";" " " versions "${REDIRUV_WEB_SOURCE_VERSIONS}")
file(READ ${CMAKE_BINARY_DIR}/sources/graphviz/epl-v10.txt epl)
file(READ ${CMAKE_BINARY_DIR}/sources/boost/LICENSE_1_0.txt bsl)
file(READ ${CMAKE_BINARY_DIR}/sources/cadical/LICENSE cadical)
# Its holders as its licence names them, for the module's Copyright field.
file(STRINGS ${CMAKE_BINARY_DIR}/sources/cadical/LICENSE cadical_holders REGEX "^Copyright")
list(TRANSFORM cadical_holders REPLACE "^Copyright \\([cC]\\) *" "")
list(JOIN cadical_holders "\n " cadical_holders)
file(READ ${PROJECT_SOURCE_DIR}/LICENSE mit)
file(READ ${CMAKE_BINARY_DIR}/page-node/node_modules/uplot/LICENSE uplot)
file(READ ${CMAKE_BINARY_DIR}/page-node/node_modules/uplot/package.json uplot_package)
string(JSON uplot_version GET "${uplot_package}" version)
# A licence's text as a copyright file's field: each line indented, an empty one as " .".
function(field text out)
  string(REGEX REPLACE "\n+$" "" text "${text}")
  string(REGEX REPLACE "\n[ \t]*\n" "\n.\n" text "${text}")
  string(REGEX REPLACE "\n[ \t]*\n" "\n.\n" text "${text}")
  string(REPLACE "\n" "\n " text "${text}")
  set(${out} " ${text}" PARENT_SCOPE)
endfunction()
field("${epl}" epl)
field("${bsl}" bsl)
field("${mit}" mit)
field("${uplot}" uplot)
field("${cadical}" cadical)
file(WRITE ${CMAKE_BINARY_DIR}/copyright.txt "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: rediruv
Comment: The page: index.html, page.js, graphs.js, page.css, the program rediruv.js,
 the graph files' module rediruv_graphs.js, the proof module rediruv_drat.js and
 the view of the search, panel.js and panel.css, with its chart library uPlot.
 The modules carry code of Graphviz, Boost and CaDiCaL, compiled from Debian's
 source packages, which
 apt-get source ${versions}
 fetches.

Files: *
Copyright: 2026 The rediruv developers
License: MIT

Files: rediruv_graphs.js
Copyright: 2026 The rediruv developers
 1994-2011 AT&T Corp. and AT&T Intellectual Property, and the Graphviz authors
 2004-2009 The Trustees of Indiana University, 2006 Tiago de Paula Peixoto,
 and the authors of Boost's libraries
Comment: The graph files' module: rediruv's readers, writers and layout (MIT),
 with Graphviz's cgraph and cdt libraries (EPL-1.0), and Boost.Graph's GraphML
 reader and writer, its layouts and the Boost libraries they use (Property
 Tree, Math, Any and others; BSL-1.0).
License: MIT and EPL-1.0 and BSL-1.0

Files: rediruv_drat.js
Copyright: 2026 The rediruv developers
 ${cadical_holders}
Comment: The proof module: rediruv's refutation of a colouring formula (MIT),
 with the library of the SAT solver CaDiCaL (MIT).
License: MIT
${cadical}

Files: uPlot.iife.min.js uPlot.min.css
Copyright: 2022 Leon Sorokin
Comment: uPlot ${uplot_version}, the view of the search's chart, as npm installs it
 from web/package-lock.json.
License: MIT
${uplot}

License: MIT
${mit}

License: EPL-1.0
${epl}

License: BSL-1.0
${bsl}
")
