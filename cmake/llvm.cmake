# SPDX-License-Identifier: MIT
# The one LLVM release of every clang-based build and analyser here, pinned
# so that a newer one changes nothing until this line does; .ci/run
# installs its packages.
set(MARKS_LLVM_RELEASE 19)

# Sets var to the release's tool, as Debian names it (tool-19); with
# REQUIRED, fails where there is none.
function(marks_find_llvm_tool var tool)
  find_program(${var} NAMES ${tool}-${MARKS_LLVM_RELEASE})
  if(NOT ${var} AND ARGV2 STREQUAL "REQUIRED")
    message(FATAL_ERROR "${tool}-${MARKS_LLVM_RELEASE} was not found")
  endif()
endfunction()
