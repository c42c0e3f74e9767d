# Makes one relocatable object of the routines and the part of the C++
# runtime they reach:
#
#   cmake -DCXX=<compiler> -DNM=<nm> -DOBJDUMP=<objdump> -DOBJCOPY=<objcopy>
#         [-DREADELF=<readelf>] [-DGC_SECTIONS=OFF] -DOUTPUT=<object>
#         -DOBJECTS=<objects> -DKEEP=<names> -P RuntimeObject.cmake
#
# With GC_SECTIONS off, the whole of the runtime's objects that the routines
# reach is kept: when the GNU linker's partial link drops sections, it leaves
# MIPS code that faults, and a RISC-V .eh_frame that no link can index.
#
# The runtime's global names get the prefix value_exchange_, so that they
# cannot meet the same names of a C++ program's own runtime. They stay
# global, since MIPS calls through the GOT only to global names, and the
# shared library's version script keeps them to itself. Names shared with
# other objects on purpose stay as they are: weak and unique ones, and the
# hidden ones of COMDAT groups, such as i386's PC thunks.
#
# The linker drops the runtime's sections that nothing reaches, but their
# undefined names stay in the symbol table; they are removed too, or a
# program's link would look them up and ask for libraries (libm for the
# rounding mode of the runtime's long double code) that nothing calls.

cmake_minimum_required(VERSION 3.25)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out
                  ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    list(JOIN ARGN " " command)
    message(FATAL_ERROR "${command}: ${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

set(gc "")
if(NOT DEFINED GC_SECTIONS OR GC_SECTIONS)
  list(TRANSFORM KEEP PREPEND -Wl,--undefined= OUTPUT_VARIABLE gc)
  list(PREPEND gc -Wl,--gc-sections)
endif()
run(${CXX} -r -nostdlib -o ${OUTPUT} ${OBJECTS} ${gc} -Wl,-Bstatic -lstdc++)

run(${NM} -u ${OUTPUT})
string(REGEX MATCHALL "U [^\n]+" undefined "${out}")
list(TRANSFORM undefined REPLACE "^U " "")
run(${OBJDUMP} -r ${OUTPUT})
set(unused "")
foreach(name IN LISTS undefined)
  string(REGEX REPLACE "[][.*+?^$()|\\\\]" "\\\\\\0" pattern "${name}")
  if(NOT out MATCHES "[ \t]${pattern}([-+\n]|$)")
    list(APPEND unused --strip-symbol=${name})
  endif()
endforeach()
set(hidden "")
if(READELF)
  run(${READELF} -sW ${OUTPUT})
  string(REGEX MATCHALL "[^\n]+ HIDDEN +[0-9]+ [^\n]+" lines "${out}")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE ".* ([^ ]+)$" "\\1" name "${line}")
    list(APPEND hidden "${name}")
  endforeach()
endif()
run(${NM} -g --defined-only ${OUTPUT})
string(REGEX MATCHALL "[0-9a-fA-F]+ [A-TX-Z] [^\n]+" defined "${out}")
set(renamed "")
foreach(line IN LISTS defined)
  string(REGEX REPLACE "^[0-9a-fA-F]+ . " "" name "${line}")
  if(NOT name IN_LIST KEEP AND NOT name IN_LIST hidden)
    list(APPEND renamed --redefine-sym=${name}=value_exchange_${name})
  endif()
endforeach()
run(${OBJCOPY} ${unused} ${renamed} ${OUTPUT})
