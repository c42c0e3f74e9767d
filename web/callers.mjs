// "How each language hands over the values": the registers each language's
// caller fills for PrintValues on linux-x86_64, from travel/callers/*.json
// (made by travel/callers.py). The section builds itself into the page's
// <section id="callers">, with its own stylesheet.
import {watch} from './scroll.mjs';

const section = document.getElementById('callers');
const SHOWN = ['Byte', 'Integer', 'Long'];
// The bits C's type gives a narrow value in a 32-bit register, which a
// routine built by clang takes as given.
const C_RULE = {Byte: ['8-31', 'zero-extended'], Integer: ['16-31', 'sign-extended']};
const WORDS = {
  'zero-extended': 'zero-extended',
  'sign-extended': 'sign-extended',
  'left as it was': 'left as it was',
};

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

// What each byte of the register is, from the least significant up.
function byteRoles(entry) {
  const width = entry.value.length / 2 - 1;
  const roles = Array(entry.size).fill('own');
  for (const range of entry.above) {
    const [from, to] = range.bits.split('-').map(Number);
    for (let bit = from; bit <= to; bit += 8) {
      if (bit / 8 >= width) {
        roles[bit / 8] = range.extension === 'left as it was' ? 'left' : 'extension';
      }
    }
  }
  return roles;
}

// The register as byte boxes, most significant first: the value's bytes
// outlined, extension bytes shaded, bytes left as they were marked.
function register(entry) {
  const row = element('span', 'bytes');
  const hex = entry.bits.slice(2).match(/../g);
  const roles = byteRoles(entry).reverse();
  hex.forEach((byte, i) => {
    const box = element('span', `byte ${roles[i]}`, byte);
    box.setAttribute('aria-hidden', 'true');
    row.append(box);
  });
  const ranges = entry.above.map(
      (range) => `bits ${range.bits.replace('-', ' to ')} ${WORDS[range.extension]}`);
  row.append(element(
      'span', 'visually-hidden',
      `${hex.join(' ')} in ${entry.location}: value ${
          entry.value.slice(2).match(/../g).join(' ')}; ${ranges.join('; ')}`));
  row.dataset.bytes = hex.join(' ');
  return row;
}

function unlikeC(language) {
  const found = [];
  for (const [kind, [bits, rule]] of Object.entries(C_RULE)) {
    const entry = language.PrintValues.find((e) => e.kind === kind);
    const range = entry.above.find((r) => r.bits === bits);
    if (!range || range.extension !== rule) found.push(kind);
  }
  return found;
}

function series(items) {
  return items.length === 1 ? items[0] :
      `${items.slice(0, -1).join(', ')} and ${items.at(-1)}`;
}

function build(names, languages) {
  const heading = element('h2', null, 'How each language hands over the values');
  heading.id = 'callers-heading';
  const intro = element('p', null,
      'Each language\'s edge-values program (Byte 255, Integer -1, Long ' +
      '-2147483648) was stopped by a debugger at the first instruction of ' +
      'PrintValues on linux-x86_64. Each register is shown whole, most ' +
      'significant byte first: ');
  const legend = [
    ['own', 'ff', 'the value\'s bytes'],
    ['extension', '00', 'bytes the caller extended the value into'],
    ['left', 'a5', 'bytes the caller left as they were'],
  ];
  legend.forEach(([role, text, meaning], i) => {
    intro.append(element('span', `byte ${role}`, text), ` ${meaning}`,
                 i < legend.length - 1 ? ', ' : '.');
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

  const tableHeading = element('h3', null, 'The registers PrintValues receives');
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
  for (const title of ['Language, and how it calls', ...SHOWN.map(
           (kind) => `${kind} (${languages[0].PrintValues.find(
               (e) => e.kind === kind).location})`)]) {
    const th = element('th', null, title);
    th.scope = 'col';
    head.append(th);
  }
  table.createTHead().append(head);
  const body = table.createTBody();
  languages.forEach((language, i) => {
    const tr = element('tr');
    tr.dataset.language = names[i];
    const name = element('th');
    name.scope = 'row';
    name.append(element('span', 'name', language.language),
                element('span', 'calls', language.calls_through));
    tr.append(name);
    for (const kind of SHOWN) {
      const cell = element('td');
      cell.dataset.kind = kind;
      cell.append(register(language.PrintValues.find((e) => e.kind === kind)));
      tr.append(cell);
    }
    body.append(tr);
  });
  region.append(table);

  const misread = languages.filter((l) => unlikeC(l).length)
                      .map((l) => `${l.language} (${unlikeC(l).join(' and ')})`);
  const clang = element('p', null, misread.length ?
      'A routine built by clang takes a Byte as zero-extended and an Integer ' +
      'as sign-extended to 32 bits and may use the register as it is, so ' +
      `${series(misread)} would reach it as other values, unless it reads ` +
      'only the bits that belong to each value, as the library\'s test with ' +
      'a caller that fills every other bit checks.' :
      'Every language extends the Byte and the Integer to 32 bits as C\'s ' +
      'types say, which a routine built by clang takes as given.');
  clang.id = 'callers-clang';

  choice.addEventListener('change', () => {
    for (const tr of body.rows) {
      tr.classList.toggle('chosen', tr.dataset.language === choice.value);
    }
    section.dataset.language = choice.value;
  });
  section.replaceChildren(heading, intro, choiceLine, tableHeading, region, clang);
  watch(region);
  choice.dispatchEvent(new Event('change'));
}

const style = document.createElement('link');
style.rel = 'stylesheet';
style.href = 'callers.css';
document.head.append(style);

try {
  const names = await json('travel/callers/index.json');
  const languages = await Promise.all(
      names.map((name) => json(`travel/callers/${name}.json`)));
  build(names, languages);
  section.dataset.ready = 'true';
} catch (err) {
  section.replaceChildren(element(
      'p', null, `How each language hands over the values could not be loaded: ${
          err.message}`));
  section.dataset.ready = 'error';
}
