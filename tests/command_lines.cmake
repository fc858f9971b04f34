# SPDX-License-Identifier: MIT
# The command lines under which every run check is repeated, and the
# environments under which the run checks and the comparisons of what the
# program calls with an empty program's are; the program must ignore each of
# them. Sizes stay well inside the 32,767 characters that Windows allows a
# whole command line, so the table holds on both platforms; a case that goes
# further asks for TARGET_SYSTEM, the system the program is for, as
# every_count does.

set(command_lines
  none
  words
  empty_strings
  options
  not_utf8
  long_argument
  many_arguments
  every_count)

# Sets out to the argument list of the command line called name. The list may
# hold empty elements, so read it with foreach(... IN LISTS ...). Where
# out_counts is set, the case is a range: a command line for each count
# there of the list's first arguments.
function(command_line name out)
  set(counts "")
  if(name STREQUAL "none")
    set(arguments "")
  elseif(name STREQUAL "words")
    set(arguments twelve plus thirty-two "and so on" 121)
  elseif(name STREQUAL "empty_strings")
    set(arguments "" "" "")
  elseif(name STREQUAL "options")
    set(arguments --help -h /? --version -v -- -)
  elseif(name STREQUAL "not_utf8")
    # A stray 0xFF, a lead byte without its continuation, a lone
    # continuation, an overlong slash and an encoded surrogate. Under Wine
    # they reach the UTF-16 command line as U+FFFD, having no UTF-16 form,
    # and the narrow argv as U+FFFD in UTF-8 for marks.exe, whose manifest
    # sets the UTF-8 code page, and as ? for the test programs.
    string(ASCII 255 ff)
    string(ASCII 195 40 lead)
    string(ASCII 128 lone)
    string(ASCII 192 175 overlong)
    string(ASCII 237 160 128 surrogate)
    set(arguments "${ff}" "${lead}" "${lone}" "${overlong}" "${surrogate}")
  elseif(name STREQUAL "long_argument")
    string(REPEAT "x" 30000 arguments)
  elseif(name STREQUAL "many_arguments")
    string(REPEAT "a;" 4999 arguments)
    string(APPEND arguments "a")
  elseif(name STREQUAL "every_count")
    # Every count to 64, past any small one that code might treat apart,
    # then each power of two to as many as the system takes: on Windows,
    # 8,192 two-character arguments, for a whole command line is at most
    # 32,767 characters; on Linux 131,072, whose ten bytes each (with its
    # pointer) stay inside the 2 MiB that arguments and environment get
    # under the default stack limit.
    set(most 131072)
    if(TARGET_SYSTEM STREQUAL "Windows")
      set(most 8192)
    endif()
    set(arguments "")
    foreach(count RANGE 1 64)
      list(APPEND arguments "${count}")
      list(APPEND counts ${count})
    endforeach()
    set(counts 0 ${counts})
    set(count 128)
    while(count LESS_EQUAL most)
      list(APPEND counts ${count})
      math(EXPR count "${count} * 2")
    endwhile()
    math(EXPR rest "${most} - 64")
    string(REPEAT ";a" ${rest} more)
    string(APPEND arguments "${more}")
  else()
    message(FATAL_ERROR "no command line called '${name}'")
  endif()
  set(${out} "${arguments}" PARENT_SCOPE)
  set(${out}_counts "${counts}" PARENT_SCOPE)
endfunction()

# own is the test's environment as CTest gives it, in which every command
# line runs; empty holds nothing, but under Wine what finds the tests' own
# prefix and server and sets the trace; large is the test's with many long
# variables; user the test's with what a user may have: a translated locale,
# names like the program's, an empty PATH.
set(environments own empty large user)

# Sets out to the words that start a command in the environment called name,
# before the command's own, whose first word must then be a path.
function(environment name out)
  if(name STREQUAL "own")
    set(words "")
  elseif(name STREQUAL "empty")
    set(words env -i)
    # Wine's own, and the locale in which it reads a folder's non-ASCII name.
    if(DEFINED ENV{WINEPREFIX})
      foreach(variable IN ITEMS WINEPREFIX WINEDEBUG WINEDLLOVERRIDES WINEPATH HOME TMPDIR LC_ALL)
        if(DEFINED ENV{${variable}})
          list(APPEND words "${variable}=$ENV{${variable}}")
        endif()
      endforeach()
    endif()
  elseif(name STREQUAL "large")
    set(words env)
    string(REPEAT "x" 1000 long)
    foreach(index RANGE 1 100)
      list(APPEND words "LARGE_${index}=${long}")
    endforeach()
  elseif(name STREQUAL "user")
    set(words env LANG=fr_CH.UTF-8 LC_ALL=fr_CH.UTF-8 LC_MESSAGES=de_CH.UTF-8 LANGUAGE=fr:de
      TZ=Europe/Zurich MARKS=1,2,3 MARKS_SUM=0 MARKS_AVERAGE=24.2 MARKS_OPTIONS=--help PATH=)
  else()
    message(FATAL_ERROR "no environment called '${name}'")
  endif()
  set(${out} "${words}" PARENT_SCOPE)
endfunction()
