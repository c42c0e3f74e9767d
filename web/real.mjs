// A typed number as the nearest Single (binary32) or Double (binary64), as
// C's strtof and strtod give it: rounded once, from the exact decimal or
// hexadecimal value, ties to even. Math.fround(Number(text)) rounds twice,
// first to a double, and can land on the wrong float: 16777217.000000001
// becomes 16777216 instead of 16777218.

// precision: significand bits; minQuantum and maxQuantum: the exponents of
// the last significand bit of the smallest subnormal and of the largest
// finite value; bias: the exponent field's.
const FORMATS = {
  Single:
      {width: 32, precision: 24, minQuantum: -149, maxQuantum: 104, bias: 127},
  Double: {
    width: 64,
    precision: 53,
    minQuantum: -1074,
    maxQuantum: 971,
    bias: 1023
  },
};

const DECIMAL = /^([+-]?)(\d*)(?:\.(\d*))?(?:e([+-]?\d+))?$/i;
const HEXADECIMAL = /^([+-]?)0x([\da-f]*)(?:\.([\da-f]*))?(?:p([+-]?\d+))?$/i;
const SPECIAL = /^([+-]?)(inf|infinity|nan)$/i;

// strtod skips only what isspace() takes in the C locale; String.trim()
// would also take Unicode spaces such as U+00A0, U+3000 and U+FEFF.
export function trimAscii(text) {
  return text.replace(/^[ \t\n\v\f\r]+|[ \t\n\v\f\r]+$/g, '');
}

function bitLength(n) {
  return n === 0n ? 0 : n.toString(2).length;
}

// The significand m and exponent q of the value nearest to
// digits * base^power (digits > 0) that the format holds, m * 2^q; null when
// that value is beyond the format's largest finite one.
function nearest(digits, base, power, format) {
  const {precision, minQuantum, maxQuantum} = format;
  let num = digits;
  let den = 1n;
  if (power >= 0)
    num *= BigInt(base) ** BigInt(power);
  else
    den = BigInt(base) ** BigInt(-power);
  // The exponent of the value's leading bit: 2^top <= num / den < 2^(top+1).
  let top = bitLength(num) - bitLength(den);
  const atTop =
      top >= 0 ? num >= den << BigInt(top) : num << BigInt(-top) >= den;
  if (!atTop) top--;
  let q = Math.max(top - (precision - 1), minQuantum);
  if (q >= 0)
    den <<= BigInt(q);
  else
    num <<= BigInt(-q);
  let m = num / den;
  const twice = 2n * (num % den);
  if (twice > den || (twice === den && m % 2n === 1n)) m++;
  if (m === 1n << BigInt(precision)) {
    m >>= 1n;
    q++;
  }
  return q > maxQuantum ? null : {m, q};
}

function bitsOf(format, negative, biased, fraction) {
  const {width, precision} = format;
  return (BigInt(negative) << BigInt(width - 1)) |
      (BigInt(biased) << BigInt(precision - 1)) | fraction;
}

// The number that the bits of a Single or a Double stand for, to hand to a
// function at once: a JavaScript engine may drop the sign of a NaN kept in an
// object or an array (Chromium's does), so the bits are what is kept.
export function numberOf(bits, kind) {
  const view = new DataView(new ArrayBuffer(8));
  if (FORMATS[kind].width === 32) {
    view.setUint32(0, Number(bits));
    return view.getFloat32(0);
  }
  view.setBigUint64(0, bits);
  return view.getFloat64(0);
}

// {bits} of the kind's value for text that is a number of the kind
// ('Single' or 'Double'), else {error: 'syntax'}, or {error: 'range'} for one
// beyond the kind's largest finite value. inf, infinity and nan, with or
// without a sign, are the special values; a negative NaN keeps its sign.
export function parseReal(text, kind) {
  const format = FORMATS[kind];
  const trimmed = trimAscii(text);
  const special = SPECIAL.exec(trimmed);
  if (special) {
    const negative = special[1] === '-';
    const exponentOnes = (1 << (format.width - format.precision)) - 1;
    const quiet = special[2].toLowerCase() === 'nan' ?
        1n << BigInt(format.precision - 2) :
        0n;
    return {bits: bitsOf(format, negative, exponentOnes, quiet)};
  }
  const hexadecimal = HEXADECIMAL.exec(trimmed);
  if (hexadecimal) {
    const [, sign, whole, fraction = '', exponent = '0'] = hexadecimal;
    if (whole === '' && fraction === '') return {error: 'syntax'};
    // Each hexadecimal digit is four bits: the value is
    // significand * 2^(exponent - 4 * fraction digits).
    const allDigits = (whole + fraction).replace(/^0+/, '');
    const significant = allDigits.replace(/0+$/, '');
    const negative = sign === '-';
    if (significant === '') return {bits: bitsOf(format, negative, 0, 0n)};
    const power = Number(exponent) +
        4 * (allDigits.length - significant.length - fraction.length);
    const lead = power + 4 * significant.length;
    if (lead > 1100) return {error: 'range'};
    if (lead < -1200) return {bits: bitsOf(format, negative, 0, 0n)};
    return fromNearest(
        nearest(BigInt(`0x${significant}`), 2, power, format), format,
        negative);
  }
  const match = DECIMAL.exec(trimmed);
  if (!match || (match[2] === '' && !match[3])) return {error: 'syntax'};
  const [, sign, whole, fraction = '', exponent = '0'] = match;
  const negative = sign === '-';
  const allDigits = (whole + fraction).replace(/^0+/, '');
  const significant = allDigits.replace(/0+$/, '');
  if (significant === '') return {bits: bitsOf(format, negative, 0, 0n)};
  // The value is significant * 10^power; its leading digit's place is
  // power + significant.length - 1. Far beyond either end of the formats
  // (1e309 is past both largest values; below 1e-330 is under half of both
  // smallest subnormals) the answer is known without the arithmetic.
  const power = Number(exponent) - fraction.length +
      (allDigits.length - significant.length);
  const lead = power + significant.length - 1;
  if (lead > 309) return {error: 'range'};
  if (lead < -330) return {bits: bitsOf(format, negative, 0, 0n)};
  return fromNearest(
      nearest(BigInt(significant), 10, power, format), format, negative);
}

function fromNearest(found, format, negative) {
  if (found === null) return {error: 'range'};
  const {m, q} = found;
  const hidden = 1n << BigInt(format.precision - 1);
  // A significand below the hidden bit is a subnormal's, at the smallest q.
  if (m < hidden) return {bits: bitsOf(format, negative, 0, m)};
  const biased = q - format.minQuantum + 1;
  return {bits: bitsOf(format, negative, biased, m - hidden)};
}

// Characters a person may type for a digit, a sign or a space, which C's
// conversions do not take: their names, so that a field's message says what
// it found. Any other decimal digit is "a digit of another script".
const LOOKALIKES = [
  {from: 0x0660, to: 0x0669, name: 'an Arabic-Indic digit', is: 'digit'},
  {
    from: 0x06f0,
    to: 0x06f9,
    name: 'an Eastern Arabic-Indic digit',
    is: 'digit'
  },
  {from: 0x0966, to: 0x096f, name: 'a Devanagari digit', is: 'digit'},
  {from: 0xff10, to: 0xff19, name: 'a full-width digit', is: 'digit'},
  {from: 0xff0b, to: 0xff0b, name: 'a full-width plus sign', is: 'sign'},
  {from: 0xff0d, to: 0xff0d, name: 'a full-width hyphen-minus', is: 'sign'},
  {from: 0x2212, to: 0x2212, name: 'a minus sign', is: 'sign'},
  {from: 0x00a0, to: 0x00a0, name: 'a no-break space', is: 'space'},
  {from: 0x2007, to: 0x2007, name: 'a figure space', is: 'space'},
  {from: 0x202f, to: 0x202f, name: 'a narrow no-break space', is: 'space'},
  {
    from: 0x3000,
    to: 0x3000,
    name: 'an ideographic (full-width) space',
    is: 'space'
  },
  {
    from: 0x200b,
    to: 0x200b,
    name: 'an invisible zero-width space',
    is: 'space'
  },
  {from: 0x2060, to: 0x2060, name: 'an invisible word joiner', is: 'space'},
  {
    from: 0xfeff,
    to: 0xfeff,
    name: 'an invisible zero-width no-break space',
    is: 'space'
  },
];

function codePoint(character) {
  return `U+${
      character.codePointAt(0).toString(16).toUpperCase().padStart(4, '0')}`;
}

// What is wrong with a typed number that holds a character beyond ASCII,
// in words that finish "<Kind> ...": null when it holds none.
export function strayCharacter(text) {
  const trimmed = trimAscii(text);
  const characters = Array.from(trimmed);
  const at = characters.findIndex((c) => c.codePointAt(0) > 0x7e);
  if (at < 0) return null;
  const character = characters[at];
  const point = character.codePointAt(0);
  const known = LOOKALIKES.find(({from, to}) => point >= from && point <= to) ??
      (/\p{Nd}/u.test(character) ?
           {name: 'a digit of another script', is: 'digit'} :
           /[\p{Z}\p{Cf}]/u.test(character) ?
           {name: 'an unusual space', is: 'space'} :
           {name: 'a character beyond ASCII', is: 'other'});
  const what = `${known.name} (${codePoint(character)})`;
  if (known.is === 'digit') {
    return `takes the digits 0 to 9: "${character}" is ${what}.`;
  }
  if (known.is === 'sign') {
    return `takes the ASCII signs + and -: "${character}" is ${what}.`;
  }
  if (known.is === 'space') {
    const where = characters.length === 1 ? 'and nothing else' :
        at === 0                          ? 'before the number' :
        at === characters.length - 1      ? 'after the number' :
                                            'inside the number';
    return `has ${what} ${where}: only ASCII white space may stand ` +
        'around a number, and none inside it.';
  }
  return `takes ASCII characters only: "${character}" is ${what}.`;
}
