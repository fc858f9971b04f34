# SPDX-License-Identifier: MIT
# A build for Linux on x86-64, declared once: where it installs, what its
# package is, what its programs may load, which debugger reads them and
# which tools read its images. The build, the packaging and the tests read
# these names; none works them out again.

include(GNUInstallDirs)
set(marks_program_dir "${CMAKE_INSTALL_BINDIR}")
set(marks_doc_dir "${CMAKE_INSTALL_DOCDIR}")
set(marks_man_dir "${CMAKE_INSTALL_MANDIR}/man1")
# What an install holds, and a package below its top folder; and, where the
# build has it (a release, cmake/debug_info.cmake), the debug information.
set(marks_installed_program "${marks_program_dir}/marks")
set(marks_contents "${marks_installed_program}" "${marks_doc_dir}/README.md"
  "${marks_doc_dir}/LICENSE" "${marks_man_dir}/marks.1")
set(marks_installed_debug "${marks_program_dir}/marks.debug")

# marks-<version>-Linux-x86_64.tar.gz: the tools that write it
# (cmake/archive.cmake), and the one, with its Debian package, that unpacks
# it.
set(marks_package_system "${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR}")
set(marks_package_format tar.gz)
set(marks_archivers tar gzip)
set(marks_unpacker tar tar)
# What builds it, as Debian's packages: the compiler, whose dependencies
# bring its tools, headers and runtimes, and the archivers.
set(marks_build_depends g++)
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  set(marks_build_depends clang-${MARKS_LLVM_RELEASE} lld-${MARKS_LLVM_RELEASE})
endif()
list(APPEND marks_build_depends ${marks_archivers})

# The C library, and no library of the compiler's.
set(marks_c_runtime glibc)
set(marks_loads libc.so.6)
set(marks_may_load "")

# The debugger that reads the results by name, with its package; the
# package of the binary tools where a toolchain names none.
set(marks_debugger gdb gdb)
set(marks_binutils binutils)

# A release's hardening, as Debian's hardening-check sees it, with these
# options: nothing here for the stack protector or fortified functions to
# guard (no buffer on the stack, no call into the C library), and
# control-flow protection needs every object linked to carry it, which
# Debian 12's C start-up files do not.
set(marks_hardening_check --nostackprotector --nofortify --nocfprotection)
