# Cross-compiles for 32-bit Windows with MinGW-w64 (Debian package
# g++-mingw-w64-i686).
set(CMAKE_SYSTEM_PROCESSOR i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)
