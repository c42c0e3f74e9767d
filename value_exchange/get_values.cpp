#include <cstring>

#include "value_exchange/value_exchange.h"

// GetValues has an object of its own in the static library, so that a host
// with a GetValues of its own can still take PrintValues from it.

namespace {

constexpr char kText[] = "Test";

}  // namespace

extern "C" void GetValues(Boolean *boolean, Byte *byte, Integer *integer,
                          Long *long_value, Single *single,
                          Double *double_value, char *text) {
  *boolean = 1;
  *byte = 123;
  *integer = 12345;
  *long_value = 123456789;
  *single = 45.12345F;
  *double_value = 3.14159265358979;
  std::memcpy(text, kText, sizeof kText);
}
