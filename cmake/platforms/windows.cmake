# SPDX-License-Identifier: MIT
# A build for 64-bit Windows on x86-64, declared once for the build, the
# package step and the tests: where it installs, its package, what it may
# load, and the tools that read it. A toolchain file that links another C
# runtime names it (MARKS_C_RUNTIME).

# Everything at the top of the folder, as is usual there; no man page.
set(marks_program_dir .)
set(marks_doc_dir .)
set(marks_man_dir "")
# What an install and a package hold; the PDB where the build has one.
set(marks_installed_program marks.exe)
set(marks_contents marks.exe README.md LICENSE)
set(marks_installed_debug marks.pdb)

# marks-<version>-win64.zip: its archiver, and its unpacker with the
# unpacker's package.
set(marks_package_system win64)
set(marks_package_format zip)
set(marks_archivers zip)
set(marks_unpacker unzip unzip)
# What builds a release, as Debian's packages: the compiler, with
# mingw-w64's headers and runtimes and LLVM's tools, and the archiver.
set(marks_build_depends g++-mingw-w64-x86-64)
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  set(marks_build_depends clang-${MARKS_LLVM_RELEASE} lld-${MARKS_LLVM_RELEASE}
    llvm-${MARKS_LLVM_RELEASE} g++-mingw-w64-x86-64-win32)
endif()
list(APPEND marks_build_depends ${marks_archivers})

# mingw-w64 links msvcrt.dll, which every Windows has; an MSVC build links
# its runtime in; a build without one (MARKS_C_RUNTIME none) loads nothing.
# Any may load kernel32.dll, and nothing of the compiler's.
set(CMAKE_MSVC_RUNTIME_LIBRARY "MultiThreaded$<$<CONFIG:Debug>:Debug>")
if(MARKS_C_RUNTIME)
  set(marks_c_runtime "${MARKS_C_RUNTIME}")
elseif(MSVC)
  set(marks_c_runtime static)
else()
  set(marks_c_runtime msvcrt)
endif()
set(marks_may_load kernel32.dll)
if(marks_c_runtime STREQUAL "static")
  set(marks_loads kernel32.dll)
  set(marks_may_load "")
elseif(marks_c_runtime STREQUAL "none")
  set(marks_loads "")
else()
  set(marks_loads "${marks_c_runtime}.dll")
endif()

# Wine's debugger, which reads the results through marks.pdb, and where it
# stops the ending process: a C runtime's exit calls ExitProcess; without
# one, main returns to the thread start. The binary tools' package where a
# toolchain names none.
set(marks_debugger winedbg wine)
set(marks_exit_function kernel32!ExitProcess)
if(marks_c_runtime STREQUAL "none")
  set(marks_exit_function ntdll!RtlExitUserThread)
endif()
set(marks_binutils binutils-mingw-w64-x86-64)

# Hardening is the image's marks, which every build's image check reads.
set(marks_hardening_check "")
