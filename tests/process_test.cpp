#include "process.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "demonstration.h"

#ifndef _WIN32
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <vector>
#endif

namespace value_exchange::testing {
namespace {

const std::string kOutput = WithPlatformLineEnds(kDemonstration);

TEST(ProcessTest, WritesBothBlocksWhateverTheInputArgumentsOrEnvironment) {
  struct Case {
    const char *name;
    Invocation invocation;
    // Only the first byte is the program's: the rest stays for the next
    // reader of the same input.
    std::string unread;
  } cases[] = {
      {"input at its end", {VALUE_EXCHANGE_EXE, {}, {}, std::string()}, ""},
      {"several lines",
       {VALUE_EXCHANGE_EXE, {}, {}, "first\nsecond\nthird\n"},
       "irst\nsecond\nthird\n"},
      {"a line ending in a carriage return",
       {VALUE_EXCHANGE_EXE, {}, {}, "\r\nrest\n"},
       "\nrest\n"},
      {"binary input",
       {VALUE_EXCHANGE_EXE, {}, {}, std::string("\0\xff\x1a\r\n\x04", 6)},
       std::string("\xff\x1a\r\n\x04", 5)},
      {"input closed", {VALUE_EXCHANGE_EXE, {}, {}, std::nullopt}, ""},
      {"arguments and environment",
       {VALUE_EXCHANGE_EXE,
        {"--help", "-x", "%s%n", ""},
        {"LC_ALL=de_DE.UTF-8", "LANG=de_DE.UTF-8", "POSIXLY_CORRECT=1"},
        "\n"},
       ""},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const RunResult r = RunProcess(c.invocation);
    EXPECT_EQ(r.out, kOutput);
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(r.exited);
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.unread_input, c.unread);
  }
}

TEST(ProcessTest, PipeReaderGetsBothBlocksBeforeTheWait) {
  Invocation invocation{VALUE_EXCHANGE_EXE, {}, {}, "\n"};
  invocation.output_before_input = kOutput.size();
  const RunResult r = RunProcess(invocation, 10);
  EXPECT_EQ(r.out, kOutput);
  EXPECT_EQ(r.code, 0);
}

TEST(ProcessTest, WriteErrorsGiveOneLineAndStatusOne) {
  struct Case {
    const char *name;
    Output output;
    int error;
    std::string out;  // what reached the output before the error
  } cases[] = {
      {"descriptor closed", Output::kClosed, EBADF, ""},
#ifndef _WIN32  // no always-full device, no system call filter
      {"device full", Output::kDevFull, ENOSPC, ""},
      {"failure reported at close", Output::kCloseFails, EIO, kOutput},
#endif
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const RunResult r =
        RunProcess({VALUE_EXCHANGE_EXE, {}, {}, "\n", c.output});
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, std::string("value-exchange: write error: ") +
                         std::strerror(c.error) + EOL);
    EXPECT_TRUE(r.exited);
    EXPECT_EQ(r.code, 1);
  }
}

TEST(ProcessTest, ReaderLeavingEarlyEndsTheProgramThroughSigpipe) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows has no SIGPIPE";
#else
  const RunResult r =
      RunProcess({VALUE_EXCHANGE_EXE, {}, {}, "\n", Output::kReaderGone});
  EXPECT_FALSE(r.exited);
  EXPECT_EQ(r.code, SIGPIPE);
#endif
}

#ifndef _WIN32

// Reads from a pseudo-terminal's master side until want has arrived, the
// child closes the terminal, or the deadline passes.
std::string ReadUntil(int master, const std::string &want,
                      std::chrono::steady_clock::time_point deadline) {
  std::string seen;
  while (seen.find(want) == std::string::npos) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    struct pollfd p = {master, POLLIN, 0};
    const int ready = poll(&p, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    char buffer[512];
    const ssize_t n = read(master, buffer, sizeof buffer);
    if (n <= 0) break;  // EIO once the child has closed the terminal
    seen.append(buffer, static_cast<std::size_t>(n));
  }
  return seen;
}

#endif

TEST(ProcessTest, AtATerminalShowsBothBlocksThenEnterEndsTheWait) {
#ifdef _WIN32
  GTEST_SKIP() << "pseudo-terminals (forkpty) are POSIX";
#else
  std::string crlf_output;
  for (char ch : kOutput)
    crlf_output += ch == '\n' ? "\r\n" : std::string(1, ch);

  std::vector<std::string> command = CommandLine(VALUE_EXCHANGE_EXE, {});
  std::vector<char *> argv;
  argv.reserve(command.size() + 1);
  for (std::string &arg : command) argv.push_back(arg.data());
  argv.push_back(nullptr);

  int master = -1;
  const pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
  ASSERT_GE(pid, 0) << "forkpty: " << std::strerror(errno);
  if (pid == 0) {
    execv(argv[0], argv.data());
    _exit(127);
  }
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::seconds(20);

  const std::string before = ReadUntil(master, crlf_output, deadline);
  EXPECT_EQ(before, crlf_output);
  int status = 0;
  EXPECT_EQ(waitpid(pid, &status, WNOHANG), 0)
      << "the program ended before any input";

  ASSERT_EQ(write(master, "\r", 1), 1);  // Enter, as the terminal sends it
  ReadUntil(master, "\n", deadline);     // the terminal echoes the line end

  pid_t done = 0;
  while ((done = waitpid(pid, &status, WNOHANG)) == 0 &&
         std::chrono::steady_clock::now() < deadline) {
    usleep(1000);
  }
  if (done == 0) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    ADD_FAILURE() << "Enter did not end the wait";
  } else {
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }
  close(master);
#endif
}

}  // namespace
}  // namespace value_exchange::testing
