# SPDX-License-Identifier: MIT
# CPack's External generator runs this on the staged install tree. It writes
# the package as an archive whose bytes depend on the files' contents and
# permissions alone: every file under the top folder CPACK_PACKAGE_FILE_NAME,
# in sorted order (CPack would take the order the file system lists them
# in), with one time for all, in UTC, and no owner. Folders are not entries:
# unpacking makes them. GNU tar writes the tar.gz, owned by 0:0 without
# names, and gzip -n leaves out its own name and time; Info-ZIP's zip -X
# writes the zip without owners or extra times.
#
# The time is SOURCE_DATE_EPOCH where the environment sets it, else the
# commit's (source_identity.cmake says whence). Beside the archive goes the
# record of what built it, marks-<version>-<system>.buildinfo, where
# package.cmake listed the packages. Both go into the release's folder, MARKS_RELEASE_DIR;
# and, where MARKS_AUTHENTICODE names a certificate, the signature of the
# zip's marks.exe, which is signed before it is packed, or where
# MARKS_AUTHENTICODE_SIGNATURE names a published signature, that one,
# attached as it is packed. The folder's SHA256SUMS and its signature go:
# CONTRIBUTING.md's last release line writes them once every package and
# its checks passed.

# The sources as they are now, not as they were when the build was
# configured: a commit, a tag or an edit since then would be packaged under
# the name of another.
include("${CMAKE_CURRENT_LIST_DIR}/source_identity.cmake")
marks_source_identity("${CPACK_MARKS_SOURCE_DIR}" "${CPACK_MARKS_GIT}"
  "${CPACK_MARKS_PROJECT_VERSION}")
if(source_problem)
  message(FATAL_ERROR "cannot package: ${source_problem}")
endif()
if(NOT "${source_commit}${source_dirty}" STREQUAL CPACK_MARKS_COMMIT
   OR NOT package_version STREQUAL CPACK_MARKS_VERSION)
  message(FATAL_ERROR "cannot package: the sources are ${source_commit}${source_dirty} "
    "(packages named ${package_version}), but the build was configured for "
    "${CPACK_MARKS_COMMIT} (${CPACK_MARKS_VERSION}): configure again")
endif()
if(source_note)
  message(STATUS "Note: ${source_note}")
endif()
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(epoch "$ENV{SOURCE_DATE_EPOCH}")
  set(from "SOURCE_DATE_EPOCH")
else()
  set(epoch "${source_time}")
  set(from "the commit's time, from ${source_from}")
endif()
if(NOT epoch MATCHES "^[0-9]+$")
  message(FATAL_ERROR "not a time in seconds since 1970: '${epoch}' (${from})")
endif()
message(STATUS "The files' time in the package: ${epoch}, ${from}")

set(top "${CPACK_PACKAGE_FILE_NAME}")
set(root "${CPACK_TOPLEVEL_DIRECTORY}/archive")
file(REMOVE_RECURSE "${root}")
file(MAKE_DIRECTORY "${root}/${top}")
file(GLOB staged LIST_DIRECTORIES true "${CPACK_TEMPORARY_DIRECTORY}/*")
file(COPY ${staged} DESTINATION "${root}/${top}")
# Files, not links: the environment's CMAKE_INSTALL_MODE can make the staged
# install links into the build folder, which no package may hold.
file(GLOB_RECURSE links LIST_DIRECTORIES false "${root}/${top}/*")
foreach(link IN LISTS links)
  if(IS_SYMLINK "${link}")
    message(FATAL_ERROR "cannot package: the install staged ${link} as a link, "
      "as CMAKE_INSTALL_MODE='$ENV{CMAKE_INSTALL_MODE}' in the environment asks: unset it")
  endif()
endforeach()
# A signed release: marks.exe signed as it goes into the archive, and its
# signature beside the archive, for anyone who rebuilds it to attach.
set(signatures "")
if(CPACK_MARKS_AUTHENTICODE OR CPACK_MARKS_AUTHENTICODE_SIGNATURE)
  set(signature "${CPACK_TOPLEVEL_DIRECTORY}/${top}.exe.sig")
  execute_process(
    COMMAND "${CMAKE_COMMAND}" "-DOSSLSIGNCODE=${CPACK_MARKS_OSSLSIGNCODE}"
      "-DPROGRAM=${root}/${top}/${CPACK_MARKS_PROGRAM}" "-DSIGNATURE=${signature}"
      "-DOPTIONS=${CPACK_MARKS_AUTHENTICODE}" "-DPUBLISHED=${CPACK_MARKS_AUTHENTICODE_SIGNATURE}"
      -P "${CMAKE_CURRENT_LIST_DIR}/authenticode.cmake"
    RESULT_VARIABLE status)
  if(NOT status STREQUAL "0")
    message(FATAL_ERROR "cannot package: marks.exe was not signed (${status})")
  endif()
  list(APPEND signatures "${signature}")
endif()
file(GLOB_RECURSE files RELATIVE "${root}" "${root}/${top}/*")
list(SORT files)
list(JOIN files "\n" listed)
set(list_file "${CPACK_TOPLEVEL_DIRECTORY}/archive.files")
file(WRITE "${list_file}" "${listed}\n")

function(run)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY "${root}"
    RESULT_VARIABLE status ERROR_VARIABLE errors)
  if(NOT status STREQUAL "0")
    list(JOIN ARGN " " command)
    message(FATAL_ERROR "${command} failed (${status}):\n${errors}")
  endif()
endfunction()

set(archive "${CPACK_TOPLEVEL_DIRECTORY}/${top}.${CPACK_MARKS_ARCHIVE}")
file(REMOVE "${archive}")
# The archivers read options from the environment too (GZIP, TAR_OPTIONS,
# ZIP and ZIPOPT): none of them reaches a package.
set(utc "${CMAKE_COMMAND}" -E env --unset=GZIP --unset=TAR_OPTIONS --unset=ZIP
  --unset=ZIPOPT TZ=UTC0 LC_ALL=C)
if(CPACK_MARKS_ARCHIVE STREQUAL "zip")
  find_program(TOUCH touch)
  if(NOT CPACK_MARKS_ZIP OR NOT TOUCH)
    message(FATAL_ERROR "the zip needs Info-ZIP's zip (Debian's package zip) and touch")
  endif()
  # zip takes each file's own time, as a local time.
  run(${utc} "${TOUCH}" -h "--date=@${epoch}" ${files})
  run(${utc} "${CPACK_MARKS_ZIP}" -X -D -q "${archive}" ${files})
else()
  if(NOT CPACK_MARKS_TAR OR NOT CPACK_MARKS_GZIP)
    message(FATAL_ERROR "the tar.gz needs GNU tar and gzip")
  endif()
  run(${utc} "${CPACK_MARKS_TAR}" --create --format=gnu --no-recursion
    "--files-from=${list_file}" "--mtime=@${epoch}"
    --owner=0 --group=0 --numeric-owner "--file=${top}.tar")
  run(${utc} "${CPACK_MARKS_GZIP}" -9 -n "${top}.tar")
  file(RENAME "${root}/${top}.tar.gz" "${archive}")
endif()
set(CPACK_EXTERNAL_BUILT_PACKAGES "${archive}" ${signatures})

if(CPACK_MARKS_PACKAGES)
  include("${CMAKE_CURRENT_LIST_DIR}/build_record.cmake")
  marks_write_record("${CPACK_TOPLEVEL_DIRECTORY}/${top}.buildinfo" "${archive}" "${epoch}")
  list(APPEND CPACK_EXTERNAL_BUILT_PACKAGES "${CPACK_TOPLEVEL_DIRECTORY}/${top}.buildinfo")
endif()

# The release's own folder: the packages of this commit, for every system
# built into it, and their records; nothing of an earlier version or commit.
# Its checksums and their signature are for a finished release alone.
set(release "${CPACK_MARKS_RELEASE_DIR}")
file(MAKE_DIRECTORY "${release}")
file(REMOVE "${release}/SHA256SUMS" "${release}/SHA256SUMS.asc")
# An unsigned package's marks.exe has no signature, whatever an earlier one had.
file(REMOVE "${release}/${top}.exe.sig")
file(GLOB held RELATIVE "${release}" "${release}/*")
foreach(file IN LISTS held)
  if(NOT file MATCHES "^marks-${CPACK_MARKS_VERSION}-[A-Za-z0-9]+(-x86_64)?\\.(tar\\.gz|zip|buildinfo|exe\\.sig)$")
    file(REMOVE_RECURSE "${release}/${file}")
  endif()
endforeach()
file(COPY ${CPACK_EXTERNAL_BUILT_PACKAGES} DESTINATION "${release}")
message(STATUS "The release, without its checksums until its checks pass: ${release}")
