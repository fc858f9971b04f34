# SPDX-License-Identifier: MIT
# Configures, builds and packages a copy of the sources in SOURCE_DIR with
# the presets of this build, PRESET, without its tests, under STRACE, which
# lists every file that the three steps open or run; and fails unless the
# copy's build record holds to them: each package its Build-Depends names
# owns one of those files (git only where the sources are a checkout), each
# such file that a package owns is owned by one that the record lists (or
# by one of Debian's essential packages, which every system has), and every
# program run is a package's; and a wrapper of each, first in PATH, is
# refused by the release or never run.
#
#   cmake -DSTRACE=... -DSOURCE_DIR=... -DPRESET=... -DWORKDIR=... -P check_traced.cmake

cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/check.cmake")

file(REMOVE_RECURSE "${WORKDIR}")
file(MAKE_DIRECTORY "${WORKDIR}")
string(REGEX REPLACE "([][+.*()^$?|\\])" "\\\\\\1" source_pattern "${SOURCE_DIR}")
file(COPY "${SOURCE_DIR}/" DESTINATION "${WORKDIR}/source"
  REGEX "^${source_pattern}/(build|out|\\.cache)$" EXCLUDE)

set(steps "cmake --preset ${PRESET} -DBUILD_TESTING=OFF && cmake --build --preset ${PRESET} && cpack --preset ${PRESET}")
execute_process(
  COMMAND "${STRACE}" -ff -qq --seccomp-bpf -e trace=open,openat,execve -o "${WORKDIR}/trace" sh -c "${steps}"
  WORKING_DIRECTORY "${WORKDIR}/source"
  RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(NOT status STREQUAL "0")
  message(FATAL_ERROR "${steps} failed under strace (${status}):\n${said}")
endif()
glob_pattern("${WORKDIR}" pattern)
file(GLOB record "${pattern}/source/build/release/*.buildinfo")
if(NOT record)
  message(FATAL_ERROR "the package step wrote no record in ${WORKDIR}/source/build/release")
endif()

# Every file that a step opened or ran, and was there, each once, as
# "open <path>" or "execve <path>": sed and sort, for the trace holds a line
# for each of some hundred thousand calls, a file a process, so that no
# call is split by another's.
file(GLOB traces "${pattern}/trace.*")
execute_process(
  COMMAND sed -n "s/^\\(open\\|openat\\|execve\\)([^\"]*\"\\(\\/[^\"]*\\)\".* = [0-9][0-9]*$/\\1 \\2/p"
    ${traces}
  COMMAND sed "s/^openat /open /"
  COMMAND sort -u
  OUTPUT_VARIABLE calls RESULTS_VARIABLE statuses)
if(NOT statuses STREQUAL "0;0;0" OR calls STREQUAL "")
  message(FATAL_ERROR "no file opened in ${WORKDIR}/trace.* (${statuses})")
endif()
string(REPLACE "\n" ";" calls "${calls}")
# The machine's own state, and the tools' messages in the user's language,
# change no byte.
list(FILTER calls EXCLUDE REGEX "^[a-z]+ /(proc|sys|dev|tmp|etc|usr/share/locale|usr/lib/locale)/|^$")
set(names "")
set(ran "")
# Nor what the environment preloads into every process (faketime's library,
# under reprotest), which the reproducible check shows to change nothing: by
# its file's name, for the loader expands $LIB in the folder.
string(REGEX MATCHALL "[^: ]+" preloaded "$ENV{LD_PRELOAD}")
list(TRANSFORM preloaded REPLACE "^.*/" "")
foreach(call IN LISTS calls)
  string(REGEX REPLACE "^[a-z]+ " "" file "${call}")
  string(FIND "${file}" "${WORKDIR}/" at)
  get_filename_component(file_name "${file}" NAME)
  if(at EQUAL 0 OR IS_DIRECTORY "${file}" OR NOT EXISTS "${file}" OR file_name IN_LIST preloaded)
    continue()
  endif()
  file(REAL_PATH "${file}" path)
  # dpkg knows a file by the name its package gave it, /usr or not.
  set(aliases "")
  foreach(name IN ITEMS "${file}" "${path}")
    list(APPEND aliases "${name}")
    if(name MATCHES "^/usr(/(bin|sbin|lib|lib64)/.*)$")
      list(APPEND aliases "${CMAKE_MATCH_1}")
    elseif(name MATCHES "^/(bin|sbin|lib|lib64)/")
      list(APPEND aliases "/usr${name}")
    endif()
  endforeach()
  list(APPEND names ${aliases})
  if(call MATCHES "^execve ")
    list(JOIN aliases "|" aliases)
    list(APPEND ran "${aliases}")
  endif()
endforeach()
list(REMOVE_DUPLICATES names)
# "package[:arch][, package...]: file"; a diverted file is listed so too.
execute_process(COMMAND dpkg-query --search ${names} OUTPUT_VARIABLE owners ERROR_QUIET)
string(REGEX MATCHALL "(^|\n)[^:\n]+(:[a-z0-9]+)?(, [^:\n]+(:[a-z0-9]+)?)*: /[^\n]*" lines "${owners}")
list(TRANSFORM lines REPLACE "^\n" "")
list(FILTER lines EXCLUDE REGEX "^diversion by ")
list(TRANSFORM lines REPLACE ":[a-z0-9]+(,|: /)" "\\1")
execute_process(COMMAND dpkg-query -W "-f=\${Essential} \${Package}\n"
  OUTPUT_VARIABLE essential)
string(REGEX MATCHALL "yes [^\n]+" essential "${essential}")
list(TRANSFORM essential REPLACE "^yes " "")

file(READ "${record}" text)
string(REGEX MATCH "\nBuild-Depends: ([^\n]+)" declared "${text}")
string(REPLACE ", " ";" declared "${CMAKE_MATCH_1}")
string(REGEX MATCHALL "\n [^ \n]+ \\(= [^)]+\\)" listed "${text}")
list(TRANSFORM listed REPLACE "^\n ([^ ]+) .*" "\\1")
if(NOT declared OR NOT listed)
  fault("${record} names no Build-Depends, or lists no Installed-Build-Depends")
endif()
set(used "")
set(owned_files "")
foreach(line IN LISTS lines)
  string(REGEX MATCH "^(.+): (/.*)$" line "${line}")
  set(file "${CMAKE_MATCH_2}")
  string(REPLACE ", " ";" packages "${CMAKE_MATCH_1}")
  list(APPEND used ${packages})
  list(APPEND owned_files "${file}")
  set(recorded "")
  foreach(package IN LISTS packages)
    if(package IN_LIST listed OR package IN_LIST essential)
      set(recorded "${package}")
    endif()
  endforeach()
  if(NOT recorded)
    fault("the build used ${file}, of ${CMAKE_MATCH_1}, which it does not list")
  endif()
endforeach()
# git reads a checkout's commit; a source archive's build names it too, to
# give the checkout's record.
if(NOT EXISTS "${SOURCE_DIR}/.git")
  list(REMOVE_ITEM declared git)
endif()
foreach(package IN LISTS declared)
  if(NOT package IN_LIST used)
    fault("its Build-Depends names ${package}, of which no file was opened or run")
  endif()
endforeach()
foreach(program IN LISTS ran)
  string(REPLACE "|" ";" program "${program}")
  set(known "")
  foreach(name IN LISTS program)
    if(name IN_LIST owned_files)
      set(known ON)
    endif()
  endforeach()
  if(NOT known)
    list(GET program 0 program)
    fault("the build ran ${program}, which no package owns")
  endif()
endforeach()

# And each program that it ran, as a wrapper of it first in PATH: the
# release refuses it, or never runs it. The release names the first it
# refuses, which goes before the next try.
set(wrappers "${WORKDIR}/wrappers")
set(wrapped "")
foreach(program IN LISTS ran)
  string(REGEX REPLACE "\\|.*" "" program "${program}")
  get_filename_component(name "${program}" NAME)
  if(NOT EXISTS "${wrappers}/${name}")
    file(WRITE "${wrappers}/${name}" "#!/bin/sh\nexec '${program}' \"$@\"\n")
    file(CHMOD "${wrappers}/${name}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
    list(APPEND wrapped "${name}")
  endif()
endforeach()
set(ENV{PATH} "${wrappers}:$ENV{PATH}")
set(copy "${WORKDIR}/wrapped")
list(LENGTH wrapped left)
while(left GREATER 0)
  file(REMOVE_RECURSE "${copy}")
  execute_process(COMMAND "${CMAKE_COMMAND}" -S "${WORKDIR}/source" --preset "${PRESET}" -B "${copy}"
      -DBUILD_TESTING=OFF "-DMARKS_RELEASE_DIR=${copy}/release"
    RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
  string(REGEX REPLACE "[ \t\r\n]+" " " said "${said}")
  string(FIND "${said}" "cannot build a release with ${wrappers}/" at)
  if(status STREQUAL "0" OR at LESS 0)
    break()
  endif()
  string(SUBSTRING "${said}" ${at} -1 said)
  string(REGEX REPLACE "^cannot build a release with [^ ]*/([^/ ]+) \\(.*" "\\1" name "${said}")
  file(REMOVE "${wrappers}/${name}")
  list(REMOVE_ITEM wrapped "${name}")
  math(EXPR left "${left} - 1")
endwhile()
if(NOT status STREQUAL "0")
  fault("with the wrappers of ${wrapped} first in PATH, the release did not configure:\n${said}")
else()
  execute_process(COMMAND "${STRACE}" -ff -qq -e trace=execve -o "${WORKDIR}/wrapped.trace"
      /bin/sh -c "\"$0\" --build \"$1\" && \"$2\" --config \"$1/CPackConfig.cmake\" -B \"$1/packages\""
      "${CMAKE_COMMAND}" "${copy}" "${CMAKE_CPACK_COMMAND}"
    RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
  file(GLOB traces "${WORKDIR}/wrapped.trace.*")
  set(run "")
  foreach(trace IN LISTS traces)
    file(STRINGS "${trace}" lines REGEX "^execve\\(\"${wrappers}/")
    foreach(line IN LISTS lines)
      if(line MATCHES "^execve\\(\"[^\"]*/([^/\"]+)\".* = 0$" AND NOT CMAKE_MATCH_1 IN_LIST run)
        list(APPEND run "${CMAKE_MATCH_1}")
      endif()
    endforeach()
  endforeach()
  foreach(name IN LISTS run)
    fault("the release ran a ${name} first in PATH, which no Debian package owns, and did not refuse it")
  endforeach()
  if(NOT status STREQUAL "0")
    fault("with the wrappers of ${wrapped} first in PATH, the release did not build or pack:\n${said}")
  endif()
endif()
report_faults("${record}, against what its build opened")
