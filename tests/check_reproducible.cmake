# SPDX-License-Identifier: MIT
# Builds the shipped programs anew and fails unless each build gives the same
# bytes: the Linux marks in two folders, and the Windows marks.exe and
# marks.pdb twice in one folder, a while apart. Fails, too, if marks.exe holds
# the path of a folder of the build.
#
#   cmake -DSOURCE_DIR=... -DWORKDIR=... -DGENERATOR=... -P check_reproducible.cmake

cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${WORKDIR}")

# Configures, builds and installs the shipped programs of SOURCE_DIR in
# folder, as a plain (Release) build, then keeps a copy of each of the
# installed files under label.
function(build label folder files)
  file(REMOVE_RECURSE "${folder}")
  set(configure "${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${folder}"
    -G "${GENERATOR}" -DBUILD_TESTING=OFF ${ARGN})
  set(build "${CMAKE_COMMAND}" --build "${folder}" --config Release)
  set(install "${CMAKE_COMMAND}" --install "${folder}" --config Release
    --prefix "${folder}/installed")
  foreach(step IN ITEMS configure build install)
    execute_process(COMMAND ${${step}}
      RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log)
    if(NOT status STREQUAL "0")
      message(FATAL_ERROR "${label}: ${step} failed (${status}):\n${log}")
    endif()
  endforeach()
  file(MAKE_DIRECTORY "${WORKDIR}/${label}")
  foreach(file IN LISTS files)
    get_filename_component(name "${file}" NAME)
    file(COPY_FILE "${folder}/installed/${file}" "${WORKDIR}/${label}/${name}")
  endforeach()
endfunction()

set(faults "")
function(compare first second files)
  foreach(file IN LISTS files)
    file(SHA256 "${WORKDIR}/${first}/${file}" first_hash)
    file(SHA256 "${WORKDIR}/${second}/${file}" second_hash)
    if(first_hash STREQUAL second_hash)
      message(STATUS "${file}: ${first_hash}, in both builds")
    else()
      string(APPEND faults "\n${file} differs: ${first_hash} from ${first}, "
                           "${second_hash} from ${second}")
    endif()
  endforeach()
  set(faults "${faults}" PARENT_SCOPE)
endfunction()

build(linux-here "${WORKDIR}/here" bin/marks)
build(linux-there "${WORKDIR}/elsewhere/folder" bin/marks)
compare(linux-here linux-there marks)

set(windows_files marks.exe marks.pdb)
set(toolchain "--toolchain=${SOURCE_DIR}/cmake/mingw-w64-x86_64-clang.cmake")
build(windows-first "${WORKDIR}/windows" "${windows_files}" "${toolchain}")
# Past the next second: a time stamp in either file would change.
execute_process(COMMAND "${CMAKE_COMMAND}" -E sleep 1.1)
build(windows-second "${WORKDIR}/windows" "${windows_files}" "${toolchain}")
compare(windows-first windows-second "${windows_files}")

# The PDB names its folder; the program must not, in either encoding, with
# either kind of separator (Wine's Z:\ form of a path is the Unix one).
foreach(encoding IN ITEMS UTF-8 UTF-16LE)
  file(STRINGS "${WORKDIR}/windows-first/marks.exe" texts ENCODING ${encoding})
  foreach(text IN LISTS texts)
    string(REPLACE "\\" "/" text "${text}")
    foreach(folder IN ITEMS "${WORKDIR}" "${SOURCE_DIR}")
      string(FIND "${text}" "${folder}" at)
      if(at GREATER_EQUAL 0)
        string(APPEND faults "\nmarks.exe holds a path of the build: ${text}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "not reproducible:${faults}")
endif()
