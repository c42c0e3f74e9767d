// "Where the values travel": the register or stack slot each argument of
// PrintValues and GetValues occupies at the routine's first instruction on
// the chosen platform, from travel/<platform>.json (made by travel/run.sh).
const section = document.getElementById('travel');
const choice = document.getElementById('travel-platform');
const files = new Map();

function platformFile(name) {
  if (!files.has(name)) {
    files.set(name, fetch(`travel/${name}.json`).then((response) => {
      if (!response.ok) throw new Error(`travel/${name}.json: ${response.status}`);
      return response.json();
    }));
  }
  return files.get(name);
}

// The value's own size in bytes; a pointer fills its register or slot.
const SIZES = {Boolean: 4, Byte: 1, Integer: 2, Long: 4, Single: 4, Double: 8};

function element(name, className, text) {
  const e = document.createElement(name);
  if (className) e.className = className;
  if (text !== undefined) e.textContent = text;
  return e;
}

// A row of boxes, one a byte, most significant first, as the register or
// slot reads as a number: the value's own bytes marked, the rest shaded.
function bytesOf(entry) {
  const row = element('span', 'bytes');
  if (!entry.bits.startsWith('0x')) {
    row.append(element(
        'span', 'byte own pointer',
        `${entry.bits}: ${entry.size}-byte address`));
    return row;
  }
  const hex = entry.bits.slice(2).match(/../g);
  let own = SIZES[entry.kind] ?? entry.size;
  if (entry.form === 'widened') own = entry.size;
  const ownFrom = entry.form === 'high' ? 0 : hex.length - own;
  const spoken = [];
  hex.forEach((byte, i) => {
    const mine = i >= ownFrom && i < ownFrom + own;
    row.append(element('span', mine ? 'byte own' : 'byte extension', byte));
  });
  const ownHex = hex.slice(ownFrom, ownFrom + own).join(' ');
  spoken.push(`value ${ownHex}`);
  if (own < hex.length) spoken.push(`${hex.length - own} more bytes`);
  if (entry.form === 'widened') spoken.push('held as a Double');
  row.append(element('span', 'visually-hidden', ` (${spoken.join(', ')})`));
  return row;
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
    tr.append(element('td', 'location', entry.location));
    const bytes = element('td');
    bytes.append(bytesOf(entry));
    const note = describe(entry);
    if (note) bytes.append(element('span', 'note', note));
    tr.append(bytes);
    return tr;
  });
  table.tBodies[0].replaceChildren(...rows);
}

function removal(platform) {
  const who = platform.arguments_removed_by;
  if (who === 'caller' || who === 'callee') {
    return `the ${who} removes the arguments passed on the stack`;
  }
  return `nothing is left on the stack to remove (${
      who.replace(/^nobody: /, '')})`;
}

async function show(name) {
  const platform = await platformFile(name);
  if (choice.value !== name) return;
  document.getElementById('travel-convention').textContent =
      `On ${platform.platform} the calls follow ${platform.convention}; ${
          removal(platform)}. Measured with ${platform.measured_with}.`;
  fill(document.getElementById('travel-values'), platform.PrintValues,
       (entry) => entry.form === 'high'   ? 'in the high half' :
           entry.form === 'widened'       ? 'converted to a Double' :
                                            '');
  fill(document.getElementById('travel-pointers'), platform.GetValues,
       (entry) => `${entry.written} byte${
           entry.written === 1 ? '' : 's'} written there`);
  section.dataset.platform = name;
}

try {
  const response = await fetch('travel/index.json');
  if (!response.ok) throw new Error(`travel/index.json: ${response.status}`);
  const names = await response.json();
  choice.replaceChildren(...names.map((name) => element('option', null, name)));
  choice.value = names.includes('linux-x86_64') ? 'linux-x86_64' : names[0];
  choice.addEventListener('change', () => {
    show(choice.value).catch((err) => {
      document.getElementById('travel-convention').textContent =
          `The measurement could not be loaded: ${err.message}`;
    });
  });
  await show(choice.value);
  section.dataset.ready = 'true';
} catch (err) {
  document.getElementById('travel-convention').textContent =
      `The measurements could not be loaded: ${err.message}`;
  section.dataset.ready = 'error';
}
