# The page of the WebAssembly build: its conversion of typed numbers under
# Node.js, and the page itself, served from the build tree, in headless
# Chromium; its test's own packages come from npm.

if(wasi)
  add_test(NAME web.typed-numbers
           COMMAND ${VALUE_EXCHANGE_NODE_PROGRAM}
                   ${CMAKE_CURRENT_SOURCE_DIR}/web/real_test.mjs
                   ${PROJECT_SOURCE_DIR}/web/real.mjs)

  set(web OFF)
  if(CHROMIUM_PROGRAM AND NPM_PROGRAM)
    set(web ON)
    set(web_test ${CMAKE_CURRENT_BINARY_DIR}/web)
    foreach(file package.json package-lock.json page_test.mjs)
      configure_file(web/${file} ${web_test}/${file} COPYONLY)
    endforeach()
    add_test(NAME web.setup-packages
             COMMAND ${NPM_PROGRAM} ci --ignore-scripts --no-audit --no-fund
             WORKING_DIRECTORY ${web_test})
    set_tests_properties(web.setup-packages PROPERTIES FIXTURES_SETUP web)
    add_test(NAME web.chromium
             COMMAND ${VALUE_EXCHANGE_NODE_PROGRAM} ${web_test}/page_test.mjs
                     ${PROJECT_BINARY_DIR}/web ${data}
                     ${CMAKE_CURRENT_BINARY_DIR}/page)
    set_tests_properties(
      web.chromium PROPERTIES FIXTURES_REQUIRED web ENVIRONMENT
                              CHROMIUM=${CHROMIUM_PROGRAM} TIMEOUT 300)
  endif()
  value_exchange_test_group(web.chromium ${web}
                            "needs chromium and npm (Debian: chromium npm)")
endif()

# The page belongs to the build, not to the tests: built without them, it
# serves every file its sections load.
if(wasi)
  set(without_tests ${CMAKE_CURRENT_BINARY_DIR}/web-without-tests)
  set(sysroot "")
  if(VALUE_EXCHANGE_WASI_SYSROOT)
    set(sysroot -DVALUE_EXCHANGE_WASI_SYSROOT=${VALUE_EXCHANGE_WASI_SYSROOT})
  endif()
  add_test(NAME web.without-tests
           COMMAND ${CMAKE_CTEST_COMMAND} --build-and-test ${PROJECT_SOURCE_DIR}
                   ${without_tests} --build-generator ${CMAKE_GENERATOR}
                   --build-target value_exchange_web
                   --build-options -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE}
                     -DCMAKE_BUILD_TYPE=Release
                     -DVALUE_EXCHANGE_BUILD_TESTS=OFF ${sysroot}
                   --test-command ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR}
                     -DPAGE=${without_tests}/web
                     -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/CheckPage.cmake)
  set_tests_properties(web.without-tests PROPERTIES TIMEOUT 600)
endif()

# The map's check (travel/compare.py, which travel/run.sh --check and
# travel/callers.py --check run) against the committed measurements, and
# against copies edited to hold a fault it must name.
if(native AND Python3_Interpreter_FOUND)
  foreach(case committed missing-extension partial-slot)
    add_test(NAME web.map-check.${case}
             COMMAND ${Python3_EXECUTABLE}
                     ${PROJECT_SOURCE_DIR}/travel/map_test.py ${case})
  endforeach()
endif()
