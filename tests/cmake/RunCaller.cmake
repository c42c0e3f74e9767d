# Builds and runs one language's caller, as written by value_exchange_caller()
# into the file CALLER: the example must print exactly the program's output,
# the edge-values program exactly its block, and, where asked, the example
# must report a full device as a write error with status 1.
#
#   cmake -DCALLER=<file> -P RunCaller.cmake

include(${CMAKE_CURRENT_LIST_DIR}/ExpectOutput.cmake)
include(${CALLER})

file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work})
set(in_work ${CMAKE_COMMAND} -E chdir ${work} ${CMAKE_COMMAND} -E env ${env})

if(build)
  execute_process(COMMAND ${in_work} ${build} RESULT_VARIABLE status
                  OUTPUT_VARIABLE log ERROR_VARIABLE log)
  if(NOT status STREQUAL "0")
    message(FATAL_ERROR "${build} ended with ${status}:\n${log}")
  endif()
endif()

expect_output(${data}/demonstration.txt LF ${in_work} ${run})
expect_output(${data}/edge_block.txt LF ${in_work} ${edge})

if(write_error)
  execute_process(COMMAND ${in_work} ${run} RESULT_VARIABLE status
                  OUTPUT_FILE /dev/full ERROR_VARIABLE err)
  if(NOT status STREQUAL "1" OR
     NOT err MATCHES "^[^\n]*: write error: [^\n]+\n$")
    message(FATAL_ERROR "with its output on /dev/full, ${run} ended with "
                        "${status}, want 1 and one write error line; "
                        "stderr:\n${err}")
  endif()
endif()
