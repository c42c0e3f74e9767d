# Builds and runs one language's caller, as written by value_exchange_caller()
# into the file CALLER:
# - the example's own commands, read from its top comment, run in a copy of
#   its folder, and the last one must print exactly the program's output;
# - the edge-values program, built in a copy of its folder, must print exactly
#   its block;
# - where asked, the example's last command, run again with its output on a
#   full device, must end with status 1 and one write error line.
#
#   cmake -DCALLER=<file> -P RunCaller.cmake

include(${CMAKE_CURRENT_LIST_DIR}/ExpectOutput.cmake)
include(${CALLER})

# example_commands(<file> <before> <last>) reads the commands from the top
# comment of an example: the comment line ending in "in the prefix P:" is
# followed by one command per line, each indented deeper than that line's
# text, after the same comment leader (" *   make", "#   make", "//   make",
# "//<tab>make" as gofmt writes it, or without a leader inside a docstring or
# a Pascal comment). Empty comment lines right after the introducing line are
# skipped; the first other line that is not indented deeper ends the commands,
# as does a "*/". A line ending in a backslash continues on the next one.
# <last> is the last command, <before> the ones before it, one a line.
# P, wherever it begins a path or a value (at the start, or after a space, =,
# ",", ":" or a quote), becomes a reference to the environment variable
# VALUE_EXCHANGE_TEST_PREFIX, so the prefix is never pasted into shell text:
# a command that must quote a prefix holding spaces quotes P, as a user's
# pasted command must.
function(example_commands file before_var last_var)
  file(READ "${file}" text)
  set(leader "(//[/!]?|#|--|!|\\*)?")
  set(state search)
  set(before "")
  set(last "")
  set(pending "")
  while(NOT text STREQUAL "")
    string(FIND "${text}" "\n" end)
    if(end EQUAL -1)
      set(line "${text}")
      set(text "")
    else()
      string(SUBSTRING "${text}" 0 ${end} line)
      math(EXPR end "${end} + 1")
      string(SUBSTRING "${text}" ${end} -1 text)
    endif()
    string(REGEX REPLACE "\r$" "" line "${line}")
    if(NOT line MATCHES "^([ \t]*)${leader}([ \t]*)(.*)$")
      continue()
    endif()
    set(indent "${CMAKE_MATCH_1}")
    set(mark "${CMAKE_MATCH_2}")
    set(gap "${CMAKE_MATCH_3}")
    set(rest "${CMAKE_MATCH_4}")
    if(mark STREQUAL "")
      # Without a leader the whole indentation is the depth.
      set(gap "${indent}")
      set(indent "")
    endif()
    if(state STREQUAL "search")
      if(rest MATCHES "in the prefix P:[ \t]*$")
        set(intro_indent "${indent}")
        set(intro_mark "${mark}")
        string(LENGTH "${gap}" intro_depth)
        set(state start)
      endif()
      continue()
    endif()
    if(state STREQUAL "start" AND rest STREQUAL "" AND
       indent STREQUAL intro_indent AND mark STREQUAL intro_mark)
      continue()
    endif()
    string(LENGTH "${gap}" depth)
    if(rest STREQUAL "" OR NOT indent STREQUAL intro_indent OR
       NOT mark STREQUAL intro_mark OR
       (NOT gap MATCHES "\t" AND (depth LESS_EQUAL intro_depth OR depth LESS 2)))
      break()
    endif()
    set(state commands)
    set(closes OFF)
    if(rest MATCHES "^(.*[^ \t])[ \t]*\\*/[ \t]*$")
      set(rest "${CMAKE_MATCH_1}")
      set(closes ON)
    endif()
    string(APPEND pending "${rest}")
    if(NOT closes AND rest MATCHES "\\\\$")
      string(APPEND pending "\n")
      continue()
    endif()
    if(NOT last STREQUAL "")
      string(APPEND before "${last}\n")
    endif()
    set(last "${pending}")
    set(pending "")
    if(closes)
      break()
    endif()
  endwhile()
  if(last STREQUAL "")
    message(FATAL_ERROR "${file}: no commands follow a comment line ending "
                        "in \"in the prefix P:\"")
  endif()
  foreach(var before last)
    string(REGEX REPLACE "([ \t\n=,:\"'])P([/\"' \t\n:]|$)"
                         "\\1\${VALUE_EXCHANGE_TEST_PREFIX}\\2" ${var}
                         " ${${var}}")
    string(SUBSTRING "${${var}}" 1 -1 ${var})
  endforeach()
  set(${before_var} "${before}" PARENT_SCOPE)
  set(${last_var} "${last}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}")
file(COPY "${example_source}/" DESTINATION "${work}/example")
file(COPY "${edge_source}/" DESTINATION "${work}/edge")

set(ENV{VALUE_EXCHANGE_TEST_PREFIX} "${prefix}")
foreach(assignment IN LISTS env)
  string(REGEX MATCH "^([^=]+)=(.*)$" _ "${assignment}")
  set(ENV{${CMAKE_MATCH_1}} "${CMAKE_MATCH_2}")
endforeach()

# The commands before the last one build: what they print goes to standard
# error, with each command traced, and only the last one's output counts.
example_commands("${work}/example/${example_file}" before last)
file(WRITE "${work}/example.sh"
     "exec 3>&1 >&2\nset -x\n${before}set +x\nexec >&3 3>&-\n${last}\n")
file(WRITE "${work}/last.sh" "${last}\n")
set(in_example ${CMAKE_COMMAND} -E chdir "${work}/example" sh -e)
expect_output("${data}/demonstration.txt" LF ${in_example} "${work}/example.sh")

if(edge_build)
  execute_process(COMMAND ${edge_build} WORKING_DIRECTORY "${work}/edge"
                  RESULT_VARIABLE status OUTPUT_VARIABLE log
                  ERROR_VARIABLE log)
  if(NOT status STREQUAL "0")
    message(FATAL_ERROR "${edge_build} ended with ${status}:\n${log}")
  endif()
endif()
expect_output("${data}/edge_block.txt" LF
              ${CMAKE_COMMAND} -E chdir "${work}/edge" ${edge})

if(write_error)
  execute_process(COMMAND ${in_example} "${work}/last.sh"
                  RESULT_VARIABLE status OUTPUT_FILE /dev/full
                  ERROR_VARIABLE err)
  if(NOT status STREQUAL "1" OR
     NOT err MATCHES "^[^\n]*: write error: [^\n]+\n$")
    message(FATAL_ERROR "with its output on /dev/full, '${last}' ended with "
                        "${status}, want 1 and one write error line; "
                        "stderr:\n${err}")
  endif()
endif()
