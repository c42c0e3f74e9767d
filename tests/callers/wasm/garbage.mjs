// Hands PrintValues integers wider than their kinds: WebAssembly passes every
// integer kind as a 32-bit integer, so a JavaScript caller can put any number
// there, and the routine must read only the bits of the kind, as C's
// conversions do: 300 is Byte 44, 70000 Integer 4464, -1 Byte 255 and
// -40000 Integer 25536.
//   VALUE_EXCHANGE_WASM=<value_exchange.wasm> node garbage.mjs
import {malloc, memory, PrintValues} from './library.mjs';

const text = malloc(5);
new TextEncoder().encodeInto('Test\0', new Uint8Array(memory.buffer, text, 5));

const single = Math.fround(45.12345);
PrintValues(1, 300, 70000, 123456789, single, 3.14159265358979, text);
PrintValues(0, -1, -40000, 123456789, single, 3.14159265358979, text);
