# SPDX-License-Identifier: MIT
# format-check fails on any source that clang-format, of the project's LLVM
# release, would change; format rewrites them in place.

find_program(CLANG_FORMAT clang-format-${MARKS_LLVM_RELEASE})
if(NOT CLANG_FORMAT)
  foreach(target IN ITEMS format-check format)
    add_custom_target(${target}
      COMMAND "${CMAKE_COMMAND}" -E echo
        "${target}: clang-format of LLVM ${MARKS_LLVM_RELEASE} was not found"
      COMMAND "${CMAKE_COMMAND}" -E false
      VERBATIM)
  endforeach()
  return()
endif()

string(REGEX REPLACE "([][*?])" "[\\1]" source "${PROJECT_SOURCE_DIR}") # its [ ] * ? as themselves
file(GLOB_RECURSE format_sources CONFIGURE_DEPENDS
  "${source}/src/*.cpp" "${source}/src/*.h" "${source}/tests/*.cpp")

set(marks_format_check "${CLANG_FORMAT}" --dry-run --Werror)
add_custom_target(format-check COMMAND ${marks_format_check} ${format_sources} VERBATIM)
add_custom_target(format COMMAND "${CLANG_FORMAT}" -i ${format_sources} VERBATIM)
