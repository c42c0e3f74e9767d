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
  add_test(NAME release.exports
           COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DOBJDUMP=${CMAKE_OBJDUMP}
                   -DLIBRARY=$<TARGET_FILE:value_exchange>
                   "-DEXPORTS=${exports}"
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/CheckExports.cmake)
endif()

# What the static library leaves to the programs that link it, and a C
# program linked with it and nothing else, on every platform.
if(CMAKE_NM)
  add_test(NAME release.static-names
           COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM}
                   -DLIBRARY=$<TARGET_FILE:value_exchange_static>
                   -DCOMPILER=${CMAKE_C_COMPILER}
                   -DTARGET=${CMAKE_C_COMPILER_TARGET}
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/CheckStaticNames.cmake)
endif()
if(NOT wasi)
  set(c_link_program
      ${CMAKE_CURRENT_BINARY_DIR}/c-static-link${CMAKE_EXECUTABLE_SUFFIX})
  add_test(NAME release.build-c-static-link
           COMMAND ${CMAKE_C_COMPILER} ${static_link_flags} -DVALUE_EXCHANGE_STATIC
                   -I${PROJECT_SOURCE_DIR} -I${PROJECT_BINARY_DIR}/include
                   ${PROJECT_SOURCE_DIR}/examples/c/main.c
                   $<TARGET_FILE:value_exchange_static> -o ${c_link_program})
  set_tests_properties(release.build-c-static-link
                       PROPERTIES FIXTURES_SETUP c_static_link)
  expect_output_test(release.c-static-link EXPECTED ${data}/demonstration.txt
                     RUN ${c_link_program})
  # Appended: the run may need the emulator's fixture too.
  set_property(TEST release.c-static-link APPEND PROPERTY FIXTURES_REQUIRED
                                                          c_static_link)
endif()

# The shared library's ABI against the committed baseline, which describes
# the x86-64 build: any change abidiff reports fails. Comparing needs the
# debugging information of a Debug or RelWithDebInfo build.
set(abi_baseline ${PROJECT_SOURCE_DIR}/value_exchange/libvalue_exchange.so.1.abi)
if(native AND CMAKE_SYSTEM_PROCESSOR STREQUAL "x86_64" AND NOT WIN32)
  value_exchange_test_group(release.abidiff "${ABIDIFF}"
                            "needs abidiff (Debian: abigail-tools)")
  if(ABIDIFF)
    add_test(NAME release.abidiff
             COMMAND ${ABIDIFF} ${abi_baseline} $<TARGET_FILE:value_exchange>)
    set_tests_properties(release.abidiff PROPERTIES DISABLED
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
    add_test(NAME release.abi-baseline
             COMMAND ${write_abi_baseline}
                     -DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/libvalue_exchange.so.1.abi
                     -DEXPECTED=${abi_baseline}
                     -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/WriteAbiBaseline.cmake)
    set_tests_properties(release.abi-baseline PROPERTIES DISABLED
                         $<NOT:$<CONFIG:Debug,RelWithDebInfo>>)
  endif()
endif()

# The README and CONTRIBUTING render as they are written, with headings of
# their own text that the links within each page reach.
if(native)
  set(markdown OFF)
  if(Python3_FOUND AND CMARK_PROGRAM)
    set(markdown ON)
    add_test(NAME release.markdown
             COMMAND ${Python3_EXECUTABLE}
                     ${CMAKE_CURRENT_SOURCE_DIR}/check_markdown.py
                     --cmark ${CMARK_PROGRAM} README.md CONTRIBUTING.md
             WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
  endif()
  value_exchange_test_group(release.markdown ${markdown}
                            "needs Python 3 and cmark (Debian: cmark)")
endif()

# The shared library, the program and a C program linked with the static
# library need the C library alone: no C++ runtime, no unwinder, no libm,
# whatever threads the compiler was built with. Each format lists what a
# binary needs in its own way: an ELF file's NEEDED entries (a static PIE has
# none; the C library is libc.so.6, libc.so.6.1 on Alpha), a DLL's imports
# (the system's KERNEL32 and msvcrt only) and a WebAssembly module's (WASI's
# functions only). A program built with the sanitizers needs their runtimes
# as well and is not checked.
set(needs_command "")
set(needs_properties "")
if(wasi)
  value_exchange_test_group(release.needs-only-libc "${WASM_OBJDUMP}"
                            "needs wasm-objdump (Debian: wabt)")
  if(WASM_OBJDUMP)
    set(needs_command ${WASM_OBJDUMP} -x -j Import)
    # No bracket left open: CMake's lists do not split inside brackets.
    set(needs_properties PASS_REGULAR_EXPRESSION "Import.[0-9]+.:"
                         FAIL_REGULAR_EXPRESSION "<- ([^w]|w[^a]|wa[^s]|was[^i])")
  endif()
elseif(WIN32)
  set(needs_command ${CMAKE_OBJDUMP} -p)
  set(needs_properties
      PASS_REGULAR_EXPRESSION "DLL Name: "
      FAIL_REGULAR_EXPRESSION "DLL Name: ([^Km]|K[^E]|KE[^R]|m[^s]|ms[^v])")
elseif(CMAKE_READELF)
  set(needs_command ${CMAKE_COMMAND} -DREADELF=${CMAKE_READELF}
                    "-DALLOWED=libc.so.6\;libc.so.6.1"
                    -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/CheckNeeded.cmake --)
endif()
if(needs_command)
  set(needs_library $<TARGET_FILE:value_exchange>)
  set(needs_program $<TARGET_FILE:value-exchange>)
  set(needs_c-static-program ${c_link_program})
  set(needs_rows library)
  if(NOT VALUE_EXCHANGE_SANITIZE)
    list(APPEND needs_rows program)
    if(NOT wasi)
      list(APPEND needs_rows c-static-program)
    endif()
  endif()
  foreach(row IN LISTS needs_rows)
    add_test(NAME release.${row}-needs-only-libc
             COMMAND ${needs_command} ${needs_${row}})
    if(needs_properties)
      set_tests_properties(release.${row}-needs-only-libc
                           PROPERTIES ${needs_properties})
    endif()
  endforeach()
  if(TEST release.c-static-program-needs-only-libc)
    set_tests_properties(release.c-static-program-needs-only-libc
                         PROPERTIES FIXTURES_REQUIRED c_static_link)
  endif()
endif()

if(WIN32)
  if(NOT pefile_python)
    message(FATAL_ERROR "The version record test needs Python 3 with pefile "
                        "(Debian: apt-get install python3-pefile).")
  endif()
  add_test(NAME release.version-record
           COMMAND ${pefile_python} -m unittest -v version_record_test
           WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
  # The machine the executable must name is the one this build targets.
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    set(pe_machine 0x14c) # i386
  else()
    set(pe_machine 0x8664) # x86-64
  endif()
  set_tests_properties(
    release.version-record
    PROPERTIES ENVIRONMENT "VALUE_EXCHANGE_EXE=$<TARGET_FILE:value-exchange>;VALUE_EXCHANGE_VERSION=${PROJECT_VERSION};VALUE_EXCHANGE_PE_MACHINE=${pe_machine}")
endif()
