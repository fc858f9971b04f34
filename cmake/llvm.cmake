# SPDX-License-Identifier: MIT
# The one LLVM release that every clang-based build and analyser here uses:
# the Windows builds (windows, release-windows, windows-msvc), dev-clang,
# sanitize and analyse. Pinned, so that a
# newer formatter or analyser changes nothing until this line does; .ci/run
# installs this release's packages.
set(MARKS_LLVM_RELEASE 19)

# Sets var to the release's tool: tool-19 on the path, as Debian names it,
# or else tool in the folder of the release's clang++.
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
endfunction()
