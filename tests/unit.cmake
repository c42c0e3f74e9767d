# The routines themselves, on every platform.

# The same values must give the same bytes on every platform: a table of
# cases, with the blocks an exact decimal oracle expects for them.
add_executable(print-cases print_cases.c)
target_link_libraries(print-cases PRIVATE ValueExchange::value_exchange_static
                                          value_exchange::options)
set_target_properties(print-cases PROPERTIES C_STANDARD 99 C_STANDARD_REQUIRED
                                             ON C_EXTENSIONS OFF)
expect_output_test(unit.print-cases.c EXPECTED ${data}/print_cases.expected
                   INPUT ${data}/print_cases.txt
                   RUN $<TARGET_FILE:print-cases>)

# The routines: GetValues, and the block writer that PrintValues uses;
# under WASI as WASI programs.
foreach(suite get_values value_block)
  add_executable(${suite}_test ${suite}_test.cpp)
  target_link_libraries(
    ${suite}_test PRIVATE ValueExchange::value_exchange_static
                          value_exchange::options
                          value_exchange_expected GTest::gtest_main)
  target_gtest(${suite}_test)
endforeach()

# The library's digits against the C library's printf, where that is exact
# (not the Windows C runtime's).
if(NOT WIN32)
  add_executable(fixed_point_test fixed_point_test.cpp)
  target_link_libraries(
    fixed_point_test PRIVATE ValueExchange::value_exchange_static
                             value_exchange::options value_exchange_expected
                             GTest::gtest_main)
  target_gtest(fixed_point_test)
endif()

# Every expected text, and the documents' copies, are what the oracle writes.
if(native)
  value_exchange_test_group(unit.oracle "${Python3_FOUND}" "needs Python 3")
  if(Python3_FOUND)
    add_test(NAME unit.oracle COMMAND ${Python3_EXECUTABLE}
                                        ${CMAKE_CURRENT_SOURCE_DIR}/expected.py --check)
  endif()
endif()

# The JavaScript example's formatter over the same print cases.
if(wasi)
  expect_output_test(
    unit.print-cases.javascript EXPECTED ${data}/print_cases.expected
    INPUT ${data}/print_cases.txt
    COMMAND ${VALUE_EXCHANGE_NODE_PROGRAM}
            ${CMAKE_CURRENT_SOURCE_DIR}/callers/wasm/print_cases.mjs)
endif()
