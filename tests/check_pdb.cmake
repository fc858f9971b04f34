# SPDX-License-Identifier: MIT
# Fails unless PDB, as PDBUTIL (llvm-pdbutil) dumps it, is what pdb.test
# says, as FILECHECK reads it: its sources, and marks, sum and average with
# their types, the array of COUNT ints, and the sources under the folder
# that DOWNLOADS.md says; and unless it names none of FOLDERS (the build's
# own, a list) anywhere.
#
#   cmake -DPDBUTIL=... -DFILECHECK=... -DPDB=... -DCOUNT=... -DFOLDERS=... -P check_pdb.cmake

cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/check.cmake")

if(NOT EXISTS "${PDB}")
  message(FATAL_ERROR "${PDB} is missing")
endif()
# Its sources, types and globals, as pdb.test says at a glance.
file(READ "${DOWNLOADS}" downloads)
if(NOT downloads MATCHES "names the sources under[ \n]+`([A-Z]:[^`]*)\\\\`")
  message(FATAL_ERROR "${DOWNLOADS} does not say which Windows folder marks.pdb names the sources under")
endif()
execute_process(
  COMMAND "${PDBUTIL}" dump --files --types --globals --global-name=sum
    --global-name=average --global-name=marks "${PDB}"
  COMMAND "${FILECHECK}" "${CMAKE_CURRENT_LIST_DIR}/pdb.test" "-D#COUNT=${COUNT}"
    "-DFOLDER=${CMAKE_MATCH_1}"
  RESULTS_VARIABLE statuses ERROR_VARIABLE said)
if(NOT statuses STREQUAL "0;0")
  fault("it does not hold what tests/pdb.test requires (${statuses}):\n${said}")
endif()

# And nowhere the build's folders, in either encoding.
foreach(encoding IN ITEMS UTF-8 UTF-16LE)
  file(STRINGS "${PDB}" texts ENCODING ${encoding})
  foreach(text IN LISTS texts)
    foreach(folder IN LISTS FOLDERS)
      string(FIND "${text}" "${folder}" at)
      if(at GREATER_EQUAL 0)
        fault("names the build's folder ${folder}: ${text}")
      endif()
    endforeach()
  endforeach()
endforeach()

report_faults("${PDB}")
