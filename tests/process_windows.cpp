#include <windows.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <cwchar>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "process.h"

namespace value_exchange::testing {
namespace {

void Check(bool ok, const char *what) {
  if (!ok) {
    throw std::runtime_error(std::string(what) + " failed, error " +
                             std::to_string(GetLastError()));
  }
}

// Converts UTF-8 text to the UTF-16 of Windows' wide calls.
std::wstring Wide(const std::string &text) {
  if (text.empty()) return {};
  const int size = MultiByteToWideChar(
      CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  Check(size > 0, "MultiByteToWideChar");
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                      wide.data(), size);
  return wide;
}

// Quotes one argument so that the C runtime's parser gives it back unchanged.
std::string Quote(const std::string &arg) {
  if (!arg.empty() && arg.find_first_of(" \t\n\v\"") == std::string::npos) {
    return arg;
  }
  std::string quoted = "\"";
  std::size_t backslashes = 0;
  for (char ch : arg) {
    if (ch == '\\') {
      ++backslashes;
      continue;
    }
    quoted.append(ch == '"' ? 2 * backslashes + 1 : backslashes, '\\');
    backslashes = 0;
    quoted += ch;
  }
  quoted.append(2 * backslashes, '\\');
  return quoted + "\"";
}

// A pipe whose parent end is not inherited by the child.
void Pipe(HANDLE *child_end, HANDLE *parent_end, bool child_reads) {
  SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
  HANDLE read_end = nullptr;
  HANDLE write_end = nullptr;
  Check(CreatePipe(&read_end, &write_end, &sa, 0) != 0, "CreatePipe");
  *child_end = child_reads ? read_end : write_end;
  *parent_end = child_reads ? write_end : read_end;
  Check(SetHandleInformation(*parent_end, HANDLE_FLAG_INHERIT, 0) != 0,
        "SetHandleInformation");
}

}  // namespace

RunResult RunProcess(const Invocation &invocation, int timeout_seconds) {
  if (invocation.output == Output::kDevFull ||
      invocation.output == Output::kReaderGone ||
      invocation.output == Output::kCloseFails) {
    throw std::invalid_argument("output kind not available on Windows");
  }

  std::string command_line = Quote(invocation.program);
  for (const std::string &arg : invocation.args)
    command_line += " " + Quote(arg);
  // The build writes paths in UTF-8, which the ANSI calls would read in the
  // system's code page: a checkout under a non-ASCII path needs the wide ones.
  std::wstring wide_command_line = Wide(command_line);

  std::wstring environment;
  if (wchar_t *block = GetEnvironmentStringsW(); block != nullptr) {
    for (const wchar_t *s = block; *s != L'\0'; s += std::wcslen(s) + 1) {
      environment.append(s).push_back(L'\0');
    }
    FreeEnvironmentStringsW(block);
  }
  for (const std::string &e : invocation.extra_env)
    environment.append(Wide(e)).push_back(L'\0');
  environment.push_back(L'\0');

  HANDLE child_in = nullptr;
  HANDLE child_out = nullptr;
  HANDLE child_err = nullptr;
  HANDLE in = nullptr;
  HANDLE out = nullptr;
  HANDLE err = nullptr;
  if (invocation.input) Pipe(&child_in, &in, true);
  if (invocation.output == Output::kPipe) Pipe(&child_out, &out, false);
  Pipe(&child_err, &err, false);

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = child_in;
  startup.hStdOutput = child_out;
  startup.hStdError = child_err;
  PROCESS_INFORMATION process{};
  const BOOL started =
      CreateProcessW(nullptr, wide_command_line.data(), nullptr, nullptr, TRUE,
                     CREATE_UNICODE_ENVIRONMENT, environment.data(), nullptr,
                     &startup, &process);
  // The input's reading end stays open to collect what the child leaves.
  for (HANDLE h : {child_out, child_err}) {
    if (h != nullptr) CloseHandle(h);
  }
  if (started == 0 && child_in != nullptr) CloseHandle(child_in);
  Check(started != 0, "CreateProcess");
  CloseHandle(process.hThread);

  RunResult result;
  std::mutex mutex;
  std::condition_variable arrived;
  auto drain = [&](HANDLE from, std::string *to) {
    char buffer[4096];
    DWORD n = 0;
    while (ReadFile(from, buffer, sizeof buffer, &n, nullptr) != 0 && n > 0) {
      const std::lock_guard<std::mutex> lock(mutex);
      to->append(buffer, n);
      arrived.notify_all();
    }
    CloseHandle(from);
  };
  std::vector<std::thread> readers;
  if (out != nullptr) readers.emplace_back(drain, out, &result.out);
  readers.emplace_back(drain, err, &result.err);

  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::seconds(timeout_seconds);
  if (invocation.input) {
    if (invocation.output_before_input > 0) {
      std::unique_lock<std::mutex> lock(mutex);
      arrived.wait_until(lock, deadline, [&] {
        return result.out.size() >= invocation.output_before_input;
      });
    }
    const std::string &data = *invocation.input;
    DWORD written = 0;
    if (!data.empty()) {
      WriteFile(in, data.data(), static_cast<DWORD>(data.size()), &written,
                nullptr);
    }
    CloseHandle(in);
  }

  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
      deadline - std::chrono::steady_clock::now());
  const bool timed_out =
      WaitForSingleObject(
          process.hProcess,
          static_cast<DWORD>(left.count() > 0 ? left.count() : 0)) !=
      WAIT_OBJECT_0;
  if (timed_out) TerminateProcess(process.hProcess, 255);
  for (std::thread &t : readers) t.join();
  DWORD code = 0;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hProcess);
  if (child_in != nullptr) {
    DWORD left_over = 0;
    if (PeekNamedPipe(child_in, nullptr, 0, nullptr, &left_over, nullptr) !=
            0 &&
        left_over > 0) {
      result.unread_input.resize(left_over);
      DWORD n = 0;
      ReadFile(child_in, result.unread_input.data(), left_over, &n, nullptr);
      result.unread_input.resize(n);
    }
    CloseHandle(child_in);
  }
  if (timed_out) throw std::runtime_error("child outlived its time limit");

  result.exited = true;
  result.code = static_cast<int>(code);
  return result;
}

}  // namespace value_exchange::testing
