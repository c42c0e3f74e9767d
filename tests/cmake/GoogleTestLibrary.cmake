# GoogleTest: built from the sources VALUE_EXCHANGE_GTEST_SOURCE_DIR names,
# else an installed package, else built from Debian's sources in
# /usr/src/googletest (package googletest). A cross build takes the sources,
# since an installed package is for the build machine.
set(gtest_source_dir "${VALUE_EXCHANGE_GTEST_SOURCE_DIR}")
if(NOT gtest_source_dir)
  if(NOT CMAKE_CROSSCOMPILING)
    find_package(GTest QUIET)
  endif()
  if(NOT GTest_FOUND AND EXISTS /usr/src/googletest/CMakeLists.txt)
    set(gtest_source_dir /usr/src/googletest)
  endif()
endif()
if(gtest_source_dir)
  if(NOT EXISTS ${gtest_source_dir}/CMakeLists.txt)
    message(FATAL_ERROR
            "GoogleTest sources not found in ${gtest_source_dir}. Install them "
            "(Debian: apt-get install googletest) or set "
            "VALUE_EXCHANGE_GTEST_SOURCE_DIR to a GoogleTest source tree.")
  endif()
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  if(CMAKE_SYSTEM_NAME STREQUAL "WASI")
    # WASI has no threads.
    set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  endif()
  add_subdirectory(${gtest_source_dir} ${CMAKE_CURRENT_BINARY_DIR}/googletest
                   EXCLUDE_FROM_ALL)
  if(CMAKE_SYSTEM_NAME STREQUAL "WASI")
    # Nor descriptors to redirect streams through; and GoogleTest's build
    # turns exceptions on for itself, which WASI's C++ runtime here lacks.
    target_compile_definitions(gtest PUBLIC GTEST_HAS_STREAM_REDIRECTION=0)
    foreach(target gtest gtest_main)
      target_compile_options(${target} PRIVATE -fno-exceptions)
    endforeach()
  endif()
elseif(NOT GTest_FOUND)
  message(FATAL_ERROR
          "The tests need GoogleTest (Debian: apt-get install libgtest-dev). "
          "To build the program without tests: cmake --workflow --preset release")
endif()
