#include "value_exchange/value_exchange.h"

#include <cstdio>
#include <cstring>
#include <limits>

#include "value_exchange/value_block.h"

static_assert(sizeof(Boolean) == 4 && sizeof(Byte) == 1 &&
                  sizeof(Integer) == 2 && sizeof(Long) == 4,
              "the integer kinds have fixed widths");
static_assert(sizeof(Single) == 4 && std::numeric_limits<Single>::is_iec559,
              "Single is IEEE 754 binary32");
static_assert(sizeof(Double) == 8 && std::numeric_limits<Double>::is_iec559,
              "Double is IEEE 754 binary64");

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

extern "C" void WriteValueBlock(FILE *stream, Boolean boolean, Byte byte,
                                Integer integer, Long long_value, Single single,
                                Double double_value, const char *text,
                                const char *trailer) {
  // %ld reads a long, which is wider than Long on LP64 platforms.
  std::fprintf(stream,
               "Boolean: %s\nByte: %d\nInteger: %d\nLong: %ld\nSingle: %.5f\n"
               "Double: %.14lf\nString: %s\n%s",
               boolean != 0 ? "True" : "False", static_cast<int>(byte),
               static_cast<int>(integer), static_cast<long>(long_value),
               static_cast<double>(single), double_value, text, trailer);
}

extern "C" void PrintValues(Boolean boolean, Byte byte, Integer integer,
                            Long long_value, Single single, Double double_value,
                            const char *text) {
  WriteValueBlock(stdout, boolean, byte, integer, long_value, single,
                  double_value, text, "");
}
