# SPDX-License-Identifier: MIT
# `cpack` packs what `cmake --install` installs into the release's folder by
# archive.cmake, named as the platform file says; a release with its record.

set(CPACK_SYSTEM_NAME "${marks_package_system}")
set(CPACK_MARKS_ARCHIVE "${marks_package_format}")
# What the package step reads again, and what it must find.
set(CPACK_MARKS_SOURCE_DIR "${PROJECT_SOURCE_DIR}")
set(CPACK_MARKS_GIT "${GIT_EXECUTABLE}")
set(CPACK_MARKS_PROJECT_VERSION "${PROJECT_VERSION}")
set(CPACK_MARKS_VERSION "${package_version}")
set(CPACK_MARKS_COMMIT "${source_commit}${source_dirty}")
set(CPACK_MARKS_DIGEST "${source_digest}")
# The release presets share build/release for both systems' packages.
set(MARKS_RELEASE_DIR "${PROJECT_BINARY_DIR}/release" CACHE PATH
  "The folder for the packages and their records")
set(CPACK_MARKS_RELEASE_DIR "${MARKS_RELEASE_DIR}")

# The archivers, and touch, which gives the zip's files their time; and, for
# the check below, as and ld, which g++ runs by PATH, and dpkg and uname,
# which the package step does.
set(tools "")
foreach(tool IN ITEMS touch ${marks_archivers} as ld dpkg-query dpkg uname)
  find_program(MARKS_${tool} ${tool})
  set(CPACK_MARKS_${tool} "${MARKS_${tool}}")
  list(APPEND tools "${MARKS_${tool}}")
endforeach()
# A release's record names the platform's packages, CMake, make (every
# release preset names Unix Makefiles) and git (for an archive's build too,
# so that both give one record), with all they depend on.
set(CPACK_MARKS_PACKAGES "")
if(MARKS_RELEASE)
  include("${CMAKE_CURRENT_LIST_DIR}/build_record.cmake")
  set(CPACK_MARKS_BUILD_DEPENDS ${marks_build_depends} cmake make git)
  marks_build_packages(CPACK_MARKS_PACKAGES ${CPACK_MARKS_BUILD_DEPENDS})
  # Every tool that builds it is of a package its record names: another, a
  # wrapper first in PATH say, stops it.
  list(APPEND tools ${CMAKE_COMMAND} ${CMAKE_MAKE_PROGRAM} ${CMAKE_CXX_COMPILER} ${CMAKE_AR}
    ${CMAKE_RANLIB} ${CMAKE_OBJCOPY} ${CMAKE_RC_COMPILER} ${GIT_EXECUTABLE})
  list(FILTER tools EXCLUDE REGEX "-NOTFOUND$")
  marks_foreign(foreign "${CPACK_MARKS_PACKAGES}" ${tools})
  if(foreign)
    list(JOIN foreign ", " foreign)
    message(FATAL_ERROR "cannot build a release with ${foreign}: its record's packages hold none")
  endif()
endif()

set(CPACK_GENERATOR External)
set(CPACK_EXTERNAL_ENABLE_STAGING ON)
set(CPACK_EXTERNAL_PACKAGE_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/archive.cmake")
set(CPACK_PACKAGE_FILE_NAME "${PROJECT_NAME}-${package_version}-${CPACK_SYSTEM_NAME}")
include(CPack)
