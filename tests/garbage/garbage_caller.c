/* Calls PrintValues through a stub that fills every bit outside each value
 * with a pattern: above the Boolean's and the Long's 32 bits, the Byte's 8 and
 * the Integer's 16 in their registers, and above the Single's 32 bits in its
 * vector register. The conventions leave those bits to the caller, and some
 * callers (JNA, gfortran, gdc, libffi) do leave other bits there, so a
 * routine that reads one of them prints a value that was never passed. */
#include <stddef.h>
#include <stdint.h>

#include "value_exchange/value_exchange.h"

/* The stubs (garbage_<processor>.c) take PrintValues's own parameters in its
 * own registers, fill the bits outside them and jump to it. */
void GarbagePrintValues(Boolean boolean, Byte byte, Integer integer,
                        Long long_value, Single single, Double double_value,
                        const char *text);

struct Row {
  Boolean boolean;
  Byte byte;
  Integer integer;
  Long long_value;
  Single single;
  Double double_value;
  const char *text;
};

/* Values whose printed form shows a bit read from outside them: a false
 * Boolean under set bits, the sign bit of each integer kind and the values
 * beside it, and a Single whose widening would carry in the lanes above. */
static const struct Row kRows[] = {
    {0, 0, 0, 0, 0.0F, 0.0, ""},
    {1, UINT8_MAX, -1, INT32_MIN, -0.5F, 1e20, "Test"},
    {-1, 0x80, INT16_MIN, INT32_MAX, 0.25F, -2.5, "edge"},
    {0x7FFFFFFF, 0x7F, INT16_MAX, -1, 45.12345F, 3.14159265358979, "x"},
};

int main(void) {
  size_t i;
  for (i = 0; i < sizeof kRows / sizeof kRows[0]; ++i) {
    const struct Row *row = &kRows[i];
    GarbagePrintValues(row->boolean, row->byte, row->integer, row->long_value,
                       row->single, row->double_value, row->text);
  }
  return 0;
}
