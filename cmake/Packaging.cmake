# Binary packages of the release, built by cpack from the install components
# (cmake/Install.cmake):
#
#   Debian (generator External, packaging/deb.cmake): value-exchange (Program),
#   libvalue-exchange1 (Runtime) and libvalue-exchange-dev (Development), put
#   together with dpkg's own tools so that they carry what dpkg and lintian
#   expect of a library's packages: shlibs, symbols and the ldconfig trigger
#   rather than maintainer scripts.
#   Windows (generator ZIP): one archive of every component with README.txt
#   (packaging/windows), LICENSE and CHANGELOG.md, named -win32 or -win64 by
#   the target's pointer size.
#
# The package, windows-package and windows-x86-package presets configure,
# build and pack.

# A project that builds this one inside it packs its own way.
if(NOT PROJECT_IS_TOP_LEVEL)
  return()
endif()

set(CPACK_PACKAGE_NAME value-exchange)
set(CPACK_PACKAGE_VENDOR "The value-exchange developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_VERSION
    ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_VERBATIM_VARIABLES ON)

set(CPACK_COMPONENTS_ALL Runtime Development)
if(VALUE_EXCHANGE_BUILD_PROGRAM)
  list(PREPEND CPACK_COMPONENTS_ALL Program)
endif()

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  math(EXPR _bits "${CMAKE_SIZEOF_VOID_P} * 8")
  set(CPACK_PACKAGE_FILE_NAME
      ${CPACK_PACKAGE_NAME}-${CPACK_PACKAGE_VERSION}-win${_bits})
  # A Windows user looks for the license at the top of the unpacked folder,
  # and, without man, for a README.txt that says what the zip holds and how
  # to build against it (in Windows' line endings, for any editor).
  set(VALUE_EXCHANGE_WINDOWS_BITS ${_bits})
  configure_file(packaging/windows/README.txt.in
                 ${PROJECT_BINARY_DIR}/README.txt @ONLY NEWLINE_STYLE CRLF)
  set(_notices ${PROJECT_BINARY_DIR}/README.txt ${PROJECT_SOURCE_DIR}/LICENSE)
  if(EXISTS ${PROJECT_SOURCE_DIR}/CHANGELOG.md)
    list(APPEND _notices ${PROJECT_SOURCE_DIR}/CHANGELOG.md)
  endif()
  install(FILES ${_notices} DESTINATION . COMPONENT Runtime)
else()
  set(CPACK_GENERATOR External)
  set(CPACK_EXTERNAL_ENABLE_STAGING ON)
  set(CPACK_EXTERNAL_COMPONENT_INSTALL ON)
  # Each component's staging folder is then the root of its package. It is
  # installed there through DESTDIR, so that the install rules see the
  # package's own prefix (the pkg-config file names /usr).
  set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
  set(CPACK_SET_DESTDIR ON)
  set(CPACK_EXTERNAL_PACKAGE_SCRIPT ${PROJECT_SOURCE_DIR}/packaging/deb.cmake)
  # Read by packaging/deb.cmake, which cpack runs with these variables.
  set(CPACK_VALUE_EXCHANGE_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
  set(CPACK_VALUE_EXCHANGE_CHANGELOG ${PROJECT_SOURCE_DIR}/CHANGELOG.md)
endif()

include(CPack)
