# Checks that an ELF file needs no shared library beyond the C library's:
# every NEEDED entry of its dynamic section is one of ALLOWED. A file without
# a dynamic section, such as a static executable, needs none.
#
#   cmake -DREADELF=<readelf> -DALLOWED=<name;...> -P CheckNeeded.cmake
#         -- <file>

cmake_minimum_required(VERSION 3.25)

math(EXPR last "${CMAKE_ARGC} - 1")
set(file "${CMAKE_ARGV${last}}")
execute_process(COMMAND "${READELF}" -d "${file}" RESULT_VARIABLE status
                OUTPUT_VARIABLE listing ERROR_VARIABLE err)
if(NOT status STREQUAL "0" OR NOT listing MATCHES "Dynamic section|no dynamic")
  message(FATAL_ERROR "reading the dynamic section of ${file} failed: ${err}")
endif()
string(REGEX MATCHALL "\\(NEEDED\\)[^\n]*\\[[^]\n]*\\]" entries "${listing}")
set(needed "")
set(others "")
foreach(entry IN LISTS entries)
  string(REGEX REPLACE "^.*\\[([^]]*)\\]$" "\\1" name "${entry}")
  list(APPEND needed "${name}")
  if(NOT name IN_LIST ALLOWED)
    list(APPEND others "${name}")
  endif()
endforeach()
if(others)
  list(JOIN others ", " others)
  message(FATAL_ERROR "${file} needs ${others} beyond the C library")
endif()
list(JOIN needed ", " needed)
message(STATUS "${file} needs: ${needed}")
