# What a release promises about its binaries: the shared library's exported
# names and ABI, what the library and the program need at run time, and the
# program's version record on Windows.

if(NOT wasi)
  if(WIN32)
    set(exports GetValues PrintValues)
  else()
    set(exports GetValues@@VALUE_EXCHANGE_1.0 PrintValues@@VALUE_EXCHANGE_1.0)
  endif()
  list(JOIN exports "\;" exports)
  add_test(NAME library.exports
           COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DOBJDUMP=${CMAKE_OBJDUMP}
                   -DLIBRARY=$<TARGET_FILE:value_exchange>
                   "-DEXPORTS=${exports}"
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/CheckExports.cmake)
endif()

# The shared library's ABI against the committed baseline, which describes
# the x86-64 build: any change abidiff reports fails. Comparing needs the
# debugging information of a Debug or RelWithDebInfo build.
set(abi_baseline ${PROJECT_SOURCE_DIR}/value_exchange/libvalue_exchange.so.1.abi)
if(native AND CMAKE_SYSTEM_PROCESSOR STREQUAL "x86_64" AND NOT WIN32)
  find_program(ABIDIFF abidiff)
  find_program(ABIDW abidw)
  value_exchange_test_group(library.abi "${ABIDIFF}"
                            "needs abidiff (Debian: abigail-tools)")
  if(ABIDIFF)
    add_test(NAME library.abi
             COMMAND ${ABIDIFF} ${abi_baseline} $<TARGET_FILE:value_exchange>)
    set_tests_properties(library.abi PROPERTIES DISABLED
                         $<NOT:$<CONFIG:Debug,RelWithDebInfo>>)
  endif()
  if(ABIDW)
    set(write_abi_baseline
        ${CMAKE_COMMAND} -DABIDW=${ABIDW}
        -DLIBRARY=$<TARGET_FILE:value_exchange>
        -DHEADER=${PROJECT_SOURCE_DIR}/value_exchange/value_exchange.h
        -DSOURCE_DIR=${PROJECT_SOURCE_DIR})
    add_custom_target(
      abi-baseline
      COMMAND ${write_abi_baseline} -DOUTPUT=${abi_baseline}
              -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/WriteAbiBaseline.cmake
      COMMENT "Writing the ABI baseline")
    # Regenerated from this checkout and build folder, the baseline must be
    # the committed one byte for byte.
    add_test(NAME library.abi-baseline
             COMMAND ${write_abi_baseline}
                     -DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/libvalue_exchange.so.1.abi
                     -DEXPECTED=${abi_baseline}
                     -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/WriteAbiBaseline.cmake)
    set_tests_properties(library.abi-baseline PROPERTIES DISABLED
                         $<NOT:$<CONFIG:Debug,RelWithDebInfo>>)
  endif()
endif()

# The README and CONTRIBUTING render as they are written, with headings of
# their own text that the links within each page reach.
if(native)
  find_program(CMARK_PROGRAM cmark)
  set(markdown OFF)
  if(Python3_FOUND AND CMARK_PROGRAM)
    set(markdown ON)
    add_test(NAME docs.markdown
             COMMAND ${Python3_EXECUTABLE}
                     ${CMAKE_CURRENT_SOURCE_DIR}/check_markdown.py
                     --cmark ${CMARK_PROGRAM} README.md CONTRIBUTING.md
             WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
  endif()
  value_exchange_test_group(docs.markdown ${markdown}
                            "needs Python 3 and cmark (Debian: cmark)")
endif()

# The shared library and the program need the C library alone: no C++
# runtime, no unwinder, no libm, unless the static library names libm (on
# MIPS and RISC-V), which the program then needs too. A static PIE needs
# nothing at all; a program built with the sanitizers needs their runtimes
# as well and is not checked.
if(CMAKE_READELF AND NOT WIN32 AND NOT wasi)
  set(libc_only "([^l]|l[^i]|li[^b]|lib[^c]|libc[^.])")
  set(libc_and_libm "([^l]|l[^i]|li[^b]|lib[^cm]|libc[^.]|libm[^.])")
  get_target_property(static_libs value_exchange_static
                      INTERFACE_LINK_LIBRARIES)
  set(program_needs ${libc_only})
  if(m IN_LIST static_libs)
    set(program_needs ${libc_and_libm})
  endif()
  set(needs_only_libc "library:value_exchange:${libc_only}")
  if(NOT VALUE_EXCHANGE_SANITIZE)
    list(APPEND needs_only_libc "program:value-exchange:${program_needs}")
  endif()
  foreach(row IN LISTS needs_only_libc)
    string(REPLACE ":" ";" row "${row}")
    list(GET row 0 name)
    list(GET row 1 target)
    list(GET row 2 other_than_allowed)
    add_test(NAME ${name}.needs-only-libc
             COMMAND ${CMAKE_READELF} -d $<TARGET_FILE:${target}>)
    set_tests_properties(
      ${name}.needs-only-libc
      PROPERTIES PASS_REGULAR_EXPRESSION "Dynamic section at offset"
                 FAIL_REGULAR_EXPRESSION
                 "\\(NEEDED\\)[^\n]*\\[${other_than_allowed}")
  endforeach()
endif()

if(WIN32)
  set(pefile_python "")
  find_package(Python3 COMPONENTS Interpreter)
  # Debian's python3-pefile serves the system interpreter, which need not be
  # the first python3 on the path.
  foreach(python IN ITEMS ${Python3_EXECUTABLE} /usr/bin/python3)
    execute_process(COMMAND ${python} -c "import pefile"
                    RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
    if(status EQUAL 0)
      set(pefile_python ${python})
      break()
    endif()
  endforeach()
  if(NOT pefile_python)
    message(FATAL_ERROR "The version record test needs Python 3 with pefile "
                        "(Debian: apt-get install python3-pefile).")
  endif()
  add_test(NAME program.version-record
           COMMAND ${pefile_python} -m unittest -v version_record_test
           WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
  # The machine the executable must name is the one this build targets.
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    set(pe_machine 0x14c) # i386
  else()
    set(pe_machine 0x8664) # x86-64
  endif()
  set_tests_properties(
    program.version-record
    PROPERTIES ENVIRONMENT "VALUE_EXCHANGE_EXE=$<TARGET_FILE:value-exchange>;VALUE_EXCHANGE_VERSION=${PROJECT_VERSION};VALUE_EXCHANGE_PE_MACHINE=${pe_machine}")
endif()
