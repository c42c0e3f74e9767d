#include "value_exchange/fixed_point.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

// The digits are exact by construction: a finite value m * 2^e is scaled to
// the integer m * 10^d * 2^e, rounded half to even on the bits a negative e
// shifts out, and its digits are taken by short division, all in 16-bit
// limbs, so that every product and quotient fits 32 bits and no processor
// needs a run-time helper for it (schoolbook multiple precision, as in Knuth's
// TAOCP 4.3.1). The bound is the largest Double: below 2^1024 * 10^14 <
// 2^1071, which is 67 limbs, and 309 + 14 digits. Values with an integer part
// below 2^31 and at most 60 fraction bits, the ones programs mostly show,
// take a shorter road to the same digits: each decimal is the integer part
// of the remaining fraction times ten.

namespace {

// The magnitude of a finite value as mantissa * 2^exponent, its sign, and the
// word that spells it when it is not finite.
struct Parts {
  std::uint64_t mantissa;
  int exponent;
  bool negative;
  const char *word;
};

// Splits an IEEE 754 binary interchange format with the given field widths.
template <int kFractionBits, int kExponentBits, typename Bits>
Parts Decode(Bits bits) {
  constexpr int kBias = (1 << (kExponentBits - 1)) - 1;
  constexpr unsigned kAllOnes = (1U << kExponentBits) - 1;
  const bool negative = (bits >> (kFractionBits + kExponentBits)) != 0;
  const std::uint64_t fraction =
      bits & ((std::uint64_t{1} << kFractionBits) - 1);
  const auto biased =
      static_cast<unsigned>((bits >> kFractionBits) & Bits{kAllOnes});
  if (biased == kAllOnes) {
    return {0, 0, negative, fraction != 0 ? "nan" : "inf"};
  }
  if (biased == 0) {
    return {fraction, 1 - kBias - kFractionBits, negative, nullptr};
  }
  return {fraction | std::uint64_t{1} << kFractionBits,
          static_cast<int>(biased) - kBias - kFractionBits, negative, nullptr};
}

constexpr int kLimbs = 68;
constexpr std::uint32_t kChunk = 10000;  // four digits

// A natural number of at most kLimbs 16-bit limbs, least significant first.
class Natural {
 public:
  explicit Natural(std::uint64_t value) {
    for (; value != 0; value >>= 16) {
      limbs_[size_++] = static_cast<std::uint16_t>(value);
    }
  }

  bool IsZero() const { return size_ == 0; }

  // factor must not exceed kChunk, so that limb * factor + carry fits.
  void Multiply(std::uint32_t factor) {
    std::uint32_t carry = 0;
    for (int i = 0; i < size_; ++i) {
      const std::uint32_t product = limbs_[i] * factor + carry;
      limbs_[i] = static_cast<std::uint16_t>(product);
      carry = product >> 16;
    }
    if (carry != 0) limbs_[size_++] = static_cast<std::uint16_t>(carry);
  }

  void ShiftLeft(int bits) {
    if (size_ == 0) return;
    const int limbs = bits / 16;
    const int shift = bits % 16;
    limbs_[size_ + limbs] = 0;
    for (int i = size_ - 1; i >= 0; --i) {
      const std::uint32_t wide = std::uint32_t{limbs_[i]} << shift;
      limbs_[i + limbs + 1] =
          static_cast<std::uint16_t>(limbs_[i + limbs + 1] | wide >> 16);
      limbs_[i + limbs] = static_cast<std::uint16_t>(wide);
    }
    for (int i = 0; i < limbs; ++i) limbs_[i] = 0;
    size_ += limbs + 1;
    Trim();
  }

  // Divides by 2^bits, rounding to nearest and ties to the even quotient.
  void ShiftRightRounded(int bits) {
    const int half = bits - 1;
    const bool round_bit = Bit(half);
    const bool below_half = AnyBitBelow(half);
    const int limbs = bits / 16;
    const int shift = bits % 16;
    if (limbs >= size_) {
      size_ = 0;
    } else {
      for (int i = 0; i + limbs < size_; ++i) {
        const std::uint32_t high =
            i + limbs + 1 < size_ ? limbs_[i + limbs + 1] : 0;
        const std::uint32_t wide = high << 16 | limbs_[i + limbs];
        limbs_[i] = static_cast<std::uint16_t>(wide >> shift);
      }
      size_ -= limbs;
      Trim();
    }
    if (round_bit && (below_half || (size_ > 0 && (limbs_[0] & 1) != 0))) {
      AddOne();
    }
  }

  // Divides by kChunk in place and returns the remainder.
  std::uint32_t DivideByChunk() {
    std::uint32_t remainder = 0;
    for (int i = size_ - 1; i >= 0; --i) {
      const std::uint32_t current = remainder << 16 | limbs_[i];
      limbs_[i] = static_cast<std::uint16_t>(current / kChunk);
      remainder = current % kChunk;
    }
    Trim();
    return remainder;
  }

 private:
  bool Bit(int index) const {
    if (index < 0 || index / 16 >= size_) return false;
    return (limbs_[index / 16] >> (index % 16) & 1U) != 0;
  }

  bool AnyBitBelow(int index) const {
    if (index <= 0) return false;
    const int limb = index / 16;
    for (int i = 0; i < limb && i < size_; ++i) {
      if (limbs_[i] != 0) return true;
    }
    return limb < size_ && (limbs_[limb] & ((1U << (index % 16)) - 1)) != 0;
  }

  void AddOne() {
    for (int i = 0; i < size_; ++i) {
      if (++limbs_[i] != 0) return;
    }
    limbs_[size_++] = 1;
  }

  void Trim() {
    while (size_ > 0 && limbs_[size_ - 1] == 0) --size_;
  }

  std::uint16_t limbs_[kLimbs + 1] = {};
  int size_ = 0;
};

constexpr int kShortFractionBits = 60;  // the fraction times ten fits 64 bits
constexpr std::uint64_t kShortIntegerLimit = std::uint64_t{1} << 31;

// Writes mantissa * 2^-shift, for shift up to kShortFractionBits and an
// integer part below kShortIntegerLimit, after end; returns the new end.
template <int kDecimals>
char *WriteShort(char *end, std::uint64_t mantissa, int shift) {
  const std::uint64_t mask = (std::uint64_t{1} << shift) - 1;
  auto integer = static_cast<std::uint32_t>(mantissa >> shift);
  std::uint64_t fraction = mantissa & mask;
  char decimals[kDecimals];
  for (char &decimal : decimals) {
    fraction = (fraction << 3) + (fraction << 1);
    decimal = static_cast<char>('0' + (fraction >> shift));
    fraction &= mask;
  }
  if (shift > 0) {
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    if (fraction > half ||
        (fraction == half && (decimals[kDecimals - 1] & 1) != 0)) {
      int i = kDecimals - 1;
      for (; i >= 0 && decimals[i] == '9'; --i) decimals[i] = '0';
      if (i >= 0) {
        ++decimals[i];
      } else {
        ++integer;
      }
    }
  }
  char digits[10];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + integer % 10);
    integer /= 10;
  } while (integer != 0);
  while (count > 0) *end++ = digits[--count];
  *end++ = '.';
  std::memcpy(end, decimals, kDecimals);
  end += kDecimals;
  *end = '\0';
  return end;
}

// Writes parts with kDecimals decimals; kDigits bounds the digits, integer
// and decimal, of the widest value.
template <int kDecimals, int kDigits>
std::size_t Write(char *out, const Parts &parts) {
  char *end = out;
  if (parts.negative) *end++ = '-';
  if (parts.word != nullptr) {
    const std::size_t length = std::strlen(parts.word);
    std::memcpy(end, parts.word, length + 1);
    return static_cast<std::size_t>(end - out) + length;
  }

  if (parts.exponent <= 0 && -parts.exponent <= kShortFractionBits &&
      parts.mantissa >> -parts.exponent < kShortIntegerLimit) {
    return static_cast<std::size_t>(
        WriteShort<kDecimals>(end, parts.mantissa, -parts.exponent) - out);
  }

  Natural number(parts.mantissa);
  constexpr std::uint32_t kPowersOfTen[] = {1, 10, 100, 1000, 10000};
  for (int d = kDecimals; d > 0; d -= 4) {
    number.Multiply(kPowersOfTen[d < 4 ? d : 4]);
  }
  if (parts.exponent > 0) number.ShiftLeft(parts.exponent);
  if (parts.exponent < 0) number.ShiftRightRounded(-parts.exponent);

  // Least significant first, four at a time, then the surplus leading zeros
  // dropped down to one integer digit. No value has more than kDigits, which
  // the loop says to the compiler too.
  char digits[kDigits + 4];
  int count = 0;
  do {
    std::uint32_t chunk = number.DivideByChunk();
    for (int i = 0; i < 4; ++i, chunk /= 10) {
      digits[count++] = static_cast<char>('0' + chunk % 10);
    }
  } while (count < kDigits && (!number.IsZero() || count < kDecimals + 1));
  while (count > kDecimals + 1 && digits[count - 1] == '0') --count;

  while (count > kDecimals) *end++ = digits[--count];
  *end++ = '.';
  while (count > 0) *end++ = digits[--count];
  *end = '\0';
  return static_cast<std::size_t>(end - out);
}

}  // namespace

extern "C" std::size_t ValueExchangeFormatSingle(char *out,
                                                 std::uint32_t bits) {
  return Write<VALUE_EXCHANGE_SINGLE_DECIMALS, 39 + 5>(out,
                                                       Decode<23, 8>(bits));
}

extern "C" std::size_t ValueExchangeFormatDouble(char *out,
                                                 std::uint64_t bits) {
  return Write<VALUE_EXCHANGE_DOUBLE_DECIMALS, 309 + 14>(out,
                                                         Decode<52, 11>(bits));
}
