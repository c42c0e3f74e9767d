# The helpers every subject uses, one for each kind of check. Included by
# tests/CMakeLists.txt after it has worked out run, wine and eol.

set(expect_output ${CMAKE_CURRENT_LIST_DIR}/ExpectOutput.cmake)

# Every wine process starts a wineserver unless one runs, and CTest then waits
# for that server's exit, which holds the test's output open. One persistent
# server for the whole run avoids the wait (tools/start-wine.sh). CTest starts
# it in this script, which it reads before the scripts that list GoogleTest's
# tests, which already run wine.
set(target_test_properties "")
if(WIN32 AND NOT run)
  message(FATAL_ERROR
          "The tests run the Windows programs under wine, which "
          "CMAKE_CROSSCOMPILING_EMULATOR names. The windows-x86 preset takes "
          "32-bit wine from VALUE_EXCHANGE_WINE32, which tools/wine32.sh sets: "
          "bash tools/wine32.sh cmake --workflow --preset windows-x86")
endif()
if(wine)
  # The server of the emulator's own width: Debian's wineserver64 beside
  # wine64 and wineserver32 beside 32-bit wine, whose plain wineserver starts
  # the 64-bit one when both are installed. Found again at each configure, so
  # that it follows the emulator when that moves.
  list(GET run 0 wine_program)
  get_filename_component(wine_dir "${wine_program}" DIRECTORY)
  math(EXPR wine_bits "${CMAKE_SIZEOF_VOID_P} * 8")
  find_program(wineserver NAMES wineserver${wine_bits} wineserver
               HINTS ${wine_dir} NO_CACHE REQUIRED)
  set(start_wine ${CMAKE_CURRENT_BINARY_DIR}/start-wine.cmake)
  file(WRITE ${start_wine}
       "execute_process(COMMAND sh [[${PROJECT_SOURCE_DIR}/tools/start-wine.sh]]\n"
       "                [[${wineserver}]] [[${wine_program}]])\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${start_wine})
  add_test(NAME helpers.stop-wineserver COMMAND ${wineserver} -k)
  set_tests_properties(helpers.stop-wineserver PROPERTIES FIXTURES_CLEANUP wine)
  set(target_test_properties FIXTURES_REQUIRED wine)
endif()

# target_tests(<test>...): the tests run programs built here, and get what
# that needs (the wine server).
function(target_tests)
  if(target_test_properties)
    set_tests_properties(${ARGN} PROPERTIES ${target_test_properties})
  endif()
endfunction()

# target_gtest(<target> [PROPERTIES <name> <value>...]): the GoogleTest
# program's tests, listed when they are about to run, each named and
# labelled for the subject file that calls this.
function(target_gtest target)
  get_filename_component(subject "${CMAKE_CURRENT_LIST_FILE}" NAME_WE)
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       TEST_PREFIX ${subject}.
                       PROPERTIES LABELS ${subject} ${target_test_properties}
                                  ${ARGN})
endfunction()

# expect_output_test(<name> EXPECTED <file> [INPUT <file>]
#                    RUN <program built here> [<argument>...])
# expect_output_test(<name> EXPECTED <file> [INPUT <file>]
#                    COMMAND <command>...)
# The command must exit with 0 and write exactly the file's bytes to standard
# output, reading the INPUT file. RUN starts a program built here, through
# the emulator, and expects the target's line ends; COMMAND runs as it
# stands, expecting line feeds.
function(expect_output_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "EXPECTED;INPUT" "RUN;COMMAND")
  set(options -DEXPECTED=${arg_EXPECTED})
  if(arg_INPUT)
    list(APPEND options -DEXPECT_INPUT=${arg_INPUT})
  endif()
  if(arg_RUN)
    list(APPEND options -DEOL=${eol})
    set(command ${run} ${arg_RUN})
  else()
    set(command ${arg_COMMAND})
  endif()
  add_test(NAME ${name} COMMAND ${CMAKE_COMMAND} ${options} -P ${expect_output}
                                -- ${command})
  if(arg_RUN)
    target_tests(${name})
  endif()
endfunction()

# The expected texts that tests/expected.py writes, as headers for the C++
# tests, made again whenever those files change. The program's whole output
# and its first block, with line feeds:
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${data}/demonstration.txt ${data}/numbers.txt)
file(READ ${data}/demonstration.txt demonstration)
string(FIND "${demonstration}" "\n\n" block_end)
math(EXPR block_end "${block_end} + 1")
string(SUBSTRING "${demonstration}" 0 ${block_end} demonstration_block)
string(REPLACE "\n" "\\n" output_literal "${demonstration}")
string(REPLACE "\n" "\\n" block_literal "${demonstration_block}")
file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/include/demonstration.h
     CONTENT [[// Made from tests/data/demonstration.txt by the build.
#pragma once

namespace value_exchange::testing {

// The program's whole output, and the block that PrintValues writes.
inline constexpr char kDemonstration[] = "@output_literal@";
inline constexpr char kDemonstrationBlock[] = "@block_literal@";

}  // namespace value_exchange::testing
]] @ONLY)

# The text of each number the tests name (tests/data/numbers.txt), as a table
# and a lookup by value for the C++ tests.
file(STRINGS ${data}/numbers.txt number_lines REGEX "^(single|double) ")
set(number_rows "")
foreach(line IN LISTS number_lines)
  string(REGEX MATCH "^([a-z]+) ([0-9a-f]+) (.*)$" _ "${line}")
  set(single false)
  if(CMAKE_MATCH_1 STREQUAL "single")
    set(single true)
  endif()
  string(APPEND number_rows
         "    {${single}, 0x${CMAKE_MATCH_2}, \"${CMAKE_MATCH_3}\"},\n")
endforeach()
file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/include/numbers.h
     CONTENT [[// Made from tests/data/numbers.txt by the build.
#pragma once

#include <bit>
#include <cstdint>
#include <string>

namespace value_exchange::testing {

struct NumberText {
  bool single;
  std::uint64_t bits;
  const char *text;
};

inline constexpr NumberText kNumbers[] = {
@number_rows@};

// The text the library writes for a number that tests/expected.py lists.
inline std::string Text(bool single, std::uint64_t bits) {
  for (const NumberText &n : kNumbers) {
    if (n.single == single && n.bits == bits) return n.text;
  }
  return "(no text for the bits " + std::to_string(bits) +
         ": add the number to tests/expected.py)";
}
inline std::string Text(float value) {
  return Text(true, std::bit_cast<std::uint32_t>(value));
}
inline std::string Text(double value) {
  return Text(false, std::bit_cast<std::uint64_t>(value));
}

}  // namespace value_exchange::testing
]] @ONLY)
add_library(value_exchange_expected INTERFACE)
# With the decimals each kind is written with (value_exchange/fixed_point.h),
# for tests that make a value of their own from them.
target_include_directories(
  value_exchange_expected INTERFACE ${CMAKE_CURRENT_BINARY_DIR}/include
                                    ${PROJECT_SOURCE_DIR})
