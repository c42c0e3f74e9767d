/* A C program that includes the X Toolkit's header, which has a Boolean of
 * its own (a char), and then value_exchange.h without the kinds' short
 * names. It builds only if the two headers coexist; it prints the values
 * GetValues handed out, then has PrintValues print them, so its output is
 * the demonstration's exactly when both routines took and gave the right
 * values through the full names. */
#include <X11/Intrinsic.h>
#include <stdio.h>

/* After the X Toolkit's header, without the short names. */
#define VALUE_EXCHANGE_NO_SHORT_NAMES
#include "value_exchange/fixed_point.h"
#include "value_exchange/value_exchange.h"

/* Boolean is still the X Toolkit's, not the library's 32-bit kind. */
typedef char x_boolean_is_a_char[sizeof(Boolean) == sizeof(char) ? 1 : -1];

int main(void) {
  ValueExchangeBoolean boolean;
  ValueExchangeByte byte;
  ValueExchangeInteger integer;
  ValueExchangeLong long_value;
  ValueExchangeSingle single;
  ValueExchangeDouble double_value;
  char text[8];
  Boolean shown; /* the X Toolkit's */

  GetValues(&boolean, &byte, &integer, &long_value, &single, &double_value,
            text);
  shown = boolean != 0 ? True : False;
  printf(
      "Boolean: %s\nByte: %d\nInteger: %d\nLong: %ld\nSingle: %.*f\n"
      "Double: %.*f\nString: %s\n\n",
      shown ? "True" : "False", byte, integer, (long)long_value,
      VALUE_EXCHANGE_SINGLE_DECIMALS, single, VALUE_EXCHANGE_DOUBLE_DECIMALS,
      double_value, text);
  PrintValues(boolean, byte, integer, long_value, single, double_value, text);
  return ferror(stdout) ? 1 : 0;
}
