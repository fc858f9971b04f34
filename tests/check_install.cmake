# SPDX-License-Identifier: MIT
# Installs the build in BUILD_DIR, configuration CONFIG, into a new empty
# PREFIX, and fails unless PREFIX then holds exactly the files that README's
# table of an install names for the target system, each that it names and
# no other, and each of BUILT has the bytes of the file of its name there,
# in whichever folder.
#
#   cmake -DBUILD_DIR=... -DCONFIG=... -DTARGET_SYSTEM=... -DREADME=... -DPREFIX=...
#         -DBUILT=... -P check_install.cmake

cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/check.cmake")

file(REMOVE_RECURSE "${PREFIX}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --config "${CONFIG}" --prefix "${PREFIX}"
  RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(NOT status STREQUAL "0")
  message(FATAL_ERROR "cmake --install failed (${status}):\n${said}")
endif()

# The table's column for this system: "| what | `Linux's` | `Windows'` |".
file(STRINGS "${README}" rows REGEX "^\\|")
set(named "")
set(column "")
foreach(row IN LISTS rows)
  string(REGEX REPLACE " *\\| *" ";" cells "${row}")
  list(POP_FRONT cells)
  if(row MATCHES "^\\| installed +\\|")
    list(FIND cells "by a ${TARGET_SYSTEM} build" column)
  elseif(column GREATER 0 AND NOT row MATCHES "^\\|-")
    list(GET cells ${column} file)
    string(REGEX REPLACE "^`(.*)`$" "\\1" file "${file}")
    if(file)
      list(APPEND named "${file}")
    endif()
  elseif(NOT row MATCHES "^\\|-")
    set(column "")
  endif()
endforeach()
if(NOT named)
  message(FATAL_ERROR "${README} has no table of what a ${TARGET_SYSTEM} build installs")
endif()

glob_pattern("${PREFIX}" pattern)
file(GLOB_RECURSE held RELATIVE "${PREFIX}" "${pattern}/*")
foreach(file IN LISTS named)
  if(NOT file IN_LIST held)
    fault("README.md says the install holds ${file}, which it does not")
  endif()
endforeach()
foreach(file IN LISTS held)
  if(NOT file IN_LIST named)
    fault("the install holds ${file}, which README.md's table does not name")
  endif()
endforeach()
same_files("${BUILT}" "${PREFIX}" "${held}" installed)
report_faults("the install in ${PREFIX}")
