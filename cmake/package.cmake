# SPDX-License-Identifier: MIT
# A package of what `cmake --install` installs, made by `cpack` or by the
# release-linux and release-windows workflows, with its SHA-256 beside it:
# marks-<version>-win64.zip or marks-<version>-Linux-x86_64.tar.gz. A
# script of ours writes the archive, so that a rebuild gives the same bytes
# (archive.cmake says how).

if(WIN32)
  set(CPACK_MARKS_ARCHIVE zip)
  set(CPACK_SYSTEM_NAME win64)
else()
  set(CPACK_MARKS_ARCHIVE tar.gz)
  set(CPACK_SYSTEM_NAME "${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR}")
endif()
set(CPACK_GENERATOR External)
set(CPACK_EXTERNAL_ENABLE_STAGING ON)
set(CPACK_EXTERNAL_PACKAGE_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/archive.cmake")
find_package(Git QUIET)
set(CPACK_MARKS_GIT "${GIT_EXECUTABLE}")
set(CPACK_MARKS_SOURCE_DIR "${PROJECT_SOURCE_DIR}")
set(CPACK_PACKAGE_CHECKSUM SHA256)
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
# Kept apart: include(CPack) leaves the source package's name in its variable.
set(package_file_name "${PROJECT_NAME}-${PROJECT_VERSION}-${CPACK_SYSTEM_NAME}")
set(CPACK_PACKAGE_FILE_NAME "${package_file_name}")
include(CPack)
