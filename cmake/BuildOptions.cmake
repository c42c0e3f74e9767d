# Interface targets that carry the project's own build settings; the
# project's targets link them instead of setting global flags (all but the
# benchmark's baseline, which is built as any plain C program is).

# value_exchange::warnings: the warnings, for all of the project's code.
add_library(value_exchange_warnings INTERFACE)
add_library(value_exchange::warnings ALIAS value_exchange_warnings)
target_compile_options(
  value_exchange_warnings
  INTERFACE
    $<$<OR:$<C_COMPILER_ID:GNU,Clang>,$<CXX_COMPILER_ID:GNU,Clang>>:
      -Wall -Wextra -Wpedantic -Wformat=2 -Wshadow -Wconversion>
    $<$<BOOL:${VALUE_EXCHANGE_WERROR}>:-Werror>)

# value_exchange::options: how the library and the program are built, and
# the tests that are built as they are: the warnings, C++20, and no
# exceptions. Nothing there throws, and without exception tables neither
# needs an unwinder, and C callers link the library with a C linker.
add_library(value_exchange_options INTERFACE)
add_library(value_exchange::options ALIAS value_exchange_options)
target_link_libraries(value_exchange_options INTERFACE value_exchange_warnings)
target_compile_features(value_exchange_options INTERFACE cxx_std_20)
target_compile_options(
  value_exchange_options
  INTERFACE
    $<$<AND:$<COMPILE_LANGUAGE:CXX>,$<CXX_COMPILER_ID:GNU,Clang>>:-fno-exceptions>)

# value_exchange::sanitizers: AddressSanitizer and UndefinedBehaviorSanitizer
# when VALUE_EXCHANGE_SANITIZE is on, for compiling and linking alike.
add_library(value_exchange_sanitizers INTERFACE)
add_library(value_exchange::sanitizers ALIAS value_exchange_sanitizers)
if(VALUE_EXCHANGE_SANITIZE)
  set(flags -fsanitize=address,undefined -fno-sanitize-recover=all
            -fno-omit-frame-pointer)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # clang's check of calls through function pointers gives every function
    # type information of the C++ runtime's, which a C program linking the
    # library then lacks; the library makes no such calls.
    list(APPEND flags -fno-sanitize=function)
  endif()
  target_compile_options(value_exchange_sanitizers INTERFACE ${flags})
  target_link_options(value_exchange_sanitizers INTERFACE ${flags})
  unset(flags)
endif()
