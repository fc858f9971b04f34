# SPDX-License-Identifier: MIT
# Configures, builds and packages a copy of the sources in SOURCE_DIR with
# the presets of this build, PRESET, without its tests, under STRACE, which
# lists every file that the three steps open or run; and fails unless every
# package that the copy's build record lists owns one of those files: the
# record names only what built the archive.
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
  COMMAND "${STRACE}" -f -qq --seccomp-bpf -e trace=open,openat,execve -o "${WORKDIR}/trace" sh -c "${steps}"
  WORKING_DIRECTORY "${WORKDIR}/source"
  RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(NOT status STREQUAL "0")
  message(FATAL_ERROR "${steps} failed under strace (${status}):\n${said}")
endif()
file(GLOB record "${WORKDIR}/source/build/release/*.buildinfo")
if(NOT record)
  message(FATAL_ERROR "the package step wrote no record in ${WORKDIR}/source/build/release")
endif()

# Every file that a step opened or ran, and was there, each once: sed and
# sort, for the trace holds a line for each of some hundred thousand calls.
execute_process(
  COMMAND sed -n "s/^[0-9]* *\\(open\\|openat\\|execve\\)([^\"]*\"\\(\\/[^\"]*\\)\".* = [0-9][0-9]*$/\\2/p"
    "${WORKDIR}/trace"
  COMMAND sort -u
  OUTPUT_VARIABLE opened RESULTS_VARIABLE statuses)
if(NOT statuses STREQUAL "0;0" OR opened STREQUAL "")
  message(FATAL_ERROR "no file opened in ${WORKDIR}/trace (${statuses})")
endif()
string(REPLACE "\n" ";" opened "${opened}")
list(FILTER opened EXCLUDE REGEX "^/(proc|sys|dev|tmp)/|^$")
set(real "")
foreach(file IN LISTS opened)
  if(NOT IS_DIRECTORY "${file}" AND EXISTS "${file}")
    file(REAL_PATH "${file}" path)
    list(APPEND real "${file}" "${path}")
    # dpkg knows a file by the name its package gave it, /usr or not.
    foreach(name IN ITEMS "${file}" "${path}")
      if(name MATCHES "^/usr(/(bin|sbin|lib|lib64)/.*)$")
        list(APPEND real "${CMAKE_MATCH_1}")
      elseif(name MATCHES "^/(bin|sbin|lib|lib64)/")
        list(APPEND real "/usr${name}")
      endif()
    endforeach()
  endif()
endforeach()
list(REMOVE_DUPLICATES real)
execute_process(COMMAND dpkg-query --search ${real} OUTPUT_VARIABLE owners ERROR_QUIET)
string(REGEX MATCHALL "(^|\n)[^:\n]+(:[a-z0-9]+)?(, [^:\n]+(:[a-z0-9]+)?)*: /" lines "${owners}")
set(owning "")
foreach(line IN LISTS lines)
  string(REGEX REPLACE "^\n|: /$" "" line "${line}")
  string(REGEX REPLACE ":[a-z0-9]+(,|$)" "\\1" line "${line}")
  string(REPLACE ", " ";" line "${line}")
  list(APPEND owning ${line})
endforeach()
string(REGEX MATCHALL "diversion by [^ \n]+" diverters "${owners}")
list(TRANSFORM diverters REPLACE "^diversion by " "")
list(APPEND owning ${diverters})
list(REMOVE_DUPLICATES owning)

file(READ "${record}" text)
string(REGEX MATCHALL "\n [^ \n]+ \\(= [^)]+\\)" listed "${text}")
if(NOT listed)
  fault("${record} lists no package")
endif()
foreach(entry IN LISTS listed)
  string(REGEX MATCH "\n ([^ ]+) " entry "${entry}")
  if(NOT CMAKE_MATCH_1 IN_LIST owning)
    fault("it lists ${CMAKE_MATCH_1}, of which no file was opened or run")
  endif()
endforeach()
report_faults("${record}, against what its build opened")
