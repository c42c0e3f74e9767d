/* A C program that uses the routines through the header alone. GetValues
 * writes into storage fenced by guard bytes, so a write of the wrong width or
 * at the wrong place shows; PrintValues then gets the values that came back
 * and rows of edge values, whose printed form shows a lost sign or width. */
#include <float.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "value_exchange/value_exchange.h"

/* The version macros work in the preprocessor, as a C caller uses them. */
#if !defined(VALUE_EXCHANGE_VERSION) || VALUE_EXCHANGE_VERSION < 0x010000 || \
    VALUE_EXCHANGE_VERSION_MAJOR != 1
#error "value_exchange.h should declare version 1 of the interface"
#endif

enum { kGuard = 16, kFill = 0xA5 };

/* One out-parameter's storage between two guards. Every byte starts as
 * kFill, so a partial write is seen too. */
struct Slot {
  const char *name;
  size_t size;
  const unsigned char *want; /* the expected bytes, in memory order */
  union {
    unsigned char bytes[kGuard + 8 + kGuard];
    double align;
  } u;
};

static void *Storage(struct Slot *slot) { return slot->u.bytes + kGuard; }

static int Check(const struct Slot *slot) {
  size_t i;
  for (i = 0; i < sizeof slot->u.bytes; ++i) {
    const int inside = i >= kGuard && i < kGuard + slot->size;
    const unsigned char want = inside ? slot->want[i - kGuard] : kFill;
    if (slot->u.bytes[i] != want) {
      fprintf(stderr, "c-caller: %s: byte %d is 0x%02X, want 0x%02X\n",
              slot->name, (int)i - kGuard, slot->u.bytes[i], want);
      return 0;
    }
  }
  return 1;
}

int main(void) {
  /* The expected bytes in this machine's order, from the values' bits. */
  const int32_t boolean_want = 1;
  const uint8_t byte_want = 123;
  const int16_t integer_want = 12345;
  const int32_t long_want = 123456789;
  const uint32_t single_want = 0x42347E6AU;
  const uint64_t double_want = 0x400921FB54442D11ULL;
  struct Slot slots[7] = {
      {"Boolean", 4, (const unsigned char *)&boolean_want, {{0}}},
      {"Byte", 1, &byte_want, {{0}}},
      {"Integer", 2, (const unsigned char *)&integer_want, {{0}}},
      {"Long", 4, (const unsigned char *)&long_want, {{0}}},
      {"Single", 4, (const unsigned char *)&single_want, {{0}}},
      {"Double", 8, (const unsigned char *)&double_want, {{0}}},
      {"String", 5, (const unsigned char *)"Test", {{0}}},
  };
  Boolean boolean;
  Byte byte;
  Integer integer;
  Long long_value;
  Single single;
  Double double_value;
  int ok = 1;
  int i;

  for (i = 0; i < 7; ++i)
    memset(slots[i].u.bytes, kFill, sizeof slots[i].u.bytes);
  GetValues(Storage(&slots[0]), Storage(&slots[1]), Storage(&slots[2]),
            Storage(&slots[3]), Storage(&slots[4]), Storage(&slots[5]),
            Storage(&slots[6]));
  for (i = 0; i < 7; ++i) ok &= Check(&slots[i]);
  if (!ok) return 2;

  memcpy(&boolean, Storage(&slots[0]), sizeof boolean);
  memcpy(&byte, Storage(&slots[1]), sizeof byte);
  memcpy(&integer, Storage(&slots[2]), sizeof integer);
  memcpy(&long_value, Storage(&slots[3]), sizeof long_value);
  memcpy(&single, Storage(&slots[4]), sizeof single);
  memcpy(&double_value, Storage(&slots[5]), sizeof double_value);
  PrintValues(boolean, byte, integer, long_value, single, double_value,
              Storage(&slots[6]));

  PrintValues(0, UINT8_MAX, -1, INT32_MIN, 1e10F, -2.5, "");
  PrintValues(INT32_MIN, 128, INT16_MIN, INT32_MAX, FLT_MAX, 0.1, "%s%n");
  return 0;
}
