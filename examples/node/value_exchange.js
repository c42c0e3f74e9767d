// Obtains the seven values through GetValues, prints them, and hands them to
// PrintValues, which prints them again from C.
//
// koffi's prebuilt binary for each platform comes in a package of its own
// (@koromix/koffi-linux-x64 and so on), so its install script has nothing to
// do here: --ignore-scripts skips it, and npm's warning about it. Install koffi
// as package-lock.json pins it, and, with PREFIX set to where value-exchange
// is installed, run the example:
//   $ npm ci --ignore-scripts
//   $ VALUE_EXCHANGE_LIBRARY="$PREFIX/lib/libvalue_exchange.so.1" node value_exchange.js
//
// Without VALUE_EXCHANGE_LIBRARY, libvalue_exchange.so.1 is looked up by the
// system's loader (LD_LIBRARY_PATH, the ld.so cache). Another program may
// require this file for GetValues and PrintValues: main runs only when it is
// the program.
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const koffi = require('koffi');

const PROGRAM = path.basename(process.argv[1]);
const TEXT_SIZE = 256;

// The seven kinds, as the header declares them (koffi's 'char' is signed).
koffi.alias('Boolean', 'int32_t');
koffi.alias('Byte', 'uint8_t');
koffi.alias('Integer', 'int16_t');
koffi.alias('Long', 'int32_t');
koffi.alias('Single', 'float');
koffi.alias('Double', 'double');

const lib =
    koffi.load(process.env.VALUE_EXCHANGE_LIBRARY || 'libvalue_exchange.so.1');
const GetValues = lib.func(
    'void GetValues(_Out_ Boolean *boolean, _Out_ Byte *byte, ' +
    '_Out_ Integer *integer, _Out_ Long *long_value, _Out_ Single *single, ' +
    '_Out_ Double *double_value, char *text)');
const PrintValues = lib.func(
    'void PrintValues(Boolean boolean, Byte byte, Integer integer, ' +
    'Long long_value, Single single, Double double_value, const char *text)');

// C's own stdout (glibc names), to see whether PrintValues could write.
const libc = koffi.load('libc.so.6');
const ferror = libc.func('int ferror(void *stream)');
const strerror = libc.func('const char *strerror(int errnum)');
const cStdout = koffi.decode(libc.symbol('stdout'), 'void *');

function writeError(reason) {
  console.error(`${PROGRAM}: write error: ${reason}`);
  process.exit(1);
}

function main() {
  const boolean = [0];
  const byte = [0];
  const integer = [0];
  const longValue = [0];
  const single = [0];
  const double = [0];
  // C writes the text straight into the buffer's memory.
  const buffer = Buffer.alloc(TEXT_SIZE);
  GetValues(boolean, byte, integer, longValue, single, double, buffer);
  const text = buffer.toString('utf8', 0, buffer.indexOf(0));

  // toFixed ignores the locale, and rounds the float as C does once widened.
  const block = `Boolean: ${boolean[0] !== 0 ? 'True' : 'False'}\n` +
      `Byte: ${byte[0]}\n` +
      `Integer: ${integer[0]}\n` +
      `Long: ${longValue[0]}\n` +
      `Single: ${single[0].toFixed(5)}\n` +
      `Double: ${double[0].toFixed(14)}\n` +
      `String: ${text}\n\n`;
  // process.stdout may still hold the block when C writes (pipes on Windows);
  // a synchronous write on descriptor 1 is out at once and throws on failure.
  try {
    fs.writeSync(1, block);
  } catch (err) {
    writeError(err.message);
  }

  PrintValues(
      boolean[0], byte[0], integer[0], longValue[0], single[0], double[0],
      text);
  const errno = koffi.errno();
  if (ferror(cStdout) !== 0) {
    writeError(strerror(errno));
  }
}

module.exports = {
  GetValues,
  PrintValues
};
if (require.main === module) {
  main();
}
