# SPDX-License-Identifier: MIT
# The Debian package, `make deb`: cpack -G DEB over the package configuration (a Release build
# installed to /usr, REDIRUV_PACKAGE). dpkg-shlibdeps finds what the binary links; libX11, which
# x11recovery opens by name at run time, it cannot see, so it is declared.
set(REDIRUV_DEBIAN_RELEASE 1)
set(REDIRUV_MAINTAINER "The rediruv developers <rediruv@users.noreply.github.com>"
    CACHE STRING "The package's maintainer, as Debian's Maintainer field writes it")

# The package's version and its changelog's latest entry are the same.
file(STRINGS data/debian/changelog latest LIMIT_COUNT 1)
if(NOT latest MATCHES "^rediruv \\(${PROJECT_VERSION}-${REDIRUV_DEBIAN_RELEASE}\\) ")
  message(FATAL_ERROR "data/debian/changelog begins with '${latest}', not with version "
                      "${PROJECT_VERSION}-${REDIRUV_DEBIAN_RELEASE}: add its entry")
endif()


install(FILES data/debian/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES data/debian/lintian-overrides RENAME rediruv DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME rediruv)
set(CPACK_PACKAGE_VENDOR "The rediruv developers")
set(CPACK_PACKAGE_CONTACT "${REDIRUV_MAINTAINER}")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${REDIRUV_DEBIAN_RELEASE})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${REDIRUV_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://github.com/rediruv/rediruv")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libx11-6")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "graph colouring workbench
A 640 x 480, 16-colour workbench for colouring graphs: the user draws
numbered vertices and straight edges with the mouse, presses Colorea, and
every vertex is repainted in its colour, with as few colours as the
program can find (an annealing descent, then a clause search decided by a
small Davis-Putnam solver). It can also find the chromatic number.
.
It opens and saves graph files (DIMACS, DOT and GraphML), opened from a
file manager too; its window saves the drawing with Ctrl+S and a picture
of the screen with F12.
.
Sessions can be recorded and replayed without a window, pixel for pixel;
example sessions come with it.")
include(CPack)
