# Runs a command and checks that it exits with 0 and that its standard output
# is exactly the contents of a file.
#
#   cmake -DEXPECTED=<file> [-DEOL=CRLF] -P ExpectOutput.cmake -- <command...>
#
# EOL=CRLF expects every line feed of the file as a carriage return and a line
# feed, as a text stream writes it on Windows.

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

file(READ "${EXPECTED}" want)
if(EOL STREQUAL "CRLF")
  string(REPLACE "\n" "\r\n" want "${want}")
endif()

execute_process(COMMAND ${command} RESULT_VARIABLE status
                OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status STREQUAL "0")
  message(FATAL_ERROR "${command} ended with ${status}\nstderr:\n${err}")
endif()
if(NOT out STREQUAL want)
  string(REPLACE "\r" "<CR>" out_shown "${out}")
  string(REPLACE "\r" "<CR>" want_shown "${want}")
  message(FATAL_ERROR "output differs\n--- want\n${want_shown}--- got\n${out_shown}---\nstderr:\n${err}")
endif()
