# C++ finds the installed CMake package.
value_exchange_caller(
  NAME "C++"
  CALLS_THROUGH "its own compiled call (g++)"
  PACKAGES cmake g++
  TOOLS cmake c++
  EXAMPLE main.cpp
  EDGE_BUILD ${CMAKE_CTEST_COMMAND} --build-and-test . build
             --build-generator ${CMAKE_GENERATOR}
             --build-options -DCMAKE_PREFIX_PATH=<prefix>
  EDGE ./build/edge-values)
