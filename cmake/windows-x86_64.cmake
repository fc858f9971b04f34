# SPDX-License-Identifier: MIT
# What the toolchain files for 64-bit Windows on x86-64 share: the target,
# and Wine to run the built executables.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)

# The environment's flags are the Linux host's: dpkg-buildflags' are for
# ELF (lld rejects -z relro; mingw-w64's stack protector loads
# advapi32.dll). A Windows build takes CMAKE_CXX_FLAGS and the like alone.
foreach(variable IN ITEMS CFLAGS CXXFLAGS CPPFLAGS LDFLAGS RCFLAGS)
  unset(ENV{${variable}})
endforeach()

# Unless the user names another, or none (-DCMAKE_CROSSCOMPILING_EMULATOR=).
if(NOT DEFINED CMAKE_CROSSCOMPILING_EMULATOR)
  set(CMAKE_CROSSCOMPILING_EMULATOR wine)
endif()
