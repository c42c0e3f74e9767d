#include "value_exchange/value_exchange.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <limits>
#include <system_error>
#include <type_traits>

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
// output may land inside it. Built without exceptions, the guard would not be
// unwound by a thread's cancellation, which would leave the stream locked for
// good: a cancellation waits until the block is out.
class BlockGuard {
 public:
  explicit BlockGuard(std::FILE *stream) : stream_(stream) {
#ifdef VALUE_EXCHANGE_POSIX_THREADS
    pthread_setcancelstate(PTHREAD_CANCEL_DISABLE, &cancel_state_);
    flockfile(stream_);
#elif defined(_WIN32)
    _lock_file(stream_);
#endif
  }

  ~BlockGuard() {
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
#ifdef VALUE_EXCHANGE_POSIX_THREADS
  int cancel_state_ = PTHREAD_CANCEL_ENABLE;
#endif
};

// The decimals a kind is shown with.
template <typename T>
constexpr int kDecimals = std::is_same_v<T, Single> ? 5 : 14;

// Room for the widest text of a kind: sign, every integer digit of its
// largest value, point, decimals and terminator.
template <typename T>
constexpr std::size_t kFixedRoom =
    1 + std::numeric_limits<T>::max_exponent10 + 1 + 1 + kDecimals<T> + 1;

// Writes value in fixed point, zero-terminated. std::to_chars gives the exact
// digits whatever the caller's locale and rounding mode; the C runtimes
// disagree on how NaN is spelled, so the non-finite values are spelled here,
// sign included. A Single's NaN is classified before it is widened, since
// widening loses its sign on some processors (RISC-V and MIPS give the
// default NaN).
template <typename T>
void FormatFixed(char (&out)[kFixedRoom<T>], T value) {
  const char *word = nullptr;
  if (std::isnan(value)) {
    word = std::signbit(value) ? "-nan" : "nan";
  } else if (std::isinf(value)) {
    word = value < 0 ? "-inf" : "inf";
  }
  if (word != nullptr) {
    std::memcpy(out, word, std::strlen(word) + 1);
    return;
  }
  const auto [end, error] =
      std::to_chars(out, out + sizeof out - 1, static_cast<double>(value),
                    std::chars_format::fixed, kDecimals<T>);
  // The room fits the widest value, so this cannot fail; were it to, an
  // empty field is still better than a number cut short.
  *(error == std::errc{} ? end : out) = '\0';
}

void WriteBlock(std::FILE *stream, Boolean boolean, Byte byte, Integer integer,
                Long long_value, Single single, Double double_value,
                const char *text, const char *trailer) {
  char single_text[kFixedRoom<Single>];
  char double_text[kFixedRoom<Double>];
  FormatFixed<Single>(single_text, single);
  FormatFixed<Double>(double_text, double_value);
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
