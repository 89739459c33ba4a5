# SPDX-License-Identifier: MIT
# Compiles a file that includes HEADER against the room's VIEW with each of COMPILERS; passes
# when every one refuses it for want of the header, fails when one compiles it.
if(NOT IS_DIRECTORY ${VIEW})
  message(FATAL_ERROR "no view ${VIEW}")
endif()
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/row.cpp "// A file of the room that reaches past its view.\n#include \"${HEADER}\"\nint main() { return 0; }\n")
foreach(compiler ${COMPILERS})
  execute_process(COMMAND ${compiler} -std=c++20 -fsyntax-only -I${VIEW} ${WORK}/row.cpp
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(status EQUAL 0)
    message(FATAL_ERROR "${compiler}: a file of ${VIEW} includes ${HEADER}, and it compiles")
  endif()
  string(REGEX MATCH "No such file|file not found" refused "${out}")
  if(NOT refused)
    message(FATAL_ERROR "${compiler}: refused for another reason than the seam:\n${out}")
  endif()
  message(STATUS "${compiler}: ${HEADER} is outside the view")
endforeach()
