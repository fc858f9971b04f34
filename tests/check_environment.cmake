# SPDX-License-Identifier: MIT
# Holds a release of SOURCE_DIR, configured by the preset PRESET in WORKDIR,
# to this: nothing in the environment changes it. Each kind of variable is
# found where the tools that would read it say so, never in the release's
# own lists.
#
# CMake's: every variable that cmake-env-variables(7) names for a build
# (those of a language for the languages that the release enables, those
# of a package for the packages that its sources find), and every one that
# CMake's find commands search, is refused by the release, set alone,
# naming it, or is one of those below, which cannot change it. The
# install's, read only when packing, stops the package step.
#
# The compilers': every name that the compiler's programs (the driver,
# cc1plus, collect2, lto-wrapper, as, ld) hold as a string is set, to a
# folder that is not there, and the release configured and packed in all
# of CMake's that it lets through, and built in both: no compile or link of
# the build may look in such a folder, and the package must be the bytes of
# a plain one. (The configure step's own probes run no launcher.) So too
# the package step's programs (the archivers, and what the record reads),
# as the build found them for it: every name they hold is set for that step,
# which must make the plain one's archive and record. PATH and
# LD_LIBRARY_PATH find the tools and their libraries, TMPDIR holds temporary
# files, make's own run the build and SOURCE_DATE_EPOCH sets the files'
# time, as DOWNLOADS.md says: those pass.
#
#   cmake -DSOURCE_DIR=... -DPRESET=... -DCXX=... -DSTRACE=... -DWORKDIR=...
#         -P check_environment.cmake

cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/check.cmake")

# CMake's variables that a release reads and that cannot change it, each
# with a value that would change a build that took it, and why.
set(let_through
  "CMAKE_BUILD_PARALLEL_LEVEL=3|how many jobs, not what they make"
  "CMAKE_COLOR_DIAGNOSTICS=ON|CMAKE_NO_VERBOSE=1|VERBOSE=1|what the build prints"
  "CMAKE_EXPORT_COMPILE_COMMANDS=ON|a file beside the build"
  "CMAKE_BUILD_TYPE=Debug|CMAKE_GENERATOR=Ninja|CXX=clang++|CXXFLAGS=-O0|LDFLAGS=-Wl,-z,norelro|the preset sets what they would"
  "CMAKE_CONFIGURATION_TYPES=Debug|CMAKE_CONFIG_TYPE=Debug|a multi-configuration generator's, and CTest's"
  "CMAKE_APPLE_SILICON_PROCESSOR=arm64|CMAKE_OSX_ARCHITECTURES=arm64|MACOSX_DEPLOYMENT_TARGET=10.9|another system's"
  "CMAKE_MSVCIDE_RUN_PATH=/opt|ADSP_ROOT=/opt|another system's"
  "SSL_CERT_DIR=/opt|SSL_CERT_FILE=/opt/cert.pem|nothing downloads"
  "DESTDIR=/opt|the package step stages the install itself"
  "Git_DIR=/opt|a package configuration's, and CMake's own module finds git")
set(passing "")
set(values "")
foreach(entry IN LISTS let_through)
  string(REPLACE "|" ";" entry "${entry}")
  list(POP_BACK entry reason)
  list(APPEND values ${entry})
  list(TRANSFORM entry REPLACE "=.*" "")
  list(APPEND passing ${entry})
endforeach()

file(REMOVE_RECURSE "${WORKDIR}")
file(MAKE_DIRECTORY "${WORKDIR}/trace")
set(release -S "${SOURCE_DIR}" --preset "${PRESET}" -DBUILD_TESTING=OFF)
set(not_there "${WORKDIR}/not-there")

# Configures the release in folder, behind the words given.
function(configure folder)
  execute_process(COMMAND ${ARGN} "${CMAKE_COMMAND}" ${release} -B "${WORKDIR}/${folder}"
      "-DMARKS_RELEASE_DIR=${WORKDIR}/${folder}/release"
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status STREQUAL "0")
    fault("a release did not configure in ${folder} (${status}):\n${out}")
    report_faults("a release in an environment of its own")
  endif()
endfunction()

# Runs command in WORKDIR with the environment's setting, and notes a fault
# unless it fails saying said.
function(refused setting said)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env "${setting}" ${ARGN}
    WORKING_DIRECTORY "${WORKDIR}" RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  string(REGEX REPLACE "[ \t\r\n]+" " " out "${out}")
  if(status STREQUAL "0" OR NOT out MATCHES "${said}")
    fault("${setting}: ${ARGN} ended ${status}, not refusing with '${said}':\n${out}")
    set(faults "${faults}" PARENT_SCOPE)
  endif()
endfunction()

# Sets out to the lines of text, a list: each ; and bracket made harmless.
function(lines_of text out)
  string(REGEX REPLACE "[][;]" "," text "${text}")
  string(REPLACE "\n" ";" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Sets out to the headings of the manual's text between the headings from
# and to.
function(headings text from to out)
  string(FIND "${text}" "\n${from}\n" begin)
  string(FIND "${text}" "\n${to}\n" end)
  if(begin LESS 0 OR end LESS begin)
    message(FATAL_ERROR "cmake-env-variables(7) has no section '${from}' before '${to}'")
  endif()
  math(EXPR length "${end} - ${begin}")
  string(SUBSTRING "${text}" ${begin} ${length} text)
  string(REGEX MATCHALL "\n[A-Z<][A-Za-z0-9_<>]*\n-+\n" found "${text}")
  list(TRANSFORM found REPLACE "[\n-]" "")
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# CMake's variables, as its manual names them and its find commands search.
execute_process(COMMAND "${CMAKE_COMMAND}" --help-manual cmake-env-variables
  OUTPUT_VARIABLE manual)
headings("${manual}" "Environment Variables that Change Behavior"
  "Environment Variables for Languages" named)
headings("${manual}" "Environment Variables for Languages"
  "Environment Variables for CTest" for_languages)
foreach(command IN ITEMS find_program find_library find_file find_path find_package)
  execute_process(COMMAND "${CMAKE_COMMAND}" --help-command ${command} OUTPUT_VARIABLE help)
  string(FIND "${help}" "cmake-specific environment variables." from)
  string(SUBSTRING "${help}" ${from} -1 help)
  string(FIND "${help}" "\n4. " to)
  string(SUBSTRING "${help}" 0 ${to} help)
  # A bullet a variable, named last.
  lines_of("${help}" searched)
  list(FILTER searched INCLUDE REGEX "^ +\\* .*``[A-Z<][A-Za-z0-9_<>]*``$")
  list(TRANSFORM searched REPLACE "^.*``([^`]+)``$" "\\1")
  if(from LESS 0 OR NOT searched)
    message(FATAL_ERROR "cmake --help-command ${command} names no cmake-specific environment variables")
  endif()
  list(APPEND named ${searched})
endforeach()

# The languages that the release enables, and the packages its sources find.
configure(plain)
set(platform "${WORKDIR}/plain/CMakeFiles/${CMAKE_VERSION}")
file(GLOB languages RELATIVE "${platform}" "${platform}/CMake*Compiler.cmake")
list(TRANSFORM languages REPLACE "^CMake(.*)Compiler\\.cmake$" "\\1")
# The project's own files, not what builds in its folders hold.
glob_pattern("${SOURCE_DIR}" source_pattern)
file(GLOB_RECURSE sources "${source_pattern}/cmake/*.cmake")
list(APPEND sources "${SOURCE_DIR}/CMakeLists.txt")
set(packages "")
foreach(source IN LISTS sources)
  file(STRINGS "${source}" found REGEX "find_package\\(")
  string(REGEX MATCHALL "find_package\\([A-Za-z0-9_]+" found "${found}")
  list(TRANSFORM found REPLACE "^find_package\\(" "")
  list(APPEND packages ${found})
endforeach()
if(NOT languages OR NOT "CMAKE_PREFIX_PATH" IN_LIST named OR NOT "CXX" IN_LIST for_languages)
  message(FATAL_ERROR "no languages in ${platform}, or CMake's manual names no CMAKE_PREFIX_PATH or CXX")
endif()
list(JOIN languages "|" any_language)
set(members "")
foreach(name IN LISTS for_languages)
  if(name MATCHES "^(${any_language})(FLAGS)?$")
    list(APPEND members "${name}")
  endif()
endforeach()
foreach(name IN LISTS named)
  set(each "${name}")
  if(name MATCHES "<LANG>")
    set(each "")
    foreach(language IN LISTS languages)
      string(REPLACE "<LANG>" "${language}" one "${name}")
      list(APPEND each "${one}")
    endforeach()
  elseif(name MATCHES "<PackageName>")
    set(each "")
    foreach(package IN LISTS packages)
      string(REPLACE "<PackageName>" "${package}" one "${name}")
      list(APPEND each "${one}")
    endforeach()
  endif()
  list(APPEND members ${each})
endforeach()
list(REMOVE_DUPLICATES members)

set(settings "")
foreach(variable IN LISTS members)
  list(FIND passing "${variable}" at)
  if(at GREATER_EQUAL 0)
    list(GET values ${at} value)
    list(APPEND settings "${value}")
  else()
    refused("${variable}=${not_there}" "cannot build a release: the environment sets ${variable}"
      "${CMAKE_COMMAND}" ${release} -B "${WORKDIR}/${variable}"
      "-DMARKS_RELEASE_DIR=${WORKDIR}/${variable}/release")
  endif()
endforeach()
foreach(variable IN LISTS passing)
  if(NOT variable IN_LIST members)
    fault("${variable}, let through here, is not a variable that CMake names")
  endif()
endforeach()

# The install's, set only when packing, stop the package step.
refused(CMAKE_INSTALL_MODE=ABS_SYMLINK "cannot package: the environment sets CMAKE_INSTALL_MODE"
  "${CMAKE_CPACK_COMMAND}" --config "${WORKDIR}/plain/CPackConfig.cmake"
  -B "${WORKDIR}/plain/refused")

# The compilers' programs, and every name they hold.
set(programs "")
foreach(name IN ITEMS "" cc1plus collect2 lto-wrapper as ld)
  set(program "${CXX}")
  if(name)
    execute_process(COMMAND "${CXX}" "-print-prog-name=${name}" OUTPUT_VARIABLE program
      OUTPUT_STRIP_TRAILING_WHITESPACE)
  endif()
  unset(path)
  find_program(path "${program}" NO_CACHE REQUIRED)
  file(REAL_PATH "${path}" path)
  list(APPEND programs "${path}")
endforeach()
# Sets out to a setting for each name that the programs hold as a string,
# but CMake's and those below, to a folder that is not there; fails unless
# one is expected.
function(held_names out expected)
  execute_process(COMMAND strings -a ${ARGN} OUTPUT_VARIABLE strings RESULT_VARIABLE status)
  lines_of("${strings}" names)
  list(FILTER names INCLUDE REGEX "^[A-Z][A-Z0-9_]+$")
  list(REMOVE_DUPLICATES names)
  list(FILTER names EXCLUDE REGEX "^(PATH|LD_LIBRARY_PATH|TMPDIR|MAKE[A-Z]*|MFLAGS)$")
  if(NOT status STREQUAL "0" OR NOT "${expected}" IN_LIST names)
    message(FATAL_ERROR "strings finds no ${expected} in the programs ${ARGN} (${status})")
  endif()
  set(held "")
  foreach(name IN LISTS names)
    if(NOT name IN_LIST members)
      list(APPEND held "${name}=${not_there}/${name}")
    endif()
  endforeach()
  set(${out} "${held}" PARENT_SCOPE)
endfunction()
set(cmake_settings "${settings}")
held_names(held CPATH ${programs})
list(APPEND settings ${held})
# The package step's programs as the build found them for it (the
# archivers, and what its record reads), each name they hold set for that
# step, but SOURCE_DATE_EPOCH, which DOWNLOADS.md says sets the files' time.
file(STRINGS "${WORKDIR}/plain/CPackConfig.cmake" tools
  REGEX "^set\\(CPACK_MARKS_[a-z][a-z-]* \"/[^\"]+\"\\)$")
list(TRANSFORM tools REPLACE "^[^\"]+\"([^\"]+)\"\\)$" "\\1")
foreach(path IN LISTS tools)
  file(REAL_PATH "${path}" path)
  list(APPEND programs "${path}")
endforeach()
list(APPEND members SOURCE_DATE_EPOCH)
held_names(held POSIXLY_CORRECT ${tools})
set(pack_settings ${cmake_settings} ${held})

# Builds the release in folder behind the words that the list build holds,
# and packs it behind pack's; sets out to the package's digest.
function(package folder build pack out)
  set(steps_build "${CMAKE_COMMAND}" --build "${WORKDIR}/${folder}")
  set(steps_pack "${CMAKE_CPACK_COMMAND}" --config "${WORKDIR}/${folder}/CPackConfig.cmake"
    -B "${WORKDIR}/${folder}/packages")
  foreach(step IN ITEMS build pack)
    execute_process(COMMAND ${${${step}}} ${steps_${step}} WORKING_DIRECTORY "${WORKDIR}"
      RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
    if(NOT status STREQUAL "0")
      fault("${folder}: the release's ${step} step failed (${status}):\n${said}")
      report_faults("a release in an environment of its own")
    endif()
  endforeach()
  # The archive and its record.
  file(GLOB made "${WORKDIR}/${folder}/release/*")
  set(hashes "")
  foreach(file IN LISTS made)
    file(SHA256 "${file}" hash)
    get_filename_component(file "${file}" NAME)
    string(APPEND hashes "${hash} ${file}\n")
  endforeach()
  set(${out} "${hashes}" PARENT_SCOPE)
endfunction()
set(none "")
package(plain none none plain_hash)
list(LENGTH settings count)
list(LENGTH members cmake_count)
message(STATUS "${cmake_count} variables of CMake's; ${count} let through, the compilers' with them")
set(cmake_env "${CMAKE_COMMAND}" -E env ${cmake_settings})
set(traced_env "${CMAKE_COMMAND}" -E env ${settings}
  "${STRACE}" -ff -qq -e trace=%file,execve -o "${WORKDIR}/trace/build")
set(traced_pack "${CMAKE_COMMAND}" -E env ${pack_settings}
  "${STRACE}" -ff -qq -e trace=%file,execve -o "${WORKDIR}/trace/pack")
configure(polluted ${cmake_env})
package(polluted traced_env traced_pack polluted_hash)
if(NOT plain_hash STREQUAL polluted_hash)
  fault("in ${count} variables, the compilers' and the package step's and those of CMake's "
    "that it lets through, the release's package and record are not the plain one's:\n"
    "${plain_hash}, plain, and\n${polluted_hash}")
endif()
# Where a compile or a link looked for what a variable named: each
# process's trace, each program it runs in turn.
file(GLOB traces "${WORKDIR}/trace/*")
set(reached "")
foreach(trace IN LISTS traces)
  file(STRINGS "${trace}" lines REGEX "^execve\\(.* = 0$|/not-there/")
  set(running "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^execve\\(\"([^\"]+)\"")
      file(REAL_PATH "${CMAKE_MATCH_1}" running)
    elseif(running IN_LIST programs AND line MATCHES "/not-there/([A-Za-z0-9_]+)")
      set(variable "${CMAKE_MATCH_1}")
      if(NOT variable IN_LIST reached)
        list(APPEND reached "${variable}")
        fault("${variable} reaches ${running}, which looked where it says: ${line}")
      endif()
    endif()
  endforeach()
endforeach()

report_faults("a release in an environment of its own")
