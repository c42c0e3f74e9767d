# Adds the measuring caller, travel_caller, to a build of the whole tree made
# with any of its presets: travel/run.sh configures with
#   -DCMAKE_PROJECT_value_exchange_INCLUDE=<this file>
# so that the caller is built by each platform's own toolchain and options,
# exactly as the presets build the library.
add_executable(travel_caller EXCLUDE_FROM_ALL "${CMAKE_CURRENT_LIST_DIR}/caller.c")
# The libraries' targets are defined later in the tree; CMake resolves the
# names when it generates.
target_link_libraries(travel_caller PRIVATE value_exchange_static
                                            value_exchange::warnings)
# Optimised, so that the caller loads each value straight into its place and
# leaves no copies in other registers to be mistaken for it; statically
# linked, so that a debugger finds both routines before the program starts.
# No sibling calls: each PrintValues call returns to the place that made it,
# where the debugger reads what it printed.
target_compile_options(
  travel_caller PRIVATE
  $<$<C_COMPILER_ID:GNU,Clang>:-O2 -g -fno-optimize-sibling-calls>)
if(NOT CMAKE_SYSTEM_NAME STREQUAL "WASI")
  set_target_properties(travel_caller PROPERTIES POSITION_INDEPENDENT_CODE OFF)
  target_link_options(travel_caller PRIVATE -static)
endif()
# Where run.sh finds the caller and the emulator that runs it, one item a
# line, so that no path passes through a shell.
file(GENERATE OUTPUT "${CMAKE_BINARY_DIR}/travel_caller.txt"
     CONTENT "$<TARGET_FILE:travel_caller>\n$<JOIN:${CMAKE_CROSSCOMPILING_EMULATOR},\n>\n")
# For WebAssembly the routines' types are read from the module itself.
file(GENERATE OUTPUT "${CMAKE_BINARY_DIR}/travel_library.txt"
     CONTENT "$<TARGET_FILE:value_exchange>\n")
