# SPDX-License-Identifier: MIT
# Fails unless PROGRAM, as OBJDUMP reads its headers, is an x86-64 console
# executable for TARGET_SYSTEM (Linux: ELF; Windows: PE32+) that loads every
# library in LOADS (a list, the C runtime RUNTIME's) and in ALSO, and no
# library but those and MAY_LOAD's: a toolchain DLL there would
# stop it starting on a machine without the compiler. Where RUNTIME is
# none, it must need no runtime either. A Linux image's stack must not be
# executable. A Windows image must be large-address-aware and marked for
# ASLR with high entropy and for NX, and with READOBJ
# (llvm-readobj) compatible with CET shadow stacks too; it carries no COFF
# symbol table, which images do not, its header gives the version
# IMAGE_VERSION (major.minor), and no manifest file lies beside it.
#
#   cmake -DOBJDUMP=... -DPROGRAM=... -DTARGET_SYSTEM=Linux|Windows -DRUNTIME=...
#         -DLOADS=... [-DMAY_LOAD=...] [-DALSO=...] [-DREADOBJ=...]
#         [-DIMAGE_VERSION=...]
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

if(NOT LOADS AND NOT RUNTIME STREQUAL "none")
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
  if(NOT headers MATCHES "file format (pei|coff)-x86-64")
    fault("not an x86-64 PE executable")
  endif()
  if(NOT headers MATCHES "\nMagic[\t ]+020b")
    fault("not a PE32+ image")
  endif()
  if(NOT headers MATCHES "\nSubsystem[\t ]+00000003")
    fault("not for the console subsystem")
  endif()
  # Addresses above 2 GB, without which high-entropy ASLR has no room: the
  # flag of the file header's IMAGE_FILE characteristics.
  set(characteristics 0)
  if(headers MATCHES "\nCharacteristics[\t ]+0x([0-9A-Fa-f]+)")
    set(characteristics "0x${CMAKE_MATCH_1}")
  endif()
  math(EXPR set "${characteristics} & 0x20")
  if(set EQUAL 0)
    fault("not marked LARGE_ADDRESS_AWARE")
  endif()
  # Loaded at a random address anywhere in the 64-bit space, and data that
  # cannot run: the flags of IMAGE_DLLCHARACTERISTICS.
  set(characteristics 0)
  if(headers MATCHES "\nDllCharacteristics[\t ]+([0-9A-Fa-f]+)")
    set(characteristics "0x${CMAKE_MATCH_1}")
  endif()
  set(features DYNAMIC_BASE HIGH_ENTROPY_VA NX_COMPAT)
  set(bits 0x40 0x20 0x100)
  foreach(feature bit IN ZIP_LISTS features bits)
    math(EXPR set "${characteristics} & ${bit}")
    if(set EQUAL 0)
      fault("not marked ${feature}")
    endif()
  endforeach()
  execute_process(COMMAND "${OBJDUMP}" -t "${PROGRAM}"
    RESULT_VARIABLE status OUTPUT_VARIABLE symbols ERROR_VARIABLE errors)
  if(NOT status STREQUAL "0")
    message(FATAL_ERROR "${OBJDUMP} -t failed on ${PROGRAM}: ${errors}")
  endif()
  string(REGEX MATCHALL "\n\\[ *[0-9]+\\]\\(sec" entries "${symbols}")
  list(LENGTH entries entries)
  if(entries GREATER 0)
    fault("carries a COFF symbol table (${entries} symbols)")
  endif()
  set(version "")
  if(headers MATCHES "\nMajorImageVersion[\t ]+([0-9]+)\nMinorImageVersion[\t ]+([0-9]+)")
    set(version "${CMAKE_MATCH_1}.${CMAKE_MATCH_2}")
  endif()
  if(NOT version STREQUAL IMAGE_VERSION)
    fault("image version ${version}, expected ${IMAGE_VERSION}")
  endif()
  # Its manifest is its own resource; a file beside it would be a second.
  if(EXISTS "${PROGRAM}.manifest")
    fault("a second manifest beside it: ${PROGRAM}.manifest")
  endif()
  # Without a C runtime, nothing runs the initialisers of a .CRT section,
  # nor sets up the thread-local storage of a .tls one.
  if(RUNTIME STREQUAL "none")
    execute_process(COMMAND "${OBJDUMP}" -h "${PROGRAM}"
      RESULT_VARIABLE status OUTPUT_VARIABLE sections ERROR_VARIABLE errors)
    if(NOT status STREQUAL "0")
      message(FATAL_ERROR "${OBJDUMP} -h failed on ${PROGRAM}: ${errors}")
    endif()
    foreach(section IN ITEMS .CRT .tls)
      if(sections MATCHES "\n *[0-9]+ ${section} ")
        fault("has a ${section} section, which needs a C runtime that this build lacks")
      endif()
    endforeach()
  endif()
  string(REGEX MATCHALL "DLL Name: [^\n]+" loads "${headers}")
  list(TRANSFORM loads REPLACE "^DLL Name: " "")
  list(TRANSFORM loads TOLOWER)
else()
  message(FATAL_ERROR "no system called '${TARGET_SYSTEM}'")
endif()

if(READOBJ)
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
