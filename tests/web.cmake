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

# How each language hands over the values, as travel/callers.py measured it,
# beside the page, which loads it from travel/callers/; and docs/travel.md as
# travel.md, to which the page points a reader without JavaScript.
if(wasi)
  file(GLOB callers_files CONFIGURE_DEPENDS
       ${PROJECT_SOURCE_DIR}/web/travel/callers/*.json)
  add_custom_target(
    value_exchange_web_callers ALL
    COMMAND ${CMAKE_COMMAND} -E make_directory
            ${PROJECT_BINARY_DIR}/web/travel/callers
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${callers_files}
            ${PROJECT_BINARY_DIR}/web/travel/callers
    COMMAND ${CMAKE_COMMAND} -E copy_if_different
            ${PROJECT_SOURCE_DIR}/docs/travel.md ${PROJECT_BINARY_DIR}/web/travel.md
    COMMENT "Putting the callers' registers and travel.md in ${PROJECT_BINARY_DIR}/web"
    VERBATIM)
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
