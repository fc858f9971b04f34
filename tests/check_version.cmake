# SPDX-License-Identifier: MIT
# Runs VERSION_INFO, behind LAUNCHER, on FILE, and fails unless what Windows
# reports of FILE is the project's: in the fixed part of the version
# resource, VERSION, no flag but the debug one where DEBUG is set, and the
# file type of an application; in its strings, DESCRIPTION, the product and
# internal name marks, FILE's own name, the authors and the licence; and a
# manifest that runs the program as its invoker, for Windows 10 and 11, in
# the UTF-8 code page.
#
#   cmake -DLAUNCHER=... -DVERSION_INFO=... -DFILE=... -DVERSION=...
#         -DDESCRIPTION=... -DDEBUG=0|1 -DTIMEOUT=... -P check_version.cmake

cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/run_program.cmake")

# Windows numbers a version in four parts; the project gives three.
if(NOT VERSION MATCHES "^([0-9]+)\\.([0-9]+)\\.([0-9]+)$")
  message(FATAL_ERROR "not a version of three numbers: ${VERSION}")
endif()
set(numbers "${CMAKE_MATCH_1}.${CMAKE_MATCH_2}.${CMAKE_MATCH_3}.0")
get_filename_component(name "${FILE}" NAME)
get_filename_component(folder "${FILE}" DIRECTORY)
# VS_FF_DEBUG; VOS_NT_WINDOWS32; VFT_APP.
set(flags 0x0)
if(DEBUG)
  set(flags 0x1)
endif()
set(expected "\
file version: ${numbers}
product version: ${numbers}
file flags: ${flags}
file system: 0x40004
file type: 0x1
CompanyName: the marks authors
FileDescription: ${DESCRIPTION}
FileVersion: ${VERSION}
InternalName: marks
LegalCopyright: Copyright © 2026 the marks authors. MIT License.
OriginalFilename: ${name}
ProductName: marks
ProductVersion: ${VERSION}
")
set(manifest_entries
  "<requestedExecutionLevel level=\"asInvoker\" uiAccess=\"false\"/>"
  "<supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"/>"
  ">UTF-8</activeCodePage>")

# By a name relative to its folder: Windows has no use for a Unix path.
set(words ${LAUNCHER} "${VERSION_INFO}" "${name}")
run_program(run words "${folder}")
set(faults "")
string(FIND "${run_output}" "manifest:" at)
if(at LESS 0)
  set(resource "${run_output}")
  set(manifest "")
else()
  string(SUBSTRING "${run_output}" 0 ${at} resource)
  string(SUBSTRING "${run_output}" ${at} -1 manifest)
endif()
if(NOT run_status STREQUAL "0" OR NOT resource STREQUAL expected)
  string(APPEND faults "\nthe version resource (status ${run_status}):\n"
                       "${resource}${run_errors}\nexpected:\n${expected}")
endif()
foreach(entry IN LISTS manifest_entries)
  string(FIND "${manifest}" "${entry}" found)
  if(found LESS 0)
    string(APPEND faults "\nthe manifest has no ${entry}")
  endif()
endforeach()
if(faults)
  message(FATAL_ERROR "${FILE}:${faults}\nThe manifest:\n${manifest}${run_wine}")
endif()
