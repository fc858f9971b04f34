# SPDX-License-Identifier: MIT
# CPack's External generator runs this on the install it stages in a folder
# of the package's name. The archive follows reproducible-builds.org's recipe
# (sorted entries, one time, no owner, no folder entries), and goes with its
# record straight into the release folder.

# The sources as they are now: a commit, tag or edit since the configure
# step would pack what the build did not test, or under another's name.
include("${CMAKE_CURRENT_LIST_DIR}/source_identity.cmake")
marks_source_identity("${CPACK_MARKS_SOURCE_DIR}" "${CPACK_MARKS_GIT}"
  "${CPACK_MARKS_PROJECT_VERSION}")
if(source_problem)
  message(FATAL_ERROR "cannot package: ${source_problem}")
elseif(NOT "${source_commit}${source_dirty} ${package_version} ${source_digest}" STREQUAL
       "${CPACK_MARKS_COMMIT} ${CPACK_MARKS_VERSION} ${CPACK_MARKS_DIGEST}")
  message(FATAL_ERROR "cannot package: the sources, now ${source_commit}${source_dirty} "
    "(packages named ${package_version}), changed since the build was configured for "
    "${CPACK_MARKS_COMMIT} (${CPACK_MARKS_VERSION}): configure again")
endif()
# The install's mode can stage links into the build (CPack sets DESTDIR).
if(DEFINED ENV{CMAKE_INSTALL_MODE})
  message(FATAL_ERROR "cannot package: the environment sets CMAKE_INSTALL_MODE, which could "
    "change what is packed: unset it")
endif()
if(source_note)
  message(STATUS "Note: ${source_note}")
endif()
set(epoch "${source_time}")
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(epoch "$ENV{SOURCE_DATE_EPOCH}")
endif()
if(NOT epoch MATCHES "^[0-9]+$")
  message(FATAL_ERROR "not a time in seconds since 1970: '${epoch}'")
endif()

set(root "${CPACK_TOPLEVEL_DIRECTORY}")
set(top "${CPACK_PACKAGE_FILE_NAME}")
string(REGEX REPLACE "([][*?])" "[\\1]" pattern "${root}/${top}") # its [ ] * ? as themselves
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${root}" "${pattern}/*")
list(SORT files)
# The release folder, the one copy of what ships, holds this commit's
# packages and records alone: no older version's, no unfinished release's sums.
set(release "${CPACK_MARKS_RELEASE_DIR}")
file(MAKE_DIRECTORY "${release}")
string(REGEX REPLACE "([][*?])" "[\\1]" pattern "${release}") # its [ ] * ? as themselves
file(GLOB held RELATIVE "${release}" "${pattern}/*")
foreach(file IN LISTS held)
  if(NOT file MATCHES "^marks-${CPACK_MARKS_VERSION}-[A-Za-z0-9]+(-x86_64)?\\.(tar\\.gz|zip|buildinfo)$")
    file(REMOVE_RECURSE "${release}/${file}")
  endif()
endforeach()
set(archive "${release}/${top}.${CPACK_MARKS_ARCHIVE}")
file(REMOVE "${archive}")
# The archivers' options in the environment reach no package.
set(run "${CMAKE_COMMAND}" -E env --unset=GZIP --unset=TAPE --unset=TAR_OPTIONS --unset=ZIP
  --unset=ZIPOPT TZ=UTC0 LC_ALL=C)
if(CPACK_MARKS_ARCHIVE STREQUAL "zip")
  # zip takes each file's own time.
  execute_process(COMMAND ${run} "${CPACK_MARKS_touch}" -h "--date=@${epoch}" ${files}
    WORKING_DIRECTORY "${root}" COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND ${run} "${CPACK_MARKS_zip}" -X -D -q "${archive}" ${files}
    WORKING_DIRECTORY "${root}" COMMAND_ERROR_IS_FATAL ANY)
else()
  execute_process(COMMAND ${run} "${CPACK_MARKS_tar}" --create --format=gnu "--mtime=@${epoch}"
      --owner=0 --group=0 --numeric-owner --no-recursion ${files}
    COMMAND ${run} "${CPACK_MARKS_gzip}" -9 -n
    WORKING_DIRECTORY "${root}" OUTPUT_FILE "${archive}" COMMAND_ERROR_IS_FATAL ANY)
endif()
# A release's record of what built it, in Debian's .buildinfo's fields where
# they mean the same (DOWNLOADS.md says which differ).
if(CPACK_MARKS_PACKAGES)
  file(SHA256 "${archive}" hash)
  file(SIZE "${archive}" size)
  execute_process(COMMAND ${run} --unset=DPKG_FORCE --unset=HOME dpkg --print-architecture
    OUTPUT_VARIABLE architecture OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  set(environment "")
  if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(environment "\nEnvironment:\n SOURCE_DATE_EPOCH=\"$ENV{SOURCE_DATE_EPOCH}\"")
  endif()
  list(JOIN CPACK_MARKS_BUILD_DEPENDS ", " declared)
  list(JOIN CPACK_MARKS_PACKAGES ",\n " packages)
  file(WRITE "${release}/${top}.buildinfo" "Format: marks build record 3\nSource: marks
Version: ${CPACK_MARKS_VERSION}\nCommit: ${CPACK_MARKS_COMMIT}\nTime: ${epoch}
Target: ${CPACK_SYSTEM_NAME}\nBuild-Architecture: ${architecture}
Checksums-Sha256:\n ${hash} ${size} ${top}.${CPACK_MARKS_ARCHIVE}${environment}
Build-Depends: ${declared}\nInstalled-Build-Depends:\n ${packages}\n")
endif()
message(STATUS "The release, without its checksums until its checks pass: ${release}")
