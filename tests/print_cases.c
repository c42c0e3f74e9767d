/* Reads print cases from standard input, one a line as tests/expected.py
 * writes them, and hands each to PrintValues. Lines starting with '#' are
 * comments. A line it cannot read ends it with status 2. */
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "value_exchange/value_exchange.h"

enum { kMaxText = 64 };

static int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

/* Decodes hex ("-" for none) into text, zero-terminated; 0 if malformed. */
static int DecodeText(const char *hex, char *text) {
  size_t i;
  size_t length = strlen(hex);
  if (strcmp(hex, "-") == 0) {
    text[0] = '\0';
    return 1;
  }
  if (length % 2 != 0 || length / 2 >= kMaxText) return 0;
  for (i = 0; i < length / 2; ++i) {
    const int high = HexDigit(hex[2 * i]);
    const int low = HexDigit(hex[2 * i + 1]);
    if (high < 0 || low < 0 || (high | low) == 0) return 0;
    text[i] = (char)(unsigned char)(high * 16 + low);
  }
  text[length / 2] = '\0';
  return 1;
}

int main(void) {
  char line[512];
  int number = 0;
  while (fgets(line, sizeof line, stdin) != NULL) {
    long boolean;
    long byte;
    long integer;
    long long_value;
    unsigned long single_bits;
    unsigned long long double_bits;
    char hex[2 * kMaxText + 2];
    char text[kMaxText];
    uint32_t single_word;
    uint64_t double_word;
    Single single;
    Double double_value;

    ++number;
    if (line[0] == '#') continue;
    if (sscanf(line, "%ld %ld %ld %ld %lx %llx %129s", &boolean, &byte,
               &integer, &long_value, &single_bits, &double_bits, hex) != 7 ||
        !DecodeText(hex, text)) {
      fprintf(stderr, "print-cases: cannot read line %d\n", number);
      return 2;
    }
    single_word = (uint32_t)single_bits;
    double_word = (uint64_t)double_bits;
    memcpy(&single, &single_word, sizeof single);
    memcpy(&double_value, &double_word, sizeof double_value);
    PrintValues((Boolean)boolean, (Byte)byte, (Integer)integer,
                (Long)long_value, single, double_value, text);
  }
  return ferror(stdin) ? 2 : 0;
}
