# Makes one relocatable object of the routines and the part of the C++
# runtime they reach, with every name but KEEP made local:
#
#   cmake -DCXX=<compiler> -DNM=<nm> -DOBJDUMP=<objdump> -DOBJCOPY=<objcopy>
#         -DOUTPUT=<object> -DOBJECTS=<objects> -DKEEP=<names> -P RuntimeObject.cmake
#
# The linker drops the runtime's sections that nothing reaches, but their
# undefined names stay in the symbol table; they are removed too, or a
# program's link would look them up and ask for libraries (libm for the
# rounding mode of the runtime's long double code) that nothing calls.

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out
                  ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    list(JOIN ARGN " " command)
    message(FATAL_ERROR "${command}: ${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

list(TRANSFORM KEEP PREPEND -Wl,--undefined= OUTPUT_VARIABLE roots)
run(${CXX} -r -nostdlib -o ${OUTPUT} ${OBJECTS} -Wl,--gc-sections ${roots}
    -Wl,-Bstatic -lstdc++)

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
list(TRANSFORM KEEP PREPEND --keep-global-symbol= OUTPUT_VARIABLE globals)
run(${OBJCOPY} ${globals} ${unused} ${OUTPUT})
