# SPDX-License-Identifier: MIT
# What archive.cmake's record of a release, marks-<version>-<system>.buildinfo,
# names: the Debian packages declared to build it, and, as Installed-Build-Depends,
# them, the Essential ones and all they depend on, at the versions installed.
# As a script, it compares this machine and these sources with a record,
# naming every difference, and says which SOURCE_DATE_EPOCH to export where
# the record's time is not the commit's.
#
#   cmake -DRECORD=marks-<version>-<system>.buildinfo -P cmake/build_record.cmake
cmake_policy(VERSION 3.25)

# Sets out to "package|version|depends" for each installed package of ARGN,
# in dpkg's words, not the user's language.
function(marks_installed out)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env LC_ALL=C dpkg-query -W
      "-f=\${db:Status-Abbrev}|\${Package}|\${Version}|\${Depends}, \${Pre-Depends}\\n" ${ARGN}
    OUTPUT_VARIABLE lines ERROR_QUIET)
  string(REGEX MATCHALL "ii \\|[^\n]+" lines "${lines}")
  list(TRANSFORM lines REPLACE "^ii \\|" "")
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

# Sets out to "package (= version)" entries, sorted: the packages named, the
# Essential ones, their dependencies, and any package that shares a diverted
# file with one of them (binutils-multiarch diverts binutils-x86-64-linux-gnu's
# objcopy), with its own; an alternative or a virtual package not installed
# counts for nothing. Fails where one named is missing.
function(marks_build_packages out)
  # A diverted file's owners, the diverter among them: "a|b" a file.
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env LC_ALL=C dpkg-divert --list
    OUTPUT_VARIABLE diverted)
  string(REGEX MATCHALL "diversion of [^ ]+" diverted "${diverted}")
  list(TRANSFORM diverted REPLACE "^diversion of " "")
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env LC_ALL=C dpkg-query --search ${diverted}
    OUTPUT_VARIABLE owners ERROR_QUIET)
  string(REGEX MATCHALL "(^|\n)[^:\n ]+(:[a-z0-9]+)?(, [^:\n ]+(:[a-z0-9]+)?)+: /" sharing "${owners}")
  list(TRANSFORM sharing STRIP)
  list(TRANSFORM sharing REPLACE "(:[a-z0-9]+)?(, |: /$)" "|")
  execute_process(COMMAND dpkg-query -W "-f=\${Essential}|\${Package}\\n" OUTPUT_VARIABLE essential)
  string(REGEX MATCHALL "yes\\|[^\n]+" essential "${essential}")
  list(TRANSFORM essential REPLACE "^yes\\|" "")
  set(todo ${ARGN} ${essential})
  set(seen "")
  set(found "")
  set(names "")
  while(todo)
    marks_installed(lines ${todo})
    list(APPEND seen ${todo})
    set(todo "")
    foreach(line IN LISTS lines)
      string(REGEX MATCH "^([^|]+)\\|([^|]+)\\|(.*)$" line "${line}")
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
  set(missing ${ARGN})
  list(REMOVE_ITEM missing ${names})
  if(missing)
    message(FATAL_ERROR "a release is built with Debian's packages ${missing}, not installed here")
  endif()
  list(SORT found)
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# Sets out to the programs of ARGN that no package of held (entries as
# marks_build_packages gives them) holds, as "program (of its owners, or of
# no Debian package), ...". dpkg may know a file of /usr/bin by its name in /bin.
function(marks_foreign out held)
  list(TRANSFORM held REPLACE " .*" "")
  execute_process(COMMAND dpkg-query --listfiles ${held} OUTPUT_VARIABLE files)
  string(REGEX REPLACE "\n/usr/" "\n/" files "\n${files}\n")
  set(foreign "")
  foreach(program IN LISTS ARGN)
    file(REAL_PATH "${program}" real)
    string(REGEX REPLACE "^/usr/" "/" path "${real}")
    string(FIND "${files}" "\n${path}\n" at)
    if(at EQUAL -1)
      string(REGEX REPLACE "^/usr(/s?bin/)" "*\\1" path "${real}")
      execute_process(COMMAND dpkg-query --search "${path}" OUTPUT_VARIABLE owner ERROR_QUIET)
      string(REGEX MATCH "^[^:\n]+" owner "${owner}")
      if(NOT owner)
        set(owner "no Debian package")
      endif()
      list(APPEND foreign "${program} (of ${owner})")
    endif()
  endforeach()
  list(JOIN foreign ", " foreign)
  set(${out} "${foreign}" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  cmake_minimum_required(VERSION 3.25)
  # With PACKAGES and PROGRAMS instead, fails naming each program that is
  # of none of those packages, the Essential ones and all they depend on:
  #   cmake -DPACKAGES=<names> -DPROGRAMS=<paths> -P cmake/build_record.cmake
  if(DEFINED PROGRAMS)
    marks_build_packages(held ${PACKAGES})
    marks_foreign(foreign "${held}" ${PROGRAMS})
    if(foreign)
      message(FATAL_ERROR "programs ran of no package that ${PACKAGES} bring, nor what they need: ${foreign}")
    endif()
    return()
  endif()
  file(READ "${RECORD}" record)
  string(REGEX MATCH "\nCommit: ([^\n]*)\nTime: ([^\n]*)" fields "${record}")
  set(commit "${CMAKE_MATCH_1}")
  set(time "${CMAKE_MATCH_2}")
  string(REGEX MATCHALL "\n [^ \n]+ \\(= [^)\n]+\\)" packages "${record}")
  if(NOT packages OR NOT commit)
    message(FATAL_ERROR "${RECORD} names no commit, or lists no packages")
  endif()
  string(REGEX REPLACE "\n ([^ ;]+) \\(= [^;]+" "\\1" names "${packages}")
  marks_installed(installed ${names})
  foreach(line IN LISTS installed)
    string(REGEX MATCH "^([^|]+)\\|([^|]+)\\|" line "${line}")
    set(here_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
  endforeach()
  set(differ "")
  foreach(entry IN LISTS packages)
    string(REGEX MATCH "^\n ([^ ]+) \\(= (.+)\\)$" entry "${entry}")
    set(here "${here_${CMAKE_MATCH_1}}")
    if(NOT here)
      set(here "not installed")
    endif()
    if(NOT here STREQUAL CMAKE_MATCH_2)
      string(APPEND differ "\n  ${CMAKE_MATCH_1}: ${CMAKE_MATCH_2} in the record, ${here} here")
    endif()
  endforeach()

  # The sources beside this script: a checkout, or a source archive.
  get_filename_component(source "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
  include("${CMAKE_CURRENT_LIST_DIR}/source_identity.cmake")
  find_program(GIT git)
  marks_source_identity("${source}" "${GIT}" "")
  if(NOT "${source_commit}${source_dirty}" STREQUAL commit)
    string(APPEND differ "\n  the sources in ${source} are the commit "
      "'${source_commit}${source_dirty}', the record's is ${commit}: check it out (git checkout ${commit})")
  endif()
  if(differ)
    message(FATAL_ERROR "this machine or these sources differ from the build record ${RECORD}:${differ}")
  endif()
  message(STATUS "the packages of ${RECORD} are installed at its versions, and the sources are its commit")
  if(NOT time STREQUAL source_time)
    message(STATUS "the release's files have the time ${time}, not the commit's: "
                   "export SOURCE_DATE_EPOCH=${time} before rebuilding")
  endif()
endif()
