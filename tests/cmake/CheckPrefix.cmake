# Checks how pkg-config, make and CMake see an installation of value-exchange,
# in one of two places that PLACE names:
#
# system: the build installed with the prefix /usr into a staging folder
#   (DESTDIR), as the Debian packages are. pkg-config must print
#   -lvalue_exchange alone, with no -I or -L of the system's folders, and
#   examples/c/Makefile must not put a folder in the run path.
# moved: the installation PREFIX copied to a folder with a space and a
#   non-ASCII letter, as a user moves one. examples/c builds there with its
#   Makefile, against the copy and with the copy's library folder in its run
#   path, and prints the demonstration; CMake finds the copy.
#
# In both, pkg-config and CMake give the version VERSION.
#
#   cmake -DPLACE=system|moved -DWORK=<dir> -DSOURCE_DIR=<tree> -DVERSION=<x.y.z>
#         [-DBUILD_DIR=<build>] [-DPREFIX=<installed>] -DPKG_CONFIG=<program>
#         -DMAKE=<program> -DREADELF=<program> -DGENERATOR=<generator>
#         -P CheckPrefix.cmake

include("${CMAKE_CURRENT_LIST_DIR}/ExpectOutput.cmake")

function(run)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "OUTPUT;WORKING_DIRECTORY" "")
  if(NOT arg_WORKING_DIRECTORY)
    set(arg_WORKING_DIRECTORY "${WORK}")
  endif()
  execute_process(COMMAND ${arg_UNPARSED_ARGUMENTS}
                  WORKING_DIRECTORY "${arg_WORKING_DIRECTORY}"
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status STREQUAL "0")
    list(JOIN arg_UNPARSED_ARGUMENTS " " command)
    message(FATAL_ERROR "${command} ended with ${status}:\n${out}${err}")
  endif()
  if(arg_OUTPUT)
    string(STRIP "${out}" out)
    set(${arg_OUTPUT} "${out}" PARENT_SCOPE)
  endif()
endfunction()

function(expect what got want)
  if(NOT got STREQUAL want)
    message(FATAL_ERROR "${what}: got '${got}', want '${want}'")
  endif()
endfunction()

# The version CMake's find_package gives, and the folder it found.
function(cmake_package_version prefix)
  set(project "${WORK}/find-package")
  file(WRITE "${project}/CMakeLists.txt" [[
cmake_minimum_required(VERSION 3.25)
project(find_value_exchange LANGUAGES NONE)
find_package(ValueExchange 1 REQUIRED)
message(STATUS "version=${ValueExchange_VERSION}")
message(STATUS "dir=${ValueExchange_DIR}")
]])
  run("${CMAKE_COMMAND}" -S "${project}" -B "${project}/build" -G "${GENERATOR}"
      "-DCMAKE_PREFIX_PATH=${prefix}" -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF
      OUTPUT out)
  string(REGEX MATCH "version=([^\n]*)" _ "${out}")
  expect("find_package's ValueExchange_VERSION" "${CMAKE_MATCH_1}" "${VERSION}")
  string(REGEX MATCH "dir=([^\n]*)" _ "${out}")
  set(found "${CMAKE_MATCH_1}")
  string(FIND "${found}" "${prefix}/" at)
  if(NOT at EQUAL 0)
    message(FATAL_ERROR "find_package took ValueExchange from '${found}', "
                        "not from '${prefix}'")
  endif()
endfunction()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(COPY "${SOURCE_DIR}/examples/c/" DESTINATION "${WORK}/c")

if(PLACE STREQUAL "system")
  set(staging "${WORK}/staging")
  run("${CMAKE_COMMAND}" -E env "DESTDIR=${staging}" "${CMAKE_COMMAND}"
      --install "${BUILD_DIR}" --prefix /usr)
  file(GLOB_RECURSE pc_files "${staging}/*/value-exchange.pc")
  list(LENGTH pc_files count)
  expect("pkg-config files installed" "${count}" 1)
  get_filename_component(pc_dir "${pc_files}" DIRECTORY)
  set(ENV{PKG_CONFIG_PATH} "${pc_dir}")
  run("${PKG_CONFIG}" --cflags --libs value-exchange OUTPUT flags)
  expect("pkg-config --cflags --libs value-exchange in /usr" "${flags}"
         "-lvalue_exchange")
  run("${PKG_CONFIG}" --modversion value-exchange OUTPUT version)
  expect("pkg-config --modversion value-exchange" "${version}" "${VERSION}")
  # The library is not installed on this machine: make only shows the link.
  run("${MAKE}" -n WORKING_DIRECTORY "${WORK}/c" OUTPUT commands)
  if(commands MATCHES "rpath")
    message(FATAL_ERROR "examples/c/Makefile puts a system folder in the run "
                        "path:\n${commands}")
  endif()
  cmake_package_version("${staging}/usr")
elseif(PLACE STREQUAL "moved")
  set(moved "${WORK}/moved prefix ü")
  file(COPY "${PREFIX}/" DESTINATION "${moved}")
  set(ENV{PKG_CONFIG_PATH} "${moved}/lib/pkgconfig")
  run("${PKG_CONFIG}" --modversion value-exchange OUTPUT version)
  expect("pkg-config --modversion value-exchange" "${version}" "${VERSION}")
  run("${PKG_CONFIG}" --variable=includedir value-exchange OUTPUT includedir)
  # pkg-config escapes spaces for the shell.
  string(REGEX REPLACE "\\\\(.)" "\\1" includedir "${includedir}")
  file(REAL_PATH "${includedir}" includedir)
  expect("pkg-config's includedir" "${includedir}" "${moved}/include")
  run("${MAKE}" WORKING_DIRECTORY "${WORK}/c")
  run("${READELF}" -d "${WORK}/c/c-example" OUTPUT dynamic)
  if(NOT dynamic MATCHES "R(UN)?PATH\\)[^\n]*\\[([^]\n]*)\\]")
    message(FATAL_ERROR "the C example has no run path:\n${dynamic}")
  endif()
  file(REAL_PATH "${CMAKE_MATCH_2}" runpath)
  expect("the C example's run path" "${runpath}" "${moved}/lib")
  expect_output("${SOURCE_DIR}/tests/data/demonstration.txt" LF
                "${WORK}/c/c-example")
  cmake_package_version("${moved}")
else()
  message(FATAL_ERROR "PLACE must be system or moved, not '${PLACE}'")
endif()
