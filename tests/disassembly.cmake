# SPDX-License-Identifier: MIT
# Reads the compiled main of a program; included by the checks that judge it.
#
# disassemble_main(out) sets out to the instructions of main in PROGRAM, a
# list of lines, as OBJDUMP disassembles them: found by name in the symbol
# table of an ELF program, or, where PDB and PDBUTIL (llvm-pdbutil) are
# given, by the address and size that the PDB records for main.

function(disassemble_main out)
  set(range --disassemble=main)
  if(PDB)
    execute_process(COMMAND "${PDBUTIL}" dump --symbols "${PDB}"
      RESULT_VARIABLE status OUTPUT_VARIABLE symbols ERROR_VARIABLE errors)
    if(NOT status STREQUAL "0" OR NOT symbols MATCHES
       "S_GPROC32 [^\n]*`main`\n[^\n]*addr = ([0-9]+):([0-9]+), code size = ([0-9]+)")
      message(FATAL_ERROR "${PDB} records no function main (${status}): ${errors}")
    endif()
    set(section "${CMAKE_MATCH_1}")
    set(offset "${CMAKE_MATCH_2}")
    set(size "${CMAKE_MATCH_3}")
    # pdbutil counts sections from 1, objdump from 0.
    math(EXPR index "${section} - 1")
    execute_process(COMMAND "${OBJDUMP}" -h "${PROGRAM}"
      RESULT_VARIABLE status OUTPUT_VARIABLE headers ERROR_VARIABLE errors)
    if(NOT status STREQUAL "0" OR NOT headers MATCHES "\n +${index} [^ ]+ +[0-9a-fA-F]+ +([0-9a-fA-F]+)")
      message(FATAL_ERROR "${OBJDUMP} gives no section ${section} of ${PROGRAM}: ${errors}")
    endif()
    math(EXPR start "0x${CMAKE_MATCH_1} + ${offset}" OUTPUT_FORMAT HEXADECIMAL)
    math(EXPR stop "${start} + ${size}" OUTPUT_FORMAT HEXADECIMAL)
    set(range "--start-address=${start}" "--stop-address=${stop}")
  endif()
  execute_process(COMMAND "${OBJDUMP}" -d --no-show-raw-insn ${range} "${PROGRAM}"
    RESULT_VARIABLE status OUTPUT_VARIABLE code ERROR_VARIABLE errors)
  string(REGEX MATCHALL "\n *[0-9a-f]+:[\t ]+[^\n]+" lines "${code}")
  if(NOT status STREQUAL "0" OR NOT lines)
    message(FATAL_ERROR "${OBJDUMP} gives no code of main in ${PROGRAM} (${status}): ${errors}")
  endif()
  list(TRANSFORM lines REPLACE "^\n *" "")
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()
