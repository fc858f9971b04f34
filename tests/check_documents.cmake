# SPDX-License-Identifier: MIT
# Fails unless README.md and the man page, as MANDOC renders it, state the
# results that the other checks verify: every list of five whole numbers in
# them is MARKS ("12, 32, 45, 13, 19", with or without "and"), each says the
# total SUM and the average AVERAGE.0 and shows gdb printing them, every row
# that gives a variable's value gives these (README's table, the man page's
# list), and every exit status they name, as the program's exit or return,
# is STATUS, which each names at least once.
#
#   cmake -DMANDOC=... -DREADME=... -DMAN_PAGE=... -DSUM=... -DAVERAGE=...
#         -DMARKS=... -DSTATUS=... -P check_documents.cmake

cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/check.cmake")

execute_process(COMMAND "${MANDOC}" -Tascii "${MAN_PAGE}"
  RESULT_VARIABLE status OUTPUT_VARIABLE man ERROR_VARIABLE errors)
if(NOT status STREQUAL "0")
  message(FATAL_ERROR "${MANDOC} failed on ${MAN_PAGE}: ${errors}")
endif()
# Bold and underline are overstruck with backspaces.
string(ASCII 8 backspace)
string(REGEX REPLACE ".${backspace}" "" man "${man}")
file(READ "${README}" readme)

foreach(document IN ITEMS README MAN_PAGE)
  if(document STREQUAL "README")
    set(text "${readme}")
  else()
    set(text "${man}")
  endif()
  get_filename_component(name "${${document}}" NAME)
  # A statement may run over lines, and markup may stand around a number.
  string(REGEX REPLACE "[ \t\r\n]+" " " text "${text}")
  string(REPLACE "`" "" text "${text}")

  string(REGEX MATCHALL "[0-9]+, [0-9]+, [0-9]+, [0-9]+,? (and )?[0-9]+" lists "${text}")
  if(NOT lists)
    fault("${name} does not list the marks")
  endif()
  foreach(list IN LISTS lists)
    string(REPLACE " and " " " marks "${list}")
    string(REPLACE ",," "," marks "${marks}")
    string(REGEX REPLACE ",? " ", " marks "${marks}")
    if(NOT marks STREQUAL MARKS)
      fault("${name} lists the marks as ${list}, not ${MARKS}")
    endif()
  endforeach()

  foreach(statement IN ITEMS " ${SUM}" " ${AVERAGE}.0" "$1 = ${SUM}"
      "$2 = ${AVERAGE}" "$3 = {${MARKS}}")
    string(FIND "${text}" "${statement}" at)
    if(at LESS 0)
      fault("${name} does not say '${statement}'")
    endif()
  endforeach()

  string(REGEX MATCHALL "(exits|returns|ends)( with)?( status| the status)? [0-9]+" exits "${text}")
  if(NOT exits)
    fault("${name} does not say that the program exits ${STATUS}")
  endif()
  foreach(exit IN LISTS exits)
    if(NOT exit MATCHES " ${STATUS}$")
      fault("${name} says it '${exit}', not ${STATUS}")
    endif()
  endforeach()
endforeach()

# The value of each variable, as each row gives it: README.md's table, and
# the man page's list, whose items a blank line ends.
set(names marks sum average)
set(readme_values "${MARKS}" "${SUM}, once `main` is done" "${AVERAGE}.0, once `main` is done")
set(man_values "${MARKS}, unchanged by the run" "0 before the computation, ${SUM} after it"
  "0.0 before, ${AVERAGE}.0 after")
foreach(name readme_value man_value IN ZIP_LISTS names readme_values man_values)
  if(NOT readme MATCHES "\n\\| `${name}` +\\|[^|\n]*\\| *([^|\n]*[^ |\n]) *\\|")
    fault("README.md gives no row for ${name}")
  elseif(NOT CMAKE_MATCH_1 STREQUAL readme_value)
    fault("README.md gives ${name} as '${CMAKE_MATCH_1}', not '${readme_value}'")
  endif()
  if(NOT man MATCHES "\n[ \t]+${name}[ \t]+an? [^:\n]*: ([^\n]*(\n[ \t]+[^ \t\n][^\n]*)*)")
    fault("marks.1 gives no item for ${name}")
  else()
    string(REGEX REPLACE "[ \t\n]+" " " value "${CMAKE_MATCH_1}")
    string(REGEX REPLACE ";.*" "" value "${value}")
    if(NOT value STREQUAL man_value)
      fault("marks.1 gives ${name} as '${value}', not '${man_value}'")
    endif()
  endif()
endforeach()

report_faults("the documents and the checks disagree")
