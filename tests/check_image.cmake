# SPDX-License-Identifier: MIT
# Fails unless PROGRAM, as OBJDUMP reads its headers, is an x86-64 console
# executable for TARGET_SYSTEM (Linux: ELF; Windows: PE32+) that loads every
# library in LOADS (a list, the C runtime RUNTIME's) and in ALSO, and no
# library but those and MAY_LOAD's: a toolchain DLL there would
# stop it starting on a machine without the compiler. A Linux image's stack must not be
# executable. A Windows image's headers, as READOBJ (llvm-readobj) prints
# them, must be what tests/image-windows.test says, as FILECHECK reads it,
# with the version IMAGE_VERSION (major.minor); with CET, it must be marked
# compatible with CET shadow stacks too; and no manifest file lies beside it.
#
#   cmake -DOBJDUMP=... -DPROGRAM=... -DTARGET_SYSTEM=Linux|Windows -DRUNTIME=...
#         -DLOADS=... [-DMAY_LOAD=...] [-DALSO=...]
#         [-DREADOBJ=... -DFILECHECK=... -DIMAGE_VERSION=... [-DCET=ON]]
#         -P check_image.cmake

cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/check.cmake")

execute_process(COMMAND "${OBJDUMP}" -p "${PROGRAM}"
  RESULT_VARIABLE status
  OUTPUT_VARIABLE headers
  ERROR_VARIABLE errors)
if(NOT status STREQUAL "0")
  message(FATAL_ERROR "${OBJDUMP} failed on ${PROGRAM}: ${errors}")
endif()

if(NOT LOADS)
  message(FATAL_ERROR "no libraries of the C runtime given (LOADS)")
endif()
if(TARGET_SYSTEM STREQUAL "Linux")
  if(NOT headers MATCHES "file format elf64-x86-64")
    fault("not an x86-64 ELF executable")
  endif()
  # A stack whose code cannot run: where no program header says so, the
  # kernel lets it run.
  if(NOT headers MATCHES "\n *STACK off[^\n]*\n[^\n]* flags rw-\n")
    fault("its stack is executable, or no header says it is not (PT_GNU_STACK)")
  endif()
  string(REGEX MATCHALL "NEEDED +[^\n]+" loads "${headers}")
  list(TRANSFORM loads REPLACE "^NEEDED +" "")
elseif(TARGET_SYSTEM STREQUAL "Windows")
  # The headers, as image-windows.test says at a glance.
  if(NOT READOBJ OR NOT FILECHECK)
    message(FATAL_ERROR "a Windows image's headers are read by llvm-readobj and FileCheck (READOBJ, FILECHECK)")
  endif()
  if(NOT IMAGE_VERSION MATCHES "^([0-9]+)\\.([0-9]+)$")
    message(FATAL_ERROR "no image version major.minor given: '${IMAGE_VERSION}'")
  endif()
  execute_process(COMMAND "${READOBJ}" --file-headers "${PROGRAM}"
    COMMAND "${FILECHECK}" "${CMAKE_CURRENT_LIST_DIR}/image-windows.test"
      "-DMAJOR=${CMAKE_MATCH_1}" "-DMINOR=${CMAKE_MATCH_2}"
    RESULTS_VARIABLE statuses ERROR_VARIABLE said)
  if(NOT statuses STREQUAL "0;0")
    fault("its headers are not what tests/image-windows.test requires (${statuses}):\n${said}")
  endif()
  # Its manifest is its own resource; a file beside it would be a second.
  if(EXISTS "${PROGRAM}.manifest")
    fault("a second manifest beside it: ${PROGRAM}.manifest")
  endif()
  string(REGEX MATCHALL "DLL Name: [^\n]+" loads "${headers}")
  list(TRANSFORM loads REPLACE "^DLL Name: " "")
  list(TRANSFORM loads TOLOWER)
else()
  message(FATAL_ERROR "no system called '${TARGET_SYSTEM}'")
endif()

if(CET)
  execute_process(COMMAND "${READOBJ}" --coff-debug-directory "${PROGRAM}"
    RESULT_VARIABLE status OUTPUT_VARIABLE directory ERROR_VARIABLE errors)
  if(NOT status STREQUAL "0")
    message(FATAL_ERROR "${READOBJ} failed on ${PROGRAM}: ${errors}")
  endif()
  if(NOT directory MATCHES "IMAGE_DLL_CHARACTERISTICS_EX_CET_COMPAT")
    fault("not marked compatible with CET shadow stacks (CET_COMPAT)")
  endif()
endif()

foreach(library IN LISTS loads)
  if(NOT library IN_LIST LOADS AND NOT library IN_LIST MAY_LOAD AND NOT library IN_LIST ALSO)
    fault("loads ${library}, not the ${RUNTIME} C runtime")
  endif()
endforeach()
foreach(library IN LISTS LOADS ALSO)
  if(NOT library IN_LIST loads)
    fault("does not load ${library}")
  endif()
endforeach()

report_faults("headers of ${PROGRAM}" "\nIt loads: ${loads}")
