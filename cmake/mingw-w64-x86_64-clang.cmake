# SPDX-License-Identifier: MIT
# Cross-builds for 64-bit Windows on x86-64 with clang and lld of the
# project's LLVM release in MinGW mode, on mingw-w64's headers and C runtime,
# and runs the built executables under Wine. lld writes the PDB that Windows
# debuggers read.
#
#   cmake -S . -B build/windows --toolchain cmake/mingw-w64-x86_64-clang.cmake

include("${CMAKE_CURRENT_LIST_DIR}/windows-x86_64.cmake")

include("${CMAKE_CURRENT_LIST_DIR}/llvm.cmake")
marks_find_llvm_tool(MARKS_CLANG clang++)
marks_find_llvm_tool(MARKS_LLVM_WINDRES llvm-windres)
if(NOT MARKS_CLANG OR NOT MARKS_LLVM_WINDRES)
  message(FATAL_ERROR "clang++ and llvm-windres of LLVM ${MARKS_LLVM_RELEASE} are needed")
endif()
set(CMAKE_CXX_COMPILER "${MARKS_CLANG}")
set(CMAKE_CXX_COMPILER_TARGET x86_64-w64-mingw32)
set(CMAKE_RC_COMPILER "${MARKS_LLVM_WINDRES}")
# lld, on every link line of the project and of its probes, where a user's
# CMAKE_EXE_LINKER_FLAGS cannot drop it as it would drop the _INIT value: the
# PDB options are lld's, and GNU ld takes some of them for its own.
add_link_options(-fuse-ld=lld)
# clang passes the folders in LIBRARY_PATH on to lld, which writes its command
# line into the PDB: link without them, so that the files do not depend on
# the environment of the build.
set(CMAKE_CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;--unset=LIBRARY_PATH")
