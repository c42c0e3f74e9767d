# Other hosts of the routines than the demonstration program: a C caller with
# guarded storage, and host.c, which ends without exit, runs threads and
# cancels one, sets a locale, sets the x87 rounding alone and loads a plugin,
# once with each library. Python calls the shared library through ctypes.

if(processes)
  add_executable(c-caller c_caller.c)
  add_executable(host-shared host.c)
  add_executable(host-static host.c)
  target_link_libraries(c-caller PRIVATE ValueExchange::value_exchange)
  target_link_libraries(host-shared PRIVATE ValueExchange::value_exchange)
  target_link_libraries(host-static PRIVATE ValueExchange::value_exchange_static)
  foreach(program c-caller host-shared host-static)
    target_link_libraries(${program} PRIVATE value_exchange::warnings
                                             Threads::Threads)
    set_target_properties(${program} PROPERTIES C_STANDARD 99
                                                C_STANDARD_REQUIRED ON
                                                C_EXTENSIONS OFF)
    if(NOT WIN32 AND NOT APPLE)
      # host.c sets the rounding mode itself, and a thread's locale.
      target_link_libraries(${program} PRIVATE m ${CMAKE_DL_LIBS})
      target_compile_definitions(${program} PRIVATE _POSIX_C_SOURCE=200809L)
    endif()
  endforeach()
  if(WIN32)
    # Windows looks for a program's DLLs beside it.
    foreach(program c-caller host-shared)
      add_custom_command(
        TARGET ${program} POST_BUILD
        COMMAND ${CMAKE_COMMAND} -E copy_if_different
                $<TARGET_RUNTIME_DLLS:${program}> $<TARGET_FILE_DIR:${program}>
        COMMAND_EXPAND_LISTS)
    endforeach()
  endif()
  expect_output_test(hosts.c-caller EXPECTED ${data}/c_caller.txt
                     RUN $<TARGET_FILE:c-caller>)

  # Locales whose decimal point is not a full stop: on Windows one the system
  # has; elsewhere compiled for the target, in a folder of the tests' own,
  # from the C library's locale sources and one of the tests' own: a comma,
  # U+066B (two bytes in UTF-8) and U+2396 (three).
  set(locale_env "")
  set(locale_properties "")
  if(WIN32)
    set(locales_built 1)
  else()
    set(locale_sources de_DE ps_AF ${data}/three_byte_point)
    set(locales_built 0)
    if(LOCALEDEF AND EXISTS /usr/share/i18n/locales/de_DE
       AND EXISTS /usr/share/i18n/locales/ps_AF)
      set(locales_built 1)
    endif()
    value_exchange_test_group(
      hosts.locales ${locales_built}
      "needs localedef and the de_DE and ps_AF locale sources (Debian: locales)")
  endif()
  if(locales_built AND NOT WIN32)
    set(locales ${CMAKE_CURRENT_BINARY_DIR}/locales)
    file(MAKE_DIRECTORY ${locales})
    set(locale_env "\"LOCPATH=${locales}\"")
    set(locale_properties FIXTURES_REQUIRED locales)
    if(CMAKE_C_BYTE_ORDER STREQUAL "BIG_ENDIAN")
      set(byte_order --big-endian)
    else()
      set(byte_order --little-endian)
    endif()
    foreach(source IN LISTS locale_sources)
      get_filename_component(name ${source} NAME)
      add_test(NAME hosts.setup-locale-${name}
               COMMAND ${LOCALEDEF} ${byte_order} -i ${source} -f UTF-8
                       ${locales}/${name}.UTF-8)
      set_tests_properties(hosts.setup-locale-${name}
                           PROPERTIES FIXTURES_SETUP locales)
    endforeach()
  endif()

  # Programs and plugins as a C program's build makes them: the C compiler,
  # the source and the static library, nothing else (but the sanitizers'
  # runtime, which an instrumented library needs).

  # A host with names of its own that the static library has too: its own
  # GetValues must link beside the library's PrintValues, whose digits its
  # own routines of the formatter's names must not change.
  set(host_names
      ${CMAKE_CURRENT_BINARY_DIR}/host-names${CMAKE_EXECUTABLE_SUFFIX})
  add_test(NAME hosts.build-host-names
           COMMAND ${CMAKE_C_COMPILER} ${static_link_flags} -DVALUE_EXCHANGE_STATIC
                   -I${PROJECT_SOURCE_DIR} -I${PROJECT_BINARY_DIR}/include
                   ${CMAKE_CURRENT_SOURCE_DIR}/host_names.c
                   $<TARGET_FILE:value_exchange_static> -o ${host_names})
  set_tests_properties(hosts.build-host-names
                       PROPERTIES FIXTURES_SETUP host_names)
  expect_output_test(hosts.host-names EXPECTED ${data}/host_names.txt
                     RUN ${host_names})
  set_property(TEST hosts.host-names APPEND PROPERTY FIXTURES_REQUIRED
                                                    host_names)

  set(plugin ${CMAKE_CURRENT_BINARY_DIR}/plugin${CMAKE_SHARED_MODULE_SUFFIX})
  if(NOT WIN32)
    add_custom_command(
      OUTPUT ${plugin}
      COMMAND ${CMAKE_C_COMPILER} ${static_link_flags} -shared -fPIC
              -DVALUE_EXCHANGE_STATIC -I${PROJECT_SOURCE_DIR}
              -I${PROJECT_BINARY_DIR}/include
              ${CMAKE_CURRENT_SOURCE_DIR}/plugin.c
              $<TARGET_FILE:value_exchange_static> -o ${plugin}
      DEPENDS plugin.c value_exchange_static
      COMMENT "Linking the test plugin with the static library"
      VERBATIM)
    add_custom_target(host-plugin DEPENDS ${plugin})
  endif()

  add_executable(host_test host_test.cpp)
  target_link_libraries(host_test PRIVATE value_exchange_process
                                          value_exchange_expected
                                          GTest::gtest_main)
  target_compile_definitions(
    host_test
    PRIVATE VALUE_EXCHANGE_HOST_SHARED="$<TARGET_FILE:host-shared>"
            VALUE_EXCHANGE_HOST_STATIC="$<TARGET_FILE:host-static>"
            VALUE_EXCHANGE_PLUGIN="${plugin}"
            VALUE_EXCHANGE_LOCALES_BUILT=${locales_built}
            VALUE_EXCHANGE_LOCALE_ENV=${locale_env})
  add_dependencies(host_test host-shared host-static)
  if(TARGET host-plugin)
    add_dependencies(host_test host-plugin)
  endif()
  if(locale_properties)
    target_gtest(host_test ${locale_properties})
  else()
    target_gtest(host_test)
  endif()
endif()

if(native)
  value_exchange_test_group(hosts.python-ctypes "${Python3_FOUND}"
                            "needs Python 3")
  if(Python3_FOUND)
    add_test(NAME hosts.python-ctypes
             COMMAND ${Python3_EXECUTABLE} -m unittest -v python_caller_test
             WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
    set_tests_properties(
      hosts.python-ctypes
      PROPERTIES
        ENVIRONMENT
        "VALUE_EXCHANGE_LIBRARY=$<TARGET_FILE:value_exchange>;VALUE_EXCHANGE_PYTHON_EXAMPLE=${PROJECT_SOURCE_DIR}/examples/python"
    )
  endif()
endif()
