# Callers of the library in other languages and from other compilers. The
# language callers use the installed package, so they run where it can be
# used: natively, and for WebAssembly under Node.js.

# The language callers: callers of the installed library, one folder of
# tests/callers per language people call C from, whose caller.cmake
# (tests/cmake/Callers.cmake says what it holds) gives the test
# callers.<language>.example (the language's name ends with a dot, so that no
# test's name begins with another's: c, cpp and csharp). It checks that
# - the commands in the example's comments (examples/<language>, the rule is
#   in CONTRIBUTING.md, "Add a language caller") build and run it as written,
#   and that it prints exactly the program's output
#   (tests/data/demonstration.txt): its own language's view of the values
#   GetValues handed out, then PrintValues's view of them;
# - the edge-values program (tests/callers/<language>), which takes the
#   example's own declarations of the kinds and routines, prints exactly
#   tests/data/edge_block.txt, so its typed values arrive intact in
#   PrintValues;
# - the example's run command, with its output on /dev/full, ends with
#   status 1 and prints one line "<name>: write error: <reason>" on standard
#   error.
#
# EXAMPLE names the file of examples/<language> that holds the commands.
# EDGE_BUILD and EDGE are commands, not shell text, run in a copy of
# tests/callers/<language>; a command that needs variables of its own starts
# with env. In them and in ENV, <prefix> stands for the installed package,
# <library> for its shared library, <work> for the test's scratch folder and
# <example> for the example's copy there, after its commands ran (the copies
# are <work>/example and <work>/edge, so an edge program may also name
# ../example). ENV sets up the tools for every command (caches, build flags a
# user would not need); whatever a user must set is in the example's
# commands. Arguments cannot contain semicolons (they are CMake lists); shell
# commands belong in the example. A language whose tools are missing
# (missing_<language>, tests/CMakeLists.txt) is reported, and is a configure
# error under VALUE_EXCHANGE_REQUIRE_ALL_TESTS.
set(shared_library
    ${CMAKE_SHARED_LIBRARY_PREFIX}value_exchange${CMAKE_SHARED_LIBRARY_SUFFIX})
if(CMAKE_EXECUTABLE_FORMAT STREQUAL "ELF")
  # The file its soname names.
  string(APPEND shared_library .${PROJECT_VERSION_MAJOR})
endif()

function(value_exchange_caller_test language)
  foreach(key IN LISTS value_exchange_caller_keys)
    value_exchange_caller_get(${language} ${key} arg_${key})
  endforeach()
  set(group callers.${language})
  set(name ${group}.example)
  set(work ${CMAKE_CURRENT_BINARY_DIR}/callers/${language})
  set(example_source ${PROJECT_SOURCE_DIR}/examples/${language})
  if(NOT EXISTS "${example_source}/${arg_EXAMPLE}")
    message(FATAL_ERROR "tests/callers/${language}/caller.cmake: EXAMPLE "
                        "${arg_EXAMPLE} is no file of ${example_source}")
  endif()
  set(placeholders "<prefix>=${prefix}" "<work>=${work}"
                   "<example>=${work}/example"
                   "<library>=${prefix}/lib/${shared_library}")
  foreach(part ENV EDGE_BUILD EDGE)
    foreach(placeholder IN LISTS placeholders)
      string(REGEX MATCH "^([^=]+)=(.*)$" _ "${placeholder}")
      list(TRANSFORM arg_${part} REPLACE "${CMAKE_MATCH_1}" "${CMAKE_MATCH_2}")
    endforeach()
  endforeach()

  set(missing "${missing_${language}}")
  if(missing)
    value_exchange_test_group(${group} OFF "needs ${missing}")
    return()
  endif()
  value_exchange_test_group(${group} ON "")

  # travel/callers.py reads this file, by this name, to run the edge program.
  set(caller ${CMAKE_CURRENT_BINARY_DIR}/callers/${group}.cmake)
  file(
    WRITE ${caller}
    "set(work [==[${work}]==])\n"
    "set(data [==[${PROJECT_SOURCE_DIR}/tests/data]==])\n"
    "set(prefix [==[${prefix}]==])\n"
    "set(example_source [==[${example_source}]==])\n"
    "set(example_file [==[${arg_EXAMPLE}]==])\n"
    "set(edge_source [==[${CMAKE_CURRENT_SOURCE_DIR}/callers/${language}]==])\n"
    "set(env [==[${arg_ENV}]==])\n"
    "set(edge_build [==[${arg_EDGE_BUILD}]==])\n"
    "set(edge [==[${arg_EDGE}]==])\n")
  add_test(NAME ${name} COMMAND ${CMAKE_COMMAND} -DCALLER=${caller} -P
                                ${PROJECT_SOURCE_DIR}/tests/cmake/RunCaller.cmake)
  set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED installed
                                          TIMEOUT 300)
endfunction()

if(package)
  foreach(language IN LISTS callers)
    value_exchange_caller_test(${language})
  endforeach()
endif()

if(native)
  # The README's table of languages names every caller, and no other.
  add_test(NAME callers.readme-table
           COMMAND ${CMAKE_COMMAND} -DREADME=${PROJECT_SOURCE_DIR}/README.md
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/Callers.cmake)
endif()

# rustup's stand-ins for cargo and rustc on PATH, without a toolchain, make
# callers.rust "NOT tested", which a configure of the tree reports, whether
# or not this machine has a Rust toolchain of its own.
if(native)
  add_test(NAME callers.cargo-stand-in
           COMMAND ${CMAKE_COMMAND} -E env
                   "PATH=${data}/broken-cargo:$ENV{PATH}"
                   ${CMAKE_COMMAND} -S ${PROJECT_SOURCE_DIR}
                   -B ${CMAKE_CURRENT_BINARY_DIR}/broken-cargo
                   -DVALUE_EXCHANGE_REQUIRE_ALL_TESTS=OFF)
  set_tests_properties(
    callers.cargo-stand-in
    PROPERTIES PASS_REGULAR_EXPRESSION
               "callers.rust: NOT tested, needs a working cargo" TIMEOUT 300)
endif()

if(WIN32)
  # The routines reached through GetProcAddress and cdecl pointers, as a
  # program that loads the DLL at run time does: it takes the header's kinds
  # but does not link the library.
  add_executable(getprocaddress-caller windows/getprocaddress_caller.c)
  target_include_directories(
    getprocaddress-caller
    PRIVATE $<TARGET_PROPERTY:value_exchange,INTERFACE_INCLUDE_DIRECTORIES>)
  target_link_libraries(getprocaddress-caller PRIVATE value_exchange::warnings)
  set_target_properties(getprocaddress-caller
                        PROPERTIES C_STANDARD 99 C_STANDARD_REQUIRED ON
                                   C_EXTENSIONS OFF)
  add_dependencies(getprocaddress-caller value_exchange)
  add_custom_command(
    TARGET getprocaddress-caller POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:value_exchange>
            $<TARGET_FILE_DIR:getprocaddress-caller>)
  expect_output_test(callers.getprocaddress
                     EXPECTED ${data}/demonstration.txt
                     RUN $<TARGET_FILE:getprocaddress-caller>)

  # The Go example for Windows, pure Go with the DLL beside it, built for the
  # target's width.
  value_exchange_test_group(callers.go-windows "${GO_PROGRAM}"
                            "needs Go (Debian: golang-go)")
  if(GO_PROGRAM)
    if(CMAKE_SIZEOF_VOID_P EQUAL 4)
      set(goarch 386)
    else()
      set(goarch amd64)
    endif()
    set(go_source ${PROJECT_SOURCE_DIR}/examples/go-windows)
    set(go_work ${CMAKE_CURRENT_BINARY_DIR}/go-windows)
    set(go_example ${go_work}/go-windows-example.exe)
    add_custom_command(
      OUTPUT ${go_example}
      COMMAND ${CMAKE_COMMAND} -E env GOOS=windows GOARCH=${goarch}
              CGO_ENABLED=0 GOCACHE=${go_work}/gocache
              GOPATH=${go_work}/gopath GOFLAGS=-buildvcs=false
              ${GO_PROGRAM} build -o ${go_example}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different
              $<TARGET_FILE:value_exchange> ${go_work}
      DEPENDS ${go_source}/main.go ${go_source}/go.mod value_exchange
      WORKING_DIRECTORY ${go_source}
      COMMENT "Building the Go example for windows/${goarch}"
      VERBATIM)
    add_custom_target(go-windows-example ALL DEPENDS ${go_example})
    expect_output_test(callers.go-windows EXPECTED ${data}/demonstration.txt
                       RUN ${go_example})
  endif()
endif()

if(wasi)
  # A JavaScript caller's integers wider than their kinds: the block has what
  # C's conversions make of them.
  expect_output_test(
    callers.wasm-garbage EXPECTED ${data}/wasm_garbage.txt
    COMMAND ${CMAKE_COMMAND} -E env
            VALUE_EXCHANGE_WASM=$<TARGET_FILE:value_exchange>
            ${VALUE_EXCHANGE_NODE_PROGRAM}
            ${CMAKE_CURRENT_SOURCE_DIR}/callers/wasm/garbage.mjs)

  # The JavaScript example run without its module says what to set.
  set(wasm_example ${PROJECT_SOURCE_DIR}/examples/wasm)
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/expected/wasm-example-without-module.txt
       "value_exchange.mjs: set VALUE_EXCHANGE_WASM to the module's path, "
       "$PREFIX/lib/value_exchange.wasm for value-exchange installed in $PREFIX "
       "(${wasm_example}/value_exchange.wasm: No such file or directory)\n"
       "status 1\n")
  expect_output_test(
    callers.wasm-without-module
    EXPECTED ${CMAKE_CURRENT_BINARY_DIR}/expected/wasm-example-without-module.txt
    COMMAND sh -c [["$@" 2>&1 || echo "status $?"]] sh
            env -u VALUE_EXCHANGE_WASM ${VALUE_EXCHANGE_NODE_PROGRAM}
            ${wasm_example}/value_exchange.mjs)
endif()

if(native)
  # A C caller that includes the X Toolkit's header, whose Boolean is not the
  # library's, and then the library's without the kinds' short names.
  value_exchange_test_group(callers.x11 "${X11_Xt_FOUND}"
                            "needs the X Toolkit's headers (Debian: libxt-dev)")
  if(X11_Xt_FOUND)
    add_executable(x11-caller x11_caller.c)
    target_include_directories(x11-caller PRIVATE ${X11_Xt_INCLUDE_PATH})
    target_link_libraries(x11-caller PRIVATE ValueExchange::value_exchange
                                             value_exchange::warnings)
    set_target_properties(x11-caller PROPERTIES C_STANDARD 99
                                                C_STANDARD_REQUIRED ON
                                                C_EXTENSIONS OFF)
    expect_output_test(callers.x11 EXPECTED ${data}/demonstration.txt
                       RUN $<TARGET_FILE:x11-caller>)
  endif()

  # The library built by one compiler, called by code built by the other.
  set(compilers OFF)
  if(GCC_PROGRAM AND GXX_PROGRAM AND CLANG_PROGRAM AND CLANGXX_PROGRAM)
    set(compilers ON)
  endif()
  value_exchange_test_group(callers.compilers ${compilers}
                            "needs gcc, g++, clang and clang++")
  if(compilers)
    foreach(pair "g++;clang" "clang++;gcc")
      list(GET pair 0 library_compiler)
      list(GET pair 1 caller_compiler)
      foreach(build_type Debug RelWithDebInfo)
        set(name callers.${library_compiler}-library.${caller_compiler}-caller.${build_type})
        set(dir ${CMAKE_CURRENT_BINARY_DIR}/${name})
        add_test(NAME ${name}
                 COMMAND ${CMAKE_CTEST_COMMAND} --build-and-test
                         ${CMAKE_CURRENT_SOURCE_DIR}/boundary ${dir}
                         --build-generator ${CMAKE_GENERATOR}
                         --build-target boundary-caller
                         --build-options -DCMAKE_BUILD_TYPE=${build_type}
                           -DCMAKE_CXX_COMPILER=${library_compiler}
                           -DCMAKE_C_COMPILER=${caller_compiler}
                         --test-command ${CMAKE_COMMAND}
                           -DEXPECTED=${data}/c_caller.txt -P ${expect_output}
                           -- ${dir}/boundary-caller)
      endforeach()
    endforeach()
  endif()
endif()

# A caller that leaves a pattern in every bit the convention leaves to it
# (garbage/), on the processors it has a stub for: the block must still be
# exact, whichever compiler built the routines.
set(garbage_stub
    ${CMAKE_CURRENT_SOURCE_DIR}/garbage/garbage_${CMAKE_SYSTEM_PROCESSOR}.c)
if(processes AND NOT WIN32 AND EXISTS ${garbage_stub})
  add_executable(garbage-caller garbage/garbage_caller.c ${garbage_stub})
  target_link_libraries(garbage-caller PRIVATE ValueExchange::value_exchange
                                               value_exchange::warnings)
  set_target_properties(garbage-caller PROPERTIES C_STANDARD 99
                                                  C_STANDARD_REQUIRED ON
                                                  C_EXTENSIONS OFF)
  # Each test is named for the compiler that built the library it calls.
  string(TOLOWER "${CMAKE_CXX_COMPILER_ID}" own)
  string(REPLACE "gnu" "gcc" own "${own}")
  expect_output_test(callers.garbage-caller.${own}-library
                     EXPECTED ${data}/garbage_caller.txt
                     RUN $<TARGET_FILE:garbage-caller>)

  # The same against the library built, optimised, by the other compiler:
  # clang for a tree GCC builds, GCC for one clang builds. A cross build's
  # clang takes its target from its name, <triple>-clang, which Debian does
  # not install: the links are made here.
  set(other "")
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    if(CLANG_PROGRAM AND CLANGXX_PROGRAM)
      set(other clang)
      set(other_c ${CLANG_PROGRAM})
      set(other_cxx ${CLANGXX_PROGRAM})
      if(CMAKE_CROSSCOMPILING)
        set(named ${CMAKE_CURRENT_BINARY_DIR}/garbage-compilers)
        file(MAKE_DIRECTORY ${named})
        set(other_c ${named}/${VALUE_EXCHANGE_CROSS_TRIPLE}-clang)
        set(other_cxx ${named}/${VALUE_EXCHANGE_CROSS_TRIPLE}-clang++)
        file(CREATE_LINK ${CLANG_PROGRAM} ${other_c} SYMBOLIC)
        file(CREATE_LINK ${CLANGXX_PROGRAM} ${other_cxx} SYMBOLIC)
      endif()
    endif()
  elseif(NOT CMAKE_CROSSCOMPILING)
    if(GCC_PROGRAM AND GXX_PROGRAM)
      set(other gcc)
      set(other_c ${GCC_PROGRAM})
      set(other_cxx ${GXX_PROGRAM})
    endif()
  endif()
  if(other)
    set(toolchain "")
    if(CMAKE_TOOLCHAIN_FILE)
      set(toolchain -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE}
                    -DVALUE_EXCHANGE_CROSS_TRIPLE=${VALUE_EXCHANGE_CROSS_TRIPLE}
                    -DVALUE_EXCHANGE_CROSS_QEMU=${VALUE_EXCHANGE_CROSS_QEMU})
    endif()
    set(name callers.garbage-caller.${other}-library)
    set(dir ${CMAKE_CURRENT_BINARY_DIR}/${name})
    add_test(NAME ${name}
             COMMAND ${CMAKE_CTEST_COMMAND} --build-and-test
                     ${CMAKE_CURRENT_SOURCE_DIR}/garbage ${dir}
                     --build-generator ${CMAKE_GENERATOR}
                     --build-target garbage-caller
                     --build-options -DCMAKE_BUILD_TYPE=RelWithDebInfo
                       -DCMAKE_C_COMPILER=${other_c}
                       -DCMAKE_CXX_COMPILER=${other_cxx} ${toolchain}
                     --test-command ${CMAKE_COMMAND}
                       -DEXPECTED=${data}/garbage_caller.txt
                       -P ${expect_output} -- ${run} ${dir}/garbage-caller)
  endif()
endif()
