/* Obtains the seven values through GetValues, prints them, then hands them to
 * PrintValues, which prints them a second time.
 *
 * The Makefile beside this file asks pkg-config for the flags, so
 * PKG_CONFIG_PATH must be in make's environment, not a make variable on its
 * command line. With PREFIX set to where value-exchange is installed, build
 * and run:
 *   $ PKG_CONFIG_PATH="$PREFIX/lib/pkgconfig" make
 *   $ ./c-example
 */
#include <errno.h>
#include <stdio.h>
#include <string.h>
#include <value_exchange/value_exchange.h>

int main(void) {
  Boolean boolean;
  Byte byte;
  Integer integer;
  Long long_value;
  Single single;
  Double double_value;
  char text[256];

  GetValues(&boolean, &byte, &integer, &long_value, &single, &double_value,
            text);
  printf(
      "Boolean: %s\nByte: %d\nInteger: %d\nLong: %ld\nSingle: %.5f\n"
      "Double: %.14f\nString: %s\n\n",
      boolean != 0 ? "True" : "False", byte, integer, (long)long_value, single,
      double_value, text);
  PrintValues(boolean, byte, integer, long_value, single, double_value, text);

  /* A failed write leaves the stream's error flag set; some file systems
   * report one only when the file is closed. */
  if (ferror(stdout) || fclose(stdout) != 0) {
    fprintf(stderr, "c-example: write error: %s\n", strerror(errno));
    return 1;
  }
  return 0;
}
