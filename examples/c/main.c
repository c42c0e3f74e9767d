/* Obtains the seven values through GetValues and hands them to PrintValues.
 *
 * Build against an installed value-exchange with pkg-config:
 *   make                      (uses the Makefile beside this file)
 *   cc main.c $(pkg-config --cflags --libs value-exchange) -o c-example */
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
  PrintValues(boolean, byte, integer, long_value, single, double_value, text);
  return 0;
}
