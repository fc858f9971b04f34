# SPDX-License-Identifier: MIT
# The command lines under which every run check is repeated; the program must
# ignore each of them. Sizes stay well inside the 32,767 characters that
# Windows allows a whole command line, so the table holds on both platforms.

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
# out_each_count is set, the case is a range: a command line for each count
# of the list's first arguments, from none to all.
function(command_line name out)
  set(each_count OFF)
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
    # Past any small count that code might treat apart.
    set(arguments "")
    foreach(count RANGE 1 24)
      list(APPEND arguments "${count}")
    endforeach()
    set(each_count ON)
  else()
    message(FATAL_ERROR "no command line called '${name}'")
  endif()
  set(${out} "${arguments}" PARENT_SCOPE)
  set(${out}_each_count "${each_count}" PARENT_SCOPE)
endfunction()
