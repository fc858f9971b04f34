# SPDX-License-Identifier: MIT
# Fails unless each of DOCUMENTS, README (README.md) and MAN_PAGE (the man
# page as MANDOC renders it), gives the table and the results as
# tests/results.cmake states them (the facts SUM, AVERAGE, MARKS and the
# forms derived from them), and the exit status STATUS.
#
# The statements below are how each document gives a number of the table's,
# with <sum>, <list> and the like where the number stands. Wherever a
# document makes a statement with other numbers, the check names the file
# and the line, and what the table gives; where a document no longer makes
# a statement in any form, the check says so, and that the statement is
# this file's to mend. Every list of three or more whole numbers in either
# document is the table besides, as a list or in prose.
#
#   cmake -DDOCUMENTS=README|MAN_PAGE|README;MAN_PAGE [-DMANDOC=...] -DREADME=... -DMAN_PAGE=...
#         -DSTATUS=... -P check_documents.cmake

cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/check.cmake")

set(README_statements
  "a fixed table of <count_word> marks (<prose>)"
  "| `marks` | `std::int32_t[<count>]` | <list> |"
  "| `sum` | `std::int32_t` | <sum>, once `main` is done |"
  "| `average` | `float` (IEEE 754) | <average>.0, once `main` is done|"
  "<sum> / <count> gives <average>, so `average` is <average>.0, not <mean>"
  "-ex 'print *(int (*)[<count>]) &marks' build/marks"
  "The last three lines it prints are `$1 = <sum>`, `$2 = <average>` and `$3 = {<list>}`"
  "the last three lines it prints are `<sum>`, `<average>.000000` and `{<list>}`")
set(MAN_PAGE_statements
  "holds a table of <count_word> marks, <prose>, built into the"
  "an array of <count_word> 32-bit integers: <list>, unchanged by the run"
  "a 32-bit integer: 0 before the computation, <sum> after it"
  "a 32-bit IEEE 754 float: 0.0 before, <average>.0 after; the fraction of <sum> / <count> is dropped before the conversion, so it is not <mean>"
  "-ex 'print *(int (*)[<count>]) &marks' marks"
  "$1 = <sum>"
  "$2 = <average>"
  "$3 = {<list>}")

# What stands for each number: the table's value, and the form of any value.
set(space "[ \t\n]*")
set(fields sum average count count_word list prose mean)
set(values "${SUM}" "${AVERAGE}" "${COUNT}" "${COUNT_WORD}" "${MARKS}" "${MARKS_PROSE}" "${MEAN}")
set(forms "[0-9]+" "[0-9]+" "[0-9]+" "[a-z0-9]+" "[0-9]+(,${space}[0-9]+)*"
  "[0-9]+(,${space}[0-9]+)*,?${space}and${space}[0-9]+" "[0-9]+\\.[0-9]+")
set(any_list "[0-9]+,${space}[0-9]+(,${space}[0-9]+|,?${space}and${space}[0-9]+)+")


# Calls back callback(match line) for each match of pattern in text, with
# the line it starts on, and hands on the faults and occurrences it notes.
function(each_match pattern text callback)
  set(rest "${text}")
  set(offset 0)
  while(rest MATCHES "${pattern}")
    set(match "${CMAKE_MATCH_0}")
    string(FIND "${rest}" "${match}" at)
    math(EXPR offset "${offset} + ${at}")
    string(SUBSTRING "${text}" 0 ${offset} before)
    string(REGEX MATCHALL "\n" breaks "${before}")
    list(LENGTH breaks line)
    math(EXPR line "${line} + 1")
    cmake_language(CALL ${callback} "${match}" ${line})
    string(LENGTH "${match}" length)
    math(EXPR skip "${at} + ${length}")
    string(SUBSTRING "${rest}" ${skip} -1 rest)
    math(EXPR offset "${offset} + ${length}")
  endwhile()
  set(faults "${faults}" PARENT_SCOPE)
  set(occurrences "${occurrences}" PARENT_SCOPE)
endfunction()

# The same text, whatever its spacing and line breaks.
function(squeezed text out)
  string(REGEX REPLACE "[ \t\n]+" "" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

function(stale_statement match line)
  squeezed("${match}" given)
  if(NOT given STREQUAL squeezed_expected)
    string(REGEX REPLACE "[ \t\n]+" " " match "${match}")
    fault("${name}:${line}: says '${match}', where the table gives '${expected}'")
  endif()
  set(occurrences "${occurrences};${line}" PARENT_SCOPE)
  set(faults "${faults}" PARENT_SCOPE)
endfunction()

function(stale_list match line)
  string(REGEX REPLACE "[ \t\n]+" " " match "${match}")
  if(NOT match STREQUAL MARKS AND NOT match STREQUAL MARKS_PROSE)
    fault("${name}:${line}: lists '${match}', where the table is '${MARKS}'")
  endif()
  set(faults "${faults}" PARENT_SCOPE)
endfunction()

foreach(document IN LISTS DOCUMENTS)
  if(document STREQUAL "README")
    file(READ "${README}" text)
    string(REPLACE "\r\n" "\n" text "${text}")
    set(name README.md)
  else()
    rendered_man_page(text)
    get_filename_component(name "${MAN_PAGE}" NAME)
    set(name "${name} (as mandoc renders it)")
  endif()

  foreach(statement IN LISTS ${document}_statements)
    # The statement as the table makes it, and as a pattern that any
    # numbers make.
    set(expected "${statement}")
    string(REGEX REPLACE "([][\\^$.*+?|()])" "\\\\\\1" pattern "${statement}")
    string(REPLACE " " "${space}" pattern "${pattern}")
    foreach(field value form IN ZIP_LISTS fields values forms)
      string(REPLACE "<${field}>" "${value}" expected "${expected}")
      string(REPLACE "<${field}>" "${form}" pattern "${pattern}")
    endforeach()
    squeezed("${expected}" squeezed_expected)
    set(occurrences "")
    each_match("${pattern}" "${text}" stale_statement)
    if(NOT occurrences)
      fault("${name} no longer says '${expected}' in any form: "
        "mend it, or the statement of tests/check_documents.cmake that expects it")
    endif()
  endforeach()

  each_match("${any_list}" "${text}" stale_list)

  string(REGEX REPLACE "[ \t\n]+" " " flat "${text}")
  string(REPLACE "`" "" flat "${flat}")
  string(REGEX MATCHALL "(exits|returns|ends)( with)?( status| the status)? [0-9]+" exits "${flat}")
  if(NOT exits)
    fault("${name} does not say that the program exits ${STATUS}")
  endif()
  foreach(exit IN LISTS exits)
    string(REGEX MATCH "[0-9]+$" said "${exit}")
    if(NOT said STREQUAL STATUS)
      fault("${name} says it '${exit}', not ${STATUS}")
    endif()
  endforeach()
endforeach()

report_faults("the documents and the table of marks (tests/results.cmake) disagree")
