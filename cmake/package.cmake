# SPDX-License-Identifier: MIT
# A package of what `cmake --install` installs, made by `cpack` or by the
# release-linux and release-windows workflows, with its SHA-256 beside it:
# marks-<version>-win64.zip or marks-<version>-Linux-x86_64.tar.gz. A
# script of ours writes the archive, so that a rebuild gives the same bytes
# (archive.cmake says how), and, for a release, the record of what built it.
#
# <version> is the project's version for the commit tagged v<version>, its
# release. Any other commit's packages say that they are not it: the version,
# then g and the commit's first 12 hexadecimal digits, then -dirty where
# tracked files differ from the commit (marks-1.1.0-g0123456789ab-...).

if(WIN32)
  set(CPACK_MARKS_ARCHIVE zip)
  set(CPACK_SYSTEM_NAME win64)
else()
  set(CPACK_MARKS_ARCHIVE tar.gz)
  set(CPACK_SYSTEM_NAME "${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR}")
endif()

# Which commit the sources are, and its time. In a git checkout git says, and
# a checkout that git cannot read stops the package step with git's words; a
# source archive that `git archive` wrote holds both in cmake/archival.txt.
# Anything else cannot be told apart from the commit it came from.
set(source_commit "")
set(source_time "")
set(source_describe "")
set(source_dirty "")
set(source_problem "")
if(EXISTS "${PROJECT_SOURCE_DIR}/.git")
  find_package(Git QUIET)
  if(NOT GIT_FOUND)
    set(source_problem "the sources are a git checkout, and git was not found (Debian's package git)")
  else()
    execute_process(
      COMMAND "${GIT_EXECUTABLE}" -C "${PROJECT_SOURCE_DIR}" log -1 --format=%H,%ct
      RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE errors
      OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT status STREQUAL "0" OR NOT said MATCHES "^([0-9a-f]+),([0-9]+)$")
      set(source_problem "git could not read the checkout ${PROJECT_SOURCE_DIR}:\n${errors}\
Where git calls its owner dubious, `git config --global --add safe.directory \
${PROJECT_SOURCE_DIR}` lets it read the checkout.")
    else()
      set(source_commit "${CMAKE_MATCH_1}")
      set(source_time "${CMAKE_MATCH_2}")
      set(source_from "git")
      execute_process(
        COMMAND "${GIT_EXECUTABLE}" -C "${PROJECT_SOURCE_DIR}" describe --tags --exact-match
        OUTPUT_VARIABLE source_describe ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
      execute_process(
        COMMAND "${GIT_EXECUTABLE}" -C "${PROJECT_SOURCE_DIR}" status --porcelain --untracked-files=no
        OUTPUT_VARIABLE changed ERROR_QUIET)
      if(NOT changed STREQUAL "")
        set(source_dirty "-dirty")
      endif()
    endif()
  endif()
else()
  file(STRINGS "${PROJECT_SOURCE_DIR}/cmake/archival.txt" archival)
  if(archival MATCHES "commit=([0-9a-f]+);time=([0-9]+);describe=([^;]*)")
    set(source_commit "${CMAKE_MATCH_1}")
    set(source_time "${CMAKE_MATCH_2}")
    set(source_describe "${CMAKE_MATCH_3}")
    set(source_from "cmake/archival.txt, which git archive wrote")
  else()
    set(source_problem "the sources are neither a git checkout nor an archive \
that git archive wrote: nothing says which commit they are")
  endif()
endif()

set(package_version "${PROJECT_VERSION}")
if(source_problem)
  set(package_version "${PROJECT_VERSION}-unidentified")
elseif(NOT source_describe STREQUAL "v${PROJECT_VERSION}" OR source_dirty)
  string(SUBSTRING "${source_commit}" 0 12 short)
  set(package_version "${PROJECT_VERSION}-g${short}${source_dirty}")
endif()
set(CPACK_MARKS_VERSION "${package_version}")
set(CPACK_MARKS_COMMIT "${source_commit}${source_dirty}")
set(CPACK_MARKS_TIME "${source_time}")
set(CPACK_MARKS_TIME_FROM "the commit's time, from ${source_from}")
set(CPACK_MARKS_PROBLEM "${source_problem}")

# A release records the Debian package of each file that went into it: the
# tools, the libraries they run on, and the headers and libraries compiled
# in.
set(CPACK_MARKS_PACKAGES "")
if(MARKS_RELEASE)
  include("${CMAKE_CURRENT_LIST_DIR}/build_record.cmake")
  marks_build_packages(CPACK_MARKS_PACKAGES)
endif()

set(CPACK_GENERATOR External)
set(CPACK_EXTERNAL_ENABLE_STAGING ON)
set(CPACK_EXTERNAL_PACKAGE_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/archive.cmake")
set(CPACK_PACKAGE_CHECKSUM SHA256)
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
# Kept apart: include(CPack) leaves the source package's name in its variable.
set(package_file_name "${PROJECT_NAME}-${package_version}-${CPACK_SYSTEM_NAME}")
set(CPACK_PACKAGE_FILE_NAME "${package_file_name}")
include(CPack)
