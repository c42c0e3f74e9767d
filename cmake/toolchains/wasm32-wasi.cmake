# Builds for WebAssembly with the WASI system interface (preview 1) with clang
# and a WASI sysroot, and runs the programs under Node.js through
# tools/wasi-run.mjs. Debian's clang, wasi-libc and libc++-dev-wasm32 install
# the sysroot's headers and libraries under /usr; for another sysroot (a WASI
# SDK's share/wasi-sysroot), set VALUE_EXCHANGE_WASI_SYSROOT.
#
# WASI preview 1 has no dynamic linking. What this platform builds for a
# shared library is a reactor module, <name>.wasm: no main, initialized once
# by its host, exporting its functions of default visibility, its memory, and
# malloc and free, with which a host such as JavaScript makes room in that
# memory for what it passes by pointer. CMake reads this part as the
# platform's file, after the generic platform's defaults, which it replaces.
if(VALUE_EXCHANGE_WASI_PLATFORM_FILE)
  set(CMAKE_EXECUTABLE_SUFFIX .wasm)
  set(CMAKE_SHARED_LIBRARY_PREFIX "")
  set(CMAKE_SHARED_LIBRARY_SUFFIX .wasm)
  set(CMAKE_PLATFORM_NO_VERSIONED_SONAME ON)
  set(CMAKE_FIND_LIBRARY_SUFFIXES .a)
  set(CMAKE_DL_LIBS "")
  foreach(lang C CXX)
    set(CMAKE_SHARED_LIBRARY_CREATE_${lang}_FLAGS
        "-mexec-model=reactor -Wl,--export-dynamic,--export=malloc,--export=free")
  endforeach()
  return()
endif()

set(CMAKE_SYSTEM_NAME WASI)
set(CMAKE_SYSTEM_VERSION 1)
set(CMAKE_SYSTEM_PROCESSOR wasm32)

set(VALUE_EXCHANGE_WASI_SYSROOT /usr CACHE PATH "The WASI sysroot")
# CMake reads this file again for each check it compiles; pass it on.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VALUE_EXCHANGE_WASI_SYSROOT)

find_program(CMAKE_C_COMPILER NAMES clang clang-14 REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES clang++ clang++-14 REQUIRED)
set(CMAKE_C_COMPILER_TARGET wasm32-wasi)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)
set(CMAKE_SYSROOT "${VALUE_EXCHANGE_WASI_SYSROOT}")
# With the sysroot /usr, clang would also search the host's own headers
# there: /usr/include/c++/v1 (Debian's libc++-dev), whose wrappers then stand
# between the wasm32 libc++ and the WASI C library, /usr/local/include and
# /usr/include. Only the sysroot's WASI folders are searched, in clang's own
# order around its built-in headers. A sysroot of an older layout has them
# directly under include/.
set(_wasi_include "${VALUE_EXCHANGE_WASI_SYSROOT}/include/wasm32-wasi")
if(NOT IS_DIRECTORY "${_wasi_include}")
  set(_wasi_include "${VALUE_EXCHANGE_WASI_SYSROOT}/include")
endif()
set(CMAKE_C_FLAGS_INIT "-nostdlibinc -idirafter \"${_wasi_include}\"")
# WASI's C++ runtime here is built without exceptions, and so is everything
# that links it.
set(CMAKE_CXX_FLAGS_INIT
    "-fno-exceptions -nostdlibinc -isystem \"${_wasi_include}/c++/v1\" -idirafter \"${_wasi_include}\"")
# The sysroot's libraries carry debugging information, which would be most of
# an optimized module.
foreach(kind EXE SHARED)
  foreach(config RELEASE MINSIZEREL)
    set(CMAKE_${kind}_LINKER_FLAGS_${config}_INIT -Wl,--strip-debug)
  endforeach()
endforeach()
# The link commands carry the include options too, which clang would call
# unused there.
foreach(kind EXE SHARED MODULE)
  set(CMAKE_${kind}_LINKER_FLAGS_INIT -Wno-unused-command-line-argument)
endforeach()
# No dynamic linking in WASI preview 1: a check that links executables must
# not try a shared library first.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

set(CMAKE_FIND_ROOT_PATH "${VALUE_EXCHANGE_WASI_SYSROOT}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# CMake 3.25 has no platform file for WASI, and a platform without one gets
# a notice asking for it and a copy of the cache. This file serves as it,
# through a file in the build tree that reads it.
set(_platform ${CMAKE_BINARY_DIR}/CMakeFiles/wasi-platform)
file(WRITE ${_platform}/Platform/WASI.cmake
     "set(VALUE_EXCHANGE_WASI_PLATFORM_FILE ON)\n"
     "include([==[${CMAKE_CURRENT_LIST_FILE}]==])\n"
     "set(VALUE_EXCHANGE_WASI_PLATFORM_FILE OFF)\n")
list(APPEND CMAKE_MODULE_PATH ${_platform})

find_program(VALUE_EXCHANGE_NODE_PROGRAM NAMES node nodejs REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${VALUE_EXCHANGE_NODE_PROGRAM}
    ${CMAKE_CURRENT_LIST_DIR}/../../tools/wasi-run.mjs)
