# SPDX-License-Identifier: MIT
# A build for 64-bit Windows on x86-64, declared once for the build, the
# package step and the tests.

# Everything at the top of the folder, as is usual there; no man page.
set(marks_platform windows)
set(marks_program_dir .)
set(marks_doc_dir .)
set(marks_man_dir "")
set(marks_installed_program marks.exe)

# marks-<version>-win64.zip, and its archiver.
set(marks_package_system win64)
set(marks_package_format zip)
set(marks_archivers zip)
# What builds a release, as Debian's packages: the compiler, with
# mingw-w64's headers and runtimes and LLVM's tools, and the archiver; and
# the licences of what its link can put in (cmake/notices/windows.txt).
set(marks_build_depends clang-${MARKS_LLVM_RELEASE} lld-${MARKS_LLVM_RELEASE}
  llvm-${MARKS_LLVM_RELEASE} g++-mingw-w64-x86-64-win32 ${marks_archivers})
set(marks_licences ZPL-2.1 GPL-3.0 GCC-exception-3.1)
