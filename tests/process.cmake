# The demonstration program as a process, with its streams set up as a
# user's shell would: pipes, files, /dev/full, a closed descriptor, a failing
# close, a terminal.

# A system call filter that makes closing standard output fail. It is built
# for the machine that runs the tests, since an emulator cannot filter its
# guest's calls.
if(NOT WIN32)
  if(native)
    add_executable(close-fails close_fails.c)
    target_link_libraries(close-fails PRIVATE value_exchange::options)
    set(close_fails $<TARGET_FILE:close-fails>)
  else()
    set(close_fails ${CMAKE_CURRENT_BINARY_DIR}/close-fails)
    add_custom_command(
      OUTPUT ${close_fails}
      COMMAND ${HOST_CC} -O2 -o ${close_fails}
              ${CMAKE_CURRENT_SOURCE_DIR}/close_fails.c
      DEPENDS close_fails.c)
    add_custom_target(close-fails ALL DEPENDS ${close_fails})
  endif()
endif()

# The process tests start programs themselves, through the emulator as CTest
# does (wine finds a program's DLLs beside it; qemu-user is named first).
if(WIN32)
  set(process_source process_windows.cpp)
else()
  set(process_source process_posix.cpp)
endif()
if(processes)
  # A failed system call throws, for GoogleTest to report.
  add_library(value_exchange_process STATIC ${process_source})
  target_link_libraries(value_exchange_process
                        PUBLIC value_exchange::warnings value_exchange::sanitizers)
  target_compile_features(value_exchange_process PUBLIC cxx_std_20)
  if(run AND NOT WIN32)
    list(JOIN run "\",\"" emulator)
    target_compile_definitions(value_exchange_process
                               PUBLIC VALUE_EXCHANGE_EMULATOR="${emulator}")
  endif()
  if(NOT WIN32)
    target_compile_definitions(
      value_exchange_process PRIVATE VALUE_EXCHANGE_CLOSE_FAILS="${close_fails}")
    add_dependencies(value_exchange_process close-fails)
  endif()

  add_executable(process_test process_test.cpp)
  target_link_libraries(
    process_test PRIVATE value_exchange_process value_exchange_expected
                         GTest::gtest_main)
  target_compile_definitions(
    process_test PRIVATE VALUE_EXCHANGE_EXE="$<TARGET_FILE:value-exchange>")
  add_dependencies(process_test value-exchange)
  target_gtest(process_test)
endif()

# WASI has no processes, so a shell sets up the program's streams, given as
# "$@", under Node.js.
if(wasi)
  set(expected ${CMAKE_CURRENT_BINARY_DIR}/expected)
  file(WRITE ${expected}/rest-of-input.txt "${demonstration}irst\nsecond\n")
  file(WRITE ${expected}/device-full.txt
       "value-exchange: write error: No space left on device\nstatus 1\n")
  file(WRITE ${expected}/failure-at-close.txt
       "value-exchange: write error: I/O error\nstatus 1\n")
  set(program sh ${run} $<TARGET_FILE:value-exchange>)
  set(shell_tests
      # name, expected output, shell command
      "input-at-its-end" ${data}/demonstration.txt [[exec "$@" </dev/null]]
      "arguments" ${data}/demonstration.txt
      [[exec "$@" --help -x %s%n '' </dev/null]]
      # Of more input on a pipe the program takes one byte; the next reader
      # has the rest.
      "one-byte-of-a-pipe" ${expected}/rest-of-input.txt
      [[printf 'first\nsecond\n' | ("$@" && cat)]]
      "device-full" ${expected}/device-full.txt
      [["$@" </dev/null 2>&1 >/dev/full || echo "status $?"]])
  while(shell_tests)
    list(POP_FRONT shell_tests name want command)
    expect_output_test(process.${name} EXPECTED ${want}
                       COMMAND sh -c ${command} ${program})
  endwhile()
  # The system call filter runs natively, around the emulator.
  expect_output_test(
    process.failure-at-close EXPECTED ${expected}/failure-at-close.txt
    COMMAND sh -c [["$@" </dev/null 2>&1 >/dev/null || echo "status $?"]]
            sh ${close_fails} ${run} $<TARGET_FILE:value-exchange>)
  message(STATUS "WebAssembly: WASI has no processes, terminal, threads or "
                 "locales, so the process and host tests run in the native "
                 "build only; under Node.js a closed "
                 "standard output is /dev/null and a reader leaving early is a "
                 "write error, not SIGPIPE")
endif()
