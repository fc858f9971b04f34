# SPDX-License-Identifier: MIT
# Cross-builds for 64-bit Windows on x86-64 with clang and lld of the
# project's LLVM release in MinGW mode, on mingw-w64's headers and runtime,
# and runs the executables under Wine.
#
#   cmake -S . -B build/windows --toolchain cmake/mingw-w64-x86_64-clang.cmake

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)

include("${CMAKE_CURRENT_LIST_DIR}/llvm.cmake")
find_program(CMAKE_CXX_COMPILER clang++-${MARKS_LLVM_RELEASE} REQUIRED)
find_program(CMAKE_RC_COMPILER llvm-windres-${MARKS_LLVM_RELEASE} REQUIRED)
set(CMAKE_CXX_COMPILER_TARGET x86_64-w64-mingw32)
# lld on every link, the probes' too: GNU ld takes some of its PDB options.
add_link_options(-fuse-ld=lld)
# clang passes LIBRARY_PATH on to lld, which writes its command line into
# the PDB.
set(CMAKE_CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;--unset=LIBRARY_PATH")

# The environment's flags are the Linux host's: dpkg-buildflags' are for
# ELF (lld rejects -z relro; mingw-w64's stack protector loads
# advapi32.dll). A Windows build takes CMAKE_CXX_FLAGS and the like alone.
foreach(variable IN ITEMS CFLAGS CXXFLAGS CPPFLAGS LDFLAGS RCFLAGS)
  unset(ENV{${variable}})
endforeach()

# Wine, unless the user names another or none (-DCMAKE_CROSSCOMPILING_EMULATOR=).
find_program(CMAKE_CROSSCOMPILING_EMULATOR wine)
