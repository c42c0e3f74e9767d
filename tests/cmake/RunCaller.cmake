# Builds and runs one language's caller, as written by
# value_exchange_caller_test() into the file CALLER (tests/callers.cmake says
# what it checks):
# the example's own commands, read as CONTRIBUTING.md ("Add a language
# caller") lays them down, in a copy of its folder; the edge-values program in
# a copy of its own; then the example's last command again, its output on a
# full device.
#
#   cmake -DCALLER=<file> -P RunCaller.cmake

include(${CMAKE_CURRENT_LIST_DIR}/ExpectOutput.cmake)
include(${CALLER})

# example_commands(<file> <before> <last>) reads the commands of an example
# (the rule is in CONTRIBUTING.md): <last> is the last of them, <before> the
# ones before it, one a line.
function(example_commands file before_var last_var)
  file(READ "${file}" text)
  set(before "")
  set(last "")
  string(APPEND text "\n")
  while(NOT text STREQUAL "")
    string(FIND "${text}" "\n" end)
    string(SUBSTRING "${text}" 0 ${end} line)
    math(EXPR end "${end} + 1")
    string(SUBSTRING "${text}" ${end} -1 text)
    if(line MATCHES "^[ \t]*(//[/!]?|#|--|!|\\*)?[ \t]*\\$ ([^\r]*)")
      string(APPEND before "${last}")
      set(last "${CMAKE_MATCH_2}\n")
    endif()
  endwhile()
  if(last STREQUAL "")
    message(FATAL_ERROR "${file}: no comment line begins with \"$ \"")
  endif()
  set(${before_var} "${before}" PARENT_SCOPE)
  set(${last_var} "${last}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}")
file(COPY "${example_source}/" DESTINATION "${work}/example")
file(COPY "${edge_source}/" DESTINATION "${work}/edge")

# The prefix reaches the commands only through the environment, as it does
# when a person sets PREFIX before pasting them.
set(ENV{PREFIX} "${prefix}")
foreach(assignment IN LISTS env)
  string(REGEX MATCH "^([^=]+)=(.*)$" _ "${assignment}")
  set(ENV{${CMAKE_MATCH_1}} "${CMAKE_MATCH_2}")
endforeach()

# The commands before the last one build: what they print goes to standard
# error, with each command traced, and only the last one's output counts.
example_commands("${work}/example/${example_file}" before last)
file(WRITE "${work}/example.sh"
     "exec 3>&1 >&2\nset -x\n${before}set +x\nexec >&3 3>&-\n${last}")
file(WRITE "${work}/last.sh" "${last}")
set(in_example ${CMAKE_COMMAND} -E chdir "${work}/example" sh -e)
set(EXPECT_SUBJECT "the commands of ${example_source}/${example_file}")
expect_output("${data}/demonstration.txt" LF ${in_example} "${work}/example.sh")

if(edge_build)
  execute_process(COMMAND ${edge_build} WORKING_DIRECTORY "${work}/edge"
                  RESULT_VARIABLE status OUTPUT_VARIABLE log
                  ERROR_VARIABLE log)
  if(NOT status STREQUAL "0")
    list(JOIN edge_build " " edge_build)
    message(FATAL_ERROR "building the edge program of ${edge_source}, "
                        "'${edge_build}', ended with ${status}:\n${log}")
  endif()
endif()
list(JOIN edge " " edge_text)
set(EXPECT_SUBJECT "the edge program of ${edge_source}, '${edge_text}',")
expect_output("${data}/edge_block.txt" LF
              ${CMAKE_COMMAND} -E chdir "${work}/edge" ${edge})

execute_process(COMMAND ${in_example} "${work}/last.sh"
                RESULT_VARIABLE status OUTPUT_FILE /dev/full
                ERROR_VARIABLE err)
if(NOT status STREQUAL "1" OR NOT err MATCHES "^[^\n]*: write error: [^\n]+\n$")
  message(FATAL_ERROR "${example_source}/${example_file}: with its output on "
                      "/dev/full, '${last}' ended with "
                      "${status}, want 1 and one write error line; "
                      "stderr:\n${err}")
endif()
