# SPDX-License-Identifier: MIT
# Builds for this Linux host with clang++ of the project's LLVM release.
#
#   cmake -S . -B build/clang --toolchain cmake/linux-clang.cmake

include("${CMAKE_CURRENT_LIST_DIR}/llvm.cmake")
find_program(CMAKE_CXX_COMPILER clang++-${MARKS_LLVM_RELEASE} REQUIRED)
