/* Fixed-point text of a Single or a Double, exact and independent of the
 * locale, the rounding mode and the C library. Internal to this project: the
 * shared library does not export it. */
#ifndef VALUE_EXCHANGE_FIXED_POINT_H_
#define VALUE_EXCHANGE_FIXED_POINT_H_

#include <stddef.h>
#include <stdint.h>

/* The decimals each kind is written with. */
#define VALUE_EXCHANGE_SINGLE_DECIMALS 5
#define VALUE_EXCHANGE_DOUBLE_DECIMALS 14

/* Room for the widest text of each kind: sign, the integer digits of its
 * largest value (39 and 309), point, decimals and terminator. fixed_point.cpp
 * works the digits out from the formats and fails to build if these differ. */
#define VALUE_EXCHANGE_SINGLE_ROOM \
  (1 + 39 + 1 + VALUE_EXCHANGE_SINGLE_DECIMALS + 1)
#define VALUE_EXCHANGE_DOUBLE_ROOM \
  (1 + 309 + 1 + VALUE_EXCHANGE_DOUBLE_DECIMALS + 1)

#ifdef __cplusplus
extern "C" {
#endif

/* Writes the binary32 value whose bits are given to out as zero-terminated
 * fixed-point text with VALUE_EXCHANGE_SINGLE_DECIMALS decimals: its exact
 * value rounded to nearest, ties to even, a full stop as the point and a
 * minus sign whenever the sign bit is set, or "nan", "-nan", "inf" or
 * "-inf". It takes the bits, not a float, so that no floating-point
 * operation touches the value. out must have room for
 * VALUE_EXCHANGE_SINGLE_ROOM characters. Returns the length of the text. */
size_t ValueExchangeFormatSingle(char *out, uint32_t bits);

/* Writes the binary64 value whose bits are given to out as
 * ValueExchangeFormatSingle does, with VALUE_EXCHANGE_DOUBLE_DECIMALS
 * decimals; out must have room for VALUE_EXCHANGE_DOUBLE_ROOM characters.
 * Returns the length of the text. */
size_t ValueExchangeFormatDouble(char *out, uint64_t bits);

#ifdef __cplusplus
}
#endif

#endif /* VALUE_EXCHANGE_FIXED_POINT_H_ */
