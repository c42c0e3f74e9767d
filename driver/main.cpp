#include <cerrno>
#include <cstdio>
#include <cstring>

#include "value_exchange/value_block.h"
#include "value_exchange/value_exchange.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

int WriteError() {
  const int error = errno != 0 ? errno : EIO;
  std::fprintf(stderr, "value-exchange: write error: %s\n",
               std::strerror(error));
  return 1;
}

// At a terminal the stream's line buffer takes the rest of the typed line,
// which would otherwise reach the shell. Anywhere else exactly one byte is
// taken, and whatever follows is left to the next reader of the input.
void WaitForEnter() {
#ifdef _WIN32
  if (_isatty(0) != 0) {
    (void)std::getchar();
    return;
  }
  // In text mode a carriage return makes the C runtime read one more byte.
  (void)_setmode(0, _O_BINARY);
  char ch;
  (void)_read(0, &ch, 1);
#else
  if (isatty(STDIN_FILENO) != 0) {
    (void)std::getchar();
    return;
  }
  // Whatever the read brings, end of input or an error included, the wait is
  // over; fortified glibc asks for the result to be taken all the same.
  char ch;
  [[maybe_unused]] const ssize_t taken = read(STDIN_FILENO, &ch, 1);
#endif
}

}  // namespace

int main() {
  Boolean boolean;
  Byte byte;
  Integer integer;
  Long long_value;
  Single single;
  Double double_value;
  char text[256];

  errno = 0;
  GetValues(&boolean, &byte, &integer, &long_value, &single, &double_value,
            text);
  // Left in the stream's buffer, this block goes out with the next in one
  // write when PrintValues flushes.
  ValueExchangeWriteBlock(stdout, boolean, byte, integer, long_value, single,
                          double_value, text, "\n");
  PrintValues(1, 123, 12345, 123456789, 45.12345F, 3.14159265358979, "Test");

  // PrintValues has flushed both blocks; a write error is reported at once,
  // not after the user has pressed Enter.
  if (std::ferror(stdout) != 0) return WriteError();

  WaitForEnter();

  // Some file systems report a failed write only when the file is closed.
  errno = 0;
  if (std::fclose(stdout) != 0) return WriteError();
  return 0;
}
