/* The C library's own floor for a run: the demonstration's bytes with one
 * write, then one byte read, nothing formatted and no stream used. */
#include <unistd.h>

#define BLOCK                                                           \
  "Boolean: True\nByte: 123\nInteger: 12345\nLong: 123456789\nSingle: " \
  "45.12345\nDouble: 3.14159265358979\nString: Test\n"

int main(void) {
  static const char kOutput[] = BLOCK "\n" BLOCK;
  char c;
  if (write(1, kOutput, sizeof kOutput - 1) < 0) return 1;
  (void)read(0, &c, 1);
  return 0;
}
