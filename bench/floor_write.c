/* The C library's own floor for a run: the demonstration's bytes with one
 * write, then one byte read, nothing formatted and no stream used. */
#include <unistd.h>

#include "demonstration.h"

int main(void) {
  static const char kOutput[] = DEMONSTRATION_OUTPUT;
  char c;
  if (write(1, kOutput, sizeof kOutput - 1) < 0) return 1;
  (void)read(0, &c, 1);
  return 0;
}
