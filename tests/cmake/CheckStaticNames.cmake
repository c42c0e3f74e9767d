# Checks the names a static library leaves to the programs that link it:
# every global name it defines is GetValues, PrintValues or carries the
# project's prefix, so that it cannot clash with a caller's own, and no name
# it needs is the C++ runtime's or one that the compiler's runtime library
# defines (libgcc.a and libgcc_eh.a, or what the compiler links in their
# place), so that a C link needs nothing more. The compiler's runtime is
# listed from the archives that COMPILER, with its target, names.
#
#   cmake -DNM=<nm> -DLIBRARY=<file.a> -DCOMPILER=<cc> [-DTARGET=<triple>]
#         -P CheckStaticNames.cmake

cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND "${NM}" -g -P "${LIBRARY}" RESULT_VARIABLE status
                OUTPUT_VARIABLE listing ERROR_VARIABLE err)
if(NOT status STREQUAL "0")
  message(FATAL_ERROR "listing the names of ${LIBRARY} failed: ${err}")
endif()

set(target_option "")
if(TARGET)
  set(target_option "--target=${TARGET}")
endif()
set(runtimes "")
foreach(option IN ITEMS -print-libgcc-file-name -print-file-name=libgcc_eh.a)
  execute_process(COMMAND "${COMPILER}" ${target_option} ${option}
                  OUTPUT_VARIABLE runtime OUTPUT_STRIP_TRAILING_WHITESPACE)
  # A compiler that has no such archive prints the bare name back.
  if(IS_ABSOLUTE "${runtime}" AND EXISTS "${runtime}")
    list(APPEND runtimes "${runtime}")
  endif()
endforeach()
if(NOT runtimes)
  message(FATAL_ERROR "${COMPILER} names no runtime archive to list")
endif()
set(runtime_listing "")
foreach(runtime IN LISTS runtimes)
  execute_process(COMMAND "${NM}" -g -P --defined-only "${runtime}"
                  RESULT_VARIABLE status OUTPUT_VARIABLE names
                  ERROR_VARIABLE err)
  if(NOT status STREQUAL "0" OR NOT names MATCHES "\n[^ \n:]+ [A-Za-z]")
    message(FATAL_ERROR "listing the names of ${runtime} failed: ${err}")
  endif()
  string(APPEND runtime_listing "\n${names}")
endforeach()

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
    string(REGEX REPLACE "[][+.*()^$?|\\]" "\\\\\\0" pattern "${name}")
    if(type STREQUAL "U" AND runtime_listing MATCHES "\n${pattern} [A-Za-z]")
      # A weak reference is bound only when something else brings the name
      # in, and brings in nothing itself.
      list(APPEND strays "needs ${name}, which the compiler's runtime defines")
    endif()
  elseif(NOT name MATCHES "${own}" AND NOT name MATCHES "${compilers}")
    list(APPEND strays "defines ${name}")
  endif()
endforeach()
if(strays)
  list(JOIN strays "\n  " strays)
  message(FATAL_ERROR "${LIBRARY}:\n  ${strays}")
endif()
