# SPDX-License-Identifier: MIT
# The page's list of graph formats, from the one table of them (src/platform/graphfiles/
# formats.def, a row a line): GRAPH_FILE_ACCEPT, the file chooser's extensions
# (".col,.dimacs,..."), and GRAPH_FORMAT_NAMES, the formats as its text names them
# ("DIMACS, DOT and GraphML"), and GRAPH_SAVE_OPTIONS, the choice of a format to save the
# drawing in, by its first extension. A change to the table configures the page again.
set(GRAPH_FORMAT_TABLE ${PROJECT_SOURCE_DIR}/src/platform/graphfiles/formats.def)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${GRAPH_FORMAT_TABLE})
file(STRINGS ${GRAPH_FORMAT_TABLE} graph_format_rows REGEX "^GRAPH_FORMAT\\(")
set(GRAPH_FILE_ACCEPT "")
set(graph_format_names "")
set(GRAPH_SAVE_OPTIONS "")
foreach(row ${graph_format_rows})
  # GRAPH_FORMAT(value, "name", "usage", recognised, read, written, "extension", ...)
  if(NOT row MATCHES "^GRAPH_FORMAT\\([A-Za-z]+, \"([^\"]+)\", \"[^\"]*\", [A-Za-z_]+, [A-Za-z_]+, [A-Za-z_]+, (.+)\\)$")
    message(FATAL_ERROR "${GRAPH_FORMAT_TABLE}: a row not of the table's form: ${row}")
  endif()
  set(format_name "${CMAKE_MATCH_1}")
  list(APPEND graph_format_names "${format_name}")
  string(REGEX REPLACE "\"([a-z0-9]+)\"" ".\\1" extensions "${CMAKE_MATCH_2}")
  string(REPLACE " " "" extensions "${extensions}")
  string(APPEND GRAPH_FILE_ACCEPT "${extensions},")
  string(REGEX MATCH "^[.][a-z0-9]+" first_extension "${extensions}")
  string(APPEND GRAPH_SAVE_OPTIONS "<option value=\"${first_extension}\">${format_name} (${first_extension})</option>")
endforeach()
string(APPEND GRAPH_FILE_ACCEPT "text/plain")
list(POP_BACK graph_format_names last_graph_format)
list(JOIN graph_format_names ", " GRAPH_FORMAT_NAMES)
if(GRAPH_FORMAT_NAMES)
  string(APPEND GRAPH_FORMAT_NAMES " and ")
endif()
string(APPEND GRAPH_FORMAT_NAMES "${last_graph_format}")
