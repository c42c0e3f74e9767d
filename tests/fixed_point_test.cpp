// The library's own fixed-point digits against the C library's printf, which
// on the platforms this runs on (glibc, and musl in wasi-libc) gives the exact
// digits too: rounded to nearest, ties to even, in the C locale that a test
// program starts in.
#include "value_exchange/fixed_point.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "numbers.h"

namespace {

using value_exchange::testing::Text;

// What printf makes of the value with the given bits. A Single's NaN is
// given to printf as a Double NaN of the same sign: converting it would lose
// the sign on processors that give the default NaN (RISC-V, MIPS).
std::string Printf(std::uint32_t bits) {
  char text[VALUE_EXCHANGE_SINGLE_ROOM + 8];
  if ((bits & 0x7F800000U) == 0x7F800000U && (bits & 0x007FFFFFU) != 0) {
    const std::uint64_t nan =
        std::uint64_t{bits >> 31} << 63 | 0x7FF8000000000000ULL;
    double wide;
    std::memcpy(&wide, &nan, sizeof wide);
    std::snprintf(text, sizeof text, "%.*f", VALUE_EXCHANGE_SINGLE_DECIMALS,
                  wide);
    return text;
  }
  float value;
  std::memcpy(&value, &bits, sizeof value);
  std::snprintf(text, sizeof text, "%.*f", VALUE_EXCHANGE_SINGLE_DECIMALS,
                static_cast<double>(value));
  return text;
}

std::string Printf(std::uint64_t bits) {
  double value;
  std::memcpy(&value, &bits, sizeof value);
  char text[VALUE_EXCHANGE_DOUBLE_ROOM + 8];
  std::snprintf(text, sizeof text, "%.*f", VALUE_EXCHANGE_DOUBLE_DECIMALS,
                value);
  return text;
}

std::string Format(std::uint32_t bits) {
  char text[VALUE_EXCHANGE_SINGLE_ROOM];
  const std::size_t length = ValueExchangeFormatSingle(text, bits);
  EXPECT_EQ(length, std::strlen(text));
  return text;
}

std::string Format(std::uint64_t bits) {
  char text[VALUE_EXCHANGE_DOUBLE_ROOM];
  const std::size_t length = ValueExchangeFormatDouble(text, bits);
  EXPECT_EQ(length, std::strlen(text));
  return text;
}

// The bit patterns of one kind worth comparing: the boundary families of a
// format with the given fraction width and bias, written with the given
// decimals, each with its neighbours and of both signs, then seeded random
// patterns.
template <typename Bits>
std::vector<Bits> Patterns(int fraction_bits, int bias, int decimals,
                           int random_count) {
  const int exponent_bits =
      static_cast<int>(sizeof(Bits)) * 8 - 1 - fraction_bits;
  const Bits sign = Bits{1} << (sizeof(Bits) * 8 - 1);
  const Bits max_biased = (Bits{1} << exponent_bits) - 2;
  std::vector<Bits> family;
  auto with_neighbours = [&family](Bits bits) {
    family.insert(family.end(), {bits - 1, bits, bits + 1});
  };
  // Powers of two, every one the format holds, subnormal ones included.
  for (Bits biased = 1; biased <= max_biased; ++biased) {
    with_neighbours(biased << fraction_bits);
  }
  for (int shift = 0; shift < fraction_bits; ++shift) {
    with_neighbours(Bits{1} << shift);
  }
  // Subnormals: the smallest, the largest, and a spread between.
  for (Bits fraction = 1; fraction < Bits{1} << fraction_bits;
       fraction = fraction * 3 + 1) {
    family.push_back(fraction);
  }
  family.push_back((Bits{1} << fraction_bits) - 1);
  // The widest values.
  with_neighbours(max_biased << fraction_bits |
                  ((Bits{1} << fraction_bits) - 1));
  // Exact ties at the last decimal: q * 2^-(decimals + 1) for odd q lies
  // halfway between two results, since 10^decimals * 2^-(decimals + 1) is an
  // odd multiple of one half. Small q, and the widest q the mantissa holds,
  // whose integer parts are the largest that have such a tie.
  const int tie_exponent = -(decimals + 1);
  auto with_tie = [&](Bits q) {
    int top = 0;
    while ((q >> top) > 1) ++top;
    const auto biased =
        static_cast<Bits>(bias + tie_exponent) + static_cast<Bits>(top);
    const Bits fraction =
        (q << (fraction_bits - top)) & ((Bits{1} << fraction_bits) - 1);
    with_neighbours(biased << fraction_bits | fraction);
  };
  for (Bits q = 1; q < 4096; q += 2) with_tie(q);
  for (Bits q = 1; q < 4096; q += 2) {
    with_tie((Bits{1} << (fraction_bits + 1)) - q);
    with_tie((Bits{1} << fraction_bits) + q);
  }
  // Integers past the mantissa's width, up to 2^64 and a little beyond,
  // where the roads below and above 2^64 meet: the smallest and largest of
  // each exponent and a spread between.
  for (int exponent = fraction_bits + 1;
       exponent <= 66 && exponent + bias <= static_cast<int>(max_biased);
       ++exponent) {
    const Bits biased = static_cast<Bits>(exponent) + static_cast<Bits>(bias);
    for (Bits fraction = 1; fraction < Bits{1} << fraction_bits;
         fraction = fraction * 5 + 3) {
      family.push_back(biased << fraction_bits | fraction);
    }
    with_neighbours(((biased + 1) << fraction_bits) - 1);
  }
  // The largest value that rounds to zero and the smallest that does not,
  // among the neighbours of the value nearest half of the last decimal.
  char half_text[16];
  std::snprintf(half_text, sizeof half_text, "5e-%d", decimals + 1);
  if constexpr (sizeof(Bits) == sizeof(float)) {
    const float half = std::strtof(half_text, nullptr);
    Bits half_bits;
    std::memcpy(&half_bits, &half, sizeof half_bits);
    with_neighbours(half_bits);
  } else {
    const double half = std::strtod(half_text, nullptr);
    Bits half_bits;
    std::memcpy(&half_bits, &half, sizeof half_bits);
    with_neighbours(half_bits);
  }
  // Not-a-number and infinity.
  family.push_back((max_biased + 1) << fraction_bits);
  family.push_back(((max_biased + 1) << fraction_bits) | 1);

  std::vector<Bits> patterns;
  for (Bits bits : family) {
    patterns.push_back(bits);
    patterns.push_back(bits ^ sign);
  }
  // Random patterns, half of them with exponents around one, where most
  // values that programs show lie.
  std::mt19937_64 random(20261213);
  const Bits exponent_field = max_biased + 1;
  for (int i = 0; i < random_count; ++i) {
    auto bits = static_cast<Bits>(random());
    if (i % 2 == 0) {
      const auto biased =
          static_cast<Bits>(bias - 64) + static_cast<Bits>(random() % 100);
      bits = (bits & ~(exponent_field << fraction_bits)) | biased
                                                               << fraction_bits;
    }
    patterns.push_back(bits);
  }
  return patterns;
}

template <typename Bits>
void ExpectSameAsPrintf(const std::vector<Bits> &patterns) {
  int differing = 0;
  for (Bits bits : patterns) {
    const std::string want = Printf(bits);
    const std::string got = Format(bits);
    if (got != want && ++differing <= 10) {
      ADD_FAILURE() << "bits 0x" << std::hex << static_cast<std::uint64_t>(bits)
                    << ": printf gives " << want << ", the library " << got;
    }
  }
  EXPECT_EQ(differing, 0) << "of " << patterns.size() << " patterns";
}

TEST(FixedPointTest, SingleMatchesPrintf) {
  ExpectSameAsPrintf(
      Patterns<std::uint32_t>(23, 127, VALUE_EXCHANGE_SINGLE_DECIMALS, 20000));
}

TEST(FixedPointTest, DoubleMatchesPrintf) {
  ExpectSameAsPrintf(
      Patterns<std::uint64_t>(52, 1023, VALUE_EXCHANGE_DOUBLE_DECIMALS, 20000));
}

// Every Single, once outside CI: with --gtest_also_run_disabled_tests, and
// VALUE_EXCHANGE_SWEEP=k/n to take the k-th of n equal parts (0-based), so
// that n processes can share the work.
TEST(FixedPointTest, DISABLED_EverySingleMatchesPrintf) {
  unsigned part = 0;
  unsigned parts = 1;
  if (const char *sweep = std::getenv("VALUE_EXCHANGE_SWEEP")) {
    ASSERT_EQ(std::sscanf(sweep, "%u/%u", &part, &parts), 2) << sweep;
    ASSERT_LT(part, parts);
  }
  const std::uint64_t first = (std::uint64_t{1} << 32) * part / parts;
  const std::uint64_t last = (std::uint64_t{1} << 32) * (part + 1) / parts;
  std::uint64_t differing = 0;
  for (std::uint64_t bits = first; bits < last; ++bits) {
    const auto single = static_cast<std::uint32_t>(bits);
    const std::string want = Printf(single);
    const std::string got = Format(single);
    if (got != want && ++differing <= 10) {
      ADD_FAILURE() << "bits 0x" << std::hex << single << ": printf gives "
                    << want << ", the library " << got;
    }
  }
  EXPECT_EQ(differing, 0U) << "of " << last - first << " patterns";
}

TEST(FixedPointTest, Examples) {
  // An odd multiple of 2^-(decimals + 1) lies halfway between two texts.
  const float tie = std::ldexp(1.0F, -(VALUE_EXCHANGE_SINGLE_DECIMALS + 1));
  struct Case {
    std::uint64_t bits;
    bool single;
    std::string want;
  };
  // Numbers whose text tests/data/numbers.txt gives.
  const auto single = [](float value) {
    return Case{std::bit_cast<std::uint32_t>(value), true, Text(value)};
  };
  const auto double_value = [](double value) {
    return Case{std::bit_cast<std::uint64_t>(value), false, Text(value)};
  };
  const Case cases[] = {
      single(45.12345F),
      double_value(3.14159265358979),
      single(tie),                                        // to even, down
      single(3 * tie),                                    // to even, up
      single(-std::numeric_limits<float>::denorm_min()),  // the sign survives
      double_value(std::numeric_limits<double>::max()),
      {0x7FF8000000000000, false, "nan"},
      {0xFFF8000000000000, false, "-nan"},
      {0xFF800000, true, "-inf"},
      {0xFFC00001, true, "-nan"},  // the sign of a Single's NaN survives
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.want);
    EXPECT_EQ(
        c.single ? Format(static_cast<std::uint32_t>(c.bits)) : Format(c.bits),
        c.want);
  }
}

}  // namespace
