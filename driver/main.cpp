#include <cerrno>
#include <cstdio>
#include <cstring>

#include "value_exchange/value_block.h"
#include "value_exchange/value_exchange.h"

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
  WriteValueBlock(stdout, boolean, byte, integer, long_value, single,
                  double_value, text, "\n");
  PrintValues(1, 123, 12345, 123456789, 45.12345F, 3.14159265358979, "Test");

  // Flushing before the wait lets a pipe or file reader see both blocks
  // while the program waits, and surfaces a write error while it can still
  // change the exit status.
  if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
    const int error = errno != 0 ? errno : EIO;
    std::fprintf(stderr, "value-exchange: write error: %s\n",
                 std::strerror(error));
    return 1;
  }

  (void)std::getchar();
  return 0;
}
