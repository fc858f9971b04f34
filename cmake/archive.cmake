# SPDX-License-Identifier: MIT
# CPack's External generator runs this on the staged install tree. It writes
# the package as an archive whose bytes depend on the files' contents and
# permissions alone: every file under the top folder CPACK_PACKAGE_FILE_NAME,
# added by name in sorted order (CPack would take the order the file system
# lists them in), with one time for all (SOURCE_DATE_EPOCH, which also keeps
# the other times out of a zip), in UTC. Folders are not entries: unpacking
# makes them.
#
# The time is SOURCE_DATE_EPOCH where the environment sets it; else the time
# of the commit that a git checkout of the sources is at; else the time of
# the sources' CMakeLists.txt, which a source archive keeps.

if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(epoch "$ENV{SOURCE_DATE_EPOCH}")
else()
  set(epoch "")
  if(CPACK_MARKS_GIT)
    execute_process(
      COMMAND "${CPACK_MARKS_GIT}" -C "${CPACK_MARKS_SOURCE_DIR}" log -1 --format=%ct
      RESULT_VARIABLE status OUTPUT_VARIABLE epoch ERROR_QUIET
      OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT status STREQUAL "0")
      set(epoch "")
    endif()
  endif()
  if(epoch STREQUAL "")
    file(TIMESTAMP "${CPACK_MARKS_SOURCE_DIR}/CMakeLists.txt" epoch "%s" UTC)
  endif()
endif()
if(NOT epoch MATCHES "^[0-9]+$")
  message(FATAL_ERROR "not a time in seconds since 1970: '${epoch}'")
endif()

set(top "${CPACK_PACKAGE_FILE_NAME}")
set(root "${CPACK_TOPLEVEL_DIRECTORY}/archive")
file(REMOVE_RECURSE "${root}")
file(MAKE_DIRECTORY "${root}/${top}")
file(GLOB staged LIST_DIRECTORIES true "${CPACK_TEMPORARY_DIRECTORY}/*")
file(COPY ${staged} DESTINATION "${root}/${top}")
file(GLOB_RECURSE files RELATIVE "${root}" "${root}/${top}/*")
list(SORT files)
list(JOIN files "\n" listed)
file(WRITE "${CPACK_TOPLEVEL_DIRECTORY}/archive.files" "${listed}\n")

if(CPACK_MARKS_ARCHIVE STREQUAL "zip")
  set(format --format=zip)
  set(flags cf)
else()
  set(format --format=gnutar)
  set(flags cfz)
endif()
set(archive "${CPACK_TOPLEVEL_DIRECTORY}/${top}.${CPACK_MARKS_ARCHIVE}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" -E env TZ=UTC0 LC_ALL=C "SOURCE_DATE_EPOCH=${epoch}"
    "${CMAKE_COMMAND}" -E tar ${flags} "${archive}" ${format}
      "--files-from=${CPACK_TOPLEVEL_DIRECTORY}/archive.files"
  WORKING_DIRECTORY "${root}"
  RESULT_VARIABLE status)
if(NOT status STREQUAL "0")
  message(FATAL_ERROR "could not write ${archive} (${status})")
endif()
set(CPACK_EXTERNAL_BUILT_PACKAGES "${archive}")
