#include "value_exchange/value_block.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cfloat>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <string>

#include "demonstration.h"
#include "numbers.h"
#include "value_exchange/value_exchange.h"

namespace {

using value_exchange::testing::kDemonstrationBlock;
using value_exchange::testing::Text;

// Writes one block through the same code PrintValues uses and returns it.
// WASI has no temporary files and the Windows C runtime no memory streams.
std::string Block(Boolean boolean, Byte byte, Integer integer, Long long_value,
                  Single single, Double double_value, const char *text,
                  const char *trailer = "") {
#ifdef _WIN32
  std::FILE *file = std::tmpfile();
#else
  char *data = nullptr;
  std::size_t size = 0;
  std::FILE *file = open_memstream(&data, &size);
#endif
  if (file == nullptr) {
    ADD_FAILURE() << "opening a stream: " << std::strerror(errno);
    return {};
  }
  ValueExchangeWriteBlock(file, boolean, byte, integer, long_value, single,
                          double_value, text, trailer);
  std::string out;
#ifdef _WIN32
  std::rewind(file);
  char chunk[512];
  for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, file)) > 0;) {
    out.append(chunk, n);
  }
  std::fclose(file);
#else
  std::fclose(file);
  out.assign(data, size);
  std::free(data);
#endif
  return out;
}

TEST(ValueBlockTest, DemonstrationValues) {
  EXPECT_EQ(
      Block(1, 123, 12345, 123456789, 45.12345F, 3.14159265358979, "Test"),
      kDemonstrationBlock);
}

TEST(ValueBlockTest, TrailerFollowsTheLastLine) {
  EXPECT_EQ(Block(1, 123, 12345, 123456789, 45.12345F, 3.14159265358979, "Test",
                  "\n"),
            std::string(kDemonstrationBlock) + "\n");
}

TEST(ValueBlockTest, EdgeValues) {
  struct Values {
    Boolean boolean;
    Byte byte;
    Integer integer;
    Long long_value;
    Single single;
    Double double_value;
    const char *text;
  };
  struct Case {
    const char *name;
    Values in;
    // The expected text of the lines after "Label: " but the Single's and
    // the Double's, which tests/data/numbers.txt gives.
    const char *want[5];
  } cases[] = {
      {"boolean zero",
       {0, 0, 0, 0, 0.0F, 0.0, ""},
       {"False", "0", "0", "0", ""}},
      {"boolean two",
       {2, 1, 1, 1, 1.0F, 1.0, "x"},
       {"True", "1", "1", "1", "x"}},
      {"boolean negative, all bits set",
       {-1, 255, -1, -1, -0.5F, -2.5, "y"},
       {"True", "255", "-1", "-1", "y"}},
      {"minimums; full-precision pi",
       {INT32_MIN, 128, INT16_MIN, INT32_MIN, 45.12345F, std::numbers::pi,
        "Test"},
       {"True", "128", "-32768", "-2147483648", "Test"}},
      {"maximums stay fixed-point",
       {INT32_MAX, UINT8_MAX, INT16_MAX, INT32_MAX, FLT_MAX, 1e20, "z"},
       {"True", "255", "32767", "2147483647", "z"}},
      {"directives in the text are printed as they are",
       {1, 7, 7, 7, 1e10F, 0.1, "%s%d%n%%"},
       {"True", "7", "7", "7", "%s%d%n%%"}},
      {"single rounded from its binary32 value, which lies below 5e-6",
       {1, 7, 7, 7, 0.000005F, 2.5e-15, " a b "},
       {"True", "7", "7", "7", " a b "}},
  };
  constexpr const char *kLabels[7] = {"Boolean", "Byte",   "Integer", "Long",
                                      "Single",  "Double", "String"};

  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const Values &v = c.in;
    const std::string texts[7] = {c.want[0],      c.want[1],
                                  c.want[2],      c.want[3],
                                  Text(v.single), Text(v.double_value),
                                  c.want[4]};
    std::string want;
    for (int i = 0; i < 7; ++i) {
      want.append(kLabels[i]).append(": ").append(texts[i]).append("\n");
    }
    EXPECT_EQ(Block(v.boolean, v.byte, v.integer, v.long_value, v.single,
                    v.double_value, v.text),
              want);
  }
}

}  // namespace
