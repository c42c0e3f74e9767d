#include <stdio.h>

int main(void) {
  printf(
      "Boolean: %s\nByte: %d\nInteger: %d\nLong: %ld\nSingle: %.5f\n"
      "Double: %.14lf\nString: %s\n\n",
      "True", 123, 12345, 123456789L, (double)45.12345F, 3.14159265358979,
      "Test");
  printf(
      "Boolean: %s\nByte: %d\nInteger: %d\nLong: %ld\nSingle: %.5f\n"
      "Double: %.14lf\nString: %s\n",
      "True", 123, 12345, 123456789L, (double)45.12345F, 3.14159265358979,
      "Test");
  (void)getchar();
  return 0;
}
