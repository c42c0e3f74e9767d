#include "value_exchange/value_exchange.h"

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
#include "value_exchange/value_block.h"

namespace {

using value_exchange::testing::kDemonstrationBlock;

// Storage for one out-parameter with guard bytes on both sides, every byte
// preset to a pattern, so that a write of the wrong width or position shows.
template <typename T>
struct Guarded {
  static constexpr std::size_t kGuard = 8;
  static constexpr unsigned char kFill = 0xA5;

  explicit Guarded(std::size_t value_size = sizeof(T)) : size(value_size) {
    std::memset(bytes, kFill, sizeof bytes);
  }
  T *get() { return reinterpret_cast<T *>(bytes + kGuard); }
  T value() const {
    T v;
    std::memcpy(&v, bytes + kGuard, sizeof v);
    return v;
  }
  bool GuardsIntact() const {
    for (std::size_t i = 0; i < sizeof bytes; ++i) {
      if ((i < kGuard || i >= kGuard + size) && bytes[i] != kFill) return false;
    }
    return true;
  }
  // Compares the stored bytes, values and guards alike, member by member:
  // padding between the members holds no value and is left out.
  bool operator==(const Guarded &) const = default;

  std::size_t size;
  alignas(8) unsigned char bytes[kGuard + 256 + kGuard];
};

struct GuardedValues {
  Guarded<Boolean> boolean;
  Guarded<Byte> byte;
  Guarded<Integer> integer;
  Guarded<Long> long_value;
  Guarded<Single> single;
  Guarded<Double> double_value;
  Guarded<char> text{5};

  void Get() {
    GetValues(boolean.get(), byte.get(), integer.get(), long_value.get(),
              single.get(), double_value.get(), text.get());
  }
  bool operator==(const GuardedValues &) const = default;
};

template <typename Bits, typename T>
Bits BitsOf(T value) {
  static_assert(sizeof(Bits) == sizeof(T));
  Bits bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

TEST(GetValuesTest, WritesTheDemonstrationValuesAndNothingAround) {
  GuardedValues v;
  v.Get();

  EXPECT_EQ(v.boolean.value(), 1);
  EXPECT_EQ(v.byte.value(), 123);
  EXPECT_EQ(v.integer.value(), 12345);
  EXPECT_EQ(v.long_value.value(), 123456789);
  EXPECT_EQ(BitsOf<std::uint32_t>(v.single.value()), 0x42347E6AU);
  EXPECT_EQ(BitsOf<std::uint64_t>(v.double_value.value()),
            0x400921FB54442D11ULL);
  EXPECT_EQ(std::memcmp(v.text.get(), "Test", 5), 0);

  EXPECT_TRUE(v.boolean.GuardsIntact());
  EXPECT_TRUE(v.byte.GuardsIntact());
  EXPECT_TRUE(v.integer.GuardsIntact());
  EXPECT_TRUE(v.long_value.GuardsIntact());
  EXPECT_TRUE(v.single.GuardsIntact());
  EXPECT_TRUE(v.double_value.GuardsIntact());
  EXPECT_TRUE(v.text.GuardsIntact()) << "bytes past the terminator changed";
}

TEST(GetValuesTest, SecondCallLeavesTheSameContents) {
  GuardedValues once;
  once.Get();
  GuardedValues twice;
  twice.Get();
  twice.Get();
  EXPECT_TRUE(once == twice);
}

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
    // The expected text of each of the seven lines after "Label: ".
    const char *want[7];
  } cases[] = {
      {"boolean zero",
       {0, 0, 0, 0, 0.0F, 0.0, ""},
       {"False", "0", "0", "0", "0.00000", "0.00000000000000", ""}},
      {"boolean two",
       {2, 1, 1, 1, 1.0F, 1.0, "x"},
       {"True", "1", "1", "1", "1.00000", "1.00000000000000", "x"}},
      {"boolean negative, all bits set",
       {-1, 255, -1, -1, -0.5F, -2.5, "y"},
       {"True", "255", "-1", "-1", "-0.50000", "-2.50000000000000", "y"}},
      {"minimums; full-precision pi",
       {INT32_MIN, 128, INT16_MIN, INT32_MIN, 45.12345F, std::numbers::pi,
        "Test"},
       {"True", "128", "-32768", "-2147483648", "45.12345", "3.14159265358979",
        "Test"}},
      {"maximums stay fixed-point",
       {INT32_MAX, UINT8_MAX, INT16_MAX, INT32_MAX, FLT_MAX, 1e20, "z"},
       {"True", "255", "32767", "2147483647",
        "340282346638528859811704183484516925440.00000",
        "100000000000000000000.00000000000000", "z"}},
      {"directives in the text are printed as they are",
       {1, 7, 7, 7, 1e10F, 0.1, "%s%d%n%%"},
       {"True", "7", "7", "7", "10000000000.00000", "0.10000000000000",
        "%s%d%n%%"}},
      {"single rounded from its binary32 value, which lies below 5e-6",
       {1, 7, 7, 7, 0.000005F, 2.5e-15, " a b "},
       {"True", "7", "7", "7", "0.00000", "0.00000000000000", " a b "}},
  };
  constexpr const char *kLabels[7] = {"Boolean", "Byte",   "Integer", "Long",
                                      "Single",  "Double", "String"};

  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    std::string want;
    for (int i = 0; i < 7; ++i) {
      want.append(kLabels[i]).append(": ").append(c.want[i]).append("\n");
    }
    const Values &v = c.in;
    EXPECT_EQ(Block(v.boolean, v.byte, v.integer, v.long_value, v.single,
                    v.double_value, v.text),
              want);
  }
}

}  // namespace
