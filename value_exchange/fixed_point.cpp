#include "value_exchange/fixed_point.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

// The digits are exact by construction, and every operation is one that each
// processor this builds for does inline: no floating point, no allocation,
// and no run-time helper of the compiler (64-bit division on a 32-bit
// processor, or a 128-bit product where there is no instruction for it).
//
// A finite value is m * 2^e. Three roads lead to the same digits:
// - an integer part below 2^31 with at most 60 fraction bits: each decimal
//   is the integer part of the remaining fraction times ten;
// - any value below 2^64: the fraction times 10^decimals in one 128-bit
//   product, shifted right and rounded half to even on the bits shifted
//   out; a value too small for that product rounds to zero;
// - the rest, integers above 2^64 (or every value, should the decimals need
//   more than 64 bits): schoolbook multiple precision in limbs of the
//   processor's widest product (TAOCP 4.3.1), whose digits are taken by
//   dividing by the largest power of ten a limb holds, by multiplication
//   with its reciprocal (Moller and Granlund, "Improved division by
//   invariant integers", 2011).

namespace {

// ---- Facts derived at compile time ------------------------------------------

constexpr int BitLength(std::uint64_t value) {
  int bits = 0;
  for (; value != 0; value >>= 1) ++bits;
  return bits;
}

constexpr std::uint64_t PowerOfFive(int n) {
  std::uint64_t power = 1;
  for (int i = 0; i < n; ++i) power *= 5;
  return power;
}

// 5^27 is the largest power of five below 2^64.
constexpr int kMostDecimals = 27;
static_assert(VALUE_EXCHANGE_SINGLE_DECIMALS <= kMostDecimals &&
                  VALUE_EXCHANGE_DOUBLE_DECIMALS <= kMostDecimals,
              "10^decimals must have a bit length this file can work out");

// The bit length of 10^n.
constexpr int PowerOfTenBits(int n) { return n + BitLength(PowerOfFive(n)); }

// The number of decimal digits of 2^n, counted in base 10^9.
constexpr int DigitsOfPowerOfTwo(int n) {
  constexpr int kBase = 1000000000;
  std::uint32_t chunks[80] = {};
  int count = 1;
  chunks[0] = 1;
  for (int i = 0; i < n; ++i) {
    std::uint32_t carry = 0;
    for (int j = 0; j < count; ++j) {
      const std::uint32_t doubled = chunks[j] * 2 + carry;
      chunks[j] = doubled % kBase;
      carry = doubled / kBase;
    }
    if (carry != 0) chunks[count++] = carry;
  }
  int digits = (count - 1) * 9;
  for (std::uint32_t top = chunks[count - 1]; top != 0; top /= 10) ++digits;
  return digits;
}

// An IEEE 754 binary interchange format, and the bounds of its text.
template <int kFractionBits_, int kExponentBits_, int kDecimals_,
          int kRoomInHeader>
struct Format {
  static constexpr int kFractionBits = kFractionBits_;
  static constexpr int kExponentBits = kExponentBits_;
  static constexpr int kDecimals = kDecimals_;
  static_assert(kDecimals >= 1, "the text always has a point and decimals");
  static constexpr int kBias = (1 << (kExponentBits - 1)) - 1;
  static constexpr int kMantissaBits = kFractionBits + 1;
  // The widest finite value lies in [2^kBias, 2^(kBias + 1)), and no power
  // of two is a power of ten: it has as many integer digits as 2^(kBias+1).
  static constexpr int kIntegerDigits = DigitsOfPowerOfTwo(kBias + 1);
  static_assert(kRoomInHeader == 1 + kIntegerDigits + 1 + kDecimals + 1,
                "the header's room must be sign, integer digits, point, "
                "decimals and terminator");
};

using SingleFormat =
    Format<23, 8, VALUE_EXCHANGE_SINGLE_DECIMALS, VALUE_EXCHANGE_SINGLE_ROOM>;
using DoubleFormat =
    Format<52, 11, VALUE_EXCHANGE_DOUBLE_DECIMALS, VALUE_EXCHANGE_DOUBLE_ROOM>;

// ---- The processor's widest product -----------------------------------------

// 64-bit limbs where the compiler multiplies 64 by 64 bits into 128 with an
// instruction; SPARC V9 has none and would call __multi3.
#if defined(__SIZEOF_INT128__) && SIZE_MAX > 0xFFFFFFFFU && !defined(__sparc__)
using Limb = std::uint64_t;
__extension__ typedef unsigned __int128 Wide;
#else
using Limb = std::uint32_t;
using Wide = std::uint64_t;
#endif
constexpr int kLimbBits = static_cast<int>(sizeof(Limb)) * 8;

// The largest power of ten a limb holds, and its digits.
constexpr int ChunkDigits() {
  int digits = 0;
  for (Limb power = 1; power <= ~Limb{0} / 10; power *= 10) ++digits;
  return digits;
}
constexpr int kChunkDigits = ChunkDigits();
constexpr Limb PowerOfTen(int n) {
  Limb power = 1;
  for (int i = 0; i < n; ++i) power *= 10;
  return power;
}
constexpr Limb kChunk = PowerOfTen(kChunkDigits);

// kChunk shifted until its top bit is set, and the reciprocal of that,
// floor((2^(2 * kLimbBits) - 1) / divisor) - 2^kLimbBits.
constexpr int kNormalShift = kLimbBits - BitLength(kChunk);
constexpr Limb kNormalChunk = kChunk << kNormalShift;
constexpr Limb kReciprocal = static_cast<Limb>(~Wide{0} / kNormalChunk);

// Divides remainder * 2^kLimbBits + low by kChunk, for remainder < kChunk:
// returns the quotient and leaves the new remainder in remainder.
inline Limb DivideStep(Limb &remainder, Limb low) {
  Limb high = remainder;
  if constexpr (kNormalShift != 0) {
    high = static_cast<Limb>(high << kNormalShift |
                             low >> (kLimbBits - kNormalShift));
    low = static_cast<Limb>(low << kNormalShift);
  }
  const Wide estimate = Wide{kReciprocal} * high +
                        (Wide{static_cast<Limb>(high + 1)} << kLimbBits | low);
  auto quotient = static_cast<Limb>(estimate >> kLimbBits);
  auto rest = static_cast<Limb>(low - quotient * kNormalChunk);
  if (rest > static_cast<Limb>(estimate)) {
    --quotient;
    rest = static_cast<Limb>(rest + kNormalChunk);
  }
  if (rest >= kNormalChunk) {
    ++quotient;
    rest = static_cast<Limb>(rest - kNormalChunk);
  }
  remainder = static_cast<Limb>(rest >> kNormalShift);
  return quotient;
}

// a * b as two 64-bit halves.
struct Product {
  std::uint64_t high;
  std::uint64_t low;
};

inline Product Multiply(std::uint64_t a, std::uint64_t b) {
  if constexpr (sizeof(Wide) > sizeof(std::uint64_t)) {
    const Wide product = Wide{a} * b;
    return {static_cast<std::uint64_t>(product >> 64),
            static_cast<std::uint64_t>(product)};
  } else {
    // Four 32 x 32 -> 64-bit products.
    const std::uint64_t a_low = a & 0xFFFFFFFFU;
    const std::uint64_t a_high = a >> 32;
    const std::uint64_t b_low = b & 0xFFFFFFFFU;
    const std::uint64_t b_high = b >> 32;
    const std::uint64_t low_low = a_low * b_low;
    const std::uint64_t low_high = a_low * b_high;
    const std::uint64_t high_low = a_high * b_low;
    const std::uint64_t middle =
        (low_low >> 32) + (low_high & 0xFFFFFFFFU) + (high_low & 0xFFFFFFFFU);
    return {
        a_high * b_high + (low_high >> 32) + (high_low >> 32) + (middle >> 32),
        middle << 32 | (low_low & 0xFFFFFFFFU)};
  }
}

// ---- Digits ----------------------------------------------------------------

struct PairTable {
  char text[200];
  constexpr PairTable() : text() {
    for (std::size_t i = 0; i < 100; ++i) {
      text[2 * i] = static_cast<char>('0' + i / 10);
      text[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
  }
};
constexpr PairTable kPairs;

inline void WritePair(char *at, std::uint32_t pair) {
  std::memcpy(at, kPairs.text + std::size_t{2} * pair, 2);
}

// Writes the eight digits of value < 10^8 that end at end.
inline void WriteEight(char *end, std::uint32_t value) {
  const std::uint32_t high = value / 10000;
  const std::uint32_t low = value % 10000;
  WritePair(end - 2, low % 100);
  WritePair(end - 4, low / 100);
  WritePair(end - 6, high % 100);
  WritePair(end - 8, high / 100);
}

// Writes the digits of value that end at end, at least width of them with
// leading zeros; returns where they start.
inline char *WriteLimb(char *end, Limb value, int width) {
  while (value >= 100000000 || width > 8) {
    WriteEight(end, static_cast<std::uint32_t>(value % 100000000));
    value /= 100000000;
    end -= 8;
    width -= 8;
  }
  auto rest = static_cast<std::uint32_t>(value);
  for (; rest >= 10 || width >= 2; rest /= 100, width -= 2) {
    end -= 2;
    WritePair(end, rest % 100);
  }
  if (rest != 0 || width > 0) *--end = static_cast<char>('0' + rest);
  return end;
}

// As WriteLimb, for any 64-bit value.
inline char *WriteUnsigned(char *end, std::uint64_t value, int width) {
  if constexpr (sizeof(Limb) < sizeof(std::uint64_t)) {
    while (value >> kLimbBits != 0) {
      auto high = static_cast<Limb>(value >> kLimbBits);
      Limb remainder = high % kChunk;
      high /= kChunk;
      const Limb low = DivideStep(remainder, static_cast<Limb>(value));
      value = std::uint64_t{high} << kLimbBits | low;
      end = WriteLimb(end, remainder, kChunkDigits);
      width -= kChunkDigits;
    }
  }
  return WriteLimb(end, static_cast<Limb>(value), width);
}

// ---- Multiple precision -----------------------------------------------------

// A natural number of at most kLimbs limbs, least significant first.
template <int kLimbs>
class Natural {
 public:
  explicit Natural(std::uint64_t value) {
    for (; value != 0; value = kLimbBits < 64 ? value >> (kLimbBits % 64) : 0) {
      limbs_[size_++] = static_cast<Limb>(value);
    }
  }

  bool IsZero() const { return size_ == 0; }

  void MultiplyByPowerOfTen(int n) {
    for (; n > 0; n -= kChunkDigits) {
      const Limb factor = PowerOfTen(n < kChunkDigits ? n : kChunkDigits);
      Limb carry = 0;
      for (int i = 0; i < size_; ++i) {
        const Wide product = Wide{limbs_[i]} * factor + carry;
        limbs_[i] = static_cast<Limb>(product);
        carry = static_cast<Limb>(product >> kLimbBits);
      }
      if (carry != 0) limbs_[size_++] = carry;
    }
  }

  void ShiftLeft(int bits) {
    if (size_ == 0) return;
    const int limbs = bits / kLimbBits;
    const int shift = bits % kLimbBits;
    limbs_[size_ + limbs] = 0;
    for (int i = size_ - 1; i >= 0; --i) {
      const Wide wide = Wide{limbs_[i]} << shift;
      limbs_[i + limbs + 1] =
          static_cast<Limb>(limbs_[i + limbs + 1] | wide >> kLimbBits);
      limbs_[i + limbs] = static_cast<Limb>(wide);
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
    const int limbs = bits / kLimbBits;
    const int shift = bits % kLimbBits;
    if (limbs >= size_) {
      size_ = 0;
    } else {
      for (int i = 0; i + limbs < size_; ++i) {
        const Wide high = i + limbs + 1 < size_ ? limbs_[i + limbs + 1] : 0;
        const Wide wide = high << kLimbBits | limbs_[i + limbs];
        limbs_[i] = static_cast<Limb>(wide >> shift);
      }
      size_ -= limbs;
      Trim();
    }
    if (round_bit && (below_half || (size_ > 0 && (limbs_[0] & 1) != 0))) {
      AddOne();
    }
  }

  // Divides by kChunk in place and returns the remainder.
  Limb DivideByChunk() {
    Limb remainder = 0;
    for (int i = size_ - 1; i >= 0; --i) {
      limbs_[i] = DivideStep(remainder, limbs_[i]);
    }
    Trim();
    return remainder;
  }

 private:
  bool Bit(int index) const {
    if (index < 0 || index / kLimbBits >= size_) return false;
    return (limbs_[index / kLimbBits] >> (index % kLimbBits) & 1U) != 0;
  }

  bool AnyBitBelow(int index) const {
    if (index <= 0) return false;
    const int limb = index / kLimbBits;
    for (int i = 0; i < limb && i < size_; ++i) {
      if (limbs_[i] != 0) return true;
    }
    return limb < size_ &&
           (limbs_[limb] & ((Limb{1} << (index % kLimbBits)) - 1)) != 0;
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

  // One spare limb: ShiftLeft writes one above the result.
  Limb limbs_[kLimbs + 1] = {};
  int size_ = 0;
};

// ---- The three roads -------------------------------------------------------

// The magnitude of a finite value as mantissa * 2^exponent, its sign, and the
// word that spells it when it is not finite.
struct Parts {
  std::uint64_t mantissa;
  int exponent;
  bool negative;
  const char *word;
};

template <typename F, typename Bits>
Parts Decode(Bits bits) {
  constexpr unsigned kAllOnes = (1U << F::kExponentBits) - 1;
  const bool negative = (bits >> (F::kFractionBits + F::kExponentBits)) != 0;
  const std::uint64_t fraction =
      bits & ((std::uint64_t{1} << F::kFractionBits) - 1);
  const auto biased =
      static_cast<unsigned>((bits >> F::kFractionBits) & Bits{kAllOnes});
  if (biased == kAllOnes) {
    return {0, 0, negative, fraction != 0 ? "nan" : "inf"};
  }
  if (biased == 0) {
    return {fraction, 1 - F::kBias - F::kFractionBits, negative, nullptr};
  }
  return {fraction | std::uint64_t{1} << F::kFractionBits,
          static_cast<int>(biased) - F::kBias - F::kFractionBits, negative,
          nullptr};
}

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

// Writes the integer part and the kDecimals decimals, with the point between.
template <int kDecimals>
char *WriteFixed(char *end, std::uint64_t integer, std::uint64_t decimals) {
  char text[20 + 1 + kDecimals];
  char *const text_end = text + sizeof text;
  char *start = WriteUnsigned(text_end, decimals, kDecimals);
  *--start = '.';
  start = WriteUnsigned(start, integer, 1);
  const auto length = static_cast<std::size_t>(text_end - start);
  std::memcpy(end, start, length);
  end += length;
  *end = '\0';
  return end;
}

// (high * 2^64 + low) / 2^shift for 0 < shift < 128, rounded to nearest and
// ties to even; the quotient must fit 64 bits.
inline std::uint64_t ShiftRightRounded(Product value, int shift) {
  std::uint64_t quotient;
  std::uint64_t rest;
  std::uint64_t half;
  bool sticky = false;
  if (shift < 64) {
    quotient = value.high << (64 - shift) | value.low >> shift;
    rest = value.low & ((std::uint64_t{1} << shift) - 1);
    half = std::uint64_t{1} << (shift - 1);
  } else if (shift == 64) {
    quotient = value.high;
    rest = value.low;
    half = std::uint64_t{1} << 63;
  } else {
    // The masks change nothing for 64 < shift < 128; they keep each shift
    // below 64 where an analyzer cannot follow the caller's bound.
    const int high_shift = (shift - 64) & 63;
    quotient = value.high >> high_shift;
    rest = value.high & ((std::uint64_t{1} << high_shift) - 1);
    half = std::uint64_t{1} << ((high_shift - 1) & 63);
    sticky = value.low != 0;
  }
  const bool up =
      rest > half || (rest == half && (sticky || (quotient & 1) != 0));
  return quotient + (up ? 1 : 0);
}

// Whether the wide road can take a format's values at all: 10^decimals must
// fit 64 bits.
template <typename F>
constexpr bool kHasWideRoad = PowerOfTenBits(F::kDecimals) <= 64;

// "0.", the decimals' zeros and the terminator.
template <int kDecimals>
struct ZeroText {
  char text[kDecimals + 3];
  constexpr ZeroText() : text() {
    text[0] = '0';
    text[1] = '.';
    for (int i = 0; i < kDecimals; ++i) text[2 + i] = '0';
  }
};
template <int kDecimals>
constexpr ZeroText<kDecimals> kZero;

// Writes mantissa * 2^exponent, below 2^64, after end; returns the new end.
template <typename F>
char *WriteWide(char *end, std::uint64_t mantissa, int exponent) {
  if (exponent >= 0)
    return WriteFixed<F::kDecimals>(end, mantissa << exponent, 0);
  const int shift = -exponent;
  // The fraction times 10^decimals stays below 2^kProductBits, so a shift
  // beyond that leaves less than one half: the value rounds to zero.
  constexpr int kProductBits = F::kMantissaBits + PowerOfTenBits(F::kDecimals);
  static_assert(kProductBits < 128, "the product has 128 bits");
  if (shift > kProductBits) {
    std::memcpy(end, kZero<F::kDecimals>.text, sizeof kZero<F::kDecimals>.text);
    return end + sizeof kZero<F::kDecimals>.text - 1;
  }
  std::uint64_t integer = 0;
  std::uint64_t fraction = mantissa;
  if (shift < 64) {
    integer = mantissa >> shift;
    fraction = mantissa & ((std::uint64_t{1} << shift) - 1);
  }
  constexpr auto kScale =
      static_cast<std::uint64_t>(PowerOfFive(F::kDecimals) << F::kDecimals);
  std::uint64_t decimals;
  if constexpr (kProductBits <= 64) {
    decimals = ShiftRightRounded({0, fraction * kScale}, shift);
  } else {
    decimals = ShiftRightRounded(Multiply(fraction, kScale), shift);
  }
  // Rounding may carry into the integer part, which the short road leaves
  // to this one only with few decimals: 2^32 - 2^-21 at 6.
  if (decimals == kScale) {
    decimals = 0;
    ++integer;
  }
  return WriteFixed<F::kDecimals>(end, integer, decimals);
}

// Writes mantissa * 2^exponent after end with multiple precision; returns the
// new end.
template <typename F>
char *WriteLong(char *end, std::uint64_t mantissa, int exponent) {
  // The largest number: the widest value, or a mantissa times 10^decimals
  // when it has a fraction (the fraction's digits are then all made here).
  constexpr int kIntegerBits = F::kBias + 1;
  constexpr int kScaledBits = F::kMantissaBits + PowerOfTenBits(F::kDecimals);
  constexpr int kBits = kIntegerBits > kScaledBits ? kIntegerBits : kScaledBits;
  constexpr int kLimbs = (kBits + kLimbBits - 1) / kLimbBits;
  // Room for every digit of every number kLimbs limbs hold, in whole chunks.
  constexpr int kChunks =
      (F::kIntegerDigits + F::kDecimals + kChunkDigits - 1) / kChunkDigits;
  static_assert(DigitsOfPowerOfTwo(kBits) <= kChunks * kChunkDigits,
                "the digits of every number up to 2^kBits must fit");

  Natural<kLimbs> number(mantissa);
  const int decimals = exponent >= 0 ? 0 : F::kDecimals;
  if (exponent >= 0) {
    number.ShiftLeft(exponent);
  } else {
    number.MultiplyByPowerOfTen(F::kDecimals);
    number.ShiftRightRounded(-exponent);
  }
  // Least significant chunk first, written backward, padded to hold at
  // least one integer digit.
  char text[kChunks * kChunkDigits + 1];
  char *const text_end = text + sizeof text;
  char *start = text_end;
  do {
    const Limb chunk = number.DivideByChunk();
    start = WriteLimb(start, chunk, number.IsZero() ? 1 : kChunkDigits);
  } while (!number.IsZero());
  while (text_end - start < decimals + 1) *--start = '0';

  const auto integer_digits =
      static_cast<std::size_t>(text_end - start - decimals);
  std::memcpy(end, start, integer_digits);
  end += integer_digits;
  *end++ = '.';
  if (decimals == 0) {
    std::memset(end, '0', F::kDecimals);
  } else {
    std::memcpy(end, text_end - decimals, F::kDecimals);
  }
  end += F::kDecimals;
  *end = '\0';
  return end;
}

template <typename F>
char *WriteWideOrLong(char *end, std::uint64_t mantissa, int exponent) {
  if constexpr (kHasWideRoad<F>) {
    if (exponent <= 0 || (exponent < 64 && mantissa >> (64 - exponent) == 0)) {
      return WriteWide<F>(end, mantissa, exponent);
    }
  }
  return WriteLong<F>(end, mantissa, exponent);
}

template <typename F, typename Bits>
std::size_t Write(char *out, Bits bits) {
  const Parts parts = Decode<F>(bits);
  char *end = out;
  if (parts.negative) *end++ = '-';
  if (parts.word != nullptr) {
    const std::size_t length = std::strlen(parts.word);
    std::memcpy(end, parts.word, length + 1);
    return static_cast<std::size_t>(end - out) + length;
  }
  const std::uint64_t mantissa = parts.mantissa;
  const int exponent = parts.exponent;
  if (exponent <= 0 && -exponent <= kShortFractionBits &&
      mantissa >> -exponent < kShortIntegerLimit) {
    end = WriteShort<F::kDecimals>(end, mantissa, -exponent);
  } else {
    end = WriteWideOrLong<F>(end, mantissa, exponent);
  }
  return static_cast<std::size_t>(end - out);
}

}  // namespace

extern "C" std::size_t ValueExchangeFormatSingle(char *out,
                                                 std::uint32_t bits) {
  return Write<SingleFormat>(out, bits);
}

extern "C" std::size_t ValueExchangeFormatDouble(char *out,
                                                 std::uint64_t bits) {
  return Write<DoubleFormat>(out, bits);
}
