# SPDX-License-Identifier: MIT
# Cross-builds for 64-bit Windows on x86-64 in the MSVC ABI with clang-cl,
# lld-link, llvm-rc and llvm-mt of the project's LLVM release, and runs the
# executables under Wine. Wine's C runtime headers (libwine-dev) stand for
# the Windows SDK's and libc++'s for MSVC's C++ library; no Debian package
# has a C runtime or start-up for this ABI, so main is the image's entry,
# started as the first thread's start routine: argc and argv are whatever
# the registers hold, and returning ends the thread (RtlExitUserThread),
# not the process. The build shows the ABI's names, its PDB, link-time
# optimisation and the image's marks, nothing of a command line.
#
#   cmake -S . -B build/windows-msvc --toolchain cmake/windows-msvc-clang-cl.cmake

include("${CMAKE_CURRENT_LIST_DIR}/windows-x86_64.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/llvm.cmake")

foreach(tool IN ITEMS clang-cl lld-link llvm-rc llvm-mt llvm-objdump)
  string(MAKE_C_IDENTIFIER "MARKS_${tool}" variable)
  string(TOUPPER "${variable}" variable)
  marks_find_llvm_tool(${variable} ${tool})
  if(NOT ${variable})
    message(FATAL_ERROR "${tool} of LLVM ${MARKS_LLVM_RELEASE} was not found")
  endif()
endforeach()
set(CMAKE_CXX_COMPILER "${MARKS_CLANG_CL}")
set(CMAKE_CXX_COMPILER_TARGET x86_64-pc-windows-msvc)
set(CMAKE_LINKER "${MARKS_LLD_LINK}")
set(CMAKE_RC_COMPILER "${MARKS_LLVM_RC}")
set(CMAKE_MT "${MARKS_LLVM_MT}")
set(CMAKE_OBJDUMP "${MARKS_LLVM_OBJDUMP}" CACHE FILEPATH "objdump of the LLVM release")

# clang's headers, Wine's C runtime and Windows API, and libc++; no
# default libraries named in the objects (/Zl), no INCLUDE (/X).
get_filename_component(llvm_bin "${MARKS_CLANG_CL}" REALPATH)
get_filename_component(llvm_bin "${llvm_bin}" DIRECTORY)
file(GLOB clang_headers "${llvm_bin}/../lib/clang/*/include")
set(wine_headers /usr/include/wine/wine)
set(libcxx_headers "${llvm_bin}/../include/c++/v1")
foreach(folder IN ITEMS "${clang_headers}" "${wine_headers}/msvcrt" "${libcxx_headers}")
  if(NOT IS_DIRECTORY "${folder}")
    message(FATAL_ERROR "${folder} is missing: the MSVC-style build needs "
                        "Debian's libwine-dev and libc++-${MARKS_LLVM_RELEASE}-dev")
  endif()
endforeach()
# On every compile, the probes' too, where CMAKE_CXX_FLAGS cannot drop
# them; WCHAR is wchar_t, as in MSVC's headers.
add_compile_options(/X /Zl "SHELL:-imsvc ${clang_headers}" "SHELL:-imsvc ${wine_headers}/msvcrt"
  "SHELL:-imsvc ${wine_headers}/windows" "/clang:-isystem${libcxx_headers}"
  -D_LIBCPP_NO_AUTO_LINK -DWINE_UNICODE_NATIVE)
set(CMAKE_RC_FLAGS_INIT "/X")
# No C runtime: main is the entry, and nothing is linked. _fltused, which
# marks floating point for a runtime, stands for the image base. A program
# that needs more of a runtime does not link; dynamic initialisers, which
# nothing would run, put a .CRT section in, which marks.image refuses.
set(CMAKE_EXE_LINKER_FLAGS_INIT
  "/entry:main /nodefaultlib /include:_fltused /alternatename:_fltused=__ImageBase")
set(CMAKE_CXX_STANDARD_LIBRARIES "" CACHE STRING "No libraries: there is no C runtime")
# CMake's ABI probe needs a runtime, and fails: what it would find is known.
set(CMAKE_SIZEOF_VOID_P 8)
set(MARKS_C_RUNTIME none)
