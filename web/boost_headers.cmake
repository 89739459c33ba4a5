# SPDX-License-Identifier: MIT
# Boost's header-only parts for the page (the layouts, the GraphML writer): the host's Boost
# headers through a folder holding only a link to them, since the host's include folder on
# emscripten's path would put glibc's headers before its own.
find_path(REDIRUV_BOOST_INCLUDE boost/graph/kamada_kawai_spring_layout.hpp PATHS /usr/include /usr/local/include
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT REDIRUV_BOOST_INCLUDE)
  message(FATAL_ERROR "the page needs Boost.Graph's headers: scripts/install-deps.sh web")
endif()
set(REDIRUV_BOOST_LINK ${CMAKE_BINARY_DIR}/boost-headers)
file(MAKE_DIRECTORY ${REDIRUV_BOOST_LINK})
file(CREATE_LINK ${REDIRUV_BOOST_INCLUDE}/boost ${REDIRUV_BOOST_LINK}/boost SYMBOLIC)
