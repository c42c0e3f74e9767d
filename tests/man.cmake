# The manual pages (man/), through both formatters a reader's man may use:
# mandoc's lint, and groff's warnings as Debian's lintian asks for them.
# Either passes a page silently, so any output is a fault.

set(pages ${PROJECT_SOURCE_DIR}/man/value-exchange.1
          ${PROJECT_SOURCE_DIR}/man/value_exchange.3
          ${PROJECT_SOURCE_DIR}/man/GetValues.3
          ${PROJECT_SOURCE_DIR}/man/PrintValues.3)
set(formatters OFF)
if(MANDOC AND GROFF)
  set(formatters ON)
endif()
value_exchange_test_group(
  man ${formatters} "needs mandoc and groff (Debian: mandoc, groff-base)")
if(formatters)
  add_test(NAME man.lint COMMAND ${MANDOC} -Tlint -Wstyle ${pages})
  set(checks man.lint)
  foreach(page IN LISTS pages)
    get_filename_component(name ${page} NAME)
    add_test(NAME man.groff-warnings.${name}
             COMMAND ${GROFF} -man -t -ww -z -Tutf8 ${page})
    list(APPEND checks man.groff-warnings.${name})
  endforeach()
  set_tests_properties(${checks} PROPERTIES FAIL_REGULAR_EXPRESSION ".")
endif()
