# SPDX-License-Identifier: MIT
# The install rules. Installed like a desktop program: the binary, its menu entry, AppStream metadata and icons,
# the manual page and the example sessions. `cmake --build build --target uninstall` removes
# what the manifest lists. REDIRUV_PACKAGE adds what a Debian package holds (`make deb`).
include(GNUInstallDirs)
set(REDIRUV_APP_ID io.github.rediruv.rediruv)
install(TARGETS rediruv RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES data/${REDIRUV_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES data/${REDIRUV_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The graph files' types the desktop entry opens, where the shared MIME database has none.
install(FILES data/${REDIRUV_APP_ID}.mime.xml RENAME ${REDIRUV_APP_ID}.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
foreach(size 16 32 48 64 128 256)
  install(FILES data/icons/${size}.png RENAME rediruv.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
# The manual page names the installed examples' folder, so it is written for the prefix of each
# install (cmake/install_pages.cmake); build/rediruv.1 is the configured prefix's, to read first.
set(REDIRUV_EXAMPLES_DIR ${CMAKE_INSTALL_FULL_DOCDIR}/examples)
configure_file(data/rediruv.1.in rediruv.1 @ONLY)
install(CODE "
  set(REDIRUV_SOURCE \"${CMAKE_CURRENT_SOURCE_DIR}\")
  set(REDIRUV_WORK \"${CMAKE_CURRENT_BINARY_DIR}\")
  set(PROJECT_VERSION \"${PROJECT_VERSION}\")
  set(REDIRUV_DOCDIR \"${CMAKE_INSTALL_DOCDIR}\")
  set(REDIRUV_MANDIR \"${CMAKE_INSTALL_MANDIR}\")
  set(REDIRUV_PACKAGE ${REDIRUV_PACKAGE})
  include(\"${CMAKE_CURRENT_SOURCE_DIR}/cmake/install_pages.cmake\")")
# The example sessions and the graph files beside them.
file(GLOB EXAMPLES CONFIGURE_DEPENDS examples/*.mouse examples/*.col examples/*.dot examples/*.graphml)
install(FILES ${EXAMPLES} DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)
add_custom_target(uninstall
  COMMAND ${CMAKE_COMMAND} -DMANIFEST=${CMAKE_BINARY_DIR}/install_manifest.txt
          -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/uninstall.cmake)
if(REDIRUV_PACKAGE)
  include(cmake/package.cmake)
endif()

