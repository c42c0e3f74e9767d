// The library's fixed-point digits against the C library's snprintf and the
// C++ library's std::to_chars (fixed, with a precision), on the same inputs
// in one process. Each implementation formats a set of values in turn, the
// order rotated every repetition, and the least thread CPU time over the
// repetitions counts. Every text is checked against snprintf first.
//
// Prints a table of ratios per bucket of values, writes an SVG plot of ns per
// call against the binary exponent (every exponent of both kinds), and
// measures PrintValues from two threads printing blocks of the largest
// values.
//
//   value-exchange-digits [plot.svg]     (default: digits.svg)
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "value_exchange/fixed_point.h"
#include "value_exchange/value_exchange.h"

namespace {

constexpr int kSingleDecimals = VALUE_EXCHANGE_SINGLE_DECIMALS;
constexpr int kDoubleDecimals = VALUE_EXCHANGE_DOUBLE_DECIMALS;
constexpr std::size_t kRoom = VALUE_EXCHANGE_DOUBLE_ROOM + 16;

double FromBits(std::uint64_t bits) {
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

float FromBits(std::uint32_t bits) {
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

std::uint64_t BitsOf(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// One way of writing a value of either kind; single says which.
using Formatter = std::size_t (*)(char *, std::uint64_t, bool);

std::size_t Library(char *out, std::uint64_t bits, bool single) {
  return single
             ? ValueExchangeFormatSingle(out, static_cast<std::uint32_t>(bits))
             : ValueExchangeFormatDouble(out, bits);
}

std::size_t Snprintf(char *out, std::uint64_t bits, bool single) {
  const double value =
      single ? static_cast<double>(FromBits(static_cast<std::uint32_t>(bits)))
             : FromBits(bits);
  return static_cast<std::size_t>(std::snprintf(
      out, kRoom, "%.*f", single ? kSingleDecimals : kDoubleDecimals, value));
}

std::size_t ToChars(char *out, std::uint64_t bits, bool single) {
  const std::to_chars_result result =
      single ? std::to_chars(out, out + kRoom,
                             FromBits(static_cast<std::uint32_t>(bits)),
                             std::chars_format::fixed, kSingleDecimals)
             : std::to_chars(out, out + kRoom, FromBits(bits),
                             std::chars_format::fixed, kDoubleDecimals);
  *result.ptr = '\0';
  return static_cast<std::size_t>(result.ptr - out);
}

struct Implementation {
  const char *name;
  Formatter format;
  const char *colour;
};
constexpr std::array<Implementation, 3> kImplementations = {{
    {"library", Library, "#d62728"},
    {"to_chars", ToChars, "#1f77b4"},
    {"snprintf", Snprintf, "#2ca02c"},
}};
constexpr std::size_t kCount = kImplementations.size();

double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) +
         static_cast<double>(now.tv_nsec) * 1e-9;
}

// Nanoseconds per call of each implementation over values, each timing
// taking passes passes over them (enough to dwarf the clock's own cost), the
// least over the repetitions; exits with status 1 if a text differs from
// snprintf's.
std::array<double, kCount> Measure(const char *what,
                                   const std::vector<std::uint64_t> &values,
                                   bool single, int passes, int repetitions) {
  char want[kRoom];
  char got[kRoom];
  for (std::uint64_t bits : values) {
    Snprintf(want, bits, single);
    for (const Implementation &implementation : kImplementations) {
      implementation.format(got, bits, single);
      if (std::strcmp(want, got) != 0) {
        std::fprintf(stderr,
                     "digits: %s: bits 0x%llx: snprintf gives %s, %s %s\n",
                     what, static_cast<unsigned long long>(bits), want,
                     implementation.name, got);
        std::exit(1);
      }
    }
  }
  std::array<double, kCount> best;
  best.fill(1e30);
  unsigned sink = 0;
  for (int repetition = 0; repetition < repetitions; ++repetition) {
    for (std::size_t k = 0; k < kCount; ++k) {
      const std::size_t which =
          (static_cast<std::size_t>(repetition) + k) % kCount;
      const Formatter format = kImplementations[which].format;
      const double start = ThreadSeconds();
      for (int pass = 0; pass < passes; ++pass) {
        for (std::uint64_t bits : values) {
          sink += static_cast<unsigned>(format(got, bits, single));
        }
      }
      const double seconds = ThreadSeconds() - start;
      best[which] = std::min(best[which], seconds);
    }
  }
  if (sink == 1) std::puts("");  // keeps the calls
  const double calls = static_cast<double>(values.size()) * passes;
  for (double &seconds : best) seconds *= 1e9 / calls;
  return best;
}

// Values of a kind between two binary exponents (inclusive) of their leading
// bit, with random fractions; exponents below the normal range give
// subnormals.
std::vector<std::uint64_t> Between(bool single, int low, int high,
                                   std::size_t count, std::mt19937_64 &random) {
  const int fraction_bits = single ? 23 : 52;
  const int bias = single ? 127 : 1023;
  std::vector<std::uint64_t> values;
  for (std::size_t i = 0; i < count; ++i) {
    const int exponent =
        low +
        static_cast<int>(random() % static_cast<std::uint64_t>(high - low + 1));
    const std::uint64_t fraction =
        random() & ((std::uint64_t{1} << fraction_bits) - 1);
    std::uint64_t bits;
    if (exponent + bias >= 1) {
      bits = static_cast<std::uint64_t>(exponent + bias) << fraction_bits |
             fraction;
    } else {
      // A subnormal whose leading bit is at exponent.
      const int top = exponent + bias - 1 + fraction_bits;
      bits = top < 0 ? 1
                     : (std::uint64_t{1} << top |
                        (fraction & ((std::uint64_t{1} << top) - 1)));
    }
    if (random() & 1) bits |= std::uint64_t{1} << (single ? 31 : 63);
    values.push_back(bits);
  }
  return values;
}

// count values from bits downward.
std::vector<std::uint64_t> Below(std::uint64_t bits, std::size_t count) {
  std::vector<std::uint64_t> values;
  for (std::size_t i = 0; i < count; ++i) values.push_back(bits - i);
  return values;
}

// The binary exponent of the leading bit of the smallest value that does not
// round to zero at the given decimals, from the C library's own reading.
int FirstDigitExponent(int decimals) {
  char text[16];
  std::snprintf(text, sizeof text, "5e-%d", decimals + 1);
  int exponent;
  std::frexp(std::strtod(text, nullptr), &exponent);
  return exponent - 1;
}

struct Row {
  std::string name;
  std::array<double, kCount> ns;
};

void PrintTable(const std::vector<Row> &rows) {
  std::printf("%-44s %9s %9s %9s %10s %10s\n", "values", "library", "to_chars",
              "snprintf", "/to_chars", "/snprintf");
  for (const Row &row : rows) {
    std::printf("%-44s %9.1f %9.1f %9.1f %9.2fx %9.2fx\n", row.name.c_str(),
                row.ns[0], row.ns[1], row.ns[2], row.ns[0] / row.ns[1],
                row.ns[0] / row.ns[2]);
  }
  std::printf("(ns per call: the least thread CPU time of the repetitions)\n");
}

struct Curve {
  std::vector<int> exponents;
  std::vector<std::array<double, kCount>> ns;
};

// Two panels, Double above Single: ns per call on a logarithmic scale
// against the binary exponent.
bool WritePlot(const char *path, const Curve &doubles, const Curve &singles) {
  std::FILE *file = std::fopen(path, "w");
  if (file == nullptr) return false;
  const int width = 960;
  const int panel = 300;
  const int left = 70;
  const int right = 20;
  const int top = 40;
  const int gap = 70;
  const int height = top + 2 * panel + gap + 60;
  double low = 1e30;
  double high = 0;
  for (const Curve *curve : {&doubles, &singles}) {
    for (const auto &ns : curve->ns) {
      for (double value : ns) {
        low = std::min(low, value);
        high = std::max(high, value);
      }
    }
  }
  const double log_low = std::floor(std::log10(low));
  const double log_high = std::ceil(std::log10(high));
  std::fprintf(
      file,
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" "
      "viewBox=\"0 0 %d %d\" font-family=\"sans-serif\" font-size=\"12\">\n"
      "<rect width=\"100%%\" height=\"100%%\" fill=\"white\"/>\n"
      "<text x=\"%d\" y=\"22\" font-size=\"15\">ns per call (thread CPU time, "
      "log scale) against the binary exponent, %d and %d decimals</text>\n",
      width, height, width, height, left, kDoubleDecimals, kSingleDecimals);
  int panel_top = top;
  for (const Curve *curve : {&doubles, &singles}) {
    const bool single = curve == &singles;
    const int first = curve->exponents.front();
    const int last = curve->exponents.back();
    const double plot_width = width - left - right;
    auto x_of = [&](int exponent) {
      return left + plot_width * (exponent - first) / (last - first);
    };
    auto y_of = [&](double ns) {
      return panel_top +
             panel * (log_high - std::log10(ns)) / (log_high - log_low);
    };
    std::fprintf(
        file,
        "<rect x=\"%d\" y=\"%d\" width=\"%.0f\" height=\"%d\" fill=\"none\" "
        "stroke=\"#444\"/>\n<text x=\"%d\" y=\"%d\">%s</text>\n",
        left, panel_top, plot_width, panel, left + 6, panel_top + 16,
        single ? "Single" : "Double");
    for (double decade = log_low; decade <= log_high; ++decade) {
      const double y = y_of(std::pow(10.0, decade));
      std::fprintf(
          file,
          "<line x1=\"%d\" x2=\"%.1f\" y1=\"%.1f\" y2=\"%.1f\" "
          "stroke=\"#ddd\"/>\n"
          "<text x=\"%d\" y=\"%.1f\" text-anchor=\"end\">%g ns</text>\n",
          left, left + plot_width, y, y, left - 6, y + 4,
          std::pow(10.0, decade));
    }
    const int step = single ? 25 : 200;
    for (int exponent = (first / step) * step; exponent <= last;
         exponent += step) {
      if (exponent < first) continue;
      const double x = x_of(exponent);
      std::fprintf(
          file,
          "<line x1=\"%.1f\" x2=\"%.1f\" y1=\"%d\" y2=\"%d\" "
          "stroke=\"#ddd\"/>\n"
          "<text x=\"%.1f\" y=\"%d\" text-anchor=\"middle\">%d</text>\n",
          x, x, panel_top, panel_top + panel, x, panel_top + panel + 16,
          exponent);
    }
    std::fprintf(file,
                 "<text x=\"%.0f\" y=\"%d\" text-anchor=\"middle\">binary "
                 "exponent</text>\n",
                 left + plot_width / 2, panel_top + panel + 34);
    for (std::size_t which = 0; which < kCount; ++which) {
      std::fprintf(file,
                   "<polyline fill=\"none\" stroke=\"%s\" stroke-width=\"1.2\" "
                   "points=\"",
                   kImplementations[which].colour);
      for (std::size_t i = 0; i < curve->exponents.size(); ++i) {
        std::fprintf(file, "%.1f,%.1f ", x_of(curve->exponents[i]),
                     y_of(curve->ns[i][which]));
      }
      std::fprintf(file, "\"/>\n");
    }
    panel_top += panel + gap;
  }
  for (std::size_t which = 0; which < kCount; ++which) {
    const int x = left + 10 + static_cast<int>(which) * 140;
    const int y = height - 12;
    std::fprintf(file,
                 "<line x1=\"%d\" x2=\"%d\" y1=\"%d\" y2=\"%d\" stroke=\"%s\" "
                 "stroke-width=\"3\"/>\n"
                 "<text x=\"%d\" y=\"%d\">%s</text>\n",
                 x, x + 24, y - 4, y - 4, kImplementations[which].colour,
                 x + 30, y, kImplementations[which].name);
  }
  std::fprintf(file, "</svg>\n");
  return std::fclose(file) == 0;
}

double ProcessSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) +
         static_cast<double>(now.tv_nsec) * 1e-9;
}

double WallSeconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) +
         static_cast<double>(now.tv_nsec) * 1e-9;
}

// threads threads each print blocks blocks of the largest values to
// standard output, sent to /dev/null meanwhile; blocks per second of the
// process's CPU time and of wall time.
std::array<double, 2> PrintBlocks(int threads, int blocks) {
  std::fflush(stdout);
  const int saved = dup(STDOUT_FILENO);
  const int null = open("/dev/null", O_WRONLY);
  if (saved < 0 || null < 0 || dup2(null, STDOUT_FILENO) < 0) {
    std::perror("digits: /dev/null");
    std::exit(1);
  }
  close(null);
  const double cpu = ProcessSeconds();
  const double wall = WallSeconds();
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; ++t) {
    workers.emplace_back([blocks] {
      for (int i = 0; i < blocks; ++i) {
        PrintValues(1, 255, 32767, 2147483647, FLT_MAX, DBL_MAX, "max");
      }
    });
  }
  for (std::thread &worker : workers) worker.join();
  const double cpu_seconds = ProcessSeconds() - cpu;
  const double wall_seconds = WallSeconds() - wall;
  std::fflush(stdout);
  dup2(saved, STDOUT_FILENO);
  close(saved);
  const double total = static_cast<double>(threads) * blocks;
  return {total / cpu_seconds, total / wall_seconds};
}

}  // namespace

int main(int argc, char **argv) {
  const char *plot = argc > 1 ? argv[1] : "digits.svg";
  std::mt19937_64 random(20261214);
  constexpr std::size_t kValues = 2000;
  constexpr int kRepetitions = 15;
  const int double_zero = FirstDigitExponent(kDoubleDecimals);
  const int single_zero = FirstDigitExponent(kSingleDecimals);

  struct Bucket {
    std::string name;
    bool single;
    std::vector<std::uint64_t> values;
  };
  std::vector<Bucket> buckets = {
      {"Double 2^-8 <= |x| < 2^31", false,
       Between(false, -8, 30, kValues, random)},
      {"Double " + std::to_string(double_zero) + " <= exponent < -8", false,
       Between(false, double_zero, -9, kValues, random)},
      {"Double normal, rounds to zero", false,
       Between(false, -1022, double_zero - 1, kValues, random)},
      {"Double subnormal", false,
       Between(false, -1074, -1023, kValues, random)},
      {"Double 2^31 <= |x| < 2^53", false,
       Between(false, 31, 52, kValues, random)},
      {"Double 2^53 <= |x| < 2^64", false,
       Between(false, 53, 63, kValues, random)},
      {"Double 2^64 <= |x| < 1e60", false,
       Between(false, 64, 198, kValues, random)},
      {"Double 1e60 <= |x| < 1e300", false,
       Between(false, 199, 995, kValues, random)},
      {"Double 1e300", false, Below(BitsOf(1e300) + 50, 100)},
      {"Double largest", false, Below(BitsOf(DBL_MAX), 100)},
      {"Single 2^-8 <= |x| < 2^24", true,
       Between(true, -8, 23, kValues, random)},
      {"Single " + std::to_string(single_zero) + " <= exponent < -8", true,
       Between(true, single_zero, -9, kValues, random)},
      {"Single normal, rounds to zero", true,
       Between(true, -126, single_zero - 1, kValues, random)},
      {"Single subnormal", true, Between(true, -149, -127, kValues, random)},
      {"Single 2^24 <= |x| < 2^31 (integers)", true,
       Between(true, 24, 30, kValues, random)},
      {"Single 2^31 <= |x| < 2^64", true,
       Between(true, 31, 63, kValues, random)},
      {"Single 2^64 <= |x| <= largest", true,
       Between(true, 64, 127, kValues, random)},
  };
  std::vector<Row> rows;
  for (const Bucket &bucket : buckets) {
    rows.push_back({bucket.name, Measure(bucket.name.c_str(), bucket.values,
                                         bucket.single, 1, kRepetitions)});
  }
  PrintTable(rows);

  Curve doubles;
  Curve singles;
  for (Curve *curve : {&doubles, &singles}) {
    const bool single = curve == &singles;
    for (int exponent = single ? -149 : -1074;
         exponent <= (single ? 127 : 1023); ++exponent) {
      const std::string what =
          (single ? "Single 2^" : "Double 2^") + std::to_string(exponent);
      curve->exponents.push_back(exponent);
      curve->ns.push_back(
          Measure(what.c_str(), Between(single, exponent, exponent, 64, random),
                  single, 8, 7));
    }
  }
  if (!WritePlot(plot, doubles, singles)) {
    std::fprintf(stderr, "digits: cannot write %s\n", plot);
    return 1;
  }
  std::printf("plot of every binary exponent: %s\n", plot);

  const std::array<double, 2> one = PrintBlocks(1, 20000);
  const std::array<double, 2> two = PrintBlocks(2, 20000);
  std::printf(
      "PrintValues, largest values: one thread %.0f blocks/s of CPU time "
      "(%.0f of wall time); two threads %.0f blocks/s of CPU time (%.0f of "
      "wall time)\n",
      one[0], one[1], two[0], two[1]);
  return 0;
}
