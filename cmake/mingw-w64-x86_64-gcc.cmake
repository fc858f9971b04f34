# SPDX-License-Identifier: MIT
# Cross-builds for 64-bit Windows on x86-64 with mingw-w64's g++, and runs
# the executables under Wine: a second compiler; the clang build ships.
#
#   cmake -S . -B build/windows-gcc --toolchain cmake/mingw-w64-x86_64-gcc.cmake

include("${CMAKE_CURRENT_LIST_DIR}/windows-x86_64.cmake")

set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
