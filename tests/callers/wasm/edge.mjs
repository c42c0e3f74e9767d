// Hands PrintValues the extreme values of each kind. Each integer kind
// crosses into the module as a 32-bit integer holding the kind's value, the
// Single as a float, the Double as a double, the text as an address in the
// module's memory.
//   VALUE_EXCHANGE_WASM="$PREFIX/lib/value_exchange.wasm" node edge.mjs
import {malloc, memory, PrintValues} from './library.mjs';

const text = malloc(1);
new Uint8Array(memory.buffer)[text] = 0;

const boolean = new Int32Array([-1])[0];
const byte = new Uint8Array([255])[0];
const integer = new Int16Array([-1])[0];
const longValue = new Int32Array([-2147483648])[0];
const single = Math.fround(-0.5);
const double = 1e20;
PrintValues(boolean, byte, integer, longValue, single, double, text);
