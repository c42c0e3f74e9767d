// "Where the values travel": the register or stack slot each argument of
// PrintValues and GetValues occupies at the routine's first instruction on
// the chosen platform, from travel/<platform>.json (made by travel/run.sh),
// explained in the words of terms.json.
import {byteRanges, CLASSES, rangeWords} from './bits.mjs';

const section = document.getElementById('travel');
const choice = document.getElementById('travel-platform');
const files = new Map();

function json(path) {
  if (!files.has(path)) {
    files.set(path, fetch(path).then((response) => {
      if (!response.ok) throw new Error(`${path}: ${response.status}`);
      return response.json();
    }));
  }
  return files.get(path);
}

// The seven kinds (travel/kinds.json), the words for the bits around a
// value (terms.json's "bits") and each convention's rule
// (travel/conventions.json), set once loaded.
let KINDS = {};
let RULES = {};
// The value's own size in bytes; a pointer fills its register or slot.
function ownSize(entry) {
  if (entry.form === 'widened') return 8;
  return KINDS[entry.kind]?.width ?? entry.size;
}

function rangeWordsOf(range, entry, bits) {
  return rangeWords(range, KINDS[entry.kind] ?? {kind: entry.kind}, bits);
}

const ORDINALS = ['first', 'second', 'third', 'fourth', 'fifth', 'sixth',
                  'seventh', 'eighth', 'ninth', 'tenth', 'eleventh',
                  'twelfth', 'thirteenth'];

function element(name, className, text) {
  const e = document.createElement(name);
  if (className) e.className = className;
  if (text !== undefined) e.textContent = text;
  return e;
}

function fillIn(text, platform) {
  return text.replace(/\{bias\}/g, String(platform.stack_bias));
}

// What a location is on this platform: {group, short, text}, where group
// gathers the locations that one explanation covers.
function explain(location, architecture, platform, terms) {
  const stack = /^stack([+-])(\d+)$/.exec(location);
  if (stack) {
    const below = stack[1] === '-';
    const own = architecture?.stack;
    let text = below ? terms.stack.below : terms.stack.above;
    if (own) text += ` ${own.text}`;
    return {
      group: below ? 'stack-' : 'stack+',
      short: own?.short ?? terms.generic.slot,
      text,
    };
  }
  for (const [i, register] of (architecture?.registers ?? []).entries()) {
    if (!new RegExp(register.match).test(location)) continue;
    let at = register.order.indexOf(location);
    if (at < 0) at = register.order.indexOf(location.replace(/^\D+/, ''));
    const short = at >= 0 && at < ORDINALS.length ?
        `${ORDINALS[at]} ${register.short}` :
        register.short;
    return {group: `register ${i}`, short, text: register.text};
  }
  return {group: 'register', short: 'register', text: terms.generic.register};
}

// A row of boxes, one a byte, most significant first, as the register or
// slot reads as a number: the value's own bytes outlined, the others marked
// by the range of bits they belong to, as the measurement named it.
function bytesOf(entry, terms) {
  const row = element('span', 'bytes');
  if (!entry.bits.startsWith('0x')) {
    const pointer = element('span', 'byte own pointer');
    pointer.append(
        element('span', 'name', `${entry.bits}:`), ` ${entry.size}-byte address`);
    row.append(pointer);
    return row;
  }
  const bytes = byteRanges(entry, ownSize(entry));
  for (const {byte, range} of bytes) {
    const box = element('span', `byte ${
        range === 'own' ? 'own' : CLASSES[range?.extension] ?? 'around'}`, byte);
    if (range && range !== 'own') box.dataset.extension = range.extension;
    row.append(box);
  }
  const spoken = [`value ${
      bytes.filter(({range}) => range === 'own').map(({byte}) => byte).join(' ')}`];
  for (const range of entry.above ?? []) {
    spoken.push(rangeWordsOf(range, entry, terms.bits));
  }
  row.append(element('span', 'visually-hidden', ` (${spoken.join('; ')})`));
  return row;
}

// What the measurement found around a value, a note a range, where a
// reader sees the boxes.
function aroundNotes(entry, terms) {
  return (entry.above ?? []).map((range) => rangeWordsOf(range, entry, terms.bits));
}

// Both tables from the one template, each named by its region's heading.
for (const region of section.querySelectorAll('[data-table]')) {
  const table = document.getElementById('travel-table')
                    .content.firstElementChild.cloneNode(true);
  table.id = region.dataset.table;
  table.setAttribute(
      'aria-labelledby', region.getAttribute('aria-labelledby'));
  region.append(table);
}

function fill(table, entries, describe) {
  const rows = entries.map((entry) => {
    const tr = element('tr');
    tr.append(element('th', null, entry.kind));
    tr.lastChild.scope = 'row';
    const where = element('td', 'location');
    where.append(element('code', null, entry.location));
    where.append(element('span', 'why', entry.why));
    tr.append(where);
    const bytes = element('td');
    bytes.append(bytesOf(entry, describe.terms));
    for (const note of describe(entry)) {
      bytes.append(element('span', 'note', note));
    }
    tr.append(bytes);
    return tr;
  });
  table.tBodies[0].replaceChildren(...rows);
}

function removal(platform, terms) {
  const who = platform.arguments_removed_by;
  if (who === 'caller' || who === 'callee') return terms.removal[who];
  return `${terms.removal.nobody.replace(/\.$/, '')} (${
      who.replace(/^nobody: /, '')}).`;
}

// The definitions of the locations this platform's call uses, a group to an
// entry, in the order the tables show them, then what the other bytes and
// the removal of the arguments mean.
function define(platform, entries, terms) {
  const list = document.getElementById('travel-terms');
  const groups = new Map();
  for (const {location, explained} of entries) {
    if (!groups.has(explained.group)) {
      groups.set(explained.group, {locations: [], text: explained.text});
    }
    const {locations} = groups.get(explained.group);
    if (!locations.includes(location)) locations.push(location);
  }
  const items = [];
  for (const {locations, text} of groups.values()) {
    // Stack slots in the order of their words, nearest the stack pointer
    // first, whichever routine's table they come from.
    const offset = (location) => Number(/^stack[+-](\d+)$/.exec(location)?.[1]);
    if (locations.every((location) => !Number.isNaN(offset(location)))) {
      locations.sort((a, b) => offset(a) - offset(b));
    }
    const term = element('dt');
    locations.forEach((location, i) => {
      if (i) term.append(', ');
      term.append(element('code', null, location));
    });
    items.push(term, element('dd', null, text));
  }
  if (platform.stack_bias !== undefined) {
    items.push(element('dt', null, 'The stack pointer\'s bias'));
    let text = fillIn(terms.stack.bias, platform);
    if (entries.some(({location}) => /^stack\+\d+$/.test(location))) {
      text += ` ${fillIn(terms.stack.biased, platform)}`;
    }
    items.push(element('dd', null, text));
  }
  const around = [...platform.PrintValues, ...platform.PrintValuesRunTime ?? []]
                     .filter((entry) => entry.above?.length);
  const rule = RULES[platform.platform];
  if (around.length || rule) {
    items.push(element('dt', null, 'The bits around a value'));
    const dd = element('dd');
    if (rule) {
      dd.append(`${rule.document}, ${rule.section}: `, rule.rule, ' ');
    }
    dd.append(`${terms.bits.measured} ${terms.bits.twice} ${terms.bits.order}`);
    if (platform.byte_order) {
      dd.append(` ${platform.platform} is ${platform.byte_order}-endian: in ` +
                `memory a narrow value sits at the ${
                    platform.byte_order === 'big' ? 'highest' : 'lowest'} ` +
                'addresses of its slot.');
    }
    items.push(dd);
  }
  if (platform.note) {
    items.push(element('dt', null, 'How it was measured'),
               element('dd', null, platform.note));
  }
  items.push(element('dt', null, 'Who removes the arguments'));
  const removed = removal(platform, terms);
  items.push(element(
      'dd', null, removed[0].toUpperCase() + removed.slice(1)));
  list.replaceChildren(...items);
  legend(platform, terms);
}

// The kinds of bits that this platform's tables show, each in the words
// of terms.json, which docs/travel.md and the callers' map use too.
function legend(platform, terms) {
  const shown = new Map([['own', ['own', terms.bits.own]]]);
  for (const entry of [...platform.PrintValues,
                       ...platform.PrintValuesRunTime ?? []]) {
    for (const range of entry.above ?? []) {
      shown.set(range.extension,
                [CLASSES[range.extension], terms.bits[range.extension]]);
    }
  }
  const list = document.getElementById('travel-legend');
  list.replaceChildren(...[...shown.values()].map(([className, words]) => {
    const item = element('li');
    item.append(
        element('span', `byte ${className}`, className === 'own' ? 'b7' : '00'),
        ` ${words}`);
    return item;
  }));
}

async function show(name, terms) {
  const platform = await json(`travel/${name}.json`);
  if (choice.value !== name) return;
  const architecture = terms.architectures.find(
      (a) => new RegExp(a.platforms).test(platform.platform));
  const entries = [...platform.PrintValues, ...platform.GetValues].map(
      (entry) => ({
        location: entry.location,
        architecture,
        explained: explain(entry.location, architecture, platform, terms),
      }));
  const why = (entry) =>
      explain(entry.location, architecture, platform, terms).short;
  document.getElementById('travel-convention').textContent =
      `On ${platform.platform} the calls follow ${platform.convention}. ` +
      `Measured with ${platform.measured_with}.`;
  define(platform, entries, terms);
  const runTime = new Map(
      (platform.PrintValuesRunTime ?? []).map((e) => [e.parameter, e]));
  const values = (entry) => {
    const notes = [];
    if (terms.forms[entry.form]) notes.push(terms.forms[entry.form]);
    notes.push(...aroundNotes(entry, terms));
    // A stack slot's bytes as memory holds them, in the order "What
    // travelled" shows memory: from the lowest address up.
    if (/^stack/.test(entry.location) && entry.bits.startsWith('0x') &&
        platform.byte_order) {
      const hex = entry.bits.slice(2).match(/../g);
      const inMemory = platform.byte_order === 'little' ? hex.reverse() : hex;
      notes.push(`In memory, from ${entry.location} up (${
          platform.byte_order}-endian): ${inMemory.join(' ')}.`);
    }
    // A value read at run time that arrives otherwise than the constant.
    const later = runTime.get(entry.parameter);
    if (later && (later.location !== entry.location ||
                  later.bits !== entry.bits ||
                  JSON.stringify(later.above) !== JSON.stringify(entry.above))) {
      notes.push(`Read at run time instead of written as a constant: ${
          later.location} ${later.bits.slice(2)}${
          later.above?.length ? `, ${aroundNotes(later, terms).join('; ')}` :
                                ''}.`);
    }
    return notes;
  };
  values.terms = terms;
  fill(document.getElementById('travel-values'),
       platform.PrintValues.map((entry) => ({...entry, why: why(entry)})),
       values);
  const pointers = (entry) => [`${entry.written} byte${
      entry.written === 1 ? '' : 's'} written there`];
  pointers.terms = terms;
  fill(document.getElementById('travel-pointers'),
       platform.GetValues.map((entry) => ({...entry, why: why(entry)})),
       pointers);
  section.dataset.platform = name;
}

// The values the map passes, and what each shows, once.
function chosen(terms) {
  document.getElementById('travel-chosen-intro').textContent =
      terms.chosen.intro;
  const items = [];
  for (const {kind, value, shows} of terms.chosen.kinds) {
    const term = element('dt');
    term.append(`${kind} `, element('code', null, value));
    items.push(term, element('dd', null, shows));
  }
  document.getElementById('travel-chosen').replaceChildren(...items);
}

try {
  const [names, terms, kinds, conventions] = await Promise.all([
    json('travel/index.json'), json('terms.json'), json('travel/kinds.json'),
    json('travel/conventions.json'),
  ]);
  KINDS = Object.fromEntries(kinds.kinds.map((k) => [k.kind, k]));
  RULES = conventions.platforms;
  chosen(terms);
  choice.replaceChildren(...names.map((name) => element('option', null, name)));
  choice.value = names.includes('linux-x86_64') ? 'linux-x86_64' : names[0];
  choice.addEventListener('change', () => {
    show(choice.value, terms).catch((err) => {
      document.getElementById('travel-convention').textContent =
          `The measurement could not be loaded: ${err.message}`;
    });
  });
  await show(choice.value, terms);
  section.dataset.ready = 'true';
} catch (err) {
  document.getElementById('travel-convention').textContent =
      `The measurements could not be loaded: ${err.message}`;
  section.dataset.ready = 'error';
}
