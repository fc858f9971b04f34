# SPDX-License-Identifier: MIT
# Fails unless PDB, as PDBUTIL (llvm-pdbutil) dumps it, holds marks, sum and
# average as global data with their types: an array of COUNT 32-bit ints, a
# 32-bit int and a 32-bit float; whose source files have Windows paths,
# which a Windows debugger can map, and SHA-256 hashes, not MD5; and which
# names none of FOLDERS (the build's own, a list) anywhere.
#
#   cmake -DPDBUTIL=... -DPDB=... -DCOUNT=... -DFOLDERS=... -P check_pdb.cmake

cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/check.cmake")

if(NOT EXISTS "${PDB}")
  message(FATAL_ERROR "${PDB} is missing")
endif()
execute_process(COMMAND "${PDBUTIL}" dump --globals --types --files "${PDB}"
  RESULT_VARIABLE status
  OUTPUT_VARIABLE dump
  ERROR_VARIABLE errors)
if(NOT status STREQUAL "0")
  message(FATAL_ERROR "${PDBUTIL} failed on ${PDB} (${status}): ${errors}")
endif()

# The type of a global, as its S_GDATA32 record gives it.
function(global_type name out)
  if(dump MATCHES "S_GDATA32 [^\n]* `${name}`\n +type = (0x[0-9A-F]+) \\(([^)\n]*)\\)")
    set(${out} "${CMAKE_MATCH_1} (${CMAKE_MATCH_2})" PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

# 0x0074 and 0x0040 are CodeView's built-in 32-bit int and 32-bit float.
set(names sum average)
set(types "0x0074 (int)" "0x0040 (float)")
foreach(name type IN ZIP_LISTS names types)
  global_type(${name} found)
  if(NOT found STREQUAL type)
    fault("${name}: '${found}', expected global data of type ${type}")
  endif()
endforeach()

global_type(marks found)
string(REGEX REPLACE " .*" "" array "${found}")
math(EXPR size "${COUNT} * 4")
if(NOT array OR NOT dump MATCHES
   "\n +${array} \\| LF_ARRAY [^\n]*\n +size: ${size}, index type: [^\n]*, element type: 0x0074 \\(int\\)\n")
  fault("marks: '${found}', expected global data, an array of ${COUNT} ints (${size} bytes)")
endif()

string(REGEX MATCHALL "\n *- \\([^)\n]*\\) [^\n]*" sources "${dump}")
if(NOT sources)
  fault("no source files listed")
endif()
foreach(source IN LISTS sources)
  string(REGEX MATCH "^\n *- \\(([^:)]*)[^)]*\\) (.*)$" source "${source}")
  set(hash "${CMAKE_MATCH_1}")
  set(source "${CMAKE_MATCH_2}")
  if(NOT source MATCHES "^[A-Za-z]:\\\\[^/]*$")
    fault("source file not at a Windows path: ${source}")
  endif()
  if(NOT hash STREQUAL "SHA-256")
    fault("source file hashed with ${hash}, not SHA-256: ${source}")
  endif()
endforeach()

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
