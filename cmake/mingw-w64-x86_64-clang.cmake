# Cross-builds for 64-bit Windows on x86-64 with clang and lld in MinGW mode,
# on mingw-w64's headers and C runtime, and runs the built executables under
# Wine. lld writes the PDB that Windows debuggers read. clang 16 or later is
# needed to keep its command line out of the PDB; Debian 12 has clang-19.
#
#   cmake -S . -B build/windows --toolchain cmake/mingw-w64-x86_64-clang.cmake

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)

find_program(MARKS_CLANG NAMES clang++-19 clang++ REQUIRED)
set(CMAKE_CXX_COMPILER "${MARKS_CLANG}")
set(CMAKE_CXX_COMPILER_TARGET x86_64-w64-mingw32)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fuse-ld=lld")
# clang passes the folders in LIBRARY_PATH on to lld, which writes its command
# line into the PDB: link without them, so that the files do not depend on
# the environment of the build.
set(CMAKE_CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;--unset=LIBRARY_PATH")

# The LLVM tools of the same release, for resources and for the checks.
get_filename_component(llvm_bin "${MARKS_CLANG}" REALPATH)
get_filename_component(llvm_bin "${llvm_bin}" DIRECTORY)
set(CMAKE_RC_COMPILER "${llvm_bin}/llvm-windres")

set(CMAKE_CROSSCOMPILING_EMULATOR wine)
