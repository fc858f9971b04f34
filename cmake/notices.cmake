# SPDX-License-Identifier: MIT
# The licence notices of what the toolchain links into the program, for a
# release: the start-up files and static libraries that a C++ toolchain
# links in, as the compiler finds them for the target, and the Debian
# copyright file of each package that holds them, one after another in
# NOTICES, which installs beside README.md and LICENSE.

set(target "")
if(CMAKE_CXX_COMPILER_TARGET)
  set(target "--target=${CMAKE_CXX_COMPILER_TARGET}")
endif()
# marks_linked_files lists them, for the build record too.
set(marks_linked_files "")
set(packages "")
foreach(file IN ITEMS crt1.o Scrt1.o crti.o crtn.o crt2.o crtbegin.o crtbeginS.o crtend.o
    crtendS.o libgcc.a libgcc_eh.a libc_nonshared.a libmingw32.a libmingwex.a libmsvcrt.a)
  execute_process(COMMAND "${CMAKE_CXX_COMPILER}" ${target} -print-file-name=${file}
    OUTPUT_VARIABLE path ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
  # A toolchain that has no such file gives back its bare name.
  if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
    continue()
  endif()
  file(REAL_PATH "${path}" path)
  list(APPEND marks_linked_files "${path}")
  execute_process(COMMAND dpkg-query --search "${path}"
    RESULT_VARIABLE status OUTPUT_VARIABLE owner ERROR_VARIABLE errors)
  if(NOT status STREQUAL "0" OR NOT owner MATCHES "^([^:, ]+)[^ ]*: ")
    message(FATAL_ERROR "no Debian package holds ${path}, which the program links; "
                        "a release's notices come from the packages' copyright files: ${errors}")
  endif()
  list(APPEND packages "${CMAKE_MATCH_1}")
endforeach()
list(REMOVE_DUPLICATES packages)
list(SORT packages)

set(notices "The program marks links in code of these Debian packages, under the \
licences that follow, each as its package's copyright file gives it: ")
list(JOIN packages ", " named)
string(APPEND notices "${named}.\n")
foreach(package IN LISTS packages)
  set(copyright "/usr/share/doc/${package}/copyright")
  if(NOT EXISTS "${copyright}")
    message(FATAL_ERROR "${package} has no copyright file (${copyright})")
  endif()
  file(READ "${copyright}" text)
  string(APPEND notices "\n\n==== ${package}\n\n${text}")
endforeach()
set(marks_notices "${PROJECT_BINARY_DIR}/NOTICES")
# Copied only where it changed, so that a new configure rebuilds nothing.
file(WRITE "${PROJECT_BINARY_DIR}/NOTICES.new" "${notices}")
file(COPY_FILE "${PROJECT_BINARY_DIR}/NOTICES.new" "${marks_notices}" ONLY_IF_DIFFERENT)
unset(target)
unset(packages)
unset(notices)
