# SPDX-License-Identifier: MIT
# Every command block of README.md, DOWNLOADS.md and CONTRIBUTING.md (each
# fenced block, whatever its language) and each display of the man page
# MAN_PAGE's source is run as written by a check or by CI, or cannot run
# here, and says why: the list below names each, in both directions. A
# block that no entry names fails, and so does an entry whose block has
# gone. Every workflow that a block names is a workflow preset, which CI
# runs whole.
#
# An entry is "<document>|<heading>|<language> <number under the heading>|
# <who runs it, or why nothing can>", the heading as it stands after its
# hashes (or .Sh), and the numbers counted as CI's walks count them. Who
# runs it is "cannot run here: <why>", or, before any ", <note>", one or
# more runners joined by " and ", each a test that tests/CMakeLists.txt
# registers by name, "CI: <function>", a function that .ci/run defines and
# calls, or "CI chain <name>", a chain that .ci/run names.
#
#   cmake -DSOURCE_DIR=... -DMAN_PAGE=... -P check_commands.cmake

cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/check.cmake")

set(commands
  "README.md|marks|sh 1|CI: as_newcomer, on a fresh clone"
  "README.md|marks|sh 2|CI chain default, which runs it after checking it is the test command"
  "README.md|Seeing the results|sh 1|marks.debugger"
  "README.md|Seeing the results|sh 2|CI: windows_newcomer"
  "README.md|Seeing the results|sh 3|marks.debugger, on the Windows build"
  "README.md|Building, installing and uninstalling|sh 1|CI: install_and_uninstall"
  "README.md|Building, installing and uninstalling|sh 2|CI: install_and_uninstall"
  "DOWNLOADS.md|Checking a download|sh 1|package.signature"
  "DOWNLOADS.md|Checking a download|powershell 1|cannot run here: it is Windows' PowerShell, and package.signature holds it to SHA-256"
  "DOWNLOADS.md|Checking a download|sh 2|package.recipe"
  "DOWNLOADS.md|Checking a download|sh 3|package.recipe, on the Windows release, with README.md's printf and winedbg lines"
  "DOWNLOADS.md|Rebuilding a release|sh 1|cannot run here: it names the project's repository and a commit that only a release's record gives, and needs the network"
  "DOWNLOADS.md|Rebuilding a release|sh 2|package.record, as written but for the record's path"
  "DOWNLOADS.md|Rebuilding a release|sh 3|CI chain releases and package.signature, which run its workflows and its sums line"
  "CONTRIBUTING.md|Workflows and presets|sh 1|CI: format_as_written, on the newcomer's plain build"
  "CONTRIBUTING.md|Versions and releases|sh 1|CI chain releases and package.signature, which run its workflows and its last line"
  "marks.1|EXAMPLES|display 1|marks.debugger.man_page")

# The blocks as the documents hold them, "<document>|<heading>|<language>
# <number>" each, in the property found, and the text of each in the
# property of its name.
function(found_block document heading language text)
  set(key "${document}|${heading}|${language}")
  get_property(number GLOBAL PROPERTY "${key}")
  if(NOT number)
    set(number 0)
  endif()
  math(EXPR number "${number} + 1")
  set_property(GLOBAL PROPERTY "${key}" ${number})
  set_property(GLOBAL APPEND PROPERTY found "${key} ${number}")
  set_property(GLOBAL PROPERTY "${key} ${number}" "${text}")
endfunction()

# Notes each block of document's text: a line that marker matches, with
# the heading's title in its second group or the block's language in its
# third (or else, where given, the language any block is), opens a heading
# or a block, and the line close ends a block.
function(walk document text marker close)
  set(heading "")
  set(rest "\n${text}")
  while(rest MATCHES "\n(${marker})\n")
    set(line "${CMAKE_MATCH_1}")
    set(title "${CMAKE_MATCH_2}")
    set(language "${CMAKE_MATCH_3}")
    if(NOT language)
      set(language "${ARGV4}")
    endif()
    string(FIND "${rest}" "\n${line}\n" at)
    string(LENGTH "\n${line}" length)
    math(EXPR at "${at} + ${length}")
    string(SUBSTRING "${rest}" ${at} -1 rest)
    if(title)
      set(heading "${title}")
      continue()
    endif()
    string(FIND "${rest}" "\n${close}\n" end)
    if(end LESS 0 OR NOT language)
      fault("${document}: a block under '${heading}' opens with '${line}', which names no "
        "language, or is never closed")
      break()
    endif()
    string(SUBSTRING "${rest}" 1 ${end} block)
    found_block("${document}" "${heading}" "${language}" "${block}")
    string(LENGTH "\n${close}" length)
    math(EXPR end "${end} + ${length}")
    string(SUBSTRING "${rest}" ${end} -1 rest)
  endwhile()
  set(faults "${faults}" PARENT_SCOPE)
endfunction()

foreach(document IN ITEMS README.md DOWNLOADS.md CONTRIBUTING.md)
  file(READ "${SOURCE_DIR}/${document}" text)
  string(REPLACE "\r\n" "\n" text "${text}")
  walk(${document} "${text}" "#+ ([^\n]*)|```([a-z]*)" "```")
endforeach()
# The man page's displays, in its source.
file(READ "${MAN_PAGE}" text)
walk(marks.1 "${text}" "\\.Sh ([^\n]*)|\\.Bd -literal[^\n]*()" ".Ed" display)
get_property(found GLOBAL PROPERTY found)

# Both directions: each block is named, and each entry's block is there.
include("${CMAKE_CURRENT_LIST_DIR}/presets.cmake")
preset_names(workflow_presets "${SOURCE_DIR}/CMakePresets.json" workflow)
# Who can run a block: the tests registered by name, and CI's functions
# and chains, as the files that make them say.
file(READ "${SOURCE_DIR}/tests/CMakeLists.txt" registering)
string(REGEX MATCHALL "\n[ ]*add_check\\([A-Za-z0-9_.-]+[ \n)]" tests "${registering}")
list(TRANSFORM tests REPLACE "^\n[ ]*add_check\\(([^ \n)]+).$" "\\1")
file(READ "${SOURCE_DIR}/.ci/run" ci)
set(named "")
foreach(entry IN LISTS commands)
  string(REGEX MATCH "^[^|]+\\|[^|]+\\|[^|]+" key "${entry}")
  list(APPEND named "${key}")
  if(NOT entry MATCHES "^[^|]+\\|[^|]+\\|[a-z]+ [0-9]+\\|(.+)$")
    fault("the entry '${entry}' is not '<document>|<heading>|<language> <number>|<who runs it>'")
    continue()
  elseif(NOT key IN_LIST found)
    fault("${key}: the list here names it, and no document holds it: mend the entry")
  endif()
  string(REGEX REPLACE ", .*" "" runners "${CMAKE_MATCH_1}")
  if(runners MATCHES "^cannot run here: .")
    continue()
  endif()
  string(REPLACE " and " ";" runners "${runners}")
  foreach(runner IN LISTS runners)
    if(runner MATCHES "^CI: ([A-Za-z_][A-Za-z0-9_]*)$")
      set(function "${CMAKE_MATCH_1}")
      string(REGEX MATCHALL "(^|[^A-Za-z0-9_])${function}([^A-Za-z0-9_]|$)" uses "${ci}")
      list(LENGTH uses uses)
      if(NOT ci MATCHES "\n${function}\\(\\) \\{" OR uses LESS 2)
        fault("${key}: .ci/run does not define and call the function ${function} that runs it")
      endif()
    elseif(runner MATCHES "^CI chain ([a-z-]+)$")
      set(chain "${CMAKE_MATCH_1}")
      if(NOT ci MATCHES "\"${chain}\\|")
        fault("${key}: .ci/run has no chain ${chain} to run it")
      endif()
    elseif(NOT runner IN_LIST tests)
      fault("${key}: '${runner}' is neither a test that tests/CMakeLists.txt registers by name "
        "nor 'CI: <function>' nor 'CI chain <name>' of .ci/run")
    endif()
  endforeach()
endforeach()
foreach(key IN LISTS found)
  get_property(block GLOBAL PROPERTY "${key}")
  if(NOT key IN_LIST named)
    fault("${key}: no check or CI run is named for it:\n${block}\n"
      "have a check run it as written, or name it here with who runs it or why nothing can")
  endif()
  # A workflow a block runs is one that CI runs whole.
  string(REGEX MATCHALL "cmake --workflow --preset [^ \n)]+" workflows "${block}")
  foreach(workflow IN LISTS workflows)
    string(REGEX REPLACE ".* " "" preset "${workflow}")
    if(NOT preset IN_LIST workflow_presets)
      fault("${key} runs '${workflow}', and CMakePresets.json has no workflow ${preset}")
    endif()
  endforeach()
endforeach()

report_faults("the documents' commands and who runs them (tests/check_commands.cmake)")
