# expect_output(<file> <eol> <command>...) runs a command and fails unless it
# exits with 0 and its standard output is exactly the contents of the file,
# showing a unified diff of the two when it is not. With eol CRLF, every line
# feed of the file is expected as a carriage return and a line feed, as a
# text stream writes it on Windows.
#
# Standard input is the file that the variable EXPECT_INPUT names, if set.
# A failure names what runs as the variable EXPECT_SUBJECT says (a file the
# reader can open), else as the command.
#
# As a script:
#   cmake -DEXPECTED=<file> [-DEOL=CRLF] [-DEXPECT_INPUT=<file>]
#         -P ExpectOutput.cmake -- <command...>

# Run as a script, or from one, it has no project to take its policies from.
cmake_policy(VERSION 3.25)

# line_diff(<want file> <got file> <variable>): the lines that differ, as
# "-want" and "+got" lines of a unified diff, with diff -u where there is
# one and else line by line, which is enough for a few changed lines.
function(line_diff want_file got_file variable)
  find_program(DIFF_PROGRAM diff)
  if(DIFF_PROGRAM)
    # Line ends alone are shown apart, as bytes.
    execute_process(COMMAND ${DIFF_PROGRAM} -u --strip-trailing-cr
                            --label want --label got "${want_file}"
                            "${got_file}"
                    OUTPUT_VARIABLE diff)
    set(${variable} "${diff}" PARENT_SCOPE)
    return()
  endif()
  set(diff "--- want\n+++ got\n")
  foreach(side want got)
    file(READ "${${side}_file}" text)
    string(REGEX REPLACE "\r?\n$" "" text "${text}")
    string(REPLACE "\r\n" "\n" text "${text}")
    # file(STRINGS) would split at semicolons and drop empty lines.
    string(REPLACE ";" "\\;" text "${text}")
    string(REPLACE "\n" ";" ${side} "${text}")
    list(LENGTH ${side} ${side}_count)
  endforeach()
  set(count ${want_count})
  if(got_count GREATER count)
    set(count ${got_count})
  endif()
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    set(a "")
    set(b "")
    if(i LESS want_count)
      list(GET want ${i} a)
    endif()
    if(i LESS got_count)
      list(GET got ${i} b)
    endif()
    if(NOT a STREQUAL b)
      math(EXPR line "${i} + 1")
      string(APPEND diff "@@ line ${line} @@\n")
      if(i LESS want_count)
        string(APPEND diff "-${a}\n")
      endif()
      if(i LESS got_count)
        string(APPEND diff "+${b}\n")
      endif()
    endif()
  endforeach()
  set(${variable} "${diff}" PARENT_SCOPE)
endfunction()

function(expect_output expected eol)
  set(command ${ARGN})
  if(NOT eol)
    set(eol LF)
  endif()
  set(subject "${EXPECT_SUBJECT}")
  if(NOT subject)
    list(JOIN command " " subject)
  endif()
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
  set(diff "")
  if(NOT out_hex STREQUAL want_hex)
    line_diff("${want_file}" "${out_file}" diff)
  endif()
  file(REMOVE "${out_file}" "${want_file}")

  if(NOT status STREQUAL "0")
    message(FATAL_ERROR "${subject} ended with ${status}\nstderr:\n${err}")
  endif()
  if(NOT out_hex STREQUAL want_hex)
    if(diff STREQUAL "")
      # The lines are the same: the bytes differ in line ends only.
      string(CONCAT diff "(the same lines, with other line ends)\n"
             "want bytes: ${want_hex}\ngot bytes:  ${out_hex}\n")
    endif()
    # As it is, not reflowed as an error's text is.
    message(NOTICE "${diff}stderr:\n${err}")
    message(FATAL_ERROR "${subject}: output differs from ${expected} "
                        "(${eol} line ends), as the diff above shows")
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
