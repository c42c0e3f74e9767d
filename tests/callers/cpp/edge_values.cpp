// Edge values in C++'s own types, each of which shows a lost sign or width.
#include <value_exchange/value_exchange.h>

#include <limits>

int main() {
  constexpr Boolean kBoolean = -1;
  constexpr Byte kByte = std::numeric_limits<Byte>::max();
  constexpr Integer kInteger = -1;
  constexpr Long kLong = std::numeric_limits<Long>::min();
  constexpr Single kSingle = -0.5F;
  constexpr Double kDouble = 1e20;
  PrintValues(kBoolean, kByte, kInteger, kLong, kSingle, kDouble, "");
}
