// Hands PrintValues the extreme values of each kind; koffi converts each
// JavaScript number to the parameter's declared C type.
//   NODE_PATH=<dir with koffi>/node_modules \
//     VALUE_EXCHANGE_LIBRARY=P/lib/libvalue_exchange.so.1 node edge.js
'use strict';

const koffi = require('koffi');

koffi.alias('Boolean', 'int32_t');
koffi.alias('Byte', 'uint8_t');
koffi.alias('Integer', 'int16_t');
koffi.alias('Long', 'int32_t');
koffi.alias('Single', 'float');
koffi.alias('Double', 'double');

const lib = koffi.load(
  process.env.VALUE_EXCHANGE_LIBRARY || 'libvalue_exchange.so.1');
const PrintValues = lib.func(
  'void PrintValues(Boolean boolean, Byte byte, Integer integer, ' +
  'Long long_value, Single single, Double double_value, const char *text)');

const boolean = -1;
const byte = 255;
const integer = -1;
const longValue = -2147483648;
const single = -0.5;
const double = 1e20;
const text = '';
PrintValues(boolean, byte, integer, longValue, single, double, text);
