# SPDX-License-Identifier: MIT
# A release's NOTICES.txt: the licence notices of what the link put into the
# program besides the project's own code, found from the link's own record
# of its inputs once marks is linked (linked_inputs.cmake reads it): the
# PDB's module list where lld writes one, else the GNU linker's map. It
# installs beside README.md and LICENSE.

set(marks_notices "${PROJECT_BINARY_DIR}/NOTICES.txt")
if(marks_pdb)
  marks_find_llvm_tool(LLVM_PDBUTIL llvm-pdbutil)
  if(NOT LLVM_PDBUTIL)
    message(FATAL_ERROR "the notices read marks.pdb with llvm-pdbutil of LLVM \
${MARKS_LLVM_RELEASE} (Debian's package llvm-${MARKS_LLVM_RELEASE})")
  endif()
  set(linked "-DPDB=${marks_pdb}" "-DPDBUTIL=${LLVM_PDBUTIL}")
elseif(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(map "${PROJECT_BINARY_DIR}/marks.map")
  target_link_options(marks PRIVATE "LINKER:-Map=${map}")
  set(linked "-DMAP=${map}")
else()
  message(FATAL_ERROR "a release's notices read the PDB or GNU ld's map: this toolchain gives neither")
endif()
add_custom_command(OUTPUT "${marks_notices}"
  COMMAND "${CMAKE_COMMAND}" ${linked} "-DNOTICES=${marks_notices}"
    -P "${CMAKE_CURRENT_LIST_DIR}/write_notices.cmake"
  DEPENDS marks "${CMAKE_CURRENT_LIST_DIR}/write_notices.cmake"
    "${CMAKE_CURRENT_LIST_DIR}/linked_inputs.cmake"
  VERBATIM)
add_custom_target(notices ALL DEPENDS "${marks_notices}")
