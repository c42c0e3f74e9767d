# Interface targets that carry the project's warning and sanitizer flags; the
# project's targets link them instead of setting global flags (all but the
# benchmark's baseline, which is built as any plain C program is).

add_library(value_exchange_warnings INTERFACE)
add_library(value_exchange::warnings ALIAS value_exchange_warnings)
target_compile_options(
  value_exchange_warnings
  INTERFACE
    $<$<OR:$<C_COMPILER_ID:GNU,Clang>,$<CXX_COMPILER_ID:GNU,Clang>>:
      -Wall -Wextra -Wpedantic -Wformat=2 -Wshadow -Wconversion>
    $<$<BOOL:${VALUE_EXCHANGE_WERROR}>:-Werror>)

add_library(value_exchange_sanitizers INTERFACE)
add_library(value_exchange::sanitizers ALIAS value_exchange_sanitizers)
if(VALUE_EXCHANGE_SANITIZE)
  set(_sanitize_flags -fsanitize=address,undefined
                      -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_compile_options(value_exchange_sanitizers INTERFACE ${_sanitize_flags})
  target_link_options(value_exchange_sanitizers INTERFACE ${_sanitize_flags})
endif()
