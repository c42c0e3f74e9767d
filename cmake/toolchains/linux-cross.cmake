# Cross-compiles for Linux on another processor with Debian's cross compilers
# (g++-<triple>) and runs the programs under qemu-user. Two cache variables,
# set by the linux-* presets, choose the target:
#
#   VALUE_EXCHANGE_CROSS_TRIPLE  the GNU triple, e.g. aarch64-linux-gnu
#   VALUE_EXCHANGE_CROSS_QEMU    its user-mode emulator, e.g. qemu-aarch64
#
# The target's libraries are those in /usr/<triple>; the emulator finds the
# target's dynamic loader there through QEMU_LD_PREFIX, set in its environment.
set(CMAKE_SYSTEM_NAME Linux)

set(_triple "${VALUE_EXCHANGE_CROSS_TRIPLE}")
set(_qemu "${VALUE_EXCHANGE_CROSS_QEMU}")
if(NOT _triple OR NOT _qemu)
  message(FATAL_ERROR "Set VALUE_EXCHANGE_CROSS_TRIPLE and "
                      "VALUE_EXCHANGE_CROSS_QEMU, or use a linux-* preset. "
                      "linux-powerpc takes its emulator from "
                      "VALUE_EXCHANGE_QEMU_PPC: export VALUE_EXCHANGE_QEMU_PPC="
                      "$(bash tools/fetch-qemu.sh qemu-ppc 10)")
endif()
# CMake reads this file again for each check it compiles; pass both on.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VALUE_EXCHANGE_CROSS_TRIPLE
     VALUE_EXCHANGE_CROSS_QEMU)
string(REGEX MATCH "^[^-]+" CMAKE_SYSTEM_PROCESSOR "${_triple}")

find_program(CMAKE_C_COMPILER NAMES ${_triple}-gcc REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${_triple}-g++ REQUIRED)

# The alpha linker relaxes glibc's load of the weak __ehdr_start in a static
# link to a constant 0, so thread-local storage is never set up and the
# program faults before main.
if(CMAKE_SYSTEM_PROCESSOR STREQUAL "alpha")
  string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT " -Wl,--no-relax")
endif()

set(CMAKE_FIND_ROOT_PATH /usr/${_triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# No binfmt registration is assumed: every program built here is started as
# an argument of the emulator. Both variables pass on to the programs and to
# the emulators they start. The target's loader also reads the host's
# /etc/ld.so.cache, which on an x86-64 host lists the host's own 32-bit x86 C
# library: the i686 loader took it, a build not matching the loader's, and
# programs hung in fork. The library path puts the target's libraries first.
find_program(VALUE_EXCHANGE_QEMU_PROGRAM NAMES ${_qemu} REQUIRED)
find_program(VALUE_EXCHANGE_ENV_PROGRAM NAMES env REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR
    ${VALUE_EXCHANGE_ENV_PROGRAM} QEMU_LD_PREFIX=/usr/${_triple}
    LD_LIBRARY_PATH=/usr/${_triple}/lib ${VALUE_EXCHANGE_QEMU_PROGRAM})
