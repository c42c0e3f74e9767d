// The routines called by hosts other than the demonstration program, each a
// small C program (host.c) run as a process, linked to either library.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "demonstration.h"
#include "numbers.h"
#include "process.h"
#include "value_exchange/fixed_point.h"

namespace value_exchange::testing {
namespace {

const std::string kBlock = WithPlatformLineEnds(kDemonstrationBlock);

const char *const kHosts[] = {VALUE_EXCHANGE_HOST_SHARED,
                              VALUE_EXCHANGE_HOST_STATIC};

TEST(HostTest, EveryHostGetsTheWholeBlock) {
  struct Case {
    const char *name;
    std::vector<std::string> args;
    std::vector<std::string> env;
    std::string want;
  } cases[] = {
      {"ending with _Exit, which skips the C library's flush",
       {"exit"},
       {},
       kBlock},
  };
  for (const char *host : kHosts) {
    for (const Case &c : cases) {
      SCOPED_TRACE(std::string(host) + ": " + c.name);
      const RunResult r = RunProcess({host, c.args, c.env, std::string()});
      EXPECT_EQ(r.out, c.want);
      EXPECT_EQ(r.err, "");
      EXPECT_EQ(r.code, 0);
    }
  }
}

// Locales whose decimal point is not a full stop, and that point.
struct Locale {
  const char *name;
  const char *point;
};
#ifdef _WIN32
constexpr Locale kLocales[] = {{"German_Germany.1252", ","}};
constexpr const char *kHows[] = {"setlocale"};
#else
constexpr Locale kLocales[] = {
    {"de_DE.UTF-8", ","},
    {"ps_AF.UTF-8", "\u066b"},
    {"three_byte_point.UTF-8", "\u2396"},
};
constexpr const char *kHows[] = {"setlocale", "uselocale"};
#endif

TEST(HostTest, BlockHasAFullStopAndAllItsDigitsUnderTheHostsLocale) {
  if (!VALUE_EXCHANGE_LOCALES_BUILT) {
    GTEST_SKIP() << "the test locales were not built (see the configure "
                    "summary)";
  }
  const std::string widest = "Boolean: True" EOL "Byte: 0" EOL "Integer: 0" EOL
                             "Long: 0" EOL "Single: " +
                             Text(FLT_MAX) + EOL "Double: " + Text(DBL_MAX) +
                             EOL "String: " EOL;
  std::string negative = widest;
  for (const char *label : {"Single: ", "Double: "}) {
    negative.insert(negative.find(label) + std::string(label).size(), "-");
  }
  for (const char *host : kHosts) {
    for (const Locale &locale : kLocales) {
      for (const char *how : kHows) {
        SCOPED_TRACE(std::string(host) + ", " + how + " " + locale.name);
        const RunResult r = RunProcess({host,
                                        {how, locale.name},
                                        {VALUE_EXCHANGE_LOCALE_ENV},
                                        std::string()});
        // The host's own output keeps the host's locale.
        std::string want = kBlock;
        want.append(widest).append(negative).append("0");
        want.append(locale.point).append("5" EOL);
        EXPECT_EQ(r.out, want);
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.code, 0);
      }
    }
  }
}

TEST(HostTest, ALoopOfBlocksIsCancelled) {
  for (const char *host : kHosts) {
    SCOPED_TRACE(host);
    // AddressSanitizer's thread teardown trips over the redzones of the
    // frames that cancellation unwound, unless it leaves the signal stack.
    const RunResult r = RunProcess(
        {host, {"cancel"}, {"ASAN_OPTIONS=use_sigaltstack=0"}, std::string()});
    if (r.code == 77) GTEST_SKIP() << r.err;
    EXPECT_TRUE(r.exited) << "ended by signal " << r.code
                          << " (SIGALRM: the thread was never cancelled)";
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.code, 0);
  }
}

TEST(HostTest, APluginLinkedWithTheStaticLibraryUnloads) {
  // The host of the static library, which the sanitizers' runtime, when
  // built in, comes with.
  const RunResult r = RunProcess(
      {kHosts[1], {"plugin", VALUE_EXCHANGE_PLUGIN}, {}, std::string()});
  if (r.code == 77) GTEST_SKIP() << r.err;
  EXPECT_EQ(r.out, kBlock + kBlock);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.code, 0);
}

TEST(HostTest, TheHostsX87AndSseControlWordsAreKept) {
  for (const char *host : kHosts) {
    SCOPED_TRACE(host);
    const RunResult r = RunProcess({host, {"x87"}, {}, std::string()});
    if (r.code == 77) GTEST_SKIP() << r.err;
    EXPECT_EQ(r.out, std::string(kBlock) + "x87 kept, SSE kept" EOL);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.code, 0);
  }
}

TEST(HostTest, SignallingNansRaiseNoFlag) {
  std::string want;
  for (const char *text :
       {"first fraction bit clear", "first fraction bit set"}) {
    want += std::string("Boolean: True" EOL "Byte: 0" EOL "Integer: 0" EOL
                        "Long: 0" EOL "Single: nan" EOL "Double: nan" EOL
                        "String: ") +
            text + EOL;
  }
  want += "raised: none" EOL;
  for (const char *host : kHosts) {
    SCOPED_TRACE(host);
    const RunResult r = RunProcess({host, {"nan"}, {}, std::string()});
    EXPECT_EQ(r.out, want);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.code, 0);
  }
}

TEST(HostTest, BlockIsRoundedToNearestEvenAndTheHostsModeIsKept) {
  // Ties, as host.c makes them: 2^-(decimals + 1).
  const std::string tie_block =
      "Boolean: False" EOL "Byte: 0" EOL "Integer: 0" EOL "Long: 0" EOL
      "Single: " +
      Text(-std::ldexp(1.0F, -(VALUE_EXCHANGE_SINGLE_DECIMALS + 1))) +
      EOL "Double: " +
      Text(-std::ldexp(1.0, -(VALUE_EXCHANGE_DOUBLE_DECIMALS + 1))) +
      EOL "String: tie" EOL;
  std::string want;
  for (const char *mode : {"to nearest", "upward", "downward", "toward zero"}) {
    want += kBlock + tie_block + mode + ": kept" EOL;
  }
  for (const char *host : kHosts) {
    SCOPED_TRACE(host);
    const RunResult r = RunProcess({host, {"rounding"}, {}, std::string()});
    if (r.code == 77) {
      // qemu-mips64el does not keep the rounding mode a program sets.
      GTEST_SKIP() << r.err;
    }
    EXPECT_EQ(r.out, want);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.code, 0);
  }
}

TEST(HostTest, OtherThreadsKeepTheirLocaleWhileBlocksAreWritten) {
  if (!VALUE_EXCHANGE_LOCALES_BUILT) {
    GTEST_SKIP() << "the test locales were not built (see the configure "
                    "summary)";
  }
  const std::string locale = kLocales[0].name;
  constexpr int kCalls = 3000;
  const std::string block = "Boolean: False" EOL "Byte: 0" EOL "Integer: 0" EOL
                            "Long: 0" EOL "Single: " +
                            Text(0.5F) + EOL "Double: " + Text(0.25) +
                            EOL "String: " EOL;
  for (const char *host : kHosts) {
    SCOPED_TRACE(host);
    const RunResult r = RunProcess({host,
                                    {"race", locale, std::to_string(kCalls)},
                                    {VALUE_EXCHANGE_LOCALE_ENV},
                                    std::string()},
                                   60);
    ASSERT_EQ(r.code, 0) << r.err;
    std::size_t blocks = 0;
    std::size_t at = 0;
    for (; r.out.compare(at, block.size(), block) == 0; at += block.size()) {
      ++blocks;
    }
    EXPECT_EQ(blocks, static_cast<std::size_t>(kCalls))
        << "a block differs at byte " << at << ": "
        << r.out.substr(at, block.size());
    long commas = -1;
    long full_stops = -1;
    ASSERT_EQ(std::sscanf(r.out.c_str() + at,
                          "other thread: %ld commas, %ld full stops", &commas,
                          &full_stops),
              2)
        << r.out.substr(at);
    EXPECT_GT(commas, 0);
    EXPECT_EQ(full_stops, 0) << "the other thread lost its decimal comma";
  }
}

// Splits text into lines without their line ends.
std::vector<std::string> Lines(const std::string &text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

TEST(HostTest, ThreadsSharingUnbufferedOutputGetWholeBlocksInTheirOrder) {
  constexpr std::size_t kThreads = 8;
#ifdef _WIN32
  // Unbuffered, the C runtime writes character by character, which wine
  // makes slow; the stream's lock is the same whatever the sizes.
  constexpr std::size_t kCalls = 4;
  constexpr std::size_t kTextSize = 300;
#else
  // glibc writes a block of more than 8 KB to an unbuffered stream in pieces.
  constexpr std::size_t kCalls = 40;
  constexpr std::size_t kTextSize = 8200;
#endif
  for (const char *host : kHosts) {
    SCOPED_TRACE(host);
    const RunResult r = RunProcess(
        {host,
         {"threads", std::to_string(kCalls), std::to_string(kTextSize)},
         {},
         std::string()},
        60);
    ASSERT_EQ(r.code, 0) << r.err;

    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 7 * kThreads * kCalls);
    std::map<int, std::size_t> next_call;  // per thread
    for (std::size_t i = 0; i < lines.size(); i += 7) {
      SCOPED_TRACE("block at line " + std::to_string(i + 1));
      ASSERT_EQ(lines[i], "Boolean: True");
      ASSERT_EQ(lines[i + 1].rfind("Byte: ", 0), 0U) << lines[i + 1];
      const int thread = std::atoi(lines[i + 1].c_str() + 6);
      ASSERT_EQ(lines[i + 2], "Integer: " + std::to_string(next_call[thread]));
      ++next_call[thread];
      ASSERT_EQ(lines[i + 3], "Long: 0");
      ASSERT_EQ(lines[i + 4], "Single: " + Text(0.5F));
      ASSERT_EQ(lines[i + 5], "Double: " + Text(0.25));
      // Compared whole but not printed: the text is 8,200 letters.
      ASSERT_TRUE(lines[i + 6] ==
                  "String: " +
                      std::string(kTextSize, static_cast<char>('a' + thread)))
          << "the text of thread " << thread << " was broken up";
    }
    for (int thread = 0; thread < static_cast<int>(kThreads); ++thread) {
      EXPECT_EQ(next_call[thread], kCalls) << "thread " << thread;
    }
  }
}

}  // namespace
}  // namespace value_exchange::testing
