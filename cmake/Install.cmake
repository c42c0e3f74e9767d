# Install rules, in three components that match the usual split of a C
# library's packages: Program (the program and its page), Runtime (the shared
# library) and Development (the header, the static library, the link to the
# shared one, the CMake package, the pkg-config file and the library's
# pages). The CMake package and the pkg-config file locate the installation
# relative to themselves, so an installation can be moved or installed with
# --prefix.

include(CMakePackageConfigHelpers)

if(TARGET value-exchange)
  install(TARGETS value-exchange RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
                                 COMPONENT Program)
endif()
install(TARGETS value_exchange
        EXPORT ValueExchangeTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Runtime
                NAMELINK_COMPONENT Development
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT Runtime
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Development)
install(TARGETS value_exchange_static
        EXPORT ValueExchangeTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Development)
install(FILES value_exchange/value_exchange.h
              ${PROJECT_BINARY_DIR}/include/value_exchange/version.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/value_exchange
        COMPONENT Development)

set(_cmake_dir ${CMAKE_INSTALL_LIBDIR}/cmake/ValueExchange)
install(EXPORT ValueExchangeTargets NAMESPACE ValueExchange::
        DESTINATION ${_cmake_dir} COMPONENT Development)
configure_package_config_file(
  cmake/ValueExchangeConfig.cmake.in
  ${PROJECT_BINARY_DIR}/ValueExchangeConfig.cmake
  INSTALL_DESTINATION ${_cmake_dir})
write_basic_package_version_file(
  ${PROJECT_BINARY_DIR}/ValueExchangeConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/ValueExchangeConfig.cmake
              ${PROJECT_BINARY_DIR}/ValueExchangeConfigVersion.cmake
        DESTINATION ${_cmake_dir} COMPONENT Development)

file(RELATIVE_PATH VALUE_EXCHANGE_PC_TO_PREFIX
     /${CMAKE_INSTALL_LIBDIR}/pkgconfig /)
string(REGEX REPLACE "/$" "" VALUE_EXCHANGE_PC_TO_PREFIX
                     "${VALUE_EXCHANGE_PC_TO_PREFIX}")
configure_file(cmake/value-exchange.pc.in
               ${PROJECT_BINARY_DIR}/value-exchange.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/value-exchange.pc
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT Development)
