/* Edge values in C's own types, each of which shows a lost sign or width. */
#include <stdint.h>
#include <value_exchange/value_exchange.h>

int main(void) {
  const Boolean boolean = -1;
  const Byte byte = UINT8_MAX;
  const Integer integer = -1;
  const Long long_value = INT32_MIN;
  const Single single = -0.5F;
  const Double double_value = 1e20;
  PrintValues(boolean, byte, integer, long_value, single, double_value, "");
  return 0;
}
