// Runs a program as a child process with its standard streams set up the way
// a user's shell would, and collects what it wrote and how it ended.
#ifndef VALUE_EXCHANGE_TESTS_PROCESS_H_
#define VALUE_EXCHANGE_TESTS_PROCESS_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace value_exchange::testing {

enum class Output {
  kPipe,        // read by the test
  kDevFull,     // every write fails for lack of space
  kClosed,      // descriptor not open at all
  kReaderGone,  // a pipe whose reading end is already closed
  kCloseFails,  // a pipe whose close() fails with EIO, as some file systems'
                // do when they report a failed write only at close
};

struct Invocation {
  std::string program;
  std::vector<std::string> args;
  std::vector<std::string> extra_env;  // NAME=value, added to the test's own
  std::optional<std::string> input;    // nullopt: standard input closed
  Output output = Output::kPipe;
  // When nonzero, input is held back, with standard input left open, until
  // this many bytes of output have arrived.
  std::size_t output_before_input = 0;
};

struct RunResult {
  std::string out;
  std::string err;
  bool exited = false;       // false when ended by a signal
  int code = -1;             // exit status, or the signal number
  std::string unread_input;  // what the child left in its standard input
};

// A line break as a program's text stream writes it, and a text with each
// line feed so written: on Windows a carriage return and a line feed.
#ifdef _WIN32
#define EOL "\r\n"
#else
#define EOL "\n"
#endif
inline std::string WithPlatformLineEnds(std::string_view text) {
  std::string out;
  for (char c : text) {
#ifdef _WIN32
    if (c == '\n') out += '\r';
#endif
    out += c;
  }
  return out;
}

// Runs the invocation to completion, killing the child if it outlives
// timeout_seconds.
RunResult RunProcess(const Invocation &invocation, int timeout_seconds = 20);

#ifndef _WIN32
// The argument vector that starts program with args. A cross build's programs
// run under an emulator, and nothing has registered their format with the
// kernel, so there the emulator's command comes first.
std::vector<std::string> CommandLine(const std::string &program,
                                     const std::vector<std::string> &args);
#endif

}  // namespace value_exchange::testing

#endif  // VALUE_EXCHANGE_TESTS_PROCESS_H_
