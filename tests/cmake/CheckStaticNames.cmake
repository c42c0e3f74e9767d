# Checks the names a static library leaves to the programs that link it:
# every global name it defines is GetValues, PrintValues or carries the
# project's prefix, so that it cannot clash with a caller's own, and no name
# it needs is the C++ runtime's, so that a C link needs nothing more.
#
#   cmake -DNM=<nm> -DLIBRARY=<file.a> -P CheckStaticNames.cmake

execute_process(COMMAND "${NM}" -g -P "${LIBRARY}" RESULT_VARIABLE status
                OUTPUT_VARIABLE listing ERROR_VARIABLE err)
if(NOT status STREQUAL "0")
  message(FATAL_ERROR "listing the names of ${LIBRARY} failed: ${err}")
endif()

# On 32-bit Windows C names carry a leading underscore.
set(own "^_?(GetValues|PrintValues|ValueExchange[A-Za-z]*|value_exchange_[A-Za-z_]*)$")
# The compiler's own helpers, one hidden copy shared by every object of a
# link, which no program's name can be: the PIC thunks of 32-bit x86 and
# of SPARC.
set(compilers "^__(x86\\.|sparc_)get_pc_thunk\\.[a-z0-9]+$")
set(cxx_runtime "^_?(_Z|__cxa_|__gxx_|__cxx|_Unwind_)")
set(strays "")
string(REGEX MATCHALL "[^\n]+" lines "${listing}")
foreach(line IN LISTS lines)
  # "name type [value size]"; a member's heading, "<archive>[<member>]:",
  # ends with a colon, and its path may hold blanks.
  if(line MATCHES ":$" OR NOT line MATCHES "^([^ ]+) ([A-Za-z])( |$)")
    continue()
  endif()
  set(name "${CMAKE_MATCH_1}")
  set(type "${CMAKE_MATCH_2}")
  if(type MATCHES "^[Uwv]$")
    if(name MATCHES "${cxx_runtime}")
      list(APPEND strays "needs ${name}")
    endif()
  elseif(NOT name MATCHES "${own}" AND NOT name MATCHES "${compilers}")
    list(APPEND strays "defines ${name}")
  endif()
endforeach()
if(strays)
  list(JOIN strays "\n  " strays)
  message(FATAL_ERROR "${LIBRARY}:\n  ${strays}")
endif()
