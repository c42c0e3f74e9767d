# Checks that a shared library exports exactly the names in EXPORTS.
#
#   cmake -DNM=<nm> -DLIBRARY=<file> -DEXPORTS="a;b" -P CheckExports.cmake

execute_process(COMMAND "${NM}" -D --defined-only -P "${LIBRARY}"
                RESULT_VARIABLE status OUTPUT_VARIABLE listing
                ERROR_VARIABLE err)
if(NOT status STREQUAL "0")
  message(FATAL_ERROR "${NM} failed: ${err}")
endif()

string(REGEX MATCHALL "[^\n]+" lines "${listing}")
set(names "")
foreach(line IN LISTS lines)
  string(REGEX MATCH "^[^ ]+" name "${line}")
  list(APPEND names "${name}")
endforeach()
list(SORT names)
set(want ${EXPORTS})
list(SORT want)
if(NOT names STREQUAL want)
  message(FATAL_ERROR "${LIBRARY} exports:\n  ${names}\nwant exactly:\n  ${want}")
endif()
