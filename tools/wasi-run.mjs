// Runs a WASI (preview 1) command module under Node.js as a native program
// runs: the module's standard streams are the process's own, its arguments
// are those after the module's path, and its exit status is the process's.
// It sees no environment variables and no files: the programs here need none.
//
//   node wasi-run.mjs <module.wasm> [<argument>...]
import {readFileSync} from 'node:fs';
import {basename} from 'node:path';

// Node announces node:wasi as experimental on standard error, which belongs
// to the module; other warnings still go there.
process.removeAllListeners('warning');
process.on('warning', (warning) => {
  if (warning.name !== 'ExperimentalWarning') console.error(String(warning));
});
const {WASI} = await import('node:wasi');

const [file, ...args] = process.argv.slice(2);
if (file === undefined) {
  console.error(
      `usage: ${basename(process.argv[1])} <module.wasm> [<argument>...]`);
  process.exit(125);
}

let module;
try {
  module = new WebAssembly.Module(readFileSync(file));
} catch (err) {
  console.error(`${basename(process.argv[1])}: ${file}: ${err.message}`);
  process.exit(126);
}
const wasi = new WASI({
  version: 'preview1',
  args: [file, ...args],
  env: {},
  returnOnExit: true,
});
// wasiImport, not getImportObject, which Node.js 18 lacks.
const instance =
    new WebAssembly.Instance(module, {wasi_snapshot_preview1: wasi.wasiImport});
process.exitCode = wasi.start(instance);
