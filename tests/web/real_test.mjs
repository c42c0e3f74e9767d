// The page's conversion of typed numbers to a Single and a Double, against
// the bits glibc's strtof and strtod give for the same text.
//   node real_test.mjs <source>/web/real.mjs
import assert from 'node:assert/strict';
import {resolve} from 'node:path';
import {test} from 'node:test';
import {pathToFileURL} from 'node:url';

const {numberOf, parseReal, strayCharacter} =
    await import(pathToFileURL(resolve(process.argv[2])).href);

const hex = (kind, bits) =>
    bits.toString(16).padStart(kind === 'Single' ? 8 : 16, '0');

// The text, then the Single's and the Double's bits, or 'range' for a
// finite number that rounds beyond the kind's largest.
const CASES = [
  // Rounded once: through a double, these would round to 16777216.
  ['16777217.000000001', '4b800001', '4170000010000000'],
  ['-16777217.000000001', 'cb800001', 'c170000010000000'],
  ['9007199254740993', '5a000000', '4340000000000000'],
  ['9007199254740993.000000000000000001', '5a000000', '4340000000000001'],
  // Up to the largest finite value, and beyond it: half way to 2^128 rounds
  // to the even neighbour, which is infinity.
  ['3.4028235677973366e38', '7f7fffff', '47effffff0000000'],
  ['340282356779733661637539395458142568447', '7f7fffff', '47effffff0000000'],
  ['-340282356779733661637539395458142568447', 'ff7fffff', 'c7effffff0000000'],
  ['340282356779733661637539395458142568448', 'range', '47effffff0000000'],
  ['3.4028235677973367e38', 'range', '47effffff0000000'],
  ['1.7976931348623158e308', 'range', '7fefffffffffffff'],
  ['1.7976931348623159e308', 'range', 'range'],
  ['1e309', 'range', 'range'],
  ['-1e99999999999999999999', 'range', 'range'],
  // Subnormals, and half of the smallest, which rounds to even zero.
  ['1.4e-45', '00000001', '369ff868bf4d956a'],
  ['7.1e-46', '00000001', '369036aa2680f22c'],
  ['7e-46', '00000000', '368ff868bf4d956a'],
  [
    '7.00649232162408535461864791644958065640130970938257885878534141944895541342930300743319094181060791015625e-46',
    '00000000', '3690000000000000'
  ],
  [
    '7.00649232162408535461864791644958065640130970938257885878534141944895541342930300743319094181060791015626e-46',
    '00000001', '3690000000000000'
  ],
  ['1.1754942e-38', '007fffff', '380fffffbb1dd6a1'],
  ['1.17549435e-38', '00800000', '380fffffff9fdba8'],
  ['2.4703282292062328e-324', '00000000', '0000000000000001'],
  ['2.4703282292062327e-324', '00000000', '0000000000000000'],
  ['1e-400', '00000000', '0000000000000000'],
  ['-1e-99999999999999999999', '80000000', '8000000000000000'],
  // Everyday values and the forms of writing them.
  ['0.1', '3dcccccd', '3fb999999999999a'],
  ['45.12345', '42347e6a', '40468fcd35a85879'],
  ['3.14159265358979', '40490fdb', '400921fb54442d11'],
  ['-0', '80000000', '8000000000000000'],
  ['.5', '3f000000', '3fe0000000000000'],
  ['5.', '40a00000', '4014000000000000'],
  [' +2.5E+0 ', '40200000', '4004000000000000'],
  [
    '0.000000000000000000000000000000000000000000000001e48', '3f800000',
    '3ff0000000000000'
  ],
  // Hexadecimal, exact in binary: rounded once too, and around both ends.
  ['0x1p3', '41000000', '4020000000000000'],
  ['0X1P3', '41000000', '4020000000000000'],
  ['-0x1p-1074', '80000000', '8000000000000001'],
  ['0x1.8p-1075', '00000000', '0000000000000001'],
  ['0x1p-150', '00000000', '3690000000000000'],
  ['0x1.8p-150', '00000001', '3698000000000000'],
  ['0x1.00000000000008p0', '3f800000', '3ff0000000000000'],
  ['0x1.00000000000018p0', '3f800000', '3ff0000000000002'],
  ['0x1.0000018p0', '3f800001', '3ff0000018000000'],
  ['0x1.fffffefp127', '7f7fffff', '47efffffef000000'],
  ['0x1p128', 'range', '47f0000000000000'],
  ['0x1.fffffffffffff7p1023', 'range', '7fefffffffffffff'],
  ['0x1.fffffffffffff8p1023', 'range', 'range'],
  ['0x.8', '3f000000', '3fe0000000000000'],
  ['0x1e', '41f00000', '403e000000000000'],
  ['\t-0x1p3\n', 'c1000000', 'c020000000000000'],
  // The special values, a NaN with its sign.
  ['nan', '7fc00000', '7ff8000000000000'],
  ['-nan', 'ffc00000', 'fff8000000000000'],
  ['-NaN', 'ffc00000', 'fff8000000000000'],
  ['-inf', 'ff800000', 'fff0000000000000'],
  ['infinity', '7f800000', '7ff0000000000000'],
];

test(
    'a typed number becomes the Single and the Double strtof and strtod give',
    () => {
      for (const [text, single, double] of CASES) {
        for (const [kind, want] of [['Single', single], ['Double', double]]) {
          const got = parseReal(text, kind);
          if (want === 'range') {
            assert.deepEqual(got, {error: 'range'}, `${kind} ${text}`);
          } else {
            assert.equal(got.error, undefined, `${kind} ${text}`);
            assert.equal(hex(kind, got.bits), want, `${kind} ${text}`);
          }
        }
      }
    });

// strtod skips only the C locale's white space: a space that Unicode has
// beside it is text that is not a number.
test('text that is not a number is refused as such', () => {
  for (const text
           of ['', ' ', '.', 'e5', '1e', '1.2.3', '1,5', '--1', 'nan(1)',
               'infinit', '1 2', '0x', '0x1p', '0x.p1', '0xg', '0x1.2.3',
               '\u00a01', '1\u3000', '\ufeff1', '\u20281', '1\u0085']) {
    for (const kind of ['Single', 'Double']) {
      assert.deepEqual(
          parseReal(text, kind), {error: 'syntax'},
          `${kind} ${JSON.stringify(text)}`);
    }
  }
});

// A character beyond ASCII is named, with where it stands, in place of a
// message that would call it "not a digit" or "not a number" and hide it.
test('a character beyond ASCII in a number is named, and where it is', () => {
  const cases = [
    [
      '\u0661\u0662',
      /^takes the digits 0 to 9: "\u0661" is an Arabic-Indic digit \(U\+0661\)/
    ],
    ['1\u06f2', /"\u06f2" is an Eastern Arabic-Indic digit \(U\+06F2\)/],
    ['\uff11\uff12', /"\uff11" is a full-width digit \(U\+FF11\)/],
    ['\u0e51', /is a digit of another script \(U\+0E51\)/],
    ['\u22125', /^takes the ASCII signs \+ and -: "\u2212" is a minus sign/],
    ['\u00a01', /^has a no-break space \(U\+00A0\) before the number/],
    ['1\u3000', /^has an ideographic \(full-width\) space \(U\+3000\) after/],
    [
      '\ufeff1',
      /^has an invisible zero-width no-break space \(U\+FEFF\) before/
    ],
    ['1\u202f000', /^has a narrow no-break space \(U\+202F\) inside/],
    ['\u00a0', /^has a no-break space \(U\+00A0\) and nothing else/],
    ['1\u00e9', /^takes ASCII characters only: "\u00e9" is a character beyond/],
  ];
  for (const [text, want] of cases) {
    assert.match(strayCharacter(text) ?? '', want, JSON.stringify(text));
    assert.doesNotMatch(strayCharacter(text), /digits only/);
  }
  for (const text of ['12', ' -1 ', '1e3', '0x1p3', '\t']) {
    assert.equal(strayCharacter(text), null, JSON.stringify(text));
  }
});

test('bits become the number they stand for, a NaN keeping its sign', () => {
  const view = new DataView(new ArrayBuffer(8));
  const cases = [
    ['Single', 0x4b800001n, 16777218],
    ['Single', 0x80000000n, -0],
    ['Single', 0x7f7fffffn, 3.4028234663852886e38],
    ['Double', 0x400921fb54442d11n, 3.14159265358979],
    ['Double', 0xfff0000000000000n, -Infinity],
  ];
  for (const [kind, bits, want] of cases) {
    assert.ok(Object.is(numberOf(bits, kind), want), `${kind} ${want}`);
  }
  view.setFloat32(0, numberOf(0xffc00000n, 'Single'));
  assert.equal(view.getUint32(0).toString(16), 'ffc00000');
  view.setFloat64(0, numberOf(0xfff8000000000000n, 'Double'));
  assert.equal(view.getBigUint64(0).toString(16), 'fff8000000000000');
});
