// Loads the library's WebAssembly module under Node.js, obtains the seven
// values through GetValues into the module's memory, prints them in
// JavaScript's own formatting, and hands them to PrintValues, which prints
// them again from C through WASI's standard output.
//
// Run with Node.js 18 or newer, with PREFIX set to where value-exchange is
// installed:
//   $ VALUE_EXCHANGE_WASM="$PREFIX/lib/value_exchange.wasm" node value_exchange.mjs
//
// Without VALUE_EXCHANGE_WASM, value_exchange.wasm is looked for beside this
// file.
import {writeSync} from 'node:fs';
import {readFile} from 'node:fs/promises';
import {basename} from 'node:path';
import {fileURLToPath} from 'node:url';

import {blockBytes, readValues, slotAddresses, SLOTS_SIZE} from './values.mjs';

const PROGRAM = basename(fileURLToPath(import.meta.url));

// Node calls node:wasi experimental; that notice is not this program's output.
process.removeAllListeners('warning');
process.on('warning', (warning) => {
  if (warning.name !== 'ExperimentalWarning') console.error(String(warning));
});
const {WASI} = await import('node:wasi');

// WASI's error numbers for the failures a write meets, as C words them.
const WRITE_ERRORS = {
  8: 'Bad file descriptor',
  29: 'I/O error',
  51: 'No space left on device',
  64: 'Broken pipe',
};

function fail(message) {
  console.error(`${PROGRAM}: ${message}`);
  process.exit(1);
}

function writeError(reason) {
  fail(`write error: ${reason}`);
}

// The module, or one line saying where it was looked for.
let module;
const {VALUE_EXCHANGE_WASM} = process.env;
const file = VALUE_EXCHANGE_WASM ||
    fileURLToPath(new URL('value_exchange.wasm', import.meta.url));
try {
  module = await WebAssembly.compile(await readFile(file));
} catch (err) {
  const reason =
      err.code === 'ENOENT' ? 'No such file or directory' : err.message;
  fail(
      VALUE_EXCHANGE_WASM ? `VALUE_EXCHANGE_WASM=${file}: ${reason}` :
                            'set VALUE_EXCHANGE_WASM to the module\'s path, ' +
              '$PREFIX/lib/value_exchange.wasm for value-exchange installed in ' +
              '$PREFIX ' +
              `(${file}: ${reason})`);
}

// Node.js 18 has no getImportObject; wasiImport serves 18 and later alike.
const wasi = new WASI({version: 'preview1', returnOnExit: true});
const imports = {
  wasi_snapshot_preview1: {...wasi.wasiImport}
};
// C's stdout keeps its error to itself; its writes pass through here.
let failedWrite = 0;
const fdWrite = imports.wasi_snapshot_preview1.fd_write;
imports.wasi_snapshot_preview1.fd_write = (...args) => {
  const error = fdWrite(...args);
  if (error !== 0 && failedWrite === 0) failedWrite = error;
  return error;
};
const instance = await WebAssembly.instantiate(module, imports);
// A reactor module: initialized once, after which its functions may be called.
wasi.initialize(instance);
const {memory, malloc, free, GetValues, PrintValues} = instance.exports;

const base = malloc(SLOTS_SIZE);
if (base === 0) throw new Error('malloc: no memory for the slots');
GetValues(...slotAddresses(base));
// Read after the call: memory.buffer is replaced whenever the module's memory
// grows.
const values = readValues(memory, base);

// The first block, as bytes, goes out before C writes the second, and a
// failure throws.
const first = blockBytes(values);
const out = new Uint8Array(first.length + 1);
out.set(first);
out[first.length] = 0x0a;
try {
  for (let at = 0; at < out.length;) at += writeSync(1, out, at);
} catch (err) {
  writeError(err.message);
}

// The text goes back as C reads it: the bytes GetValues wrote, still in the
// text slot and zero-terminated.
PrintValues(
    values.boolean, values.byte, values.integer, values.long, values.single,
    values.double, slotAddresses(base)[6]);
free(base);
if (failedWrite !== 0) {
  writeError(WRITE_ERRORS[failedWrite] || `WASI error ${failedWrite}`);
}
