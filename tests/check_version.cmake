# SPDX-License-Identifier: MIT
# Runs VERSION_INFO, behind LAUNCHER, on FILE, and fails unless what Windows
# reports of FILE is the project's: in the fixed part of the version
# resource, VERSION, every flag defined and none set but the debug one where
# DEBUG is set and, in a snapshot, the prerelease and private-build ones,
# and the file type of an application; in its strings, DESCRIPTION, the
# product and internal name marks, FILE's own name, AUTHORS and COPYRIGHT,
# as the licence gives them, and a snapshot's name in PrivateBuild; and one manifest, which
# the loader applies: the program runs as its invoker, for Windows 10 and 11,
# in the UTF-8 code page. Wine's parser reads on where Windows' refuses: the
# manifest must also be well-formed XML in the encoding it declares, as
# XMLLINT reads it in WORKDIR, and name the x86-64 architecture (amd64).
#
#   cmake -DLAUNCHER=... -DVERSION_INFO=... -DFILE=... -DVERSION=...
#         -DDESCRIPTION=... -DAUTHORS=... -DCOPYRIGHT=... -DDEBUG=0|1
#         -DXMLLINT=... -DWORKDIR=... -DTIMEOUT=... -P check_version.cmake

cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/check.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/run_program.cmake")

# Windows numbers a version in four parts; the project gives three.
if(NOT VERSION MATCHES "^([0-9]+)\\.([0-9]+)\\.([0-9]+)$")
  message(FATAL_ERROR "not a version of three numbers: ${VERSION}")
endif()
set(numbers "${CMAKE_MATCH_1}.${CMAKE_MATCH_2}.${CMAKE_MATCH_3}")
get_filename_component(name "${FILE}" NAME)
get_filename_component(folder "${FILE}" DIRECTORY)
# A release is the commit tagged v<VERSION>, with no tracked file changed;
# any other build is a snapshot, which says so and names itself in its
# version strings and PrivateBuild as its packages do (described_name,
# check.cmake); the numbers that Windows compares are the project's, with
# 0 fourth, for a snapshot as for the release.
described_name(private_build)
set(numbers "${numbers}.0")
set(name_shown "${private_build}")
if(private_build STREQUAL VERSION)
  set(private_build "(none)")
endif()

# By a name relative to its folder: Windows has no use for a Unix path.
set(words ${LAUNCHER} "${VERSION_INFO}" "${name}")
run_program(run words "${folder}")
set(manifest "")
string(FIND "${run_output}" "manifest text:\n" at)
if(at GREATER_EQUAL 0)
  string(SUBSTRING "${run_output}" ${at} -1 manifest)
  string(SUBSTRING "${run_output}" 0 ${at} run_output)
endif()
# VS_FF_PRERELEASE and VS_FF_PRIVATEBUILD for a snapshot, VS_FF_DEBUG;
# VOS_NT_WINDOWS32; VFT_APP.
set(flags 0)
if(NOT private_build STREQUAL "(none)")
  set(flags 0xA)
endif()
if(DEBUG)
  math(EXPR flags "${flags} | 0x1")
endif()
math(EXPR flags "${flags}" OUTPUT_FORMAT HEXADECIMAL)
set(expected "\
file version: ${numbers}
product version: ${numbers}
file flags mask: 0x3f
file flags: ${flags}
file system: 0x40004
file type: 0x1
CompanyName: ${AUTHORS}
FileDescription: ${DESCRIPTION}
FileVersion: ${name_shown}
InternalName: marks
LegalCopyright: ${COPYRIGHT}
OriginalFilename: ${name}
PrivateBuild: ${private_build}
ProductName: marks
ProductVersion: ${name_shown}
manifests: 1
run level: asInvoker, UI access: 0
supported OS: {8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}
active code page: UTF-8
")
set(identity_fault "")
# Windows refuses an assembly version of fewer than four parts; Wine does not.
if(NOT manifest MATCHES "<assemblyIdentity [^>]*version=\"${numbers}\"")
  string(APPEND identity_fault "\nthe manifest's assemblyIdentity has not the version ${numbers}")
endif()
string(REGEX MATCHALL "processorArchitecture=\"[^\"]*\"" architectures "${manifest}")
if(NOT architectures STREQUAL "processorArchitecture=\"amd64\"")
  string(APPEND identity_fault "\nthe manifest names ${architectures}, not the x86-64 "
    "program's processorArchitecture=\"amd64\"")
endif()
file(REMOVE_RECURSE "${WORKDIR}")
file(MAKE_DIRECTORY "${WORKDIR}")
string(REGEX REPLACE "^manifest text:\n" "" text "${manifest}")
string(REGEX REPLACE "\n$" "" text "${text}")
file(WRITE "${WORKDIR}/marks.manifest" "${text}")
execute_process(COMMAND "${XMLLINT}" --noout "${WORKDIR}/marks.manifest"
  RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(NOT status STREQUAL "0" OR NOT said STREQUAL "")
  string(APPEND identity_fault "\nthe manifest is not well-formed XML (${status}):\n${said}")
endif()
if(run_status STREQUAL "0" AND run_output STREQUAL expected AND NOT identity_fault)
  return()
endif()
# What Wine's loader said of the manifest, where it is Wine.
set(loader "")
if(NOT run_wine AND LAUNCHER MATCHES "(^|/)wine[^/]*$")
  set(ENV{WINEDEBUG} "err+actctx,warn+actctx")
  run_program(again words "${folder}")
  set(loader "\nWith WINEDEBUG=$ENV{WINEDEBUG}, Wine said:\n${again_errors}")
endif()
# The build names the sources as they were when it was configured.
set(stale "")
string(FIND "${run_output}" "\nPrivateBuild: ${private_build}\n" at)
if(at LESS 0)
  set(stale "\nWhere the sources changed since the build was configured, configure again.")
endif()
message(FATAL_ERROR "${FILE}:${identity_fault}\nwhat Windows reports (status ${run_status}):\n"
                    "${run_output}${run_errors}\nexpected:\n${expected}${manifest}${run_wine}${loader}${stale}")
