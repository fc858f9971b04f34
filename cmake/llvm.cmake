# SPDX-License-Identifier: MIT
# The one LLVM release of every clang-based build and analyser here, pinned
# so that a newer one changes nothing until this line does; .ci/run
# installs its packages.
set(MARKS_LLVM_RELEASE 19)

# Sets var to the release's tool: Debian's tool-19, or tool beside its
# clang++; with REQUIRED, fails where there is neither.
function(marks_find_llvm_tool var tool)
  find_program(${var} NAMES ${tool}-${MARKS_LLVM_RELEASE})
  if(NOT ${var})
    find_program(MARKS_LLVM_CLANG NAMES clang++-${MARKS_LLVM_RELEASE})
    if(MARKS_LLVM_CLANG)
      file(REAL_PATH "${MARKS_LLVM_CLANG}" clang)
      get_filename_component(llvm_bin "${clang}" DIRECTORY)
      find_program(${var} NAMES ${tool} PATHS "${llvm_bin}" NO_DEFAULT_PATH)
    endif()
  endif()
  if(NOT ${var} AND ARGV2 STREQUAL "REQUIRED")
    message(FATAL_ERROR "${tool} of LLVM ${MARKS_LLVM_RELEASE} was not found")
  endif()
endfunction()
