# SPDX-License-Identifier: MIT
# CaDiCaL for the page's proof module, built from Debian's source of the version the native
# program links (scripts/web-sources.sh fetches it with the graph files' libraries, included
# before this): the library's sources as its makefile lists them, without the solver's and the
# tester's main programs. rediruv_cadical gives <cadical.hpp> as the installed header does.
set(CADICAL ${REDIRUV_WEB_SOURCES}/cadical/src)
set(CADICAL_BUILD ${CMAKE_BINARY_DIR}/cadical)
file(MAKE_DIRECTORY ${CADICAL_BUILD}/include)
file(CREATE_LINK ${CADICAL}/cadical.hpp ${CADICAL_BUILD}/include/cadical.hpp SYMBOLIC)

# The build.hpp configure has its script write. Debian's build leaves it out (NBUILD), so the
# library it installs names itself by version.cpp's own default: the page's names itself the same.
# No date, so one source builds one page.
file(STRINGS ${CADICAL}/version.cpp cadical_version REGEX "^#[ ]*define VERSION \"")
string(REGEX REPLACE ".*\"(.*)\".*" "\\1" cadical_version "${cadical_version}")
file(CONFIGURE OUTPUT ${CADICAL_BUILD}/build.hpp
  CONTENT "#define VERSION \"${cadical_version}\"\n#define COMPILER \"emcc ${CMAKE_CXX_COMPILER_VERSION}\"\n#define DATE \"emscripten\"\n")

# Every library source of the makefile's (its SRC less APP), listed.
set(CADICAL_FILES analyze arena assume averages backtrack backward bins block ccadical checker clause collect compact
    condition config constrain contract cover decide decompose deduplicate elim ema extend external file flags format
    gates instantiate internal ipasir limit logging lookahead lucky message minimize occs options parse phases probe
    profile proof propagate queue random reap reduce rephase report resources restart restore score shrink signal
    solution solver stats subsume terminal ternary tracer transred util var version vivify walk watch)
list(TRANSFORM CADICAL_FILES PREPEND ${CADICAL}/)
list(TRANSFORM CADICAL_FILES APPEND .cpp)
add_library(rediruv_cadical STATIC ${CADICAL_FILES})
# As configure leaves it without its checking option.
target_compile_definitions(rediruv_cadical PRIVATE NDEBUG)
target_include_directories(rediruv_cadical PRIVATE ${CADICAL_BUILD})
target_include_directories(rediruv_cadical SYSTEM PUBLIC ${CADICAL_BUILD}/include)
# Their code as it is, not ours to warn about.
target_compile_options(rediruv_cadical PRIVATE -w)
