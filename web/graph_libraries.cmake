# SPDX-License-Identifier: MIT
# The compiled libraries the graph files use, built for the page from Debian's own sources of
# the versions the native program links (scripts/web-sources.sh fetches them once into the
# build folder): Graphviz's cgraph and cdt, as its Makefile.am builds them, and Boost.Graph's
# GraphML reader. rediruv_cgraph gives <graphviz/cgraph.h> as the installed headers do.
set(REDIRUV_WEB_SOURCES ${CMAKE_BINARY_DIR}/sources)
execute_process(COMMAND ${PROJECT_SOURCE_DIR}/scripts/web-sources.sh ${REDIRUV_WEB_SOURCES} RESULT_VARIABLE fetched)
if(NOT fetched EQUAL 0)
  message(FATAL_ERROR "the page needs the sources of Graphviz, Boost.Graph and CaDiCaL: scripts/web-sources.sh failed")
endif()
enable_language(C)
find_program(REDIRUV_BISON bison NO_CMAKE_FIND_ROOT_PATH)
find_program(REDIRUV_FLEX flex NO_CMAKE_FIND_ROOT_PATH)
if(NOT REDIRUV_BISON OR NOT REDIRUV_FLEX)
  message(FATAL_ERROR "the page's DOT reader needs bison and flex: scripts/install-deps.sh web")
endif()

set(GRAPHVIZ ${REDIRUV_WEB_SOURCES}/graphviz/lib)
set(CGRAPH_BUILD ${CMAKE_BINARY_DIR}/cgraph)
file(MAKE_DIRECTORY ${CGRAPH_BUILD}/include)
file(CREATE_LINK ${GRAPHVIZ}/cgraph ${CGRAPH_BUILD}/include/graphviz SYMBOLIC)
# What Graphviz's configure finds on a system like emscripten's (written only when it changes,
# so a new configure leaves the compiled library as it is).
file(STRINGS ${REDIRUV_WEB_SOURCES}/complete graphviz_source REGEX "^graphviz=")
string(REGEX REPLACE "^graphviz=([0-9:]*:)?([^-+~]*).*" "\\2" GRAPHVIZ_VERSION "${graphviz_source}")
file(CONFIGURE OUTPUT ${CGRAPH_BUILD}/config.h
  CONTENT "#define PACKAGE_VERSION \"${GRAPHVIZ_VERSION}\"\n#define HAVE_STRCASECMP 1\n#define HAVE_UNISTD_H 1\n")

# The grammar and the scanner as Graphviz's own build makes them: its yy names become aag.
add_custom_command(OUTPUT ${CGRAPH_BUILD}/grammar.c ${CGRAPH_BUILD}/grammar.h
  COMMAND ${REDIRUV_BISON} -y -dv ${GRAPHVIZ}/cgraph/grammar.y
  COMMAND sh -c "for f in c h; do sed 's/yy/aag/g; s/unsigned long int/uint64_t/g; s/unsigned long/uint64_t/g' y.tab.$f >grammar.$f; done"
  DEPENDS ${GRAPHVIZ}/cgraph/grammar.y WORKING_DIRECTORY ${CGRAPH_BUILD} VERBATIM)
add_custom_command(OUTPUT ${CGRAPH_BUILD}/scan.c
  COMMAND ${REDIRUV_FLEX} -i ${GRAPHVIZ}/cgraph/scan.l
  COMMAND sh -c "sed 's/yy/aag/g' lex.yy.c | sed '/extern.*isatty/d' >scan.c && rm lex.yy.c"
  DEPENDS ${GRAPHVIZ}/cgraph/scan.l ${CGRAPH_BUILD}/grammar.h WORKING_DIRECTORY ${CGRAPH_BUILD} VERBATIM)

set(CGRAPH_FILES agerror agxbuf apply attr edge flatten graph id imap io mem node obj pend rec refstr subg utils write)
set(CDT_FILES dtclose dtdisc dtextract dtflatten dthash dtlist dtmethod dtopen dtrenew dtrestore dtsize dtstat
    dtstrhash dttree dtview dtwalk)
list(TRANSFORM CGRAPH_FILES PREPEND ${GRAPHVIZ}/cgraph/)
list(TRANSFORM CGRAPH_FILES APPEND .c)
list(TRANSFORM CDT_FILES PREPEND ${GRAPHVIZ}/cdt/)
list(TRANSFORM CDT_FILES APPEND .c)
add_library(rediruv_cgraph STATIC ${CGRAPH_FILES} ${CDT_FILES} ${CGRAPH_BUILD}/grammar.c ${CGRAPH_BUILD}/scan.c)
target_compile_definitions(rediruv_cgraph PRIVATE HAVE_CONFIG_H)
target_include_directories(rediruv_cgraph PRIVATE ${CGRAPH_BUILD} ${GRAPHVIZ}/cgraph)
target_include_directories(rediruv_cgraph SYSTEM PUBLIC ${CGRAPH_BUILD}/include ${GRAPHVIZ}/cdt)
# Their code as it is, not ours to warn about.
target_compile_options(rediruv_cgraph PRIVATE -w)

add_library(rediruv_boost_graphml STATIC ${REDIRUV_WEB_SOURCES}/boost/libs/graph/src/graphml.cpp)
target_include_directories(rediruv_boost_graphml SYSTEM PRIVATE ${REDIRUV_BOOST_LINK})
target_compile_options(rediruv_boost_graphml PRIVATE -w)
