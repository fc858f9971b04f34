# Runs VERSION_INFO, behind WINE, on FILE, and fails unless what Windows
# reports of FILE's version resource is the project's: VERSION and
# DESCRIPTION, the product name marks and FILE's own name.
#
#   cmake -DWINE=... -DVERSION_INFO=... -DFILE=... -DVERSION=... -DDESCRIPTION=...
#         -P check_version.cmake

cmake_minimum_required(VERSION 3.25)

# Windows numbers a version in four parts; the project gives three.
if(NOT VERSION MATCHES "^([0-9]+)\\.([0-9]+)\\.([0-9]+)$")
  message(FATAL_ERROR "not a version of three numbers: ${VERSION}")
endif()
set(numbers "${CMAKE_MATCH_1}.${CMAKE_MATCH_2}.${CMAKE_MATCH_3}.0")
get_filename_component(name "${FILE}" NAME)
get_filename_component(folder "${FILE}" DIRECTORY)
set(expected "\
file version: ${numbers}
product version: ${numbers}
FileDescription: ${DESCRIPTION}
FileVersion: ${VERSION}
OriginalFilename: ${name}
ProductName: marks
ProductVersion: ${VERSION}
")

# By a name relative to its folder: Windows has no use for a Unix path.
execute_process(COMMAND ${WINE} "${VERSION_INFO}" "${name}"
  WORKING_DIRECTORY "${folder}"
  RESULT_VARIABLE status
  OUTPUT_VARIABLE reported
  ERROR_VARIABLE errors)
string(REPLACE "\r\n" "\n" reported "${reported}")
if(NOT status STREQUAL "0" OR NOT reported STREQUAL expected)
  message(FATAL_ERROR "the version resource of ${FILE} (${status}):\n"
                      "${reported}${errors}\nexpected:\n${expected}")
endif()
