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


# value_exchange_find_tools(<name> TOOLS <programs on PATH>...
#                           [FILES <files>...] [PROBE <command>...]
#                           [PROBE_SAYS <what a failed probe lacks>])
# Sets missing_<name> to what this machine lacks of a toolchain, as text for
# the report: the programs not found, the files that do not exist, and the
# probe, which runs only when the rest is there, when it fails (for a
# package that no file names, or a program on PATH that cannot work, such as
# a stand-in whose real tool is not installed). Empty when nothing is.
function(value_exchange_find_tools name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "PROBE_SAYS" "TOOLS;FILES;PROBE")
  set(missing "")
  foreach(tool IN LISTS arg_TOOLS)
    string(MAKE_C_IDENTIFIER "VALUE_EXCHANGE_${tool}_PROGRAM" variable)
    find_program(${variable} ${tool})
    if(NOT ${variable})
      list(APPEND missing ${tool})
    endif()
  endforeach()
  foreach(file IN LISTS arg_FILES)
    if(NOT EXISTS ${file})
      list(APPEND missing ${file})
    endif()
  endforeach()
  if(arg_PROBE AND NOT missing)
    execute_process(COMMAND ${arg_PROBE} RESULT_VARIABLE status OUTPUT_QUIET
                    ERROR_QUIET)
    if(NOT status STREQUAL "0" AND arg_PROBE_SAYS)
      list(APPEND missing "${arg_PROBE_SAYS}")
    elseif(NOT status STREQUAL "0")
      list(JOIN arg_PROBE " " probe)
      list(APPEND missing "a successful '${probe}'")
    endif()
  endif()
  list(JOIN missing ", " missing)
  set(missing_${name} "${missing}" PARENT_SCOPE)
endfunction()

# Labels every test of the current folder with its subject, the part of its
# name before the first dot, which must be a subject file of tests/ (or
# "helpers", for cmake/TestHelpers.cmake): the name of a test leads to the
# file that adds it; and no name is the start of another's, so that
# `ctest -R '^<name>$'`, and a name said in a report, lead to one test.
function(value_exchange_label_tests)
  get_property(tests DIRECTORY PROPERTY TESTS)
  foreach(test IN LISTS tests)
    foreach(other IN LISTS tests)
      string(FIND "${other}" "${test}" at)
      if(at EQUAL 0 AND NOT other STREQUAL test)
        message(FATAL_ERROR "The test ${test} is the start of ${other}: "
                            "give one a name of its own.")
      endif()
    endforeach()
    string(REGEX MATCH "^[^.]+" subject "${test}")
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${subject}.cmake
       AND NOT subject STREQUAL "helpers")
      message(FATAL_ERROR "The test ${test} is named for no subject file: "
                          "tests/${subject}.cmake does not exist.")
    endif()
    set_tests_properties(${test} PROPERTIES LABELS ${subject})
  endforeach()
endfunction()
