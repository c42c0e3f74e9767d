// Obtains the seven values through GetValues, prints them, then hands them to
// PrintValues, which prints them a second time.
//
// CMakeLists.txt beside this file finds the package ValueExchange. With
// PREFIX set to where value-exchange is installed, build and run:
//   $ cmake -S . -B build -DCMAKE_PREFIX_PATH="$PREFIX"
//   $ cmake --build build
//   $ ./build/cpp-example
#include <value_exchange/value_exchange.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>

int main() {
  Boolean boolean{};
  Byte byte{};
  Integer integer{};
  Long long_value{};
  Single single{};
  Double double_value{};
  std::array<char, 256> text{};

  GetValues(&boolean, &byte, &integer, &long_value, &single, &double_value,
            text.data());
  std::printf(
      "Boolean: %s\nByte: %d\nInteger: %d\nLong: %ld\nSingle: %.5f\n"
      "Double: %.14f\nString: %s\n\n",
      boolean != 0 ? "True" : "False", byte, integer,
      static_cast<long>(long_value), static_cast<double>(single), double_value,
      text.data());
  PrintValues(boolean, byte, integer, long_value, single, double_value,
              text.data());

  // A failed write leaves the stream's error flag set; some file systems
  // report one only when the file is closed.
  if (std::ferror(stdout) != 0 || std::fclose(stdout) != 0) {
    std::fprintf(stderr, "cpp-example: write error: %s\n",
                 std::strerror(errno));
    return 1;
  }
  return 0;
}
