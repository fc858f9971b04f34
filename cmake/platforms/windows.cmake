# SPDX-License-Identifier: MIT
# A build for 64-bit Windows on x86-64, declared once for the build, the
# package step and the tests: where it installs, its package, what it may
# load, its notices, and the tools that read it.

# Everything at the top of the folder, as is usual there; no man page.
set(marks_platform windows)
set(marks_program_dir .)
set(marks_doc_dir .)
set(marks_man_dir "")
# What an install and a package hold; the PDB where the build has one.
set(marks_installed_program marks.exe)
set(marks_contents marks.exe README.md LICENSE DOWNLOADS.md)
set(marks_installed_debug marks.pdb)

# marks-<version>-win64.zip: its archiver, and its unpacker with the
# unpacker's package.
set(marks_package_system win64)
set(marks_package_format zip)
set(marks_archivers zip)
set(marks_unpacker unzip unzip)
# What builds a release, as Debian's packages: the compiler, with
# mingw-w64's headers and runtimes and LLVM's tools, and the archiver.
set(marks_build_depends clang-${MARKS_LLVM_RELEASE} lld-${MARKS_LLVM_RELEASE}
  llvm-${MARKS_LLVM_RELEASE} g++-mingw-w64-x86-64-win32 ${marks_archivers})
# The licences of what the link can put in (cmake/notices/windows.txt).
set(marks_licences ZPL-2.1 GPL-3.0 GCC-exception-3.1)

# mingw-w64 links msvcrt.dll, which every Windows has, and may load
# kernel32.dll; nothing of the compiler's.
set(marks_c_runtime msvcrt)
set(marks_loads msvcrt.dll)
set(marks_may_load kernel32.dll)

# Wine's debugger, which reads the results through marks.pdb, and where it
# stops the ending process; the binary tools' package.
set(marks_debugger winedbg wine)
set(marks_exit_function kernel32!ExitProcess)
set(marks_binutils binutils-mingw-w64-x86-64)

# Hardening is the image's marks, which every build's image check reads.
set(marks_hardening_check "")
