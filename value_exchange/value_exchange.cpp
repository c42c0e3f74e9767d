#include "value_exchange/value_exchange.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>

#include "value_exchange/fixed_point.h"
#include "value_exchange/value_block.h"

// WASI without threads has no pthread.h and no stream locks, and with one
// thread there is nothing to lock against or to be cancelled by.
#if !defined(_WIN32) && !(defined(__wasi__) && !defined(_REENTRANT))
#define VALUE_EXCHANGE_POSIX_THREADS 1
#include <pthread.h>
#endif

// MinGW-w64's <stdio.h> defines fprintf for C++ as an inline function of C++
// linkage, which a build without optimization leaves in the static library
// as a global name of its own; its C implementation is called directly.
#ifdef __MINGW32__
#define VALUE_EXCHANGE_FPRINTF __mingw_fprintf
#else
#define VALUE_EXCHANGE_FPRINTF std::fprintf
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
// good: a cancellation waits until the block is out, and is acted on as soon
// as the caller's state allows, as at any cancellation point.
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
    if (cancel_state_ == PTHREAD_CANCEL_ENABLE) pthread_testcancel();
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

// Callers differ in what they leave above a narrow argument (JNA, gfortran,
// libffi, JavaScript into WebAssembly), which the conventions leave
// unspecified, and clang's x86-64 code takes those bits for the value's
// extension. Read back through memory of its own width, which no compiler
// may skip or widen, a value is only its own bits.
template <typename T>
T OwnBits(T value) {
  const volatile T narrow = value;
  return narrow;
}

// The bits of a number, copied rather than converted: std::bit_cast would
// leave a weak instantiation of the C++ library's in the static library.
template <typename Bits, typename T>
Bits BitsOf(T value) {
  static_assert(sizeof(Bits) == sizeof(T));
  Bits bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

void WriteBlock(std::FILE *stream, Boolean boolean, Byte byte, Integer integer,
                Long long_value, Single single, Double double_value,
                const char *text, const char *trailer) {
  char single_text[VALUE_EXCHANGE_SINGLE_ROOM];
  char double_text[VALUE_EXCHANGE_DOUBLE_ROOM];
  ValueExchangeFormatSingle(single_text, BitsOf<std::uint32_t>(single));
  ValueExchangeFormatDouble(double_text, BitsOf<std::uint64_t>(double_value));
  // %ld reads a long, which is wider than Long on LP64 platforms.
  VALUE_EXCHANGE_FPRINTF(
      stream,
      "Boolean: %s\nByte: %d\nInteger: %d\nLong: %ld\nSingle: %s\n"
      "Double: %s\nString: %s\n%s",
      OwnBits(boolean) != 0 ? "True" : "False", static_cast<int>(OwnBits(byte)),
      static_cast<int>(OwnBits(integer)),
      static_cast<long>(OwnBits(long_value)), single_text, double_text, text,
      trailer);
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
