// Runs the demonstration when the page loads, and PrintValues on the form's
// values. values.mjs is the Node example's own (examples/wasm), which the
// build copies here with the module.
import {numberOf, parseReal, strayCharacter, trimAscii} from './real.mjs';
import {exactDecimal, formatBlock, readValues, slotAddresses, SLOTS, SLOTS_SIZE,} from './values.mjs';
import {PageWasi} from './wasi.mjs';

const status = document.getElementById('status');

async function load() {
  const wasi = new PageWasi();
  const module =
      await WebAssembly.compileStreaming(fetch('value_exchange.wasm'));
  const instance =
      await WebAssembly.instantiate(module, wasi.importsFor(module));
  wasi.memory = instance.exports.memory;
  instance.exports._initialize();
  return {wasi, exports: instance.exports};
}

function hex(bytes) {
  return Array.from(bytes, (b) => b.toString(16).padStart(2, '0')).join(' ');
}

function demonstrate({wasi, exports}) {
  const {memory, malloc, free, GetValues, PrintValues} = exports;
  const base = malloc(SLOTS_SIZE);
  GetValues(...slotAddresses(base));
  const values = readValues(memory, base);
  const first = formatBlock(values) + '\n';
  PrintValues(
      values.boolean, values.byte, values.integer, values.long, values.single,
      values.double, base + SLOTS[6].offset);
  document.getElementById('output').textContent = first + wasi.take(1);

  // Each slot's value exactly as stored: a float slot's binary value has a
  // finite decimal expansion, which the block's rounding hides.
  const memoryBytes = new Uint8Array(memory.buffer);
  const stored = [
    `${values.boolean} (${values.boolean !== 0 ? 'True' : 'False'})`,
    values.byte, values.integer, values.long, exactDecimal(values.single),
    exactDecimal(values.double), JSON.stringify(values.text)
  ];
  const rows = SLOTS.map((slot, i) => {
    // The text slot's bytes up to and including the terminator.
    const size = slot.kind === 'String' ?
        new TextEncoder().encode(values.text).length + 1 :
        slot.size;
    const start = base + slot.offset;
    const row = document.createElement('tr');
    // The map's pointers of GetValues link here, to the bytes written
    // through them.
    row.id = `slot-${slot.kind.toLowerCase()}`;
    for (const text
             of [slot.kind, hex(memoryBytes.subarray(start, start + size)),
                 String(stored[i])]) {
      const cell = document.createElement('td');
      cell.textContent = text;
      row.append(cell);
    }
    return row;
  });
  document.querySelector('#slots tbody').replaceChildren(...rows);
  free(base);
}

// Each integer field's kind and range. A value outside its kind is refused,
// never wrapped.
const INTEGERS = {
  boolean: {kind: 'Boolean', min: -2147483648n, max: 2147483647n},
  byte: {kind: 'Byte', min: 0n, max: 255n},
  integer: {kind: 'Integer', min: -32768n, max: 32767n},
  long: {kind: 'Long', min: -2147483648n, max: 2147483647n},
};
const REALS = {
  single: {kind: 'Single', limit: '3.4028234663852886e38'},
  double: {kind: 'Double', limit: '1.7976931348623157e308'},
};

// [value, null] or [undefined, a message saying what the field takes].
function check(name, text) {
  const integer = INTEGERS[name];
  if (integer) {
    const {kind, min, max} = integer;
    const trimmed = trimAscii(text);
    const range = `a whole number from ${min} to ${max}`;
    if (trimmed === '') return [undefined, `${kind} is required: ${range}.`];
    const stray = strayCharacter(text);
    if (stray) return [undefined, `${kind} ${stray} It must be ${range}.`];
    if (!/^[+-]?\d+$/.test(trimmed)) {
      return [
        undefined, `${kind} takes digits only, with an optional sign: ${range}.`
      ];
    }
    const value = BigInt(trimmed);
    return value < min || value > max ?
        [undefined, `${kind} must be ${range}.`] :
        [Number(value), null];
  }
  const real = REALS[name];
  if (real) {
    const {kind, limit} = real;
    const forms = 'a decimal number such as 2.5 or -1e-3, a hexadecimal ' +
        'one such as 0x1.8p3, or inf, -inf or nan';
    if (trimAscii(text) === '') {
      return [undefined, `${kind} is required: ${forms}.`];
    }
    const stray = strayCharacter(text);
    if (stray) return [undefined, `${kind} ${stray} It must be ${forms}.`];
    // The bits, made a number only when PrintValues is called.
    const {bits, error} = parseReal(text, kind);
    if (error === 'syntax') return [undefined, `${kind} must be ${forms}.`];
    if (error === 'range') {
      return [
        undefined,
        `${kind} holds numbers from -${limit} to ${limit}, ` +
            'besides inf, -inf and nan.'
      ];
    }
    return [bits, null];
  }
  if (text.includes('\0')) {
    return [
      undefined,
      'String is zero-terminated text: it cannot hold a NUL character.'
    ];
  }
  return [new TextEncoder().encode(text), null];
}

function printForm(form, {wasi, exports}) {
  const {memory, malloc, free, PrintValues} = exports;
  const values = {};
  let firstInvalid = null;
  for (const input of form.querySelectorAll('input')) {
    const [value, message] = check(input.name, input.value);
    document.getElementById(`${input.name}-error`).textContent = message || '';
    if (message) {
      input.setAttribute('aria-invalid', 'true');
      input.setAttribute('aria-describedby', `${input.name}-error`);
      firstInvalid ||= input;
    } else {
      input.removeAttribute('aria-invalid');
      input.removeAttribute('aria-describedby');
    }
    values[input.name] = value;
  }
  const result = document.getElementById('result');
  const label = document.getElementById('result-label');
  document.getElementById('form-status').textContent = '';
  if (firstInvalid) {
    result.hidden = true;
    label.hidden = true;
    result.textContent = '';
    firstInvalid.focus();
    return;
  }
  const text = malloc(values.text.length + 1);
  const bytes = new Uint8Array(memory.buffer, text, values.text.length + 1);
  bytes.set(values.text);
  bytes[values.text.length] = 0;
  PrintValues(
      values.boolean, values.byte, values.integer, values.long,
      numberOf(values.single, 'Single'), numberOf(values.double, 'Double'),
      text);
  free(text);
  result.textContent = wasi.take(1);
  result.hidden = false;
  label.hidden = false;
}

// The page's own script holds a press made before the module has loaded
// (form.dataset.held); it is answered here once the module runs.
const form = document.getElementById('values');
try {
  const library = await load();
  demonstrate(library);
  status.textContent = 'The module ran: its output is below.';
  form.dataset.ready = 'true';
  form.addEventListener('submit', (event) => {
    event.preventDefault();
    printForm(form, library);
  });
  if (form.dataset.held) {
    delete form.dataset.held;
    printForm(form, library);
  }
  document.body.dataset.ready = 'true';
} catch (err) {
  // failed() is the page's own: it says so in the status and to a press.
  failed(`value_exchange.wasm could not be run: ${err.message}`);
  document.body.dataset.ready = 'error';
}
