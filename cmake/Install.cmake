# Install rules, in three components that match the usual split of a C
# library's packages: Program (the program and its page), Runtime (the shared
# library) and Development (the header, the static library, the link to the
# shared one, the CMake package, the pkg-config file and the library's
# pages), and a fourth, Documentation (the license and the changes), that
# neither kind of package takes: each carries them in its own form. The CMake package and the pkg-config file (but in /usr) locate the
# installation relative to themselves, so an installation can be moved or
# installed with --prefix.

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
# The release's version has three parts, as the header, the packages and the
# documentation give it; the project's fourth is for the Windows program's
# version record alone.
set(VALUE_EXCHANGE_RELEASE_VERSION
    ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH})
write_basic_package_version_file(
  ${PROJECT_BINARY_DIR}/ValueExchangeConfigVersion.cmake
  VERSION ${VALUE_EXCHANGE_RELEASE_VERSION}
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/ValueExchangeConfig.cmake
              ${PROJECT_BINARY_DIR}/ValueExchangeConfigVersion.cmake
        DESTINATION ${_cmake_dir} COMPONENT Development)

# The pkg-config file gets its prefix when it is installed. In /usr, where
# the Debian packages put it, it names /usr itself: pkg-config leaves
# -I/usr/include and -L/usr/lib/<triplet> out of what it prints, but it
# compares the text of a path, and ${pcfiledir}/../../.. is not that text.
# Anywhere else it finds the installation relative to itself, so that a
# prefix moved as a whole keeps working.
file(RELATIVE_PATH _pc_to_prefix /${CMAKE_INSTALL_LIBDIR}/pkgconfig /)
string(REGEX REPLACE "/$" "" _pc_to_prefix "${_pc_to_prefix}")
set(VALUE_EXCHANGE_PC_PREFIX "@VALUE_EXCHANGE_PC_PREFIX@") # filled in below
configure_file(cmake/value-exchange.pc.in
               ${PROJECT_BINARY_DIR}/value-exchange.pc.in @ONLY)
install(
  CODE "set(_pc_to_prefix [==[${_pc_to_prefix}]==])
        set(_pc_in [==[${PROJECT_BINARY_DIR}/value-exchange.pc.in]==])
        set(_pc [==[${PROJECT_BINARY_DIR}/pkgconfig/value-exchange.pc]==])"
  CODE [==[
        string(REGEX REPLACE "(.)/+$" "\\1" _prefix "${CMAKE_INSTALL_PREFIX}")
        if(_prefix STREQUAL "/usr")
          set(VALUE_EXCHANGE_PC_PREFIX /usr)
        else()
          set(VALUE_EXCHANGE_PC_PREFIX "\${pcfiledir}/${_pc_to_prefix}")
        endif()
        configure_file("${_pc_in}" "${_pc}" @ONLY)]==]
  COMPONENT Development)
install(FILES ${PROJECT_BINARY_DIR}/pkgconfig/value-exchange.pc
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT Development)

# Where a Linux user looks for them, as the Debian packages put their own
# copyright and changelog.gz (packaging/deb.cmake); the Windows zip has them
# at its top (cmake/Packaging.cmake).
if(NOT WIN32)
  set(_notices ${PROJECT_SOURCE_DIR}/LICENSE)
  if(EXISTS ${PROJECT_SOURCE_DIR}/CHANGELOG.md)
    list(APPEND _notices ${PROJECT_SOURCE_DIR}/CHANGELOG.md)
  endif()
  install(FILES ${_notices}
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/value-exchange
          COMPONENT Documentation)
endif()
