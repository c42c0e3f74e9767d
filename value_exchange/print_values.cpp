#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>

#include "value_exchange/value_block.h"
#include "value_exchange/value_exchange.h"

// The formatter is compiled into this object with internal linkage, declared
// static before its own header declares it: the static library then leaves no
// name of it to the link, and a host's routine of the same name cannot take
// its place in PrintValues.
extern "C" {
static std::size_t ValueExchangeFormatSingle(char *out, std::uint32_t bits);
static std::size_t ValueExchangeFormatDouble(char *out, std::uint64_t bits);
}
#include "value_exchange/fixed_point.cpp"  // NOLINT(bugprone-suspicious-include)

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

// The bits of a number, read byte by byte from where it arrived rather than
// passed on as a number: on 32-bit x86 a Single or Double that is handed on,
// or copied whole, may go through the x87 stack, whose load quiets a
// signalling NaN and raises the host's "invalid" flag; GCC copies an
// 8-byte memcpy of a Double that way. Volatile reads of single bytes are
// made as written. std::bit_cast would leave a weak instantiation of the
// C++ library's in the static library.
template <typename Bits, typename T>
Bits BitsAt(const T *storage) {
  static_assert(sizeof(Bits) == sizeof(T));
  const volatile unsigned char *from =
      reinterpret_cast<const volatile unsigned char *>(storage);
  unsigned char bytes[sizeof(Bits)];
  for (unsigned char &byte : bytes) byte = *from++;
  Bits bits;
  std::memcpy(&bits, bytes, sizeof bits);
  return bits;
}

// The two numbers' text, made before the stream is taken, so that other
// threads wait only for the block's write.
struct Numbers {
  Numbers(std::uint32_t single_bits, std::uint64_t double_bits) {
    ValueExchangeFormatSingle(single, single_bits);
    ValueExchangeFormatDouble(double_value, double_bits);
  }

  char single[VALUE_EXCHANGE_SINGLE_ROOM];
  char double_value[VALUE_EXCHANGE_DOUBLE_ROOM];
};

void WriteBlock(std::FILE *stream, Boolean boolean, Byte byte, Integer integer,
                Long long_value, const Numbers &numbers, const char *text,
                const char *trailer) {
  // %ld reads a long, which is wider than Long on LP64 platforms.
  VALUE_EXCHANGE_FPRINTF(
      stream,
      "Boolean: %s\nByte: %d\nInteger: %d\nLong: %ld\nSingle: %s\n"
      "Double: %s\nString: %s\n%s",
      OwnBits(boolean) != 0 ? "True" : "False", static_cast<int>(OwnBits(byte)),
      static_cast<int>(OwnBits(integer)),
      static_cast<long>(OwnBits(long_value)), numbers.single,
      numbers.double_value, text, trailer);
}

}  // namespace

extern "C" void ValueExchangeWriteBlock(std::FILE *stream, Boolean boolean,
                                        Byte byte, Integer integer,
                                        Long long_value, Single single,
                                        Double double_value, const char *text,
                                        const char *trailer) {
  const Numbers numbers(BitsAt<std::uint32_t>(&single),
                        BitsAt<std::uint64_t>(&double_value));
  const BlockGuard guard(stream);
  WriteBlock(stream, boolean, byte, integer, long_value, numbers, text,
             trailer);
}

extern "C" void PrintValues(Boolean boolean, Byte byte, Integer integer,
                            Long long_value, Single single, Double double_value,
                            const char *text) {
  const Numbers numbers(BitsAt<std::uint32_t>(&single),
                        BitsAt<std::uint64_t>(&double_value));
  const BlockGuard guard(stdout);
  WriteBlock(stdout, boolean, byte, integer, long_value, numbers, text, "");
  // A host that ends without the C library's exit (_exit, Go's os.Exit)
  // would otherwise lose the block with the stream's buffer.
  std::fflush(stdout);
}
