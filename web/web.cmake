# SPDX-License-Identifier: MIT
# The program for the browser: rediruv.js and rediruv.wasm, which a server gives as files, the
# wasm compiled as it streams in; for a page opened from a folder, which can fetch no file,
# rediruv_wasm.js holds the same wasm as a data URL.
target_link_options(rediruv PRIVATE
  -fexceptions
  # The blocking polls and delays sleep in the browser. The optimizer would otherwise inline
  # the whole colouring into Programa, which polls, and Asyncify would then instrument it.
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -sBINARYEN_EXTRA_PASSES=--one-caller-inline-max-function-size=100
  # Nothing below these ever sleeps: the C++ library, the C library's printing, the ABI's casts,
  # the run's options, its script and its files checked before the screen opens, the recorder,
  # the trace, whole-or-nothing writing, the proof's formula and the window's keys (calls that
  # may throw, or call through a pointer, would have them instrumented: a tenth of the first
  # load's gzip). Only what leads to the page's waits, its PNG encoder or the graph files' and
  # the proof's modules may sleep.
  "-sASYNCIFY_REMOVE=['std::*','__cxxabiv1::*','__dynamic_cast','__cxa_can_catch','*printf*','pop_arg','__fwritex','fflush','fclose','operator new*','platform::parse_options*','platform::parse_script*','platform::usage*','platform::bounded_number*','platform::shown*','platform::format_of_name*','platform::file_id*','platform::same_file*','platform::can_write*','platform::outputs_can_be_written*','platform::distinct_files*','platform::shots_spare_inputs*','platform::script_lines*','platform::Options::*','platform::TraceWriter::*','trace_*','platform::(anonymous namespace)::Parser::*','platform::merged*','platform::(anonymous namespace)::parse_number*','platform::show_alert*','platform::show_note*','platform::set_live_source*','platform::Recorder::*','platform::FileNames::*','platform::cost_passed*','platform::OptionError::*','names_listed*','(anonymous namespace)::refused*','(anonymous namespace)::watch*','platform::(anonymous namespace)::checked_path*','platform::(anonymous namespace)::is_descriptor*','platform::(anonymous namespace)::is_mount_point*','platform::(anonymous namespace)::own_descriptor*','platform::(anonymous namespace)::read_file*','platform::after_drawing*','platform::(anonymous namespace)::claim_dated*','platform::(anonymous namespace)::dated_name*','platform::write_whole*','platform::(anonymous namespace)::write*','platform::(anonymous namespace)::open_unfinished*','platform::(anonymous namespace)::land*','platform::(anonymous namespace)::create_beside*','platform::(anonymous namespace)::Beside::*','proof_formula*','formula_path*','say_no_proof*','write_proof_pair*','platform::proof::colouring_formula*','(anonymous namespace)::earlier_file*','platform::companion_of*','rediruv_proof_formula']"
  -sALLOW_MEMORY_GROWTH -sINVOKE_RUN=0 -sMALLOC=emmalloc -sSUPPORT_LONGJMP=0
  -sMODULARIZE -sEXPORT_NAME=createRediruv -sENVIRONMENT=web
  # The page's calls are marked EMSCRIPTEN_KEEPALIVE where they are defined (web/contract.md
  # lists them); here only the runtime's: main, which the page starts, and the C heap's.
  "-sEXPORTED_FUNCTIONS=_main,_malloc,_free"
  "-sEXPORTED_RUNTIME_METHODS=ccall,FS,stringToUTF8,lengthBytesUTF8,UTF8ToString"
  # The runtime reads only the options the page gives (web/page/program.js), and decodes text
  # with the browser's own decoder: less of it to load.
  "-sINCOMING_MODULE_JS_API=['print','printErr','onAbort','instantiateWasm']" -sTEXTDECODER=2)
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

# The proof module, which the page loads the first time a run's proof is made (web/page/proof.js):
# one file with its wasm inside, as the graph files' module is, and its one call for the page
# after it. The solver keeps the C library's own allocator, made for a busy heap; past its memory's
# bound an allocation fails, and the page says there was no memory for the proof.
target_link_options(rediruv_drat PRIVATE
  -fexceptions --no-entry -sALLOW_MEMORY_GROWTH -sMAXIMUM_MEMORY=1GB -sSUPPORT_LONGJMP=0
  -sMODULARIZE -sEXPORT_NAME=createRediruvDrat -sENVIRONMENT=web -sSINGLE_FILE
  "-sEXPORTED_FUNCTIONS=_malloc,_free" -sEXPORTED_RUNTIME_METHODS=[]
  --extern-post-js ${PROJECT_SOURCE_DIR}/web/drat.js)
set_property(TARGET rediruv_drat APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/web/drat.js)
set_property(TARGET rediruv_drat PROPERTY CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)

# The first load is mostly code that runs once or rarely (options, files, the harness, drawing the
# screen, the proof's formula): it is optimised for size; the colouring engine, where a "Colorea"
# spends its time, keeps the build's speed.
foreach(target rediruv_base rediruv_backends rediruv_graphcalls rediruv_harness rediruv_platform rediruv_proof rediruv_entry rediruv)
  target_compile_options(${target} PRIVATE -Os)
endforeach()
set(size_sources REDIRUV.cpp shell/mouse.cpp shell/screen.cpp graph/adjacency.cpp graph/edges.cpp graph/store.cpp
    graph/vertices.cpp)
list(TRANSFORM size_sources PREPEND ${PROJECT_SOURCE_DIR}/src/)
set_source_files_properties(${size_sources} DIRECTORY ${PROJECT_SOURCE_DIR}/src PROPERTIES COMPILE_OPTIONS -Os)

include(${PROJECT_SOURCE_DIR}/web/notice.cmake)

# What npm installed from web/package-lock.json (scripts/build-web.sh): the panel's chart library
# and terser, which minifies the page's scripts and the program's runtime.
set(PAGE_NODE ${CMAKE_BINARY_DIR}/page-node/node_modules)
foreach(need uplot/dist/uPlot.iife.min.js terser/bin/terser)
  if(NOT EXISTS ${PAGE_NODE}/${need})
    message(FATAL_ERROR "web: no ${PAGE_NODE}/${need}; scripts/build-web.sh installs it")
  endif()
endforeach()
set(TERSER /usr/bin/env NODE_PATH=${PAGE_NODE} node ${PAGE_NODE}/terser/bin/terser
  --compress --mangle --comments /SPDX-License-Identifier/)

# The program is linked into program/; beside the page go its runtime minified, its wasm, and the
# same wasm as the folder's data URL.
set_target_properties(rediruv PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/program)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/rediruv.js ${CMAKE_BINARY_DIR}/rediruv.wasm ${CMAKE_BINARY_DIR}/rediruv_wasm.js
  COMMAND ${TERSER} program/rediruv.js -o rediruv.js
  COMMAND ${CMAKE_COMMAND} -E copy program/rediruv.wasm rediruv.wasm
  COMMAND node ${CMAKE_SOURCE_DIR}/web/wasm_script.js rediruv.wasm rediruv_wasm.js
  DEPENDS rediruv ${CMAKE_SOURCE_DIR}/web/wasm_script.js WORKING_DIRECTORY ${CMAKE_BINARY_DIR} VERBATIM)
add_custom_target(program_files ALL DEPENDS ${CMAKE_BINARY_DIR}/rediruv.js)
# The example sessions, loaded only when a URL names one.
file(GLOB WEB_EXAMPLES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/examples/*.mouse)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/examples.js
  COMMAND node ${CMAKE_SOURCE_DIR}/web/examples_script.js ${CMAKE_BINARY_DIR}/examples.js ${WEB_EXAMPLES}
  DEPENDS ${WEB_EXAMPLES} ${CMAKE_SOURCE_DIR}/web/examples_script.js VERBATIM)
add_custom_target(examples ALL DEPENDS ${CMAKE_BINARY_DIR}/examples.js)

# The page itself, beside the program; its list of graph formats from their table.
include(${PROJECT_SOURCE_DIR}/web/graph_formats.cmake)
configure_file(${CMAKE_SOURCE_DIR}/web/index.html ${CMAKE_BINARY_DIR}/index.html @ONLY)
foreach(page page.css panel.css)
  configure_file(${CMAKE_SOURCE_DIR}/web/${page} ${CMAKE_BINARY_DIR}/${page} COPYONLY)
endforeach()
foreach(file uPlot.iife.min.js uPlot.min.css)
  configure_file(${PAGE_NODE}/uplot/dist/${file} ${CMAKE_BINARY_DIR}/${file} COPYONLY)
endforeach()
# A script of the page made of the parts of web/FOLDER/ one after the other, in the order given
# (each uses what those before it define), into CMakeFiles/NAME: one classic script, which loads
# from a folder, minified below with the page's other scripts.
function(join_parts name folder)
  set(joined "")
  foreach(part ${ARGN})
    set(part ${CMAKE_SOURCE_DIR}/web/${folder}/${part}.js)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${part})
    file(READ ${part} text)
    string(APPEND joined "${text}")
  endforeach()
  file(WRITE ${CMAKE_BINARY_DIR}/CMakeFiles/${name}.new "${joined}")
  configure_file(${CMAKE_BINARY_DIR}/CMakeFiles/${name}.new ${CMAKE_BINARY_DIR}/CMakeFiles/${name} COPYONLY)
endfunction()
set(PAGE_PARTS shared placement screen pointer hand hooks side names args fetch links program keep search proof runs controls)
join_parts(page.js page ${PAGE_PARTS})
# The view of the search: the trace read and said in words, then the view that shows it.
join_parts(panel.js panel trace view)
set(minified)
foreach(script ${CMAKE_BINARY_DIR}/CMakeFiles/page.js ${CMAKE_SOURCE_DIR}/web/graphs.js ${CMAKE_BINARY_DIR}/CMakeFiles/panel.js)
  get_filename_component(name ${script} NAME)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${name}
    COMMAND ${TERSER} ${script} -o ${CMAKE_BINARY_DIR}/${name}
    DEPENDS ${script} WORKING_DIRECTORY ${CMAKE_BINARY_DIR} VERBATIM)
  list(APPEND minified ${CMAKE_BINARY_DIR}/${name})
endforeach()
add_custom_target(page_scripts ALL DEPENDS ${minified})
