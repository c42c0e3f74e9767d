// The library's module as the programs here call it: instantiated under
// node:wasi as a reactor, from the file VALUE_EXCHANGE_WASM names.
import {readFile} from 'node:fs/promises';

// Node calls node:wasi experimental; that notice is not the programs' output.
process.removeAllListeners('warning');
const {WASI} = await import('node:wasi');

const wasi = new WASI({version: 'preview1', returnOnExit: true});
const {instance} = await WebAssembly.instantiate(
    await readFile(process.env.VALUE_EXCHANGE_WASM),
    {wasi_snapshot_preview1: wasi.wasiImport});
wasi.initialize(instance);

export const {memory, malloc, PrintValues} = instance.exports;
