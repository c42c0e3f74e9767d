// The JavaScript example's formatter over the print cases: reads them from
// standard input, one a line as tests/expected.py writes them, lays
// each out in memory as GetValues would, reads it back with the example's
// readValues and writes the block its blockBytes makes. Lines starting with
// '#' are comments; a line it cannot read ends it with status 2.
//   node print_cases.mjs < tests/data/print_cases.txt
import {readFileSync, writeSync} from 'node:fs';

import {blockBytes, readValues, SLOTS, SLOTS_SIZE} from '../../../examples/wasm/values.mjs';

const at = Object.fromEntries(SLOTS.map((s) => [s.kind, s.offset]));
// Boolean, Byte, Integer, Long, the Single's and the Double's bits, the text.
const CASE = new RegExp(
    '^(-?\\d+) (\\d+) (-?\\d+) (-?\\d+) ([0-9a-f]{8}) ([0-9a-f]{16}) ' +
    '(-|(?:[0-9a-f]{2})+)$');

const lines = readFileSync(0, 'latin1').split('\n');
if (lines.at(-1) === '') lines.pop();
const blocks = [];
for (const [index, line] of lines.entries()) {
  if (line.startsWith('#')) continue;
  const match = CASE.exec(line);
  if (!match) {
    console.error(`print_cases.mjs: cannot read line ${index + 1}`);
    process.exit(2);
  }
  const [, boolean, byte, integer, long, single, double, text] = match;
  const memory = {buffer: new ArrayBuffer(SLOTS_SIZE)};
  const view = new DataView(memory.buffer);
  view.setInt32(at.Boolean, Number(boolean), true);
  view.setUint8(at.Byte, Number(byte));
  view.setInt16(at.Integer, Number(integer), true);
  view.setInt32(at.Long, Number(long), true);
  view.setUint32(at.Single, parseInt(single, 16), true);
  view.setBigUint64(at.Double, BigInt(`0x${double}`), true);
  if (text !== '-') {
    new Uint8Array(memory.buffer, at.String).set(Buffer.from(text, 'hex'));
  }
  blocks.push(blockBytes(readValues(memory, 0)));
}
const out = Buffer.concat(blocks);
for (let written = 0; written < out.length;) {
  written += writeSync(1, out, written);
}
