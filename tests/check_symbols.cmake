# SPDX-License-Identifier: MIT
# Fails unless the symbols that a debugger of the platform reads define
# marks as a global in initialised data and sum and average as globals in
# zero-initialised data. On Linux that is PROGRAM's symbol table, as NM
# lists it, and zero-initialised data is .bss. On Windows it is the public
# symbols of the PDB, as PDBUTIL (llvm-pdbutil) dumps them, for the image
# carries no symbol table; there zero-initialised data is .bss or .data,
# into which the platform's linkers and lld merge it. That they start at
# zero is results_check's to check.
#
#
#   cmake -DNM=... -DPROGRAM=... -P check_symbols.cmake
#   cmake -DPDBUTIL=... -DPDB=... -P check_symbols.cmake

cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/check.cmake")

set(names marks sum average)

# Sets out to where name lies: the section's name, or "" if it is not defined.
if(NM)
  set(read "${PROGRAM}")
  execute_process(COMMAND "${NM}" "${PROGRAM}"
    RESULT_VARIABLE status OUTPUT_VARIABLE symbols ERROR_VARIABLE errors)
  # nm's letters: D initialised data, B zero-initialised data; lower case is
  # local, which code linked beside the program cannot reach.
  set(sections D .data B .bss)
  function(section_of name out)
    string(REGEX REPLACE "([?@])" "\\\\\\1" pattern "${name}")
    set(${out} "" PARENT_SCOPE)
    if(symbols MATCHES "(^|\n)[0-9A-Fa-f]+ ([A-Za-z]) ${pattern}(\n|$)")
      set(letter "${CMAKE_MATCH_2}")
      list(FIND sections "${letter}" at)
      set(section "kind ${letter}")
      if(at GREATER_EQUAL 0)
        math(EXPR at "${at} + 1")
        list(GET sections ${at} section)
      endif()
      set(${out} "${section}" PARENT_SCOPE)
    endif()
  endfunction()
  set(zero .bss)
else()
  set(read "${PDB}")
  execute_process(COMMAND "${PDBUTIL}" dump --publics --section-headers "${PDB}"
    RESULT_VARIABLE status OUTPUT_VARIABLE symbols ERROR_VARIABLE errors)
  function(section_of name out)
    string(REGEX REPLACE "([?@])" "\\\\\\1" pattern "${name}")
    set(${out} "" PARENT_SCOPE)
    if(symbols MATCHES "S_PUB32 [^\n]*`${pattern}`\n +flags = [^\n]*addr = ([0-9]+):")
      math(EXPR index "${CMAKE_MATCH_1}")
      if(symbols MATCHES "SECTION HEADER #${index}\n +([^ \n]+) name")
        set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
      else()
        set(${out} "section ${index}" PARENT_SCOPE)
      endif()
    endif()
  endfunction()
  set(zero ".bss|.data")
endif()
if(NOT status STREQUAL "0")
  message(FATAL_ERROR "reading the symbols of ${read} failed (${status}): ${errors}")
endif()

set(kinds .data "${zero}" "${zero}")
foreach(name kind IN ZIP_LISTS names kinds)
  section_of("${name}" section)
  if(NOT section)
    fault("${name}: not defined as a global")
  elseif(NOT section MATCHES "^(${kind})$")
    fault("${name}: in ${section}, expected ${kind}")
  endif()
endforeach()

report_faults("symbols of ${read}")
