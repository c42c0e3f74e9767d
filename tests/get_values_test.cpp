#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "value_exchange/value_exchange.h"

namespace {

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

}  // namespace
