// Calls GetValues in a WebAssembly module under Node.js with a pointer a kind,
// each into guard bytes of its own, and prints how many bytes each write
// changed, as JSON, or fails when a write starts anywhere but at its pointer:
//   node writes.mjs value_exchange.wasm
import {readFile} from 'node:fs/promises';
import {WASI} from 'node:wasi';

// The seven kinds, as web/travel/kinds.json describes them for every part
// of the map.
const {kinds} = JSON.parse(await readFile(
    new URL('../web/travel/kinds.json', import.meta.url), 'utf8'));
const COUNT = kinds.length;
const GUARD = 0xee;
const SLOT = 24;  // 8 guard bytes, room for the widest value, 8 guard bytes
const wasi = new WASI({version: 'preview1', returnOnExit: true});
const module = await WebAssembly.compile(await readFile(process.argv[2]));
const instance = await WebAssembly.instantiate(module, wasi.getImportObject());
wasi.initialize(instance);
const {memory, malloc, GetValues} = instance.exports;
const base = malloc(COUNT * SLOT);
new Uint8Array(memory.buffer, base, COUNT * SLOT).fill(GUARD);
GetValues(...Array.from({length: COUNT}, (_, i) => base + i * SLOT + 8));
const bytes = new Uint8Array(memory.buffer, base, COUNT * SLOT);
const written = Array.from({length: COUNT}, (_, i) => {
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
