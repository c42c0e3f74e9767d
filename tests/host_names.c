/* A host whose own names match names the static library has: a GetValues of
 * its own, with values of its own, and routines named as the library's
 * formatter is named in its source, which write other text. It takes
 * PrintValues from the static library, which must print the host's values
 * with the library's own digits. */
#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include "value_exchange/value_exchange.h"

size_t ValueExchangeFormatSingle(char *out, uint32_t bits);
size_t ValueExchangeFormatDouble(char *out, uint64_t bits);

void GetValues(Boolean *boolean, Byte *byte, Integer *integer, Long *long_value,
               Single *single, Double *double_value, char *text) {
  *boolean = 0;
  *byte = 7;
  *integer = -2;
  *long_value = -3;
  *single = 0.5F;
  *double_value = -0.25;
  memcpy(text, "Host", 5);
}

size_t ValueExchangeFormatSingle(char *out, uint32_t bits) {
  (void)bits;
  memcpy(out, "host's", 7);
  return 6;
}

size_t ValueExchangeFormatDouble(char *out, uint64_t bits) {
  (void)bits;
  memcpy(out, "host's", 7);
  return 6;
}

int main(void) {
  Boolean boolean;
  Byte byte;
  Integer integer;
  Long long_value;
  Single single;
  Double double_value;
  char text[5];
  GetValues(&boolean, &byte, &integer, &long_value, &single, &double_value,
            text);
  PrintValues(boolean, byte, integer, long_value, single, double_value, text);
  return 0;
}
