# Checks that a shared library exports exactly the names in EXPORTS: an ELF
# library's dynamic symbols (NM), each with its version as name@@VERSION, or
# a DLL's export table (OBJDUMP).
#
#   cmake -DNM=<nm> -DOBJDUMP=<objdump> -DLIBRARY=<file> -DEXPORTS="a;b"
#         -P CheckExports.cmake

if(LIBRARY MATCHES "\\.dll$")
  # The export table lists one name a line: "[   0] +base[   1] 0000 Name".
  set(list_command "${OBJDUMP}" -p "${LIBRARY}")
  set(table_pattern "\\[Ordinal/Name Pointer\\] Table[^\n]*\n(([^\n]+\n)*)")
  set(name_pattern "[^ ]+$")
else()
  set(list_command "${NM}" -D --defined-only -P "${LIBRARY}")
  set(table_pattern "(.*)")
  set(name_pattern "^[^ ]+")
endif()
execute_process(COMMAND ${list_command} RESULT_VARIABLE status
                OUTPUT_VARIABLE listing ERROR_VARIABLE err)
if(NOT status STREQUAL "0")
  message(FATAL_ERROR "listing the exports of ${LIBRARY} failed: ${err}")
endif()

set(names "")
string(REGEX MATCH "${table_pattern}" table "${listing}")
string(REGEX MATCHALL "[^\n]+" lines "${CMAKE_MATCH_1}")
foreach(line IN LISTS lines)
  # A version's own definition is listed as an absolute symbol, with its
  # version after it when clang linked the library.
  if(line MATCHES "^[^ ]+ A ")
    continue()
  endif()
  string(REGEX MATCH "${name_pattern}" name "${line}")
  list(APPEND names "${name}")
endforeach()

list(SORT names)
set(want ${EXPORTS})
list(SORT want)
if(NOT names STREQUAL want)
  message(FATAL_ERROR "${LIBRARY} exports:\n  ${names}\nwant exactly:\n  ${want}")
endif()
