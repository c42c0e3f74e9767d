# Callers of the library in other languages and from other compilers. The
# language callers use the installed package, so they run where it can be
# used: natively, and for WebAssembly under Node.js.

if(package)
  add_subdirectory(callers)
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
  expect_output_test(boundary.getprocaddress-caller
                     EXPECTED ${data}/demonstration.txt
                     RUN $<TARGET_FILE:getprocaddress-caller>)

  # The Go example for Windows, pure Go with the DLL beside it, built for the
  # target's width.
  find_program(GO_PROGRAM go)
  value_exchange_test_group(caller.go-windows "${GO_PROGRAM}"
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
    expect_output_test(caller.go-windows EXPECTED ${data}/demonstration.txt
                       RUN ${go_example})
  endif()
endif()

if(wasi)
  # The JavaScript example run without its module says what to set.
  set(wasm_example ${PROJECT_SOURCE_DIR}/examples/wasm)
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/expected/wasm-example-without-module.txt
       "value_exchange.mjs: set VALUE_EXCHANGE_WASM to the module's path, "
       "$PREFIX/lib/value_exchange.wasm for value-exchange installed in $PREFIX "
       "(${wasm_example}/value_exchange.wasm: No such file or directory)\n"
       "status 1\n")
  expect_output_test(
    caller.wasm.without-module
    EXPECTED ${CMAKE_CURRENT_BINARY_DIR}/expected/wasm-example-without-module.txt
    COMMAND sh -c [["$@" 2>&1 || echo "status $?"]] sh
            env -u VALUE_EXCHANGE_WASM ${VALUE_EXCHANGE_NODE_PROGRAM}
            ${wasm_example}/value_exchange.mjs)
endif()

if(native)
  # A C caller that includes the X Toolkit's header, whose Boolean is not the
  # library's, and then the library's without the kinds' short names.
  find_package(X11 QUIET)
  value_exchange_test_group(boundary.x11-caller "${X11_Xt_FOUND}"
                            "needs the X Toolkit's headers (Debian: libxt-dev)")
  if(X11_Xt_FOUND)
    add_executable(x11-caller x11_caller.c)
    target_include_directories(x11-caller PRIVATE ${X11_Xt_INCLUDE_PATH})
    target_link_libraries(x11-caller PRIVATE ValueExchange::value_exchange
                                             value_exchange::warnings)
    set_target_properties(x11-caller PROPERTIES C_STANDARD 99
                                                C_STANDARD_REQUIRED ON
                                                C_EXTENSIONS OFF)
    expect_output_test(boundary.x11-caller EXPECTED ${data}/demonstration.txt
                       RUN $<TARGET_FILE:x11-caller>)
  endif()

  # The library built by one compiler, called by code built by the other.
  find_program(GCC_PROGRAM gcc)
  find_program(GXX_PROGRAM g++)
  find_program(CLANG_PROGRAM clang)
  find_program(CLANGXX_PROGRAM clang++)
  set(compilers OFF)
  if(GCC_PROGRAM AND GXX_PROGRAM AND CLANG_PROGRAM AND CLANGXX_PROGRAM)
    set(compilers ON)
  endif()
  value_exchange_test_group(boundary ${compilers}
                            "needs gcc, g++, clang and clang++")
  if(compilers)
    foreach(pair "g++;clang" "clang++;gcc")
      list(GET pair 0 library_compiler)
      list(GET pair 1 caller_compiler)
      foreach(build_type Debug RelWithDebInfo)
        set(name boundary.${library_compiler}-library.${caller_compiler}-caller.${build_type})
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
  expect_output_test(callers.garbage-caller
                     EXPECTED ${data}/garbage_caller.txt
                     RUN $<TARGET_FILE:garbage-caller>)

  # The same against the library built, optimised, by the other compiler:
  # clang for a tree GCC builds, GCC for one clang builds. Debian has no
  # <triple>-clang, but clang takes its target from such a name, which the
  # library's runtime object needs, as it links with the compiler alone.
  set(other "")
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    find_program(GARBAGE_CLANG clang)
    find_program(GARBAGE_CLANGXX clang++)
    if(GARBAGE_CLANG AND GARBAGE_CLANGXX)
      set(other clang)
      set(other_c ${GARBAGE_CLANG})
      set(other_cxx ${GARBAGE_CLANGXX})
      if(CMAKE_CROSSCOMPILING)
        set(named ${CMAKE_CURRENT_BINARY_DIR}/garbage-compilers)
        file(MAKE_DIRECTORY ${named})
        set(other_c ${named}/${VALUE_EXCHANGE_CROSS_TRIPLE}-clang)
        set(other_cxx ${named}/${VALUE_EXCHANGE_CROSS_TRIPLE}-clang++)
        file(CREATE_LINK ${GARBAGE_CLANG} ${other_c} SYMBOLIC)
        file(CREATE_LINK ${GARBAGE_CLANGXX} ${other_cxx} SYMBOLIC)
      endif()
    endif()
  elseif(NOT CMAKE_CROSSCOMPILING)
    find_program(GARBAGE_GCC gcc)
    find_program(GARBAGE_GXX g++)
    if(GARBAGE_GCC AND GARBAGE_GXX)
      set(other gcc)
      set(other_c ${GARBAGE_GCC})
      set(other_cxx ${GARBAGE_GXX})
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
