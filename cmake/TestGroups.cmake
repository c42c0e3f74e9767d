# Optional groups of tests, each reported at the end of the configuration as
# tested or not and why; under VALUE_EXCHANGE_REQUIRE_ALL_TESTS one that cannot
# run is an error.
function(value_exchange_test_group name available reason)
  if(available)
    set(line "${name}: tested")
  elseif(VALUE_EXCHANGE_REQUIRE_ALL_TESTS)
    message(FATAL_ERROR "${name} cannot be tested: ${reason}. "
                        "VALUE_EXCHANGE_REQUIRE_ALL_TESTS is ON.")
  else()
    set(line "${name}: NOT tested, ${reason}")
  endif()
  set_property(GLOBAL APPEND PROPERTY VALUE_EXCHANGE_TEST_GROUPS "${line}")
endfunction()

function(value_exchange_report_test_groups)
  get_property(lines GLOBAL PROPERTY VALUE_EXCHANGE_TEST_GROUPS)
  if(NOT lines)
    message(STATUS "Optional tests: none for this platform")
    return()
  endif()
  message(STATUS "Optional tests:")
  foreach(line IN LISTS lines)
    message(STATUS "  ${line}")
  endforeach()
endfunction()

