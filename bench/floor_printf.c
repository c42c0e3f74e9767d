/* The floor of a run through the C library's streams: the two blocks with
 * printf from ready-made text, the numbers already digits, then one flush and
 * one character read. Only the conversion of the two numbers separates it
 * from the demonstration. */
#include <stdio.h>

#include "demonstration.h"

#define FORMAT                                                              \
  "Boolean: %s\nByte: %d\nInteger: %d\nLong: %ld\nSingle: %s\nDouble: %s\n" \
  "String: %s\n"

int main(void) {
  printf(FORMAT "\n", "True", 123, 12345, 123456789L, DEMONSTRATION_SINGLE,
         DEMONSTRATION_DOUBLE, "Test");
  printf(FORMAT, "True", 123, 12345, 123456789L, DEMONSTRATION_SINGLE,
         DEMONSTRATION_DOUBLE, "Test");
  fflush(stdout);
  (void)getchar();
  return 0;
}
