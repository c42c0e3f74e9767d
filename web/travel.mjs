// "Where the values travel": the register or stack slot each argument of
// PrintValues and GetValues occupies at the routine's first instruction on
// the chosen platform, from travel/<platform>.json (made by travel/run.sh),
// explained in the words of terms.json, named and linked to its convention's
// document from travel/conventions.json. A second platform may be shown
// beside the first; the address keeps both (?platform=...&beside=...).
import {byteBox, byteRanges, CLASSES, rangeWords} from './bits.mjs';
import {numberOf} from './real.mjs';
import {watch} from './scroll.mjs';

const section = document.getElementById('travel');
const choice = document.getElementById('travel-platform');
const besideChoice = document.getElementById('travel-beside');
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

const ORDINALS = [
  'first', 'second', 'third', 'fourth', 'fifth', 'sixth', 'seventh', 'eighth',
  'ninth', 'tenth', 'eleventh', 'twelfth', 'thirteenth'
];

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
        element('span', 'name', `${entry.bits}:`),
        ` ${entry.size}-byte address`);
    row.append(pointer);
    return row;
  }
  const bytes = byteRanges(entry, ownSize(entry));
  const spoken = [`value ${
      bytes.filter(({range}) => range === 'own')
          .map(({byte}) => byte)
          .join(' ')}`];
  for (const range of entry.above ?? []) {
    spoken.push(rangeWordsOf(range, entry, terms.bits));
  }
  // A reader hears the summary alone, as in the callers' map, not every
  // byte of the register first.
  row.append(element('span', 'visually-hidden', spoken.join('; ')));
  row.append(...bytes.map(byteBox));
  return row;
}

// What the measurement found around a value, a note a range, where a
// reader sees the boxes.
function aroundNotes(entry, terms) {
  return (entry.above ?? [])
      .map((range) => rangeWordsOf(range, entry, terms.bits));
}

// Both tables from the one template, each named by its region's heading.
function tables(panel) {
  for (const region of panel.querySelectorAll('[data-table]')) {
    const table = document.getElementById('travel-table')
                      .content.firstElementChild.cloneNode(true);
    table.id = region.dataset.table;
    table.setAttribute('aria-labelledby', region.dataset.labelledby);
    region.append(table);
  }
}

// The panel of the platform shown beside the first: a copy of the first,
// each id (and each reference to one) given a suffix.
function besidePanel(first) {
  const panel = first.cloneNode(true);
  panel.dataset.panel = 'beside';
  const renamed = (id) => `${id}-beside`;
  for (const e of panel.querySelectorAll('[id]')) e.id = renamed(e.id);
  for (const e of panel.querySelectorAll('[data-labelledby]')) {
    e.dataset.labelledby = renamed(e.dataset.labelledby);
  }
  for (const e of panel.querySelectorAll('[data-table]')) {
    e.dataset.table = renamed(e.dataset.table);
  }
  panel.hidden = true;
  first.after(panel);
  return panel;
}

const panels = [section.querySelector('[data-panel="platform"]')];
panels.push(besidePanel(panels[0]));
for (const panel of panels) tables(panel);
for (const region of panels[1].querySelectorAll('[data-scroll]')) {
  watch(region);
}
const part = (panel, name) => panel.querySelector(`[data-part="${name}"]`);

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
      bytes.append(
          typeof note === 'string' ? element('span', 'note', note) : note);
    }
    tr.append(bytes);
    return tr;
  });
  table.tBodies[0].replaceChildren(...rows);
}

function removal(platform, terms, conventions) {
  const who = platform.arguments_removed_by;
  // Where the arguments lie in the caller's own frame, the caller does not
  // move the stack pointer back after the call: the convention's entry says so.
  if (who === 'caller' &&
      conventions.conventions[platform.convention]?.arguments_in ===
          'caller\'s frame') {
    return conventions.in_frame;
  }
  if (who === 'caller' || who === 'callee') return terms.removal[who];
  return `${terms.removal.nobody.replace(/\.$/, '')} (${
      who.replace(/^nobody: /, '')}).`;
}

// The definitions of the locations this platform's call uses, a group to an
// entry, in the order the tables show them, then what the other bytes and
// the removal of the arguments mean.
function define(platform, entries, terms, conventions, panel) {
  const list = part(panel, 'terms');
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
  const around = [
    ...platform.PrintValues, ...platform.PrintValuesRunTime ?? []
  ].filter((entry) => entry.above?.length);
  const rule = RULES[platform.platform];
  if (around.length || rule) {
    items.push(element('dt', null, 'The bits around a value'));
    const dd = element('dd');
    if (rule) {
      dd.append(`${rule.document}, ${rule.section}: `, rule.rule, ' ');
    }
    dd.append(`${terms.bits.measured} ${terms.bits.twice} ${terms.bits.order}`);
    if (platform.byte_order) {
      dd.append(
          ` ${platform.platform} is ${platform.byte_order}-endian: in ` +
          `memory a narrow value sits at the ${
              platform.byte_order === 'big' ? 'highest' : 'lowest'} ` +
          'addresses of its slot.');
    }
    items.push(dd);
  }
  if (platform.note) {
    items.push(
        element('dt', null, 'How it was measured'),
        element('dd', null, platform.note));
  }
  items.push(element('dt', null, 'Who removes the arguments'));
  const removed = removal(platform, terms, conventions);
  items.push(element('dd', null, removed[0].toUpperCase() + removed.slice(1)));
  list.replaceChildren(...items);
  legend(platform, terms, panel);
}

// The kinds of bits that this platform's tables show, each in the words
// of terms.json, which docs/travel.md and the callers' map use too.
function legend(platform, terms, panel) {
  // Each sample byte as such bits read: a sign's copies or a NaN box's ones
  // are ff, zeros 00.
  const SAMPLE = {'sign-extended': 'ff', 'NaN-boxed': 'ff'};
  const shown = new Map([['own', ['own', terms.bits.own, 'b7']]]);
  for (const entry
           of [...platform.PrintValues, ...platform.PrintValuesRunTime ?? []]) {
    for (const range of entry.above ?? []) {
      shown.set(range.extension, [
        CLASSES[range.extension], terms.bits[range.extension],
        SAMPLE[range.extension] ?? '00'
      ]);
    }
  }
  part(panel, 'legend')
      .replaceChildren(
          ...[...shown.values()].map(([className, words, sample]) => {
            const item = element('li');
            item.append(
                element('span', `byte ${className}`, sample), ` ${words}`);
            return item;
          }));
}

// A platform's readable name: its system, the first word of its preset
// name, on its convention's processor.
function nameOf(name, platform, conventions) {
  const system = conventions.systems[name.split('-')[0]] ?? name;
  const architecture =
      conventions.conventions[platform.convention]?.architecture;
  return architecture ? `${system} on ${architecture}` : name;
}

// "On <platform> the calls follow <convention>", the convention's name a
// link to its document where one is published.
function convention(panel, platform, title, conventions) {
  const line = part(panel, 'convention');
  const about = conventions.conventions[platform.convention];
  const name = about?.url ? element('a', null, platform.convention) :
                            element('span', null, platform.convention);
  if (about?.url) name.href = about.url;
  line.replaceChildren(`On ${title} the calls follow `, name);
  if (about?.document) {
    line.append(', as ', element('cite', null, about.document), ' defines it');
  }
  line.append(`. Measured with ${platform.measured_with}.`);
}

async function show(panel, name, terms, conventions) {
  const select = panel === panels[0] ? choice : besideChoice;
  const platform = await json(`travel/${name}.json`);
  if (select.value !== name) return;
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
  const title = nameOf(name, platform, conventions);
  part(panel, 'name')
      .replaceChildren(`${title} `, element('span', 'preset', `(${name})`));
  convention(panel, platform, title, conventions);
  define(platform, entries, terms, conventions, panel);
  const runTime =
      new Map((platform.PrintValuesRunTime ?? []).map((e) => [e.parameter, e]));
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
    if (later &&
        (later.location !== entry.location || later.bits !== entry.bits ||
         JSON.stringify(later.above) !== JSON.stringify(entry.above))) {
      notes.push(`Read at run time instead of written as a constant: ${
          later.location} ${later.bits.slice(2)}${
          later.above?.length ? `, ${aroundNotes(later, terms).join('; ')}` :
                                ''}.`);
    }
    return notes;
  };
  values.terms = terms;
  fill(
      panel.querySelector('[data-table^="travel-values"] table'),
      platform.PrintValues.map((entry) => ({...entry, why: why(entry)})),
      values);
  // Each pointer's note links to the slot in the module's memory that
  // GetValues wrote through it, as "In the module's memory" shows it.
  const pointers = (entry) => {
    const note = element(
        'a', 'note',
        `${entry.written} byte${entry.written === 1 ? '' : 's'} written there`);
    note.href = `#slot-${entry.kind.toLowerCase()}`;
    return [note];
  };
  pointers.terms = terms;
  fill(
      panel.querySelector('[data-table^="travel-pointers"] table'),
      platform.GetValues.map((entry) => ({...entry, why: why(entry)})),
      pointers);
  if (panel === panels[0]) {
    section.dataset.platform = name;
  } else {
    section.dataset.beside = name;
  }
}

// The value the measuring caller passes of a kind, from its bits in
// kinds.json, with what they are: an integer of the kind's signedness, or
// the shortest decimal that gives the float back. The text is its address.
function passedValue(kind) {
  if (!kind.passed) return '&text';
  const bits = BigInt(kind.passed);
  let value;
  if (!kind.float) {
    value = kind.signed ? BigInt.asIntN(8 * kind.width, bits) : bits;
  } else if (kind.width === 8) {
    value = numberOf(bits, kind.kind);
  } else {
    const single = numberOf(bits, kind.kind);
    for (let digits = 1; digits <= 9; ++digits) {
      value = Number(single.toPrecision(digits));
      if (Math.fround(value) === single) break;
    }
  }
  return `${kind.passed} (${value})`;
}

// The values the map passes, and what each shows, once.
function chosen(terms) {
  document.getElementById('travel-chosen-intro').textContent =
      terms.chosen.intro;
  const items = [];
  for (const {kind, shows} of terms.chosen.kinds) {
    const term = element('dt');
    term.append(`${kind} `, element('code', null, passedValue(KINDS[kind])));
    items.push(term, element('dd', null, shows));
  }
  document.getElementById('travel-chosen').replaceChildren(...items);
}

// The platforms the address names, when the list has them.
function fromAddress(names) {
  const query = new URLSearchParams(location.search);
  const known = (name) => (names.includes(name) ? name : null);
  return {
    platform: known(query.get('platform')),
    beside: known(query.get('beside')),
  };
}

// The address keeps the platforms shown, so that it can be linked to.
function toAddress() {
  const query = new URLSearchParams(location.search);
  query.set('platform', choice.value);
  if (besideChoice.value) {
    query.set('beside', besideChoice.value);
  } else {
    query.delete('beside');
  }
  const address = `${location.pathname}?${query}${location.hash}`;
  history.replaceState(null, '', address);
  const link = document.getElementById('travel-link');
  link.href = address;
  link.parentElement.hidden = false;
}

try {
  const [names, terms, kinds, conventions] = await Promise.all([
    json('travel/index.json'),
    json('terms.json'),
    json('travel/kinds.json'),
    json('travel/conventions.json'),
  ]);
  KINDS = Object.fromEntries(kinds.kinds.map((k) => [k.kind, k]));
  RULES = conventions.platforms;
  chosen(terms);
  // Each option shows the platform's readable name beside its preset name;
  // the name needs the platform's file, which the list then loads.
  const platforms =
      await Promise.all(names.map((name) => json(`travel/${name}.json`)));
  const options = () => names.map((name, i) => {
    const option = element(
        'option', null, `${nameOf(name, platforms[i], conventions)} (${name})`);
    option.value = name;
    return option;
  });
  choice.replaceChildren(...options());
  const none = element('option', null, 'no other platform');
  none.value = '';
  besideChoice.replaceChildren(none, ...options());
  const address = fromAddress(names);
  choice.value = address.platform ??
      (names.includes('linux-x86_64') ? 'linux-x86_64' : names[0]);
  besideChoice.value = address.beside ?? '';
  choice.disabled = false;
  besideChoice.disabled = false;
  const failed = (panel) => (err) => {
    part(panel, 'convention').textContent =
        `The measurement could not be loaded: ${err.message}`;
  };
  const showBeside = () => {
    const name = besideChoice.value;
    panels[1].hidden = !name;
    section.classList.toggle('beside', Boolean(name));
    if (!name) {
      delete section.dataset.beside;
      return Promise.resolve();
    }
    return show(panels[1], name, terms, conventions);
  };
  choice.addEventListener('change', () => {
    toAddress();
    show(panels[0], choice.value, terms, conventions).catch(failed(panels[0]));
  });
  besideChoice.addEventListener('change', () => {
    toAddress();
    showBeside().catch(failed(panels[1]));
  });
  await Promise.all(
      [show(panels[0], choice.value, terms, conventions), showBeside()]);
  if (address.platform) toAddress();
  section.dataset.ready = 'true';
} catch (err) {
  part(panels[0], 'name').textContent = 'The measurements could not be loaded';
  part(panels[0], 'convention').textContent = err.message;
  section.dataset.ready = 'error';
}
