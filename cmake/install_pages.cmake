# SPDX-License-Identifier: MIT
# Runs at install time, from install(CODE): the manual page names the examples' folder under the
# prefix really installed to, which `cmake --install --prefix` may set after configuring. With
# REDIRUV_PACKAGE the page and the Debian changelog are installed compressed (gzip -9n, no time
# stamp), as Debian asks of a package. Set by the caller: REDIRUV_SOURCE, REDIRUV_WORK,
# PROJECT_VERSION, REDIRUV_DOCDIR, REDIRUV_MANDIR and REDIRUV_PACKAGE.
foreach(dir DOCDIR MANDIR)
  if(IS_ABSOLUTE "${REDIRUV_${dir}}")
    set(full_${dir} "${REDIRUV_${dir}}")
  else()
    set(full_${dir} "${CMAKE_INSTALL_PREFIX}/${REDIRUV_${dir}}")
  endif()
endforeach()

set(REDIRUV_EXAMPLES_DIR "${full_DOCDIR}/examples")
configure_file("${REDIRUV_SOURCE}/data/rediruv.1.in" "${REDIRUV_WORK}/install/rediruv.1" @ONLY)

function(compressed input output)
  execute_process(COMMAND gzip -9nc INPUT_FILE "${input}" OUTPUT_FILE "${output}" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip ${input}: ${status}")
  endif()
endfunction()

if(REDIRUV_PACKAGE)
  compressed("${REDIRUV_WORK}/install/rediruv.1" "${REDIRUV_WORK}/install/rediruv.1.gz")
  compressed("${REDIRUV_SOURCE}/data/debian/changelog" "${REDIRUV_WORK}/install/changelog.Debian.gz")
  file(INSTALL "${REDIRUV_WORK}/install/rediruv.1.gz" DESTINATION "${full_MANDIR}/man1")
  file(INSTALL "${REDIRUV_WORK}/install/changelog.Debian.gz" DESTINATION "${full_DOCDIR}")
else()
  file(INSTALL "${REDIRUV_WORK}/install/rediruv.1" DESTINATION "${full_MANDIR}/man1")
endif()
