#include "value_exchange/value_exchange.h"

#include <cfenv>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <limits>

#include "value_exchange/value_block.h"

// WASI without threads has no pthread.h and no stream locks, and with one
// thread there is nothing to lock against or to be cancelled by.
#if !defined(_WIN32) && !(defined(__wasi__) && !defined(_REENTRANT))
#define VALUE_EXCHANGE_POSIX_THREADS 1
#include <pthread.h>
#endif

static_assert(sizeof(Boolean) == 4 && sizeof(Byte) == 1 &&
                  sizeof(Integer) == 2 && sizeof(Long) == 4,
              "the integer kinds have fixed widths");
static_assert(sizeof(Single) == 4 && std::numeric_limits<Single>::is_iec559,
              "Single is IEEE 754 binary32");
static_assert(sizeof(Double) == 8 && std::numeric_limits<Double>::is_iec559,
              "Double is IEEE 754 binary64");

namespace {

constexpr char kText[] = "Test";

// A value block is fixed text, whichever host writes it: no other thread's
// output may land inside it, and its digits are rounded to nearest, ties to
// even, whatever rounding mode the host set. Both hold for the guard's
// lifetime, on the calling thread only, so the host's other threads keep
// their own floating-point environment. Built without exceptions, the guard
// would not be unwound by a thread's cancellation, which would leave the
// stream locked for good: a cancellation waits until the block is out.
class BlockGuard {
 public:
  explicit BlockGuard(std::FILE *stream) : stream_(stream) {
#ifdef VALUE_EXCHANGE_POSIX_THREADS
    pthread_setcancelstate(PTHREAD_CANCEL_DISABLE, &cancel_state_);
    flockfile(stream_);
#elif defined(_WIN32)
    _lock_file(stream_);
#endif
    rounding_ = std::fegetround();
    if (rounding_ != FE_TONEAREST) std::fesetround(FE_TONEAREST);
  }

  ~BlockGuard() {
    if (rounding_ != FE_TONEAREST && rounding_ >= 0) std::fesetround(rounding_);
#ifdef VALUE_EXCHANGE_POSIX_THREADS
    funlockfile(stream_);
    pthread_setcancelstate(cancel_state_, nullptr);
#elif defined(_WIN32)
    _unlock_file(stream_);
#endif
  }

  BlockGuard(const BlockGuard &) = delete;
  BlockGuard &operator=(const BlockGuard &) = delete;

 private:
  [[maybe_unused]] std::FILE *stream_;  // unused without stream locks
  int rounding_ = FE_TONEAREST;
#ifdef VALUE_EXCHANGE_POSIX_THREADS
  int cancel_state_ = PTHREAD_CANCEL_ENABLE;
#endif
};

// Widening a NaN loses its sign on some processors (RISC-V and MIPS make it
// the default NaN), so the sign is carried over by itself.
double Widen(Single single) {
  const double wide = static_cast<double>(single);
  return std::isnan(single)
             ? std::copysign(wide, std::signbit(single) ? -1.0 : 1.0)
             : wide;
}

// Room for the widest fixed-point text of a kind: sign, every integer digit
// of its largest value, point, decimals and terminator.
constexpr std::size_t FixedRoom(int max_exponent10, int decimals) {
  return 1 + static_cast<std::size_t>(max_exponent10) + 1 + 1 +
         static_cast<std::size_t>(decimals) + 1;
}
constexpr int kSingleDecimals = 5;
constexpr int kDoubleDecimals = 14;

// Writes value in fixed point with a full stop as the decimal point. The
// numbers are formatted in the host's locale and its decimal point, of one
// byte or several, is replaced: changing the locale instead, even for the
// calling thread alone, is not possible with every C runtime (MinGW-w64's
// msvcrt has no per-thread switch), and would show in other threads there.
template <std::size_t N>
void FormatFixed(char (&out)[N], int decimals, double value) {
  std::snprintf(out, N, "%.*f", decimals, value);
  const auto is_digit = [](char c) { return c >= '0' && c <= '9'; };
  char *point = out + (out[0] == '-' ? 1 : 0);
  if (!is_digit(*point)) return;  // inf or nan
  while (is_digit(*point)) ++point;
  char *fraction = point;
  while (*fraction != '\0' && !is_digit(*fraction)) ++fraction;
  if (fraction == point) return;
  *point = '.';
  std::memmove(point + 1, fraction, std::strlen(fraction) + 1);
}

void WriteBlock(std::FILE *stream, Boolean boolean, Byte byte, Integer integer,
                Long long_value, Single single, Double double_value,
                const char *text, const char *trailer) {
  char single_text[FixedRoom(std::numeric_limits<Single>::max_exponent10,
                             kSingleDecimals)];
  char double_text[FixedRoom(std::numeric_limits<Double>::max_exponent10,
                             kDoubleDecimals)];
  FormatFixed(single_text, kSingleDecimals, Widen(single));
  FormatFixed(double_text, kDoubleDecimals, double_value);
  // %ld reads a long, which is wider than Long on LP64 platforms.
  std::fprintf(stream,
               "Boolean: %s\nByte: %d\nInteger: %d\nLong: %ld\nSingle: %s\n"
               "Double: %s\nString: %s\n%s",
               boolean != 0 ? "True" : "False", static_cast<int>(byte),
               static_cast<int>(integer), static_cast<long>(long_value),
               single_text, double_text, text, trailer);
}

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

extern "C" void ValueExchangeWriteBlock(std::FILE *stream, Boolean boolean,
                                        Byte byte, Integer integer,
                                        Long long_value, Single single,
                                        Double double_value, const char *text,
                                        const char *trailer) {
  const BlockGuard guard(stream);
  WriteBlock(stream, boolean, byte, integer, long_value, single, double_value,
             text, trailer);
}

extern "C" void PrintValues(Boolean boolean, Byte byte, Integer integer,
                            Long long_value, Single single, Double double_value,
                            const char *text) {
  const BlockGuard guard(stdout);
  WriteBlock(stdout, boolean, byte, integer, long_value, single, double_value,
             text, "");
  // A host that ends without the C library's exit (_exit, Go's os.Exit)
  // would otherwise lose the block with the stream's buffer.
  std::fflush(stdout);
}
