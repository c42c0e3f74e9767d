#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "process.h"

extern char **environ;

namespace value_exchange::testing {
namespace {

void Check(bool ok, const char *what) {
  if (!ok) throw std::runtime_error(std::string(what) + " failed");
}

void Pipe(int fds[2]) { Check(pipe2(fds, O_CLOEXEC) == 0, "pipe2"); }

// Moves fd onto target in the child; only async-signal-safe calls.
void MoveTo(int fd, int target) {
  if (fd == target) {
    fcntl(fd, F_SETFD, 0);
  } else if (dup2(fd, target) < 0) {
    _exit(127);
  }
}

// The pointer array execve takes, pointing into strings.
std::vector<char *> NullTerminated(std::vector<std::string> &strings) {
  std::vector<char *> pointers;
  pointers.reserve(strings.size() + 1);
  for (std::string &s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

std::vector<std::string> CommandLine(const std::string &program,
                                     const std::vector<std::string> &args) {
#ifdef VALUE_EXCHANGE_EMULATOR
  std::vector<std::string> line{VALUE_EXCHANGE_EMULATOR};
#else
  std::vector<std::string> line;
#endif
  line.push_back(program);
  line.insert(line.end(), args.begin(), args.end());
  return line;
}

RunResult RunProcess(const Invocation &invocation, int timeout_seconds) {
  std::vector<std::string> env_strings;
  for (char **e = environ; *e != nullptr; ++e) env_strings.emplace_back(*e);
  env_strings.insert(env_strings.end(), invocation.extra_env.begin(),
                     invocation.extra_env.end());
  std::vector<char *> envp = NullTerminated(env_strings);

  std::vector<std::string> arg_strings;
#ifdef VALUE_EXCHANGE_CLOSE_FAILS
  if (invocation.output == Output::kCloseFails) {
    arg_strings.emplace_back(VALUE_EXCHANGE_CLOSE_FAILS);
  }
#endif
  const std::vector<std::string> command =
      CommandLine(invocation.program, invocation.args);
  arg_strings.insert(arg_strings.end(), command.begin(), command.end());
  std::vector<char *> argv = NullTerminated(arg_strings);

  int in[2] = {-1, -1};
  int out[2] = {-1, -1};
  int err[2];
  if (invocation.input) Pipe(in);
  if (invocation.output != Output::kDevFull &&
      invocation.output != Output::kClosed) {
    Pipe(out);
  } else if (invocation.output == Output::kDevFull) {
    out[1] = open("/dev/full", O_WRONLY | O_CLOEXEC);
    Check(out[1] >= 0, "open /dev/full");
  }
  Pipe(err);
  if (invocation.output == Output::kReaderGone) {
    close(out[0]);
    out[0] = -1;
  }

  // The child must meet a broken pipe with the default action, whatever the
  // test runner's disposition; the parent must not die writing stdin.
  signal(SIGPIPE, SIG_IGN);
  const pid_t pid = fork();
  Check(pid >= 0, "fork");
  if (pid == 0) {
    signal(SIGPIPE, SIG_DFL);
    if (invocation.input) {
      MoveTo(in[0], 0);
    } else {
      close(0);
    }
    if (out[1] >= 0) {
      MoveTo(out[1], 1);
    } else {
      close(1);
    }
    MoveTo(err[1], 2);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }

  auto send_input = [&] {
    const std::string &data = *invocation.input;
    for (std::size_t done = 0; done < data.size();) {
      const ssize_t n = write(in[1], data.data() + done, data.size() - done);
      if (n <= 0) break;  // the child may end without reading everything
      done += static_cast<std::size_t>(n);
    }
    close(in[1]);
    in[1] = -1;
  };
  if (invocation.input && invocation.output_before_input == 0) send_input();
  if (out[1] >= 0) close(out[1]);
  close(err[1]);

  RunResult result;
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::seconds(timeout_seconds);
  struct pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  std::string *sinks[2] = {&result.out, &result.err};
  bool timed_out = false;
  while (fds[0].fd >= 0 || fds[1].fd >= 0) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      timed_out = true;
      break;
    }
    const int ready = poll(fds, 2, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    Check(ready >= 0, "poll");
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char buffer[4096];
      const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        sinks[i]->append(buffer, static_cast<std::size_t>(n));
        if (in[1] >= 0 && result.out.size() >= invocation.output_before_input) {
          send_input();
        }
      } else {
        close(fds[i].fd);
        fds[i].fd = -1;
      }
    }
  }
  for (struct pollfd &f : fds) {
    if (f.fd >= 0) close(f.fd);
  }
  if (in[1] >= 0) close(in[1]);
  if (timed_out) kill(pid, SIGKILL);
  int status = 0;
  for (;;) {
    const pid_t done = waitpid(pid, &status, timed_out ? 0 : WNOHANG);
    if (done == pid) break;
    Check(done == 0 || errno == EINTR, "waitpid");
    if (std::chrono::steady_clock::now() >= deadline && !timed_out) {
      timed_out = true;
      kill(pid, SIGKILL);
    } else if (done == 0) {
      usleep(1000);
    }
  }
  if (timed_out) throw std::runtime_error("child outlived its time limit");
  if (invocation.input) {
    // The write end is closed, so this ends at what the child left behind.
    char buffer[4096];
    for (ssize_t n; (n = read(in[0], buffer, sizeof buffer)) > 0;) {
      result.unread_input.append(buffer, static_cast<std::size_t>(n));
    }
    close(in[0]);
  }
  if (WIFEXITED(status)) {
    result.exited = true;
    result.code = WEXITSTATUS(status);
  } else {
    result.code = WTERMSIG(status);
  }
  return result;
}

}  // namespace value_exchange::testing
