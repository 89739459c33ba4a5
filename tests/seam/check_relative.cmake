# SPDX-License-Identifier: MIT
# Fails naming each source under SOURCE that includes a file by a path relative to its own folder.
file(GLOB_RECURSE sources ${SOURCE}/*.cpp ${SOURCE}/*.h)
set(found "")
foreach(source ${sources})
  file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"\\.")
  foreach(line ${lines})
    string(APPEND found "\n${source}: ${line}")
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "includes by a relative path, which no room's view can hold:${found}")
endif()
message(STATUS "no include by a relative path")
