# The CMake package ValueExchange and the pkg-config file value-exchange.pc.
# Both locate the installation relative to themselves, so an installation can
# be moved or installed with --prefix.

include(CMakePackageConfigHelpers)

set(_cmake_dir ${CMAKE_INSTALL_LIBDIR}/cmake/ValueExchange)
install(EXPORT ValueExchangeTargets NAMESPACE ValueExchange::
        DESTINATION ${_cmake_dir})
configure_package_config_file(
  cmake/ValueExchangeConfig.cmake.in
  ${PROJECT_BINARY_DIR}/ValueExchangeConfig.cmake
  INSTALL_DESTINATION ${_cmake_dir})
write_basic_package_version_file(
  ${PROJECT_BINARY_DIR}/ValueExchangeConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/ValueExchangeConfig.cmake
              ${PROJECT_BINARY_DIR}/ValueExchangeConfigVersion.cmake
        DESTINATION ${_cmake_dir})

file(RELATIVE_PATH VALUE_EXCHANGE_PC_TO_PREFIX
     /${CMAKE_INSTALL_LIBDIR}/pkgconfig /)
string(REGEX REPLACE "/$" "" VALUE_EXCHANGE_PC_TO_PREFIX
                     "${VALUE_EXCHANGE_PC_TO_PREFIX}")
configure_file(cmake/value-exchange.pc.in
               ${PROJECT_BINARY_DIR}/value-exchange.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/value-exchange.pc
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
