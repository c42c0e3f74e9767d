/* A program that calls the routines the way other hosts do, chosen by its
 * first argument:
 *
 *   host exit            PrintValues, then _Exit, which skips the C
 *                        library's exit and so its flush of stdout
 *   host threads <calls> <size>
 *                        8 threads share an unbuffered stdout, each printing
 *                        <calls> blocks whose text of <size> bytes is its own
 *                        letter; Byte holds the thread, Integer the call's
 *                        number
 *   host setlocale|uselocale <name>
 *                        PrintValues under the locale <name>, set for the
 *                        process or the thread, of the demonstration values
 *                        and of the widest ones of both signs, then the
 *                        host's own printf("%.1f", 0.5)
 *   host cancel          a second thread calls PrintValues in a loop, with
 *                        standard output on /dev/null, and is cancelled
 *                        (within 10 seconds, or SIGALRM ends the host);
 *                        ends with 77 where threads cannot be cancelled
 *   host plugin <file>   loads the plugin <file> (plugin.c, linked with the
 *                        static library), calls it, unloads it and loads it
 *                        again: its count of calls starts again from one
 *                        when it was unloaded; 77 where there is no dlopen
 *   host rounding        under each rounding mode in turn, PrintValues of
 *                        values whose digits a directed mode would change,
 *                        then "kept" or "changed" for the host's mode; ends
 *                        with 77 where a mode cannot be set
 *   host x87             sets the x87 unit alone to round upward, then
 *                        after PrintValues says whether the x87 and SSE
 *                        control words are as before; ends with 77 where
 *                        the processor is not x86
 *   host nan             clears the floating-point exception flags, has
 *                        PrintValues print signalling NaNs of both kinds,
 *                        then names the flags raised, or "none"
 *   host race <name> <calls>
 *                        with the process's locale set to <name>, a second
 *                        thread formats 0.5 with "%.1f" until PrintValues
 *                        has run <calls> times, then the counts of the
 *                        decimal points it saw
 */
#include <fenv.h>
#include <float.h>
#include <locale.h>
#include <pthread.h>
#include <sched.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#ifndef _WIN32
#include <dlfcn.h>
#include <time.h>
#include <unistd.h>
#endif

#include "value_exchange/fixed_point.h"
#include "value_exchange/value_exchange.h"

enum { kThreads = 8, kUnsupported = 77 };

static int calls;
static size_t text_size;

static void PrintDemonstration(void) {
  PrintValues(1, 123, 12345, 123456789, 45.12345F, 3.14159265358979, "Test");
}

/* glibc's newlocale keeps a copy of the locale path that freelocale leaves;
 * the leak checker, when built in, is told so, quietly, through the hooks it
 * looks up by these names. GCC's checker names the function with glibc's
 * underscores, clang's without. */
/* NOLINTBEGIN(bugprone-reserved-identifier) */
const char *__lsan_default_suppressions(void);
const char *__lsan_default_suppressions(void) {
  return "leak:__argz_add_sep\nleak:argz_add_sep\n";
}
const char *__lsan_default_options(void);
const char *__lsan_default_options(void) { return "print_suppressions=0"; }
/* NOLINTEND(bugprone-reserved-identifier) */

static void PrintWidest(void) {
  PrintDemonstration();
  PrintValues(1, 0, 0, 0, FLT_MAX, DBL_MAX, "");
  PrintValues(1, 0, 0, 0, -FLT_MAX, -DBL_MAX, "");
  printf("%.1f\n", 0.5);
}

static int Locale(const char *how, const char *name) {
  if (strcmp(how, "setlocale") == 0) {
    if (setlocale(LC_ALL, name) == NULL) {
      fprintf(stderr, "host: no locale %s\n", name);
      return 2;
    }
  } else {
#ifdef _WIN32
    fprintf(stderr, "host: Windows has no uselocale\n");
    return kUnsupported;
#else
    locale_t locale = newlocale(LC_ALL_MASK, name, (locale_t)0);
    if (locale == (locale_t)0) {
      fprintf(stderr, "host: no locale %s\n", name);
      return 2;
    }
    uselocale(locale);
    PrintWidest();
    uselocale(LC_GLOBAL_LOCALE);
    freelocale(locale);
    return 0;
#endif
  }
  PrintWidest();
  return 0;
}

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
static int X87(void) {
  unsigned short x87;
  unsigned short x87_after;
  unsigned int sse;
  unsigned int sse_after;
  __asm__ volatile("fnstcw %0" : "=m"(x87));
  x87 = (unsigned short)((x87 & ~0x0C00U) | 0x0800U);
  __asm__ volatile("fldcw %0" : : "m"(x87));
  __asm__ volatile("stmxcsr %0" : "=m"(sse));
  PrintDemonstration();
  __asm__ volatile("fnstcw %0" : "=m"(x87_after));
  __asm__ volatile("stmxcsr %0" : "=m"(sse_after));
  printf("x87 %s, SSE %s\n", x87_after == x87 ? "kept" : "changed",
         sse_after == sse ? "kept" : "changed");
  return 0;
}
#else
static int X87(void) {
  fprintf(stderr, "host: this processor is not x86\n");
  return kUnsupported;
}
#endif

static void *PrintBlocks(void *argument) {
  const Byte thread = *(const Byte *)argument;
  char *text = malloc(text_size + 1);
  int call;
  if (text == NULL) abort();
  memset(text, 'a' + thread, text_size);
  text[text_size] = '\0';
  for (call = 0; call < calls; ++call) {
    PrintValues(1, thread, (Integer)call, 0, 0.5F, 0.25, text);
  }
  free(text);
  return NULL;
}

static int Threads(void) {
  pthread_t threads[kThreads];
  Byte numbers[kThreads];
  int i;
  setvbuf(stdout, NULL, _IONBF, 0);
  for (i = 0; i < kThreads; ++i) {
    numbers[i] = (Byte)i;
    if (pthread_create(&threads[i], NULL, PrintBlocks, &numbers[i]) != 0) {
      return 2;
    }
  }
  for (i = 0; i < kThreads; ++i) pthread_join(threads[i], NULL);
  return 0;
}

/* Halfway between two texts of each kind: 10^decimals times 2^-(decimals + 1)
 * is half an odd number. */
static const float kSingleTie =
    1.0F / (float)(1UL << (VALUE_EXCHANGE_SINGLE_DECIMALS + 1));
static const double kDoubleTie =
    1.0 / (double)(1ULL << (VALUE_EXCHANGE_DOUBLE_DECIMALS + 1));

static int Rounding(void) {
  static const struct {
    const char *name;
    int mode;
  } modes[] = {{"to nearest", FE_TONEAREST},
               {"upward", FE_UPWARD},
               {"downward", FE_DOWNWARD},
               {"toward zero", FE_TOWARDZERO}};
  size_t i;
  for (i = 0; i < sizeof modes / sizeof modes[0]; ++i) {
    if (fesetround(modes[i].mode) != 0 || fegetround() != modes[i].mode) {
      fprintf(stderr, "host: this processor does not keep rounding %s\n",
              modes[i].name);
      return kUnsupported;
    }
    PrintDemonstration();
    PrintValues(0, 0, 0, 0, -kSingleTie, -kDoubleTie, "tie");
    printf("%s: %s\n", modes[i].name,
           fegetround() == modes[i].mode ? "kept" : "changed");
  }
  return 0;
}

/* Where the calling convention passes a Single and a Double in the stack
 * slots or registers of integers of their widths, PrintValues is called
 * through a pointer that passes their bits as integers, so that the caller
 * makes no floating-point load of its own (32-bit x86 would load them onto
 * the x87 stack, which raises "invalid" for a signalling NaN); elsewhere the
 * values are moved into floating-point registers, which raises nothing. */
#if defined(__i386__) || defined(__m68k__) ||        \
    (defined(__arm__) && !defined(__ARM_PCS_VFP)) || \
    (defined(__mips__) && defined(_ABIO32) && _MIPS_SIM == _ABIO32)
typedef void (*PrintBits)(Boolean, Byte, Integer, Long, uint32_t, uint64_t,
                          const char *);

static void PrintNans(uint32_t single, uint64_t double_bits, const char *text) {
  /* void (*)(void) converts to any function pointer without a warning. */
  const PrintBits print = (PrintBits)(void (*)(void))PrintValues;
  print(1, 0, 0, 0, single, double_bits, text);
}
#else
static void PrintNans(uint32_t single_bits, uint64_t double_bits,
                      const char *text) {
  Single single;
  Double double_value;
  memcpy(&single, &single_bits, sizeof single);
  memcpy(&double_value, &double_bits, sizeof double_value);
  PrintValues(1, 0, 0, 0, single, double_value, text);
}
#endif

/* A NaN signals where the first bit of its fraction is clear, except on
 * processors of the older convention (MIPS before 2008, PA-RISC), where it
 * signals when that bit is set: the host passes NaNs of both patterns. */
static int Nans(void) {
  static const struct {
    uint32_t single;
    uint64_t double_bits;
    const char *text;
  } nans[] = {{0x7F800001U, 0x7FF0000000000001U, "first fraction bit clear"},
              {0x7FC00001U, 0x7FF8000000000001U, "first fraction bit set"}};
  static const struct {
    int flag;
    const char *name;
  } flags[] = {
#ifdef FE_INVALID
      {FE_INVALID, "invalid"},
#endif
#ifdef FE_DIVBYZERO
      {FE_DIVBYZERO, "divide-by-zero"},
#endif
#ifdef FE_OVERFLOW
      {FE_OVERFLOW, "overflow"},
#endif
#ifdef FE_UNDERFLOW
      {FE_UNDERFLOW, "underflow"},
#endif
#ifdef FE_INEXACT
      {FE_INEXACT, "inexact"},
#endif
      {0, ""}};
  size_t i;
  int raised;
  int any = 0;
  feclearexcept(FE_ALL_EXCEPT);
  for (i = 0; i < sizeof nans / sizeof nans[0]; ++i) {
    PrintNans(nans[i].single, nans[i].double_bits, nans[i].text);
  }
  raised = fetestexcept(FE_ALL_EXCEPT);
  printf("raised:");
  for (i = 0; flags[i].flag != 0; ++i) {
    if ((raised & flags[i].flag) != 0) {
      printf(" %s", flags[i].name);
      any = 1;
    }
  }
  printf("%s\n", any ? "" : " none");
  return 0;
}

static pthread_mutex_t race_lock = PTHREAD_MUTEX_INITIALIZER;
static int racing;
static long full_stops;
static long commas;

static int Racing(void) {
  int still;
  pthread_mutex_lock(&race_lock);
  still = racing;
  pthread_mutex_unlock(&race_lock);
  return still;
}

static int Formatted(void) {
  long seen;
  pthread_mutex_lock(&race_lock);
  seen = commas + full_stops;
  pthread_mutex_unlock(&race_lock);
  return seen > 0;
}

static void *FormatHalves(void *unused) {
  char text[16];
  (void)unused;
  while (Racing()) {
    snprintf(text, sizeof text, "%.1f", 0.5);
    pthread_mutex_lock(&race_lock);
    if (strcmp(text, "0,5") == 0) {
      ++commas;
    } else {
      ++full_stops;
    }
    pthread_mutex_unlock(&race_lock);
  }
  return NULL;
}

static int Race(const char *locale, int race_calls) {
  pthread_t formatter;
  int call;
  if (setlocale(LC_ALL, locale) == NULL) {
    fprintf(stderr, "host: no locale %s\n", locale);
    return 2;
  }
  racing = 1;
  if (pthread_create(&formatter, NULL, FormatHalves, NULL) != 0) return 2;
  /* The blocks are written while the other thread formats, not before. */
  while (!Formatted()) sched_yield();
  for (call = 0; call < race_calls; ++call) {
    PrintValues(0, 0, 0, 0, 0.5F, 0.25, "");
  }
  pthread_mutex_lock(&race_lock);
  racing = 0;
  pthread_mutex_unlock(&race_lock);
  pthread_join(formatter, NULL);
  printf("other thread: %ld commas, %ld full stops\n", commas, full_stops);
  return 0;
}

#ifdef _WIN32
static int Cancel(void) {
  fprintf(stderr, "host: threads are not cancelled on Windows\n");
  return kUnsupported;
}

static int Plugin(const char *file) {
  (void)file;
  fprintf(stderr, "host: no dlopen on Windows\n");
  return kUnsupported;
}
#else
static void *PrintForever(void *unused) {
  (void)unused;
  for (;;) PrintDemonstration();
  return NULL;
}

/* A request that arrives while a block is written is acted on once it is
 * out. The alarm ends a host whose thread is never cancelled, with room for
 * a loaded machine or an emulator, where the first cancellation loads the
 * unwinder. */
static int Cancel(void) {
  const struct timespec pause = {0, 50000000L};
  pthread_t printer;
  void *result = NULL;
  if (freopen("/dev/null", "w", stdout) == NULL) return 2;
  if (pthread_create(&printer, NULL, PrintForever, NULL) != 0) return 2;
  nanosleep(&pause, NULL);
  alarm(10);
  if (pthread_cancel(printer) != 0 || pthread_join(printer, &result) != 0) {
    return 2;
  }
  return result == PTHREAD_CANCELED ? 0 : 2;
}

static int CallPlugin(const char *file) {
  int calls_so_far = 0;
  void *plugin = dlopen(file, RTLD_NOW | RTLD_LOCAL);
  int (*call)(void);
  if (plugin == NULL) {
    fprintf(stderr, "host: %s\n", dlerror());
    return -1;
  }
  *(void **)&call = dlsym(plugin, "PluginCall");
  if (call != NULL) calls_so_far = call();
  dlclose(plugin);
  return calls_so_far;
}

static int Plugin(const char *file) {
  const int first = CallPlugin(file);
  const int second = CallPlugin(file);
  if (first != 1) return 2;
  if (second != 1) {
    fprintf(stderr, "host: the plugin stayed loaded after dlclose\n");
    return 1;
  }
  return 0;
}
#endif

int main(int argc, char **argv) {
  const char *mode = argc > 1 ? argv[1] : "";
  if (strcmp(mode, "exit") == 0) {
    PrintDemonstration();
    _Exit(0);
  }
  if (strcmp(mode, "threads") == 0 && argc > 3) {
    calls = atoi(argv[2]);
    text_size = (size_t)atol(argv[3]);
    return Threads();
  }
  if ((strcmp(mode, "setlocale") == 0 || strcmp(mode, "uselocale") == 0) &&
      argc > 2) {
    return Locale(mode, argv[2]);
  }
  if (strcmp(mode, "x87") == 0) return X87();
  if (strcmp(mode, "cancel") == 0) return Cancel();
  if (strcmp(mode, "plugin") == 0 && argc > 2) return Plugin(argv[2]);
  if (strcmp(mode, "rounding") == 0) return Rounding();
  if (strcmp(mode, "nan") == 0) return Nans();
  if (strcmp(mode, "race") == 0 && argc > 3)
    return Race(argv[2], atoi(argv[3]));
  fprintf(stderr,
          "usage: host exit|threads <calls> <size>|setlocale <name>|"
          "uselocale <name>|cancel|plugin <file>|rounding|x87|nan|race <name> "
          "<calls>\n");
  return 2;
}
