/* A C program that uses the routines through the header alone: values come
 * back through pointers and go out by value. */
#include <stdio.h>
#include <string.h>

#include "value_exchange/value_exchange.h"

int main(void) {
  Boolean boolean;
  Byte byte;
  Integer integer;
  Long long_value;
  Single single;
  Double double_value;
  char text[256];
  unsigned char single_bits[sizeof single];
  unsigned char double_bits[sizeof double_value];
  static const unsigned char kSingleBits[] = {0x6A, 0x7E, 0x34, 0x42};
  static const unsigned char kDoubleBits[] = {0x11, 0x2D, 0x44, 0x54,
                                              0xFB, 0x21, 0x09, 0x40};

  memset(text, 0x5A, sizeof text);
  GetValues(&boolean, &byte, &integer, &long_value, &single, &double_value,
            text);

  memcpy(single_bits, &single, sizeof single);
  memcpy(double_bits, &double_value, sizeof double_value);
  if (boolean != 1 || byte != 123 || integer != 12345 ||
      long_value != 123456789 ||
      memcmp(single_bits, kSingleBits, sizeof kSingleBits) != 0 ||
      memcmp(double_bits, kDoubleBits, sizeof kDoubleBits) != 0 ||
      memcmp(text, "Test", 5) != 0 || text[5] != 0x5A) {
    fputs("c-caller: GetValues gave unexpected values\n", stderr);
    return 2;
  }

  PrintValues(boolean, byte, integer, long_value, single, double_value, text);
  return 0;
}
