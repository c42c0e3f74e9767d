# Writes the ABI baseline of the shared library LIBRARY to OUTPUT: the
# exported routines and the types of the public header HEADER that they
# use, and nothing of the library's insides or of the C library's headers,
# whose order in abidw's output follows the paths they were compiled from.
# The source folder SOURCE_DIR is left out of the paths it records, so that
# the baseline is the same from any checkout and build folder.
#
# With EXPECTED, the baseline is written to OUTPUT and compared with that
# file; a difference fails, since regenerating the baseline changes nothing
# unless the ABI changed.
#
#   cmake -DABIDW=<abidw> -DLIBRARY=<file> -DHEADER=<file> -DSOURCE_DIR=<dir>
#         -DOUTPUT=<file> [-DEXPECTED=<file>] -P WriteAbiBaseline.cmake

cmake_minimum_required(VERSION 3.25)

execute_process(
  COMMAND "${ABIDW}" --no-corpus-path --no-comp-dir-path --no-show-locs
          --no-elf-needed --type-id-style hash --drop-undefined-syms
          --drop-private-types --header-file "${HEADER}" "${LIBRARY}"
  RESULT_VARIABLE status OUTPUT_VARIABLE abi ERROR_VARIABLE err)
if(NOT status STREQUAL "0")
  message(FATAL_ERROR "abidw ${LIBRARY} failed:\n${err}")
endif()
string(REPLACE "'${SOURCE_DIR}/" "'" abi "${abi}")
# The types of an anonymous namespace belong to their source file alone, never
# to the interface, and which of them the debugging information declares
# differs from one compiler to another: they are left out.
set(open "<namespace-decl name=''>")
set(close "</namespace-decl>\n")
string(LENGTH "${close}" close_length)
while(TRUE)
  string(FIND "${abi}" "${open}" start)
  if(start EQUAL -1)
    break()
  endif()
  string(SUBSTRING "${abi}" ${start} -1 rest)
  string(FIND "${rest}" "${close}" length)
  math(EXPR end "${start} + ${length} + ${close_length}")
  string(SUBSTRING "${abi}" 0 ${start} before)
  string(SUBSTRING "${abi}" ${end} -1 after)
  string(REGEX REPLACE " +$" "" before "${before}")
  set(abi "${before}${after}")
endwhile()
file(WRITE "${OUTPUT}" "${abi}")

if(DEFINED EXPECTED)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${EXPECTED}"
                          "${OUTPUT}" RESULT_VARIABLE differ)
  if(NOT differ STREQUAL "0")
    execute_process(COMMAND diff -u "${EXPECTED}" "${OUTPUT}")
    message(FATAL_ERROR
            "The ABI baseline written from this build, ${OUTPUT}, differs from "
            "${EXPECTED}. If neither value_exchange.h nor the library's "
            "interface changed, the baseline depends on something it should "
            "not; if one did, update the baseline as CONTRIBUTING.md says "
            "(The ABI and the version).")
  endif()
endif()
