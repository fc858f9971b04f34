# SPDX-License-Identifier: MIT
# The record of what built a release, marks-<version>-<system>.buildinfo:
# the Debian packages declared to build it (the platform's
# marks_build_depends and package.cmake's), and, as Debian's
# Installed-Build-Depends, them and every Essential package, and all they
# depend on, at the versions installed. package.traced holds it to what a
# build opens and runs.
#
# Run as a script, it compares this machine and these sources with a record
# and fails naming every difference; where the record's time is not the
# commit's, it says which SOURCE_DATE_EPOCH to export for the rebuild.
#
#   cmake -DRECORD=marks-<version>-<system>.buildinfo -P cmake/build_record.cmake

# dpkg speaks the user's language.
set(dpkg "${CMAKE_COMMAND}" -E env LC_ALL=C)

# Sets out to "package (= version)" entries, sorted: the packages named,
# the Essential ones, their dependencies, and any package that shares a diverted file with one
# of them (binutils-multiarch diverts binutils-x86-64-linux-gnu's objcopy),
# with its own; an alternative or a virtual package that is not installed
# counts for nothing. Fails where one named is missing.
function(marks_build_packages out)
  # A diverted file's owners, the diverter among them: "a|b" a file.
  execute_process(COMMAND ${dpkg} dpkg-divert --list OUTPUT_VARIABLE diverted)
  string(REGEX REPLACE "diversion of ([^ ]+) to [^\n]+" "\\1" diverted "${diverted}")
  string(REGEX MATCHALL "[^\n]+" diverted "${diverted}")
  execute_process(COMMAND ${dpkg} dpkg-query --search ${diverted}
    OUTPUT_VARIABLE owners ERROR_QUIET)
  string(REGEX MATCHALL "(^|\n)[^:\n ]+(:[a-z0-9]+)?(, [^:\n ]+(:[a-z0-9]+)?)+: /"
    sharing "${owners}")
  list(TRANSFORM sharing STRIP)
  list(TRANSFORM sharing REPLACE "(:[a-z0-9]+)?(, |: /$)" "|")
  execute_process(COMMAND ${dpkg} dpkg-query -W "-f=\${Essential}|\${Package}\n"
    OUTPUT_VARIABLE essential)
  string(REGEX MATCHALL "(^|\n)yes\\|[^\n]+" essential "${essential}")
  list(TRANSFORM essential REPLACE "^\nyes\\||^yes\\|" "")
  set(todo ${ARGN} ${essential})
  set(seen "")
  set(found "")
  set(names "")
  while(todo)
    execute_process(COMMAND ${dpkg} dpkg-query -W
        "-f=\${db:Status-Abbrev}|\${Package}|\${Version}|\${Depends}, \${Pre-Depends}\\n" ${todo}
      OUTPUT_VARIABLE lines ERROR_QUIET)
    list(APPEND seen ${todo})
    set(todo "")
    string(REGEX MATCHALL "ii \\|[^\n]+" lines "${lines}")
    foreach(line IN LISTS lines)
      string(REGEX MATCH "^ii \\|([^|]+)\\|([^|]+)\\|(.*)$" line "${line}")
      set(name "${CMAKE_MATCH_1}")
      list(APPEND found "${name} (= ${CMAKE_MATCH_2})")
      list(APPEND names "${name}")
      string(REGEX REPLACE "\\([^)]*\\)|:any| " "" depends "${CMAKE_MATCH_3}")
      string(REGEX REPLACE "[,|]" ";" depends "${depends}")
      list(APPEND todo ${depends})
      foreach(group IN LISTS sharing)
        string(REPLACE "|" ";" group "${group}")
        if(name IN_LIST group)
          list(APPEND todo ${group})
        endif()
      endforeach()
    endforeach()
    list(REMOVE_DUPLICATES todo)
    list(REMOVE_ITEM todo "" ${seen})
  endwhile()
  foreach(name IN LISTS ARGN)
    if(NOT name IN_LIST names)
      message(FATAL_ERROR "a release is built with Debian's package ${name}, which is not installed")
    endif()
  endforeach()
  list(SORT found)
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# Writes the record of archive, whose files have the time given, from the
# package step's CPACK_MARKS_ variables, in Debian's .buildinfo's fields
# where they mean the same (README.md says which differ).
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
  file(READ "${RECORD}" record)
  string(REGEX MATCH "\nCommit: ([^\n]*)" commit "${record}")
  set(commit "${CMAKE_MATCH_1}")
  string(REGEX MATCH "\nTime: ([^\n]*)" time "${record}")
  set(time "${CMAKE_MATCH_1}")
  string(REGEX MATCHALL "\n [^ \n]+ \\(= [^)\n]+\\)" packages "${record}")
  if(NOT packages)
    message(FATAL_ERROR "${RECORD} lists no packages")
  endif()

  set(differ "")
  foreach(entry IN LISTS packages)
    string(REGEX MATCH "^\n ([^ ]+) \\(= (.+)\\)$" entry "${entry}")
    set(name "${CMAKE_MATCH_1}")
    set(recorded "${CMAKE_MATCH_2}")
    execute_process(COMMAND ${dpkg} dpkg-query -W "-f=\${db:Status-Abbrev} \${Version}" "${name}"
      OUTPUT_VARIABLE here ERROR_QUIET)
    set(installed "not installed")
    if(here MATCHES "^ii +(.+)$")
      set(installed "${CMAKE_MATCH_1}")
    endif()
    if(NOT installed STREQUAL recorded)
      string(APPEND differ "\n  ${name}: ${recorded} in the record, ${installed} here")
    endif()
  endforeach()

  # The sources beside this script: a checkout, or a source archive.
  get_filename_component(source "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
  include("${CMAKE_CURRENT_LIST_DIR}/source_identity.cmake")
  find_program(GIT git)
  marks_source_identity("${source}" "${GIT}" "")
  if(NOT "${source_commit}${source_dirty}" STREQUAL commit)
    string(APPEND differ "\n  the sources in ${source} are the commit "
      "'${source_commit}${source_dirty}', the record's is ${commit}: "
      "check it out (git checkout ${commit})")
  endif()
  if(differ)
    message(FATAL_ERROR "this machine or these sources differ from the build record ${RECORD}:${differ}")
  endif()
  list(LENGTH packages count)
  message(STATUS "all ${count} packages of ${RECORD} are installed at its versions, "
                 "and the sources are its commit")
  if(NOT time STREQUAL source_time)
    message(STATUS "the release's files have the time ${time}, not the commit's: "
                   "export SOURCE_DATE_EPOCH=${time} before rebuilding")
  endif()
endif()
