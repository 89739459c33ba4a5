# SPDX-License-Identifier: MIT
# Writes FILE's bytes as a C++ array named NAME into OUTPUT: data the program carries inside it.
function(embed_file FILE NAME OUTPUT)
  file(READ ${FILE} hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" bytes "${bytes}")
  file(WRITE ${OUTPUT}.new "// Made by the build from ${FILE}.\n#include <cstddef>\n\n"
       "extern const unsigned char ${NAME}[] = {\n${bytes}\n};\nextern const size_t ${NAME}_size = sizeof ${NAME};\n")
  file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
  file(REMOVE ${OUTPUT}.new)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${FILE})
endfunction()
