// The seven kinds as they lie in the module's memory, and C's way of printing
// them, for JavaScript callers of value_exchange.wasm (Node.js and the page).
//
// WebAssembly is little-endian, and GetValues writes each value through a
// pointer into memory: a caller reads the slots with a DataView, each at the
// width and signedness of its kind.

// One allocation holds the seven slots, each at its C alignment; the text
// slot takes "Test" and room to spare.
export const SLOTS = [
  {kind: 'Boolean', offset: 0, size: 4},
  {kind: 'Byte', offset: 4, size: 1},
  {kind: 'Integer', offset: 6, size: 2},
  {kind: 'Long', offset: 8, size: 4},
  {kind: 'Single', offset: 12, size: 4},
  {kind: 'Double', offset: 16, size: 8},
  {kind: 'String', offset: 24, size: 256},
];
export const SLOTS_SIZE = SLOTS[6].offset + SLOTS[6].size;

// The seven slots' addresses, in GetValues's order of parameters.
export function slotAddresses(base) {
  return SLOTS.map((slot) => base + slot.offset);
}

// What GetValues left in the slots at base: plain JavaScript values, the
// Single as the float's exact value widened to a double, the text both as
// its bytes (textBytes, which C prints as they are) and as UTF-8 text. The
// Single's and the Double's bits are kept too: a JavaScript engine may drop
// the sign of a NaN kept in an object (Chromium's does), and the block shows
// it.
export function readValues(memory, base) {
  const at = Object.fromEntries(SLOTS.map((s) => [s.kind, base + s.offset]));
  const view = new DataView(memory.buffer);
  const bytes = new Uint8Array(memory.buffer);
  let textEnd = at.String;
  while (textEnd < at.String + 256 && bytes[textEnd] !== 0) textEnd++;
  const textBytes = bytes.slice(at.String, textEnd);
  return {
    boolean: view.getInt32(at.Boolean, true),
    byte: view.getUint8(at.Byte),
    integer: view.getInt16(at.Integer, true),
    long: view.getInt32(at.Long, true),
    single: view.getFloat32(at.Single, true),
    double: view.getFloat64(at.Double, true),
    singleBits: BigInt(view.getUint32(at.Single, true)),
    doubleBits: view.getBigUint64(at.Double, true),
    text: new TextDecoder().decode(textBytes),
    textBytes,
  };
}

// A binary32 (width 32) or binary64 (width 64) by its bits: its sign, and
// its class (inf, nan) or its value as x = ±m * 2^e.
function decompose(bits, width) {
  const fraction = width === 32 ? 23n : 52n;
  const bias = width === 32 ? 127 : 1023;
  const ones = (1n << (BigInt(width - 1) - fraction)) - 1n;
  const negative = bits >> BigInt(width - 1) === 1n;
  const biased = (bits >> fraction) & ones;
  let m = bits & ((1n << fraction) - 1n);
  if (biased === ones) return {negative, special: m === 0n ? 'inf' : 'nan'};
  if (biased !== 0n) m |= 1n << fraction;
  const e = Number(biased === 0n ? 1n : biased) - bias - Number(fraction);
  return {negative, m, e};
}

function doubleBits(x) {
  const view = new DataView(new ArrayBuffer(8));
  view.setFloat64(0, x);
  return view.getBigUint64(0);
}

// The value with the given number of decimals, as C's "%.<digits>f" prints
// it: from the exact binary value, ties to even, a minus sign for negative
// zero, and never an exponent; the special values as inf, -inf, nan and -nan.
function fixed({negative, special, m, e}, digits) {
  const sign = negative ? '-' : '';
  if (special) return `${sign}${special}`;
  let numerator = m * 10n ** BigInt(digits);
  let denominator = 1n;
  if (e >= 0)
    numerator <<= BigInt(e);
  else
    denominator <<= BigInt(-e);
  let q = numerator / denominator;
  const twice = 2n * (numerator % denominator);
  if (twice > denominator || (twice === denominator && q % 2n === 1n)) q++;
  const all = q.toString().padStart(digits + 1, '0');
  const whole = all.slice(0, all.length - digits);
  const text =
      digits > 0 ? `${whole}.${all.slice(all.length - digits)}` : whole;
  return `${sign}${text}`;
}

// Every digit of x's binary value, which always ends: 45.12345f is
// 45.12345123291015625.
export function exactDecimal(x) {
  const parts = decompose(doubleBits(x), 64);
  if (parts.special) return fixed(parts, 0);
  const text = fixed(parts, Math.max(-parts.e, 0));
  return text.includes('.') ? text.replace(/\.?0+$/, '') : text;
}

// The bytes of the block PrintValues writes, made by JavaScript: the text
// goes out as its bytes, which need not be UTF-8.
export function blockBytes(v) {
  const encoder = new TextEncoder();
  const head = encoder.encode(
      `Boolean: ${v.boolean !== 0 ? 'True' : 'False'}\n` +
      `Byte: ${v.byte}\n` +
      `Integer: ${v.integer}\n` +
      `Long: ${v.long}\n` +
      `Single: ${fixed(decompose(v.singleBits, 32), 5)}\n` +
      `Double: ${fixed(decompose(v.doubleBits, 64), 14)}\n` +
      'String: ');
  const block = new Uint8Array(head.length + v.textBytes.length + 1);
  block.set(head);
  block.set(v.textBytes, head.length);
  block[block.length - 1] = 0x0a;
  return block;
}

// The same block as text to show, read as UTF-8.
export function formatBlock(v) {
  return new TextDecoder().decode(blockBytes(v));
}
