// "How each language hands over the values": the registers each language's
// calls fill for PrintValues on linux-x86_64, with constants and with values
// read at run time, from travel/callers/*.json (made by travel/callers.py),
// drawn and named as the platforms' map draws and names them (bits.mjs,
// terms.json). The section builds itself into the page's
// <section id="callers">, with its own stylesheet.
import {byteBox, byteRanges, CLASSES, rangeWords} from './bits.mjs';
import {watch} from './scroll.mjs';

const section = document.getElementById('callers');
const SHOWN = ['Byte', 'Integer', 'Long'];
// The calls each language's file records, and how the table names them.
const CALLS =
    [['PrintValues', 'constants'], ['PrintValuesRunTime', 'run time']];

function element(name, className, text) {
  const e = document.createElement(name);
  if (className) e.className = className;
  if (text !== undefined) e.textContent = text;
  return e;
}

async function json(path) {
  const response = await fetch(path);
  if (!response.ok) throw new Error(`${path}: ${response.status}`);
  return response.json();
}

// The register as byte boxes, most significant first: the value's bytes
// outlined, each other byte marked by its range's extension; the words
// for a reader who does not see them.
function register(entry, kinds, bits, declared) {
  const row = element('span', 'bytes');
  const signedness = declared?.[entry.kind];
  const kind = signedness ?
      {...kinds[entry.kind], signed: signedness === 'signed'} :
      kinds[entry.kind];
  const bytes = byteRanges(entry, kind.width);
  row.append(...bytes.map(byteBox));
  const hex = bytes.map(({byte}) => byte);
  const own = bytes.filter(({range}) => range === 'own').map(({byte}) => byte);
  row.append(element(
      'span', 'visually-hidden',
      `${hex.join(' ')} in ${entry.location}: value ${own.join(' ')}; ${
          (entry.above ?? [])
              .map((r) => rangeWords(r, kind, bits))
              .join('; ')}`));
  row.dataset.bytes = hex.join(' ');
  return row;
}

function build(names, languages, kinds, terms, summary) {
  const heading =
      element('h2', null, 'How each language hands over the values');
  heading.id = 'callers-heading';
  const intro = element(
      'p', null,
      'Each language\'s calls were stopped by a debugger at the first ' +
          'instruction of PrintValues on linux-x86_64, twice: its edge-values ' +
          'program, whose values are constants in its code (Byte 255, Integer ' +
          '-1, Long -2147483648), and its example, whose values GetValues hands ' +
          'it at run time (replaced by the map\'s own: Byte b7, Integer -2, Long ' +
          'fedcba98). Each register is shown whole, most significant byte ' +
          'first: ');
  const shown = new Map([['own', terms.bits.own]]);
  for (const language of languages) {
    for (const [call] of CALLS) {
      for (const entry of language[call] ?? []) {
        for (const range of entry.above ?? []) {
          shown.set(range.extension, terms.bits[range.extension]);
        }
      }
    }
  }
  [...shown].forEach(([extension, words], i) => {
    const className = extension === 'own' ? 'own' : CLASSES[extension];
    intro.append(
        element('span', `byte ${className}`, extension === 'own' ? 'ff' : '00'),
        ` ${words}`, i < shown.size - 1 ? '; ' : '.');
  });
  const choiceLine = element('p');
  const label = element('label', null, 'Language');
  label.htmlFor = 'callers-language';
  const choice = element('select');
  choice.id = 'callers-language';
  choice.append(...languages.map((language, i) => {
    const option = element('option', null, language.language);
    option.value = names[i];
    return option;
  }));
  choiceLine.append(label, ' ', choice);

  const tableHeading =
      element('h3', null, 'The registers PrintValues receives');
  tableHeading.id = 'callers-table-heading';
  // The page's rule for a wide table (scroll.mjs): a Tab stop with a hint
  // only while it scrolls.
  const region = element('div', 'scroll');
  region.id = 'callers-region';
  region.dataset.scroll = '';
  region.dataset.labelledby = tableHeading.id;
  const table = element('table');
  table.id = 'callers-table';
  table.setAttribute('aria-labelledby', tableHeading.id);
  const head = element('tr');
  for (const title of ['Language, and how it calls', 'Values', ...SHOWN]) {
    const th = element('th', null, title);
    th.scope = 'col';
    head.append(th);
  }
  table.createTHead().append(head);
  const body = table.createTBody();
  languages.forEach((language, i) => {
    for (const [call, values] of CALLS) {
      const entries = language[call];
      if (!entries) continue;
      const tr = element('tr');
      tr.dataset.language = names[i];
      tr.dataset.call = call;
      const name = element('th');
      name.scope = 'row';
      name.append(
          element('span', 'name', language.language),
          element('span', 'calls', language.calls_through));
      tr.append(name, element('td', 'values', values));
      for (const kind of SHOWN) {
        const cell = element('td');
        cell.dataset.kind = kind;
        cell.append(register(
            entries.find((e) => e.kind === kind), kinds, terms.bits,
            language.declared));
        tr.append(cell);
      }
      body.append(tr);
    }
  });
  region.append(table);

  const clang = element('p', null, summary.clang);
  clang.id = 'callers-clang';

  choice.addEventListener('change', () => {
    for (const tr of body.rows) {
      tr.classList.toggle('chosen', tr.dataset.language === choice.value);
    }
    section.dataset.language = choice.value;
  });
  section.replaceChildren(
      heading, intro, choiceLine, tableHeading, region, clang);
  watch(region);
  choice.dispatchEvent(new Event('change'));
}

const style = document.createElement('link');
style.rel = 'stylesheet';
style.href = 'callers.css';
document.head.append(style);

try {
  const [names, terms, kinds, summary] = await Promise.all([
    json('travel/callers/index.json'),
    json('terms.json'),
    json('travel/kinds.json'),
    json('travel/callers/summary.json'),
  ]);
  const languages = await Promise.all(
      names.map((name) => json(`travel/callers/${name}.json`)));
  build(
      names, languages, Object.fromEntries(kinds.kinds.map((k) => [k.kind, k])),
      terms, summary);
  section.dataset.ready = 'true';
} catch (err) {
  section.replaceChildren(element(
      'p', null,
      `How each language hands over the values could not be loaded: ${
          err.message}`));
  section.dataset.ready = 'error';
}
