#include "value_exchange/value_exchange.h"

#include <cfenv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "value_exchange/value_block.h"

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <locale.h>  // newlocale and uselocale, which <clocale> need not declare
#endif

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

#ifdef _WIN32
// MinGW-w64's msvcrt import library stands in for _configthreadlocale with a
// function that does nothing (msvcrt.dll before Vista lacked it), and then
// setlocale would change the locale of every thread. The DLL's own switch is
// used instead; where there is none, the locale is left alone.
int ConfigThreadLocale(int mode) {
#ifdef _UCRT
  return _configthreadlocale(mode);
#else
  using Switch = int(__cdecl *)(int);
  HMODULE crt = GetModuleHandleW(L"msvcrt.dll");
  FARPROC found =
      crt != nullptr ? GetProcAddress(crt, "_configthreadlocale") : nullptr;
  if (found == nullptr) return -1;
  return reinterpret_cast<Switch>(reinterpret_cast<void (*)()>(found))(mode);
#endif
}
#endif

// A value block is fixed text, whichever host writes it: no other thread's
// output may land inside it, the decimal point is a full stop whatever locale
// the host chose, and digits are rounded to nearest, ties to even, whatever
// rounding mode the host set. All three hold for the guard's lifetime, on the
// calling thread only, so the host's other threads keep their own locale and
// floating-point environment. Built without exceptions, the guard would not
// be unwound by a thread's cancellation, which would leave the stream locked
// for good: a cancellation waits until the block is out.
class BlockGuard {
 public:
  explicit BlockGuard(std::FILE *stream) : stream_(stream) {
#ifdef VALUE_EXCHANGE_POSIX_THREADS
    pthread_setcancelstate(PTHREAD_CANCEL_DISABLE, &cancel_state_);
    flockfile(stream_);
#endif
#ifdef _WIN32
    _lock_file(stream_);
    mode_ = ConfigThreadLocale(_ENABLE_PER_THREAD_LOCALE);
    const char *numeric =
        mode_ != -1 ? std::setlocale(LC_NUMERIC, nullptr) : nullptr;
    if (numeric != nullptr && std::strcmp(numeric, "C") != 0 &&
        std::strlen(numeric) < sizeof saved_) {
      std::strcpy(saved_, numeric);
      std::setlocale(LC_NUMERIC, "C");
    }
#else
    // For "C" with every category, newlocale returns the C library's own
    // locale object without allocating.
    c_locale_ = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    if (c_locale_ != static_cast<locale_t>(0)) previous_ = uselocale(c_locale_);
#endif
    rounding_ = std::fegetround();
    if (rounding_ != FE_TONEAREST) std::fesetround(FE_TONEAREST);
  }

  ~BlockGuard() {
    if (rounding_ != FE_TONEAREST && rounding_ >= 0) std::fesetround(rounding_);
#ifdef _WIN32
    if (saved_[0] != '\0') std::setlocale(LC_NUMERIC, saved_);
    if (mode_ != -1) ConfigThreadLocale(mode_);
    _unlock_file(stream_);
#else
    if (c_locale_ != static_cast<locale_t>(0)) {
      uselocale(previous_);
      freelocale(c_locale_);
    }
#endif
#ifdef VALUE_EXCHANGE_POSIX_THREADS
    funlockfile(stream_);
    pthread_setcancelstate(cancel_state_, nullptr);
#endif
  }

  BlockGuard(const BlockGuard &) = delete;
  BlockGuard &operator=(const BlockGuard &) = delete;

 private:
  std::FILE *stream_;
  int rounding_ = FE_TONEAREST;
#ifdef _WIN32
  int mode_ = -1;
  char saved_[128] = "";
#else
  locale_t c_locale_;
  locale_t previous_ = static_cast<locale_t>(0);
#endif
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

void WriteBlock(std::FILE *stream, Boolean boolean, Byte byte, Integer integer,
                Long long_value, Single single, Double double_value,
                const char *text, const char *trailer) {
  // %ld reads a long, which is wider than Long on LP64 platforms.
  std::fprintf(stream,
               "Boolean: %s\nByte: %d\nInteger: %d\nLong: %ld\nSingle: %.5f\n"
               "Double: %.14lf\nString: %s\n%s",
               boolean != 0 ? "True" : "False", static_cast<int>(byte),
               static_cast<int>(integer), static_cast<long>(long_value),
               Widen(single), double_value, text, trailer);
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
