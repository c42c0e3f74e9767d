# Configures and builds tests/boundary, a project that takes value-exchange
# in the way CONSUMED_BY names, in BINARY_DIR, and checks that the parent
# keeps exactly its own tests and that they pass.
#
#   cmake -DSOURCE_DIR=<tests/boundary> -DBINARY_DIR=<dir> -DCONSUMED_BY=<how>
#         -DGENERATOR=<generator> -P CheckSubproject.cmake

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status
                  OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status STREQUAL "0")
    list(JOIN ARGN " " command)
    message(FATAL_ERROR "${command} ended with ${status}:\n${out}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE "${BINARY_DIR}")
run("${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${BINARY_DIR}" -G "${GENERATOR}"
    "-DVALUE_EXCHANGE_CONSUMED_BY=${CONSUMED_BY}")
run("${CMAKE_COMMAND}" --build "${BINARY_DIR}")
run("${CMAKE_CTEST_COMMAND}" --test-dir "${BINARY_DIR}" -N)
string(REGEX MATCHALL "Test +#[0-9]+: [^\n]+" tests "${out}")
if(NOT tests MATCHES "^Test +#1: parent.caller$")
  message(FATAL_ERROR "the parent's ctest lists other tests than its own:\n"
                      "${out}")
endif()
run("${CMAKE_CTEST_COMMAND}" --test-dir "${BINARY_DIR}" --output-on-failure)
file(GLOB_RECURSE programs "${BINARY_DIR}/*value-exchange*")
if(programs)
  message(FATAL_ERROR "the parent built programs of value-exchange: "
                      "${programs}")
endif()
