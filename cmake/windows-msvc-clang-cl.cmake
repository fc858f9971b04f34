# SPDX-License-Identifier: MIT
# Cross-builds for 64-bit Windows on x86-64 as an MSVC-style compiler does:
# clang-cl, lld-link, llvm-rc and llvm-mt of the project's LLVM release, in
# the MSVC ABI, and runs the built executables under Wine. Neither the
# Windows SDK nor MSVC's C runtime is on this machine: Wine's C runtime
# headers and import libraries (Debian's libwine-dev) stand for them,
# libc++'s headers (libc++-19-dev) for MSVC's C++ library, and
# cmake/msvcrt/ for the static part of MSVC's runtime that every
# executable links.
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

# The headers: clang's own, then Wine's C runtime and Windows API, and
# libc++; no default libraries named in the objects (/Zl), for the link
# names Wine's. /X keeps the environment's INCLUDE out.
get_filename_component(llvm_bin "${MARKS_CLANG_CL}" REALPATH)
get_filename_component(llvm_bin "${llvm_bin}" DIRECTORY)
file(GLOB clang_headers "${llvm_bin}/../lib/clang/*/include")
set(wine_headers /usr/include/wine/wine)
set(libcxx_headers "${llvm_bin}/../include/c++/v1")
set(wine_libraries /usr/lib/x86_64-linux-gnu/wine/x86_64-windows)
foreach(folder IN ITEMS "${clang_headers}" "${wine_headers}/msvcrt"
    "${libcxx_headers}" "${wine_libraries}")
  if(NOT IS_DIRECTORY "${folder}")
    message(FATAL_ERROR "${folder} is missing: the MSVC-style build needs "
                        "Debian's libwine-dev and libc++-${MARKS_LLVM_RELEASE}-dev")
  endif()
endforeach()
# On every compile of the project and of its probes, where a user's
# CMAKE_CXX_FLAGS cannot drop them. msvcrt.dll, not the UCRT (_MSVCR_VER
# 0), called through the import library's thunks, as a static runtime would
# be linked (_ACRTIMP empty), so that cmake/msvcrt/ may define its part.
# Wine's Windows headers take wchar_t for WCHAR, as MSVC's do, where told
# (WINE_UNICODE_NATIVE), and would define for clang an intrinsic that
# clang-cl has built in: theirs goes by another name.
add_compile_options(/X /Zl "SHELL:-imsvc ${clang_headers}" "SHELL:-imsvc ${wine_headers}/msvcrt"
  "SHELL:-imsvc ${wine_headers}/windows" "/clang:-isystem${libcxx_headers}"
  -D_LIBCPP_NO_AUTO_LINK -D_MSVCR_VER=0 -D_ACRTIMP= -DWINE_UNICODE_NATIVE
  -D_InterlockedCompareExchange128=wine_InterlockedCompareExchange128)
set(CMAKE_RC_FLAGS_INIT "/X")
# Wine's libraries hold both a main and a wmain: the entry is named, and a
# program with wmain names its own.
set(CMAKE_EXE_LINKER_FLAGS_INIT "/entry:mainCRTStartup")
set(CMAKE_CXX_STANDARD_LIBRARIES
  "${wine_libraries}/libmsvcrt.a ${wine_libraries}/libkernel32.a ${wine_libraries}/libwinecrt0.a"
  CACHE STRING "Wine's import libraries for msvcrt.dll and kernel32.dll")
# What the project links for what MSVC's runtime and SDK would give.
set(MARKS_MSVCRT_STARTUP "${CMAKE_CURRENT_LIST_DIR}/msvcrt")
# CMake's probe of the compiler's ABI links without the libraries above, and
# fails: what it would have found is known.
set(CMAKE_SIZEOF_VOID_P 8)
set(MARKS_WINDOWS_LIBRARIES "${wine_libraries}")
set(MARKS_C_RUNTIME msvcrt)
