# Fails unless PROGRAM, as OBJDUMP reads its headers, is an x86-64 console
# executable that loads nothing but the C runtime and, on Windows, the
# system's own kernel DLL: a toolchain DLL there would stop it starting on a
# machine without the compiler.
#
#   cmake -DOBJDUMP=... -DPROGRAM=... -P check_image.cmake

cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND "${OBJDUMP}" -p "${PROGRAM}"
  RESULT_VARIABLE status
  OUTPUT_VARIABLE headers
  ERROR_VARIABLE errors)
if(NOT status STREQUAL "0")
  message(FATAL_ERROR "${OBJDUMP} failed on ${PROGRAM}: ${errors}")
endif()

set(faults "")
if(headers MATCHES "file format elf64-x86-64")
  string(REGEX MATCHALL "NEEDED +[^\n]+" loads "${headers}")
  list(TRANSFORM loads REPLACE "^NEEDED +" "")
  set(allowed "^libc\\.so\\.6$")
elseif(headers MATCHES "file format (pei|coff)-x86-64")
  if(NOT headers MATCHES "\nMagic[\t ]+020b")
    string(APPEND faults "\nnot a PE32+ image")
  endif()
  if(NOT headers MATCHES "\nSubsystem[\t ]+00000003")
    string(APPEND faults "\nnot for the console subsystem")
  endif()
  string(REGEX MATCHALL "DLL Name: [^\n]+" loads "${headers}")
  list(TRANSFORM loads REPLACE "^DLL Name: " "")
  list(TRANSFORM loads TOLOWER)
  set(allowed "^(kernel32|msvcrt|ucrtbase|api-ms-win-crt-[a-z0-9-]+)\\.dll$")
else()
  string(APPEND faults "\nneither an x86-64 ELF nor a PE32+ x86-64 executable")
endif()

foreach(library IN LISTS loads)
  if(NOT library MATCHES "${allowed}")
    string(APPEND faults "\nloads ${library}")
  endif()
endforeach()

if(faults)
  message(FATAL_ERROR "headers of ${PROGRAM}:${faults}")
endif()
