/* The layout shared by PrintValues and the demonstration program. Internal to
 * this project: the shared library does not export it. */
#ifndef VALUE_EXCHANGE_VALUE_BLOCK_H_
#define VALUE_EXCHANGE_VALUE_BLOCK_H_

#include <stdio.h>

#include "value_exchange/value_exchange.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Writes the seven values to stream as seven labelled lines in one formatted
 * output operation, followed by the text in trailer (pass "" for none), with
 * the stream locked and a full stop as the decimal point; the caller provides
 * an open stream and zero-terminated text and trailer. Unlike PrintValues it
 * does not flush, so a following block can go out in the same write. */
void ValueExchangeWriteBlock(FILE *stream, Boolean boolean, Byte byte,
                             Integer integer, Long long_value, Single single,
                             Double double_value, const char *text,
                             const char *trailer);

#ifdef __cplusplus
}
#endif

#endif /* VALUE_EXCHANGE_VALUE_BLOCK_H_ */
