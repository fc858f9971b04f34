# SPDX-License-Identifier: MIT
# CPack's External generator runs this on the staged install tree. The
# archive's bytes depend on the files' contents and permissions alone:
# sorted entries under one top folder, one time in UTC, no owner, no folder
# entries (CPack's own generators take the file system's order and times).
# A signed release's marks.exe is signed before it is packed, and its
# signature goes beside the archive, for a rebuild to attach. The release
# folder gets the archive and its record; SHA256SUMS is CONTRIBUTING.md's
# last release line's to write, once every check passed.

# The sources as they are now: a commit, tag or edit since the configure
# step would be packaged under another's name.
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
set(epoch "${source_time}")
set(from "the commit's time, from ${source_from}")
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(epoch "$ENV{SOURCE_DATE_EPOCH}")
  set(from "SOURCE_DATE_EPOCH")
endif()
if(NOT epoch MATCHES "^[0-9]+$")
  message(FATAL_ERROR "not a time in seconds since 1970: '${epoch}' (${from})")
endif()
message(STATUS "The files' time in the package: ${epoch}, ${from}")

foreach(tool IN LISTS CPACK_MARKS_ARCHIVERS ITEMS touch)
  find_program(MARKS_${tool} ${tool} REQUIRED)
endforeach()
function(run)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY "${root}" COMMAND_ERROR_IS_FATAL ANY)
endfunction()

# CPack stages the install in a folder of the package's name.
set(root "${CPACK_TOPLEVEL_DIRECTORY}")
set(top "${CPACK_PACKAGE_FILE_NAME}")
if(NOT CPACK_TEMPORARY_DIRECTORY STREQUAL "${root}/${top}")
  message(FATAL_ERROR "cannot package: CPack staged the install in ${CPACK_TEMPORARY_DIRECTORY}")
endif()
# The environment's CMAKE_INSTALL_MODE can stage links into the build
# folder, which no package may hold.
file(GLOB_RECURSE links LIST_DIRECTORIES false "${root}/${top}/*")
foreach(link IN LISTS links)
  if(IS_SYMLINK "${link}")
    message(FATAL_ERROR "cannot package: the install staged ${link} as a link, "
      "as CMAKE_INSTALL_MODE='$ENV{CMAKE_INSTALL_MODE}' in the environment asks: unset it")
  endif()
endforeach()

# Signed with the maintainer's certificate (osslsigncode's options), or,
# in a rebuild, with the published signature attached. No time stamp: that
# needs a server.
set(built "")
if(CPACK_MARKS_AUTHENTICODE OR CPACK_MARKS_AUTHENTICODE_SIGNATURE)
  set(program "${root}/${top}/${CPACK_MARKS_PROGRAM}")
  set(signature "${root}/${top}.exe.sig")
  file(REMOVE "${program}.signed" "${signature}")
  if(CPACK_MARKS_AUTHENTICODE_SIGNATURE)
    # attach-signature also fails where the system does not trust the
    # issuer, having written the file: the bytes decide, not its verdict.
    execute_process(COMMAND "${CPACK_MARKS_OSSLSIGNCODE}" attach-signature
      -sigin "${CPACK_MARKS_AUTHENTICODE_SIGNATURE}" -in "${program}" -out "${program}.signed"
      OUTPUT_VARIABLE said ERROR_VARIABLE said)
    if(NOT EXISTS "${program}.signed")
      message(FATAL_ERROR "osslsigncode could not attach ${CPACK_MARKS_AUTHENTICODE_SIGNATURE}:\n${said}")
    endif()
  else()
    run("${CPACK_MARKS_OSSLSIGNCODE}" sign -h sha256 ${CPACK_MARKS_AUTHENTICODE}
      -in "${program}" -out "${program}.signed")
  endif()
  run("${CPACK_MARKS_OSSLSIGNCODE}" extract-signature -in "${program}.signed" -out "${signature}")
  if(CPACK_MARKS_AUTHENTICODE_SIGNATURE)
    file(SHA256 "${CPACK_MARKS_AUTHENTICODE_SIGNATURE}" published)
    file(SHA256 "${signature}" attached)
    if(NOT attached STREQUAL published)
      message(FATAL_ERROR "marks.exe does not carry ${CPACK_MARKS_AUTHENTICODE_SIGNATURE} once attached")
    endif()
  endif()
  # With the install's permissions: osslsigncode writes a new file.
  file(RENAME "${program}.signed" "${program}")
  file(CHMOD "${program}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
    GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  list(APPEND built "${signature}")
endif()

file(GLOB_RECURSE files RELATIVE "${root}" "${root}/${top}/*")
list(SORT files)
list(JOIN files "\n" listed)
file(WRITE "${root}/archive.files" "${listed}\n")
set(archive "${root}/${top}.${CPACK_MARKS_ARCHIVE}")
file(REMOVE "${archive}")
# The archivers also take options from the environment: none reaches a package.
set(utc "${CMAKE_COMMAND}" -E env --unset=GZIP --unset=TAR_OPTIONS --unset=ZIP
  --unset=ZIPOPT TZ=UTC0 LC_ALL=C)
if(CPACK_MARKS_ARCHIVE STREQUAL "zip")
  # zip takes each file's own time, as a local time.
  run(${utc} "${MARKS_touch}" -h "--date=@${epoch}" ${files})
  run(${utc} "${MARKS_zip}" -X -D -q "${archive}" ${files})
else()
  run(${utc} "${MARKS_tar}" --create --format=gnu --no-recursion
    "--files-from=${root}/archive.files" "--mtime=@${epoch}"
    --owner=0 --group=0 --numeric-owner "--file=${top}.tar")
  run(${utc} "${MARKS_gzip}" -9 -n "${top}.tar")
endif()
list(PREPEND built "${archive}")
if(CPACK_MARKS_PACKAGES)
  include("${CMAKE_CURRENT_LIST_DIR}/build_record.cmake")
  marks_write_record("${root}/${top}.buildinfo" "${archive}" "${epoch}")
  list(APPEND built "${root}/${top}.buildinfo")
endif()
set(CPACK_EXTERNAL_BUILT_PACKAGES ${built})

# The release folder holds this commit's packages and records alone: no
# older version's, no sums of an unfinished release, no stale signature.
set(release "${CPACK_MARKS_RELEASE_DIR}")
file(MAKE_DIRECTORY "${release}")
file(REMOVE "${release}/SHA256SUMS" "${release}/SHA256SUMS.asc" "${release}/${top}.exe.sig")
file(GLOB held RELATIVE "${release}" "${release}/*")
foreach(file IN LISTS held)
  if(NOT file MATCHES "^marks-${CPACK_MARKS_VERSION}-[A-Za-z0-9]+(-x86_64)?\\.(tar\\.gz|zip|buildinfo|exe\\.sig)$")
    file(REMOVE_RECURSE "${release}/${file}")
  endif()
endforeach()
file(COPY ${built} DESTINATION "${release}")
message(STATUS "The release, without its checksums until its checks pass: ${release}")
