#include <stdio.h>

#include "value_exchange/fixed_point.h"

#define FORMAT                                                            \
  "Boolean: %s\nByte: %d\nInteger: %d\nLong: %ld\nSingle: %.*f\nDouble: " \
  "%.*f\nString: %s\n"

int main(void) {
  printf(FORMAT "\n", "True", 123, 12345, 123456789L,
         VALUE_EXCHANGE_SINGLE_DECIMALS, (double)45.12345F,
         VALUE_EXCHANGE_DOUBLE_DECIMALS, 3.14159265358979, "Test");
  printf(FORMAT, "True", 123, 12345, 123456789L, VALUE_EXCHANGE_SINGLE_DECIMALS,
         (double)45.12345F, VALUE_EXCHANGE_DOUBLE_DECIMALS, 3.14159265358979,
         "Test");
  (void)getchar();
  return 0;
}
