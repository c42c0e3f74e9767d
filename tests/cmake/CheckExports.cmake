# Checks that a shared library exports exactly the names in EXPORTS: an ELF
# library's dynamic symbols (NM), or a DLL's export table (OBJDUMP).
#
#   cmake -DNM=<nm> -DOBJDUMP=<objdump> -DLIBRARY=<file> -DEXPORTS="a;b"
#         -P CheckExports.cmake

set(names "")
if(LIBRARY MATCHES "\\.dll$")
  execute_process(COMMAND "${OBJDUMP}" -p "${LIBRARY}"
                  RESULT_VARIABLE status OUTPUT_VARIABLE listing
                  ERROR_VARIABLE err)
  # The export table lists one name a line: "[   0] +base[   1] 0000 Name".
  string(REGEX MATCH "\\[Ordinal/Name Pointer\\] Table[^\n]*\n(([^\n]+\n)*)"
               table "${listing}")
  string(REGEX MATCHALL "[^\n]+" lines "${CMAKE_MATCH_1}")
  foreach(line IN LISTS lines)
    string(REGEX MATCH "[^ ]+$" name "${line}")
    list(APPEND names "${name}")
  endforeach()
else()
  execute_process(COMMAND "${NM}" -D --defined-only -P "${LIBRARY}"
                  RESULT_VARIABLE status OUTPUT_VARIABLE listing
                  ERROR_VARIABLE err)
  string(REGEX MATCHALL "[^\n]+" lines "${listing}")
  foreach(line IN LISTS lines)
    string(REGEX MATCH "^[^ ]+" name "${line}")
    list(APPEND names "${name}")
  endforeach()
endif()
if(NOT status STREQUAL "0")
  message(FATAL_ERROR "listing the exports of ${LIBRARY} failed: ${err}")
endif()

list(SORT names)
set(want ${EXPORTS})
list(SORT want)
if(NOT names STREQUAL want)
  message(FATAL_ERROR "${LIBRARY} exports:\n  ${names}\nwant exactly:\n  ${want}")
endif()
