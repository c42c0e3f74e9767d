# expect_output(<file> <eol> <command>...) runs a command and fails unless it
# exits with 0 and its standard output is exactly the contents of the file.
# With eol CRLF, every line feed of the file is expected as a carriage return
# and a line feed, as a text stream writes it on Windows.
#
# Standard input is the file that the variable EXPECT_INPUT names, if set.
#
# As a script:
#   cmake -DEXPECTED=<file> [-DEOL=CRLF] [-DEXPECT_INPUT=<file>]
#         -P ExpectOutput.cmake -- <command...>

function(expect_output expected eol)
  set(command ${ARGN})
  # Compared as hexadecimal: file(READ) as text drops carriage returns.
  string(RANDOM LENGTH 12 tag)
  set(out_file "${CMAKE_CURRENT_BINARY_DIR}/expect-output-${tag}.out")
  set(want_file "${CMAKE_CURRENT_BINARY_DIR}/expect-output-${tag}.want")
  file(READ "${expected}" want)
  if(eol STREQUAL "CRLF")
    string(REPLACE "\n" "\r\n" want "${want}")
  endif()
  file(WRITE "${want_file}" "${want}")
  file(READ "${want_file}" want_hex HEX)

  set(input "")
  if(EXPECT_INPUT)
    set(input INPUT_FILE "${EXPECT_INPUT}")
  endif()
  execute_process(COMMAND ${command} ${input} RESULT_VARIABLE status
                  OUTPUT_FILE "${out_file}" ERROR_VARIABLE err)
  file(READ "${out_file}" out_hex HEX)
  file(READ "${out_file}" out)
  file(REMOVE "${out_file}" "${want_file}")

  if(NOT status STREQUAL "0")
    message(FATAL_ERROR "${command} ended with ${status}\nstderr:\n${err}")
  endif()
  if(NOT out_hex STREQUAL want_hex)
    message(FATAL_ERROR "${command}: output differs\n"
                        "--- want (${eol} line ends)\n${want}"
                        "--- got (carriage returns not shown)\n${out}---\n"
                        "want bytes: ${want_hex}\ngot bytes:  ${out_hex}\n"
                        "stderr:\n${err}")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  set(command "")
  set(take OFF)
  math(EXPR last "${CMAKE_ARGC} - 1")
  foreach(i RANGE ${last})
    if(take)
      list(APPEND command "${CMAKE_ARGV${i}}")
    elseif(CMAKE_ARGV${i} STREQUAL "--")
      set(take ON)
    endif()
  endforeach()
  if(NOT command OR NOT EXPECTED)
    message(FATAL_ERROR "usage: cmake -DEXPECTED=<file> -P ExpectOutput.cmake -- <command...>")
  endif()
  expect_output("${EXPECTED}" "${EOL}" ${command})
endif()
