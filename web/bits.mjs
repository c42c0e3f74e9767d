// The words and the byte boxes' classes for the bits around a value, which
// both maps use: "Where the values travel" (travel.mjs) and "How each
// language hands over the values" (callers.mjs). The words themselves are
// terms.json's "bits", which docs/travel.md uses too.

// The class a byte's box takes for each extension: style.css shades the
// extended ones, callers.css hatches those left as they were and marks the
// written ones.
export const CLASSES = {
  'sign-extended': 'extended',
  'zero-extended': 'extended',
  'NaN-boxed': 'extended',
  'written, no extension of the value': 'written',
  'left as they were': 'left',
};

// The box of one byte of byteRanges: the value's own outlined, another
// marked by its range's extension, each hidden from a reader, who hears the
// row's summary instead.
export function byteBox({byte, range}) {
  const box = document.createElement('span');
  box.className =
      `byte ${range === 'own' ? 'own' : CLASSES[range?.extension] ?? 'around'}`;
  box.textContent = byte;
  if (range && range !== 'own') box.dataset.extension = range.extension;
  box.setAttribute('aria-hidden', 'true');
  return box;
}

// One range of the bits around a value, in words: its bits, its
// extension, whether that is as the value's type says, and what the
// convention says of it. kind is the value's entry in travel/kinds.json.
export function rangeWords(range, kind, bits) {
  const [lo, hi] = range.bits.split('-');
  let text = `bits ${lo} to ${hi} ${range.extension}`;
  if (range.as_type === true) text += `, ${bits['as type']}`;
  if (range.as_type === false) {
    text += `, ${bits['not as type']} (the ${kind.kind} is ${
        kind.signed ? 'signed' : 'unsigned'})`;
  }
  if (range.convention === 'required') text += `, ${bits.required}`;
  return text;
}

// A register's or slot's bytes, most significant first, each with the
// range of bits it belongs to, or 'own' for the value's: the value's own
// bytes are `own` bytes wide, low in the place or, for form 'high', high.
// Ranges count the place's bits from 0 at its least significant one.
export function byteRanges(entry, own) {
  const hex = entry.bits.slice(2).match(/../g);
  const ownFrom = entry.form === 'high' ? 0 : hex.length - own;
  const ranges = new Map();
  for (const range of entry.above ?? []) {
    const [lo, hi] = range.bits.split('-').map(Number);
    for (let bit = lo; bit <= hi; bit += 8) {
      ranges.set(bit / 8, range);
    }
  }
  return hex.map((byte, i) => {
    const mine = i >= ownFrom && i < ownFrom + own;
    return {byte, range: mine ? 'own' : ranges.get(hex.length - 1 - i) ?? null};
  });
}
