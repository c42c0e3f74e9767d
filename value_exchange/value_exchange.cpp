#include "value_exchange/value_exchange.h"

#include <clocale>
#include <cstdio>
#include <cstring>
#include <limits>

#include "value_exchange/value_block.h"

#ifndef _WIN32
#include <locale.h>  // newlocale and uselocale, which <clocale> need not declare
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
// output may land inside it, and the decimal point is a full stop whatever
// locale the host chose. Both hold for the guard's lifetime, on the calling
// thread only, so the host's other threads keep their own locale. Built
// without exceptions, the guard would not be unwound by a thread's
// cancellation, which would leave the stream locked for good: a cancellation
// waits until the block is out.
class BlockGuard {
 public:
  explicit BlockGuard(std::FILE *stream) : stream_(stream) {
#ifdef _WIN32
    _lock_file(stream_);
    mode_ = _configthreadlocale(_ENABLE_PER_THREAD_LOCALE);
    const char *numeric = std::setlocale(LC_NUMERIC, nullptr);
    if (numeric != nullptr && std::strcmp(numeric, "C") != 0 &&
        std::strlen(numeric) < sizeof saved_) {
      std::strcpy(saved_, numeric);
      std::setlocale(LC_NUMERIC, "C");
    }
#else
    pthread_setcancelstate(PTHREAD_CANCEL_DISABLE, &cancel_state_);
    flockfile(stream_);
    // For "C" with every category, newlocale returns the C library's own
    // locale object without allocating.
    c_locale_ = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    if (c_locale_ != static_cast<locale_t>(0)) previous_ = uselocale(c_locale_);
#endif
  }

  ~BlockGuard() {
#ifdef _WIN32
    if (saved_[0] != '\0') std::setlocale(LC_NUMERIC, saved_);
    _configthreadlocale(mode_);
    _unlock_file(stream_);
#else
    if (c_locale_ != static_cast<locale_t>(0)) {
      uselocale(previous_);
      freelocale(c_locale_);
    }
    funlockfile(stream_);
    pthread_setcancelstate(cancel_state_, nullptr);
#endif
  }

  BlockGuard(const BlockGuard &) = delete;
  BlockGuard &operator=(const BlockGuard &) = delete;

 private:
  std::FILE *stream_;
#ifdef _WIN32
  int mode_;
  char saved_[128] = "";
#else
  int cancel_state_ = PTHREAD_CANCEL_ENABLE;
  locale_t c_locale_;
  locale_t previous_ = static_cast<locale_t>(0);
#endif
};

void WriteBlock(std::FILE *stream, Boolean boolean, Byte byte, Integer integer,
                Long long_value, Single single, Double double_value,
                const char *text, const char *trailer) {
  // %ld reads a long, which is wider than Long on LP64 platforms.
  std::fprintf(stream,
               "Boolean: %s\nByte: %d\nInteger: %d\nLong: %ld\nSingle: %.5f\n"
               "Double: %.14lf\nString: %s\n%s",
               boolean != 0 ? "True" : "False", static_cast<int>(byte),
               static_cast<int>(integer), static_cast<long>(long_value),
               static_cast<double>(single), double_value, text, trailer);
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
