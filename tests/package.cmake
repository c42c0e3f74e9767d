# The installed package, as its users take it: installed into a prefix of
# the tests' own (the callers use it too), the static library linked with the
# C compiler alone, and the tree as a part of other projects.

if(package)
  add_test(NAME package.install
           COMMAND ${CMAKE_COMMAND} --install ${PROJECT_BINARY_DIR} --prefix
                   ${prefix} --config $<CONFIG>)
  set_tests_properties(package.install PROPERTIES FIXTURES_SETUP installed)

  # Files the installation holds as copies of the tree's: each row the path
  # in the prefix, the tree's file, and whether this build installs it.
  set(not_wasi ON)
  if(wasi)
    set(not_wasi OFF)
  endif()
  set(copies
      share/doc/value-exchange/LICENSE LICENSE ON
      share/doc/value-exchange/CHANGELOG.md CHANGELOG.md ON
      share/man/man1/value-exchange.1 man/value-exchange.1 ${not_wasi})
  while(copies)
    list(POP_FRONT copies path file wanted)
    get_filename_component(name ${path} NAME)
    add_test(NAME package.prefix-has.${name}
             COMMAND ${CMAKE_COMMAND} -E compare_files ${prefix}/${path}
                     ${PROJECT_SOURCE_DIR}/${file})
    # compare_files fails for a missing file: one that must be missing is
    # a test that must fail.
    if(NOT wanted)
      set_tests_properties(package.prefix-has.${name} PROPERTIES WILL_FAIL ON)
    endif()
    set_tests_properties(package.prefix-has.${name}
                         PROPERTIES FIXTURES_REQUIRED installed)
  endwhile()
endif()

if(native)
  # The installed static library, linked as the README says, with the
  # sanitizers' flags where the library has them.
  set(static_example ${CMAKE_CURRENT_BINARY_DIR}/static-c-example)
  add_test(NAME package.build-static-link
           COMMAND ${CMAKE_C_COMPILER} ${static_link_flags} -DVALUE_EXCHANGE_STATIC
                   -I${prefix}/include ${PROJECT_SOURCE_DIR}/examples/c/main.c
                   ${prefix}/${CMAKE_INSTALL_LIBDIR}/libvalue_exchange.a
                   -o ${static_example})
  set_tests_properties(package.build-static-link
                       PROPERTIES FIXTURES_REQUIRED installed
                                  FIXTURES_SETUP static_link)
  expect_output_test(package.static-link
                     EXPECTED ${data}/demonstration.txt
                     COMMAND ${static_example})
  set_tests_properties(package.static-link
                       PROPERTIES FIXTURES_REQUIRED static_link)

  # The installation as pkg-config, make and CMake see it: installed in /usr
  # (the pkg-config file prints -lvalue_exchange alone, and the C example's
  # Makefile adds no run path), and moved as a whole to another folder.
  set(prefixes OFF)
  if(PKG_CONFIG_PROGRAM AND MAKE_PROGRAM AND CMAKE_READELF)
    set(prefixes ON)
    foreach(place system moved)
      add_test(NAME package.${place}-prefix
               COMMAND ${CMAKE_COMMAND} -DPLACE=${place}
                       -DWORK=${CMAKE_CURRENT_BINARY_DIR}/${place}-prefix
                       -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
                       -DBUILD_DIR=${PROJECT_BINARY_DIR} -DPREFIX=${prefix}
                       -DVERSION=${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}
                       -DPKG_CONFIG=${PKG_CONFIG_PROGRAM} -DMAKE=${MAKE_PROGRAM}
                       -DREADELF=${CMAKE_READELF} -DGENERATOR=${CMAKE_GENERATOR}
                       -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/CheckPrefix.cmake)
    endforeach()
    set_tests_properties(package.moved-prefix
                         PROPERTIES FIXTURES_REQUIRED installed)
  endif()
  value_exchange_test_group(package.prefixes ${prefixes}
                            "needs pkg-config, make and readelf")

  # The tree as a part of other projects, each of which must keep exactly its
  # own tests and get none of this tree's programs.
  foreach(how subdirectory-before-ctest subdirectory-after-ctest fetchcontent)
    add_test(NAME package.subproject-${how}
             COMMAND ${CMAKE_COMMAND}
                     -DSOURCE_DIR=${CMAKE_CURRENT_SOURCE_DIR}/boundary
                     -DBINARY_DIR=${CMAKE_CURRENT_BINARY_DIR}/subproject-${how}
                     -DCONSUMED_BY=${how} -DGENERATOR=${CMAKE_GENERATOR}
                     -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/CheckSubproject.cmake)
  endforeach()
endif()
