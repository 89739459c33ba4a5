# SPDX-License-Identifier: MIT
# The program for the browser: rediruv.js with the wasm and the example sessions inside, so
# build-web/index.html opens from a folder as well as from any static server.
file(GLOB WEB_EXAMPLES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/examples/*.mouse)
target_link_options(rediruv PRIVATE
  -fexceptions
  # The blocking polls and delays sleep in the browser. The optimizer would otherwise inline
  # the whole colouring into Programa, which polls, and Asyncify would then instrument it.
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -sBINARYEN_EXTRA_PASSES=--one-caller-inline-max-function-size=100
  # Nothing below these ever sleeps: the C++ library, the C library's printing, the ABI's casts.
  "-sASYNCIFY_REMOVE=['std::*','__cxxabiv1::*','__dynamic_cast','__cxa_can_catch','*printf*','pop_arg','__fwritex','fflush','fclose','operator new*']"
  -sALLOW_MEMORY_GROWTH -sINVOKE_RUN=0 -sMALLOC=emmalloc -sSUPPORT_LONGJMP=0
  -sMODULARIZE -sEXPORT_NAME=createRediruv -sENVIRONMENT=web -sSINGLE_FILE
  # The page's calls are marked EMSCRIPTEN_KEEPALIVE where they are defined (web/contract.md
  # lists them); here only the runtime's: main, which the page starts, and the C heap's.
  "-sEXPORTED_FUNCTIONS=_main,_malloc,_free"
  "-sEXPORTED_RUNTIME_METHODS=ccall,FS,stringToUTF8,lengthBytesUTF8"
  --embed-file ${CMAKE_SOURCE_DIR}/examples@/examples)
set_property(TARGET rediruv APPEND PROPERTY LINK_DEPENDS ${WEB_EXAMPLES})
# emscripten's JS optimizer needs acorn, which Debian keeps in its own node folder.
set_property(TARGET rediruv PROPERTY CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)

# The graph files' module, which the page loads the first time a run opens or saves a graph
# (web/graphs.js): one file with its wasm inside, as the program is, so it loads from a folder too.
# Its memory stops at the reading bound (kReadMemoryMiB) above its own 16 MiB start.
target_link_options(rediruv_graphs PRIVATE
  -fexceptions --no-entry -sALLOW_MEMORY_GROWTH -sMAXIMUM_MEMORY=528MB -sMALLOC=emmalloc -sSUPPORT_LONGJMP=0
  -sMODULARIZE -sEXPORT_NAME=createRediruvGraphs -sENVIRONMENT=web -sSINGLE_FILE
  "-sEXPORTED_FUNCTIONS=_malloc,_free"
  "-sEXPORTED_RUNTIME_METHODS=FS,stringToUTF8,lengthBytesUTF8")
set_property(TARGET rediruv_graphs PROPERTY CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)

include(${PROJECT_SOURCE_DIR}/web/notice.cmake)

# The page itself, beside the program; its list of graph formats from their table.
include(${PROJECT_SOURCE_DIR}/web/graph_formats.cmake)
configure_file(${CMAKE_SOURCE_DIR}/web/index.html ${CMAKE_BINARY_DIR}/index.html @ONLY)
foreach(page page.css graphs.js panel.js panel.css)
  configure_file(${CMAKE_SOURCE_DIR}/web/${page} ${CMAKE_BINARY_DIR}/${page} COPYONLY)
endforeach()
# The panel's chart library, as npm installed it from web/package-lock.json (scripts/build-web.sh).
foreach(file uPlot.iife.min.js uPlot.min.css)
  set(from ${CMAKE_BINARY_DIR}/page-node/node_modules/uplot/dist/${file})
  if(NOT EXISTS ${from})
    message(FATAL_ERROR "web: no ${from}; scripts/build-web.sh installs it")
  endif()
  configure_file(${from} ${CMAKE_BINARY_DIR}/${file} COPYONLY)
endforeach()
# page.js: the parts of web/page/ one after the other, in this order (each uses what those before
# it define), without the lines that are comments only: one classic script, which loads from a
# folder, and a first load smaller than the parts' own would be.
set(PAGE_PARTS shared placement screen pointer hooks side args fetch links program search runs controls)
set(page_js "")
foreach(part ${PAGE_PARTS})
  set(part ${CMAKE_SOURCE_DIR}/web/page/${part}.js)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${part})
  file(READ ${part} text)
  if(page_js STREQUAL "")  # the licence line, the first part's first, once
    string(REGEX MATCH "^[^\n]*\n" page_js "${text}")
    string(APPEND page_js "// Built from web/page/ in rediruv's source, where its comments are.\n")
  endif()
  # Lines that are comments only go; a comment after code stays.
  string(REGEX REPLACE "\n[ \t]*//[^\n]*" "" text "\n${text}")
  string(REGEX REPLACE "^\n" "" text "${text}")
  string(APPEND page_js "${text}")
endforeach()
file(WRITE ${CMAKE_BINARY_DIR}/CMakeFiles/page.js "${page_js}")
configure_file(${CMAKE_BINARY_DIR}/CMakeFiles/page.js ${CMAKE_BINARY_DIR}/page.js COPYONLY)
