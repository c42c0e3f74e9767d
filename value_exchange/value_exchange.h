/* Seven fixed-width value kinds and two routines that exchange them with a
 * caller: GetValues hands values out through pointers, PrintValues takes them
 * in by value and writes them to standard output. Usable from C and C++.
 *
 * On 32-bit Windows the routines use the C calling convention (cdecl) and the
 * DLL exports them undecorated: a caller that declares them itself declares
 * them cdecl (C#'s CallingConvention.Cdecl, Python's ctypes.CDLL). Statements
 * that require stdcall, such as Visual Basic's Declare, need a stdcall
 * wrapper of their own. */
#ifndef VALUE_EXCHANGE_VALUE_EXCHANGE_H_
#define VALUE_EXCHANGE_VALUE_EXCHANGE_H_

#include <stdint.h>

#include "value_exchange/version.h"

/* VALUE_EXCHANGE_API marks the routines the shared library exports. Define
 * VALUE_EXCHANGE_STATIC when linking the static library. */
#if defined(VALUE_EXCHANGE_STATIC)
#define VALUE_EXCHANGE_API
#elif defined(_WIN32) || defined(__CYGWIN__)
#if defined(VALUE_EXCHANGE_BUILDING)
#define VALUE_EXCHANGE_API __declspec(dllexport)
#else
#define VALUE_EXCHANGE_API __declspec(dllimport)
#endif
#elif defined(__GNUC__)
#define VALUE_EXCHANGE_API __attribute__((visibility("default")))
#else
#define VALUE_EXCHANGE_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* A truth value held in 32 bits: zero is false, every other value is true. */
typedef int32_t ValueExchangeBoolean;
/* An unsigned 8-bit integer, shown as 0 to 255. */
typedef uint8_t ValueExchangeByte;
/* A signed 16-bit integer. */
typedef int16_t ValueExchangeInteger;
/* A signed 32-bit integer. */
typedef int32_t ValueExchangeLong;
/* An IEEE 754 binary32 number. */
typedef float ValueExchangeSingle;
/* An IEEE 754 binary64 number. */
typedef double ValueExchangeDouble;

/* The kinds' short names follow, each the same type as its full name. A
 * program that also includes headers that declare one of them, such as the X
 * Toolkit's <X11/Intrinsic.h> with its own Boolean, defines
 * VALUE_EXCHANGE_NO_SHORT_NAMES before including this header and uses the
 * full names. */
#ifndef VALUE_EXCHANGE_NO_SHORT_NAMES
/* Boolean is ValueExchangeBoolean, a truth value held in 32 bits. */
typedef ValueExchangeBoolean Boolean;
/* Byte is ValueExchangeByte, an unsigned 8-bit integer. */
typedef ValueExchangeByte Byte;
/* Integer is ValueExchangeInteger, a signed 16-bit integer. */
typedef ValueExchangeInteger Integer;
/* Long is ValueExchangeLong, a signed 32-bit integer. */
typedef ValueExchangeLong Long;
/* Single is ValueExchangeSingle, an IEEE 754 binary32 number. */
typedef ValueExchangeSingle Single;
/* Double is ValueExchangeDouble, an IEEE 754 binary64 number. */
typedef ValueExchangeDouble Double;
#endif

/* Writes the demonstration values true (1), 123, 12345, 123456789, 45.12345f,
 * 3.14159265358979 and "Test" through the seven pointers, in that order; the
 * caller provides storage for each, and text must point to at least 5 writable
 * bytes, of which exactly 5 (four letters and the terminator) are written. */
VALUE_EXCHANGE_API void GetValues(
    ValueExchangeBoolean *boolean, ValueExchangeByte *byte,
    ValueExchangeInteger *integer, ValueExchangeLong *long_value,
    ValueExchangeSingle *single, ValueExchangeDouble *double_value, char *text);

/* Writes the seven values to standard output as seven labelled lines, one per
 * kind in the order of the parameters, and flushes standard output; text must
 * point to zero-terminated characters, which are read and not kept (a null
 * pointer is the caller's fault and is not checked), and standard output must
 * be byte-oriented (after fwide or wprintf has made it wide, glibc drops the
 * block; under a Windows _O_U16TEXT or _O_U8TEXT mode lines are lost or
 * garbled). The block is written whole even when other threads write to
 * standard output. Its numbers are the exact binary values rounded to
 * nearest, ties to even, with a full stop as the decimal point, whatever the
 * caller's locale and rounding mode, neither of which is read or changed;
 * the non-finite values appear as "nan", "-nan", "inf" and "-inf". The same
 * values give the same bytes on every platform, line ends aside. */
VALUE_EXCHANGE_API void PrintValues(ValueExchangeBoolean boolean,
                                    ValueExchangeByte byte,
                                    ValueExchangeInteger integer,
                                    ValueExchangeLong long_value,
                                    ValueExchangeSingle single,
                                    ValueExchangeDouble double_value,
                                    const char *text);

#ifdef __cplusplus
}
#endif

#endif /* VALUE_EXCHANGE_VALUE_EXCHANGE_H_ */
