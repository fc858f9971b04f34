# SPDX-License-Identifier: MIT
# The record of what built a release, marks-<version>-<system>.buildinfo,
# written beside its archive and compared with a machine before a rebuild.
# It names the Debian packages that build a release (marks_build_depends,
# cmake/platforms/, and those package.cmake adds) and lists them with every
# package that they depend on, as Debian records a package build's
# Installed-Build-Depends. package.traced holds the list to what a build
# opens and runs.
#
# Run as a script, it compares this machine and these sources with a record
# and fails naming every difference: a package that the record lists at
# another version, or that is not installed, and sources that are not the
# record's commit. Where the record's time is not the commit's, it says
# which SOURCE_DATE_EPOCH to export for the rebuild.
#
#   cmake -DRECORD=marks-<version>-<system>.buildinfo -P cmake/build_record.cmake

# Sets out to "package (= version)" entries, sorted, for the packages named
# and their dependencies as installed, and any package that diverts a file
# of theirs (binutils-multiarch's objcopy, say); an alternative or a
# virtual package that is not installed counts for nothing. Fails where a
# package named is not installed.
function(marks_build_packages out)
  # dpkg speaks the user's language: read in the C locale.
  set(dpkg "${CMAKE_COMMAND}" -E env LC_ALL=C)
  execute_process(COMMAND ${dpkg} dpkg-divert --list OUTPUT_VARIABLE diversions)
  # "owner|diverter" for each diverted file's owner.
  string(REGEX MATCHALL "diversion of [^ ]+ to [^ ]+ by [^\n]+" diversions "${diversions}")
  set(diverters "")
  foreach(diversion IN LISTS diversions)
    string(REGEX MATCH "^diversion of ([^ ]+) to [^ ]+ by (.+)$" diversion "${diversion}")
    set(by "${CMAKE_MATCH_2}")
    execute_process(COMMAND ${dpkg} dpkg-query --search "${CMAKE_MATCH_1}"
      OUTPUT_VARIABLE owners ERROR_QUIET)
    string(REGEX MATCHALL "(^|\n)[^:\n]+: /" owners "${owners}")
    string(REGEX REPLACE "(^|\n)([^:\n]+): /" "\\2;" owners "${owners}")
    string(REPLACE ", " ";" owners "${owners}")
    list(REMOVE_ITEM owners "")
    list(TRANSFORM owners REPLACE ":[a-z0-9]+$" "|${by}")
    list(TRANSFORM owners REPLACE "^([^|]+)$" "\\1|${by}")
    list(APPEND diverters ${owners})
  endforeach()
  set(todo ${ARGN})
  set(seen "")
  set(found "")
  set(names "")
  while(todo)
    execute_process(COMMAND dpkg-query -W
        "-f=\${db:Status-Abbrev}|\${Package}|\${Version}|\${Depends}, \${Pre-Depends}\\n" ${todo}
      OUTPUT_VARIABLE lines ERROR_QUIET)
    list(APPEND seen ${todo})
    set(todo "")
    string(REPLACE "\n" ";" lines "${lines}")
    foreach(line IN LISTS lines)
      if(NOT line MATCHES "^ii \\|([^|]+)\\|([^|]+)\\|(.*)$")
        continue()
      endif()
      list(APPEND found "${CMAKE_MATCH_1} (= ${CMAKE_MATCH_2})")
      list(APPEND names "${CMAKE_MATCH_1}")
      string(REGEX REPLACE "\\([^)]*\\)|:any| " "" depends "${CMAKE_MATCH_3}")
      string(REGEX REPLACE "[,|]" ";" depends "${depends}")
      foreach(name IN LISTS depends)
        if(name AND NOT name IN_LIST seen AND NOT name IN_LIST todo)
          list(APPEND todo "${name}")
        endif()
      endforeach()
    endforeach()
    # Once the dependencies are all read, the packages that divert a file
    # of theirs, and then those packages' dependencies.
    if(NOT todo)
      foreach(pair IN LISTS diverters)
        string(REPLACE "|" ";" pair "${pair}")
        list(GET pair 0 owner)
        list(GET pair 1 by)
        if(owner IN_LIST names AND NOT by IN_LIST seen AND NOT by IN_LIST todo)
          list(APPEND todo "${by}")
        endif()
      endforeach()
    endif()
  endwhile()
  foreach(name IN LISTS ARGN)
    if(NOT name IN_LIST names)
      message(FATAL_ERROR "a release is built with Debian's package ${name}, which is not installed")
    endif()
  endforeach()
  list(SORT found)
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# marks_write_record(record archive time) writes the record of archive, whose
# files have the time given, from the package step's CPACK_MARKS_ variables:
# Debian's .buildinfo's fields where they mean the same (README.md says
# which differ): what was built, from what, on what, in what environment.
function(marks_write_record record archive time)
  file(SHA256 "${archive}" hash)
  file(SIZE "${archive}" size)
  get_filename_component(name "${archive}" NAME)
  execute_process(COMMAND dpkg --print-architecture
    OUTPUT_VARIABLE architecture OUTPUT_STRIP_TRAILING_WHITESPACE)
  set(environment "")
  if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(environment "\nEnvironment:\n SOURCE_DATE_EPOCH=\"$ENV{SOURCE_DATE_EPOCH}\"")
  endif()
  list(JOIN CPACK_MARKS_BUILD_DEPENDS ", " declared)
  list(JOIN CPACK_MARKS_PACKAGES ",\n " packages)
  file(WRITE "${record}" "\
Format: marks build record 3
Source: marks
Version: ${CPACK_MARKS_VERSION}
Commit: ${CPACK_MARKS_COMMIT}
Time: ${time}
Target: ${CPACK_SYSTEM_NAME}
Build-Architecture: ${architecture}
Checksums-Sha256:
 ${hash} ${size} ${name}${environment}
Build-Depends: ${declared}
Installed-Build-Depends:
 ${packages}
")
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  cmake_minimum_required(VERSION 3.25)
  if(NOT EXISTS "${RECORD}")
    message(FATAL_ERROR "no build record ${RECORD}")
  endif()
  file(STRINGS "${RECORD}" lines ENCODING UTF-8)
  set(packages "")
  set(field "")
  set(commit "")
  set(time "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^([A-Za-z0-9-]+):(.*)$")
      set(field "${CMAKE_MATCH_1}")
      string(STRIP "${CMAKE_MATCH_2}" value)
      if(field STREQUAL "Commit")
        set(commit "${value}")
      elseif(field STREQUAL "Time")
        set(time "${value}")
      endif()
    elseif(field STREQUAL "Installed-Build-Depends" AND line MATCHES "^ ([^ ]+) \\(= ([^)]+)\\),?$")
      list(APPEND packages "${CMAKE_MATCH_1}=${CMAKE_MATCH_2}")
    endif()
  endforeach()
  if(NOT packages)
    message(FATAL_ERROR "${RECORD} lists no packages")
  endif()

  set(differ "")
  foreach(entry IN LISTS packages)
    string(REGEX MATCH "^([^=]+)=(.*)$" entry "${entry}")
    set(name "${CMAKE_MATCH_1}")
    set(recorded "${CMAKE_MATCH_2}")
    execute_process(COMMAND dpkg-query -W "-f=\${db:Status-Abbrev} \${Version}" "${name}"
      OUTPUT_VARIABLE here RESULT_VARIABLE status ERROR_QUIET)
    if(NOT status STREQUAL "0" OR NOT here MATCHES "^ii +(.+)$")
      set(here "not installed")
    else()
      set(here "${CMAKE_MATCH_1}")
    endif()
    if(NOT here STREQUAL recorded)
      string(APPEND differ "\n  ${name}: ${recorded} in the record, ${here} here")
    endif()
  endforeach()

  # The sources beside this script: a checkout, or a source archive.
  get_filename_component(source "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
  include("${CMAKE_CURRENT_LIST_DIR}/source_identity.cmake")
  find_program(GIT git)
  marks_source_identity("${source}" "${GIT}" "")
  set(here_commit "${source_commit}${source_dirty}")
  set(commit_time "${source_time}")
  if(NOT here_commit STREQUAL commit)
    string(APPEND differ "\n  the sources in ${source} are the commit '${here_commit}', the record's "
      "is ${commit}: check it out (git checkout ${commit})")
  endif()

  list(LENGTH packages count)
  if(differ)
    message(FATAL_ERROR "this machine or these sources differ from the build record ${RECORD}:${differ}")
  endif()
  message(STATUS "all ${count} packages of ${RECORD} are installed at its versions, "
                 "and the sources are its commit")
  if(NOT time STREQUAL commit_time)
    message(STATUS "the release's files have the time ${time}, not the commit's: "
                   "export SOURCE_DATE_EPOCH=${time} before rebuilding")
  endif()
endif()
