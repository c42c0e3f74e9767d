// Calls GetValues in a WebAssembly module under Node.js with seven pointers,
// each into guard bytes of its own, and prints how many bytes each write
// changed, as JSON, or fails when a write starts anywhere but at its pointer:
//   node writes.mjs value_exchange.wasm
import {readFile} from 'node:fs/promises';
import {WASI} from 'node:wasi';

const GUARD = 0xee;
const SLOT = 24;  // 8 guard bytes, room for the widest value, 8 guard bytes
const wasi = new WASI({version: 'preview1', returnOnExit: true});
const module = await WebAssembly.compile(await readFile(process.argv[2]));
const instance =
    await WebAssembly.instantiate(module, wasi.getImportObject());
wasi.initialize(instance);
const {memory, malloc, GetValues} = instance.exports;
const base = malloc(7 * SLOT);
new Uint8Array(memory.buffer, base, 7 * SLOT).fill(GUARD);
GetValues(...Array.from({length: 7}, (_, i) => base + i * SLOT + 8));
const bytes = new Uint8Array(memory.buffer, base, 7 * SLOT);
const written = Array.from({length: 7}, (_, i) => {
  const changed = [];
  for (let j = 0; j < SLOT; j++) {
    if (bytes[i * SLOT + j] !== GUARD) changed.push(j);
  }
  if (changed[0] !== 8) {
    throw new Error(`parameter ${i}'s write starts at ${changed[0] - 8}`);
  }
  return changed.at(-1) - changed[0] + 1;
});
console.log(JSON.stringify(written));
