# Callers of the library in other languages and from other compilers. The
# language callers use the installed package, so they run where it can be
# used: natively, and for WebAssembly under Node.js.

if(package)
  add_subdirectory(callers)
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
