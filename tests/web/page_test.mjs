// The page in headless Chromium, served from the build tree by a static
// server of the test's own on a free port of 127.0.0.1:
//   node page_test.mjs <build>/web <source>/tests/data <screenshots>
// It leaves <screenshots>-<width>-<scheme>.png: at 390 and 1280 pixels, in
// the light and the dark colour scheme, and <screenshots>-travel-<width>.png,
// the travel section at both widths. CHROMIUM names the browser,
// /usr/bin/chromium by default.
import assert from 'node:assert/strict';
import {spawn} from 'node:child_process';
import {mkdtemp, readFile, rm} from 'node:fs/promises';
import {createServer} from 'node:http';
import {tmpdir} from 'node:os';
import {extname, join, resolve, sep} from 'node:path';
import {after, before, test} from 'node:test';
import {pathToFileURL} from 'node:url';
import puppeteer from 'puppeteer-core';

const [webDir, dataDir, screenshots] =
    process.argv.slice(2).map((p) => resolve(p));
const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.css': 'text/css',
  '.mjs': 'text/javascript',
  '.json': 'application/json',
  '.md': 'text/markdown; charset=utf-8',
  '.svg': 'image/svg+xml',
  '.wasm': 'application/wasm',
};

let server;
let browser;
let userDataDir;
let page;
let baseUrl;
// Every request the page makes, to check it asks for nothing but its own;
// requests that failed or got an error status; errors on the console.
const requested = [];
const failed = [];
const consoleErrors = [];
// The same, as they stood once the page had first loaded.
let onLoad;

// A port of 127.0.0.1 that was free a moment ago.
async function freePort() {
  const probe = createServer();
  await new Promise((done) => probe.listen(0, '127.0.0.1', done));
  const {port} = probe.address();
  await new Promise((done) => probe.close(done));
  return port;
}

before(async () => {
  server = createServer(async (request, response) => {
    const path = new URL(request.url, 'http://localhost').pathname;
    const file = resolve(webDir, `.${path === '/' ? '/index.html' : path}`);
    try {
      if (!file.startsWith(webDir + sep)) throw new Error('outside');
      const body = await readFile(file);
      response.writeHead(
          200,
          {'Content-Type': TYPES[extname(file)] || 'application/octet-stream'});
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  baseUrl = `http://127.0.0.1:${server.address().port}/`;

  userDataDir = await mkdtemp(join(tmpdir(), 'value-exchange-chromium-'));
  browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir,
    args: [
      '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update',
      '--disable-sync'
    ],
  });
  page = await browser.newPage();
  page.on('request', (request) => requested.push(request.url()));
  page.on('requestfailed', (request) => failed.push(request.url()));
  page.on('response', (response) => {
    if (response.status() >= 400) {
      failed.push(`${response.url()}: ${response.status()}`);
    }
  });
  page.on('console', (message) => {
    if (message.type() === 'error') consoleErrors.push(message.text());
  });
  page.on('pageerror', (error) => consoleErrors.push(error.message));
  await page.setViewport({width: 390, height: 844});
  await page.goto(baseUrl, {waitUntil: 'networkidle0'});
  await page.waitForSelector('body[data-ready]');
  onLoad = {
    requested: [...requested],
    failed: [...failed],
    consoleErrors: [...consoleErrors]
  };
});

after(async () => {
  await browser?.close();
  await new Promise((done) => server ? server.close(done) : done());
  if (userDataDir) await rm(userDataDir, {recursive: true, force: true});
});

const text = (selector) => page.$eval(selector, (e) => e.textContent);
const data = (name) => readFile(join(dataDir, name), 'utf8');

// The text the library writes for a number that tests/expected.py lists
// (tests/data/numbers.txt).
const numbers = new Map((await data('numbers.txt'))
                            .split('\n')
                            .filter((line) => line && !line.startsWith('#'))
                            .map((line) => {
                              const [kind, bits, text] = line.split(' ');
                              return [`${kind} ${bits}`, text];
                            }));
const numberText = (kind, value) => {
  const view = new DataView(new ArrayBuffer(8));
  let bits;
  if (kind === 'single') {
    view.setFloat32(0, value);
    bits = view.getUint32(0).toString(16).padStart(8, '0');
  } else {
    view.setFloat64(0, value);
    bits = view.getBigUint64(0).toString(16).padStart(16, '0');
  }
  return numbers.get(`${kind} ${bits}`) ??
      `(no text for ${value}: add it to tests/expected.py)`;
};

test(
    'the page runs the demonstration: both blocks, as the program prints them',
    async () => {
      assert.equal(
          await page.$eval('body', (b) => b.dataset.ready), 'true',
          await text('#status'));
      assert.equal(await text('#output'), await data('demonstration.txt'));
    });

test(
    'the page loads with no failed request and no error on the console',
    async () => {
      assert.deepEqual(onLoad.failed, []);
      assert.deepEqual(onLoad.consoleErrors, []);
      assert.ok(
          !onLoad.requested.some((url) => url.endsWith('/favicon.ico')),
          'the page names its own icon');
      const icon = await page.evaluate(async () => {
        const response =
            await fetch(document.querySelector('link[rel=icon]').href);
        return [response.status, response.headers.get('Content-Type')];
      });
      assert.deepEqual(icon, [200, 'image/svg+xml']);
    });

test(
    'beside each value, its slot\'s bytes and the exact value stored',
    async () => {
      const rows = await page.$$eval(
          '#slots tbody tr',
          (trs) => trs.map((tr) => Array.from(tr.cells, (c) => c.textContent)));
      assert.deepEqual(rows, [
        ['Boolean', '01 00 00 00', '1 (True)'],
        ['Byte', '7b', '123'],
        ['Integer', '39 30', '12345'],
        ['Long', '15 cd 5b 07', '123456789'],
        ['Single', '6a 7e 34 42', '45.12345123291015625'],
        [
          'Double', '11 2d 44 54 fb 21 09 40',
          '3.141592653589790007373494518105871975421905517578125'
        ],
        ['String', '54 65 73 74 00', '"Test"'],
      ]);
    });

// Fills the form field by field, submits it with Enter from the keyboard,
// and returns the block shown (null when none) and the fields' messages.
async function submit(fields) {
  await page.reload({waitUntil: 'load'});
  await page.waitForSelector('body[data-ready="true"]');
  for (const [name, value] of Object.entries(fields)) {
    await page.$eval(`#${name}`, (input, v) => {
      input.value = v;
    }, value);
  }
  await page.focus('#text');
  await page.keyboard.press('Enter');
  return page.evaluate(
      () => ({
        block: document.getElementById('result').hidden ?
            null :
            document.getElementById('result').textContent,
        messages:
            Array
                .from(document.querySelectorAll('.error'), (e) => e.textContent)
                .filter(Boolean),
      }));
}

test('the form hands a person\'s values to PrintValues', async () => {
  const demonstration = await data('demonstration.txt');
  const cases = [
    {
      name: 'the fields as the page offers them',
      fields: {},
      want: demonstration.slice(demonstration.indexOf('\n\n') + 2)
    },
    {
      name: 'Byte 255 and Single -0.5',
      fields: {byte: '255', single: '-0.5'},
      want: 'Boolean: True\nByte: 255\nInteger: 12345\nLong: 123456789\n' +
          `Single: ${numberText('single', -0.5)}\n` +
          `Double: ${numberText('double', 3.14159265358979)}\nString: Test\n`
    },
    {
      name: 'the edge values',
      fields: {
        boolean: '-1',
        byte: '255',
        integer: '-1',
        long: '-2147483648',
        single: '-0.5',
        double: '1e20',
        text: ''
      },
      want: await data('edge_block.txt')
    },
  ];
  for (const c of cases) {
    const {block, messages} = await submit(c.fields);
    assert.deepEqual(messages, [], c.name);
    assert.equal(block, c.want, c.name);
  }
});

// The second block of the demonstration with one line changed.
async function blockWith(line) {
  const demonstration = await data('demonstration.txt');
  const block = demonstration.slice(demonstration.indexOf('\n\n') + 2);
  const [kind] = line.split(':');
  return block.replace(new RegExp(`^${kind}: .*$`, 'm'), line);
}

test(
    'a typed Single is the float strtof makes of the text, rounded once',
    async () => {
      // The blocks that C's strtof and PrintValues lead to.
      const cases = [
        ['16777217.000000001', `Single: ${numberText('single', 16777218)}`],
        ['-16777217.000000001', `Single: ${numberText('single', -16777218)}`],
        [
          '3.4028235677973366e38',
          `Single: ${numberText('single', 3.4028234663852886e38)}`
        ],
        ['-nan', 'Single: -nan'],
        ['3.4028235677973367e38', null],
      ];
      for (const [typed, line] of cases) {
        const {block, messages} = await submit({single: typed});
        if (line === null) {
          assert.equal(block, null, typed);
          assert.equal(messages.length, 1, typed);
          assert.match(messages[0], /Single .*3\.4028234663852886e38/);
        } else {
          assert.deepEqual(messages, [], typed);
          assert.equal(block, await blockWith(line), typed);
        }
      }
      const {block} = await submit({double: '-nan'});
      assert.equal(block, await blockWith('Double: -nan'));
    });

test(
    'a value its kind cannot take gets a message saying what it takes, ' +
        'and no block',
    async () => {
      const cases = [
        {fields: {byte: ''}, message: /^Byte is required: .*0 to 255/},
        {fields: {single: ' '}, message: /^Single is required/},
        {
          fields: {integer: '1e3'},
          message: /^Integer takes digits only.*-32768 to 32767/
        },
        {fields: {long: '12.0'}, message: /^Long takes digits only/},
        {fields: {double: '1,5'}, message: /^Double must be a decimal number/},
        {fields: {byte: '300'}, message: /Byte .*0 to 255/},
        {fields: {byte: '-1'}, message: /Byte .*0 to 255/},
        {fields: {integer: '40000'}, message: /Integer .*-32768 to 32767/},
        {
          fields: {long: '4294967296'},
          message: /Long .*-2147483648 to 2147483647/
        },
        {
          fields: {boolean: '2147483648'},
          message: /Boolean .*-2147483648 to 2147483647/
        },
        {fields: {single: '1e39'}, message: /Single .*3\.4028234663852886e38/},
        {
          fields: {double: '1e309'},
          message: /Double .*1\.7976931348623157e308/
        },
        {fields: {text: 'Te\0st'}, message: /String .*NUL/},
      ];
      for (const c of cases) {
        const {block, messages} = await submit(c.fields);
        assert.equal(block, null, JSON.stringify(c.fields));
        assert.equal(messages.length, 1, JSON.stringify(c.fields));
        assert.match(messages[0], c.message);
        const focused = await page.evaluate(() => document.activeElement.id);
        assert.equal(
            focused, Object.keys(c.fields)[0],
            'the first wrong field takes the focus');
      }
    });

test('a focused invalid field keeps the focus ring', async () => {
  await submit({byte: '300'});
  const ring = () => page.evaluate(() => {
    const style = getComputedStyle(document.activeElement);
    return {
      id: document.activeElement.id,
      visible: document.activeElement.matches(':focus-visible'),
      ring: [style.outlineStyle, style.outlineWidth, style.outlineColor]
    };
  });
  const invalid = await ring();
  await page.focus('#integer');
  const valid = await ring();
  assert.equal(invalid.id, 'byte');
  assert.ok(invalid.visible);
  assert.notEqual(invalid.ring[0], 'none');
  assert.deepEqual(invalid.ring, valid.ring);
});

// Every piece of visible text against the background it is drawn on, from
// computed styles: [where, contrast ratio] for each, the first being the
// error message's.
function contrasts() {
  return page.evaluate(() => {
    const parse = (colour) => {
      const [r, g, b, a = 1] = colour.match(/[\d.]+/g).map(Number);
      return {rgb: [r, g, b], a};
    };
    const luminance = (rgb) => {
      const [r, g, b] = rgb.map((c) => {
        const s = c / 255;
        return s <= 0.04045 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4;
      });
      return 0.2126 * r + 0.7152 * g + 0.0722 * b;
    };
    const backgroundOf = (element) => {
      for (let e = element; e; e = e.parentElement) {
        const {rgb, a} = parse(getComputedStyle(e).backgroundColor);
        if (a === 1) return rgb;
        if (a > 0) throw new Error(`translucent background on ${e.tagName}`);
      }
      throw new Error('no background');
    };
    const ratio = (element) => {
      const background = backgroundOf(element);
      const {rgb, a} = parse(getComputedStyle(element).color);
      const text = rgb.map((c, i) => a * c + (1 - a) * background[i]);
      const [high, low] =
          [luminance(text), luminance(background)].sort((x, y) => y - x);
      return (high + 0.05) / (low + 0.05);
    };
    const withText = Array.from(document.querySelectorAll('body *'))
                         .filter(
                             (e) => e.checkVisibility() &&
                                 Array.from(e.childNodes)
                                     .some(
                                         (n) => n.nodeType === Node.TEXT_NODE &&
                                             n.textContent.trim()));
    const error = document.querySelector('.error:not(:empty)');
    return [error, ...withText].map(
        (e) => [`${e.tagName.toLowerCase()}#${e.id}.${e.className}`, ratio(e)]);
  });
}

test(
    'text, the error message\'s first, has 4.5:1 contrast in both schemes',
    async () => {
      await submit({byte: ''});
      for (const scheme of ['light', 'dark']) {
        await page.emulateMediaFeatures(
            [{name: 'prefers-color-scheme', value: scheme}]);
        const [[where, error], ...all] = await contrasts();
        assert.match(where, /error/);
        assert.ok(error >= 4.5, `${scheme}: the error text is ${error}:1`);
        const low = all.filter(([, r]) => r < 4.5);
        assert.deepEqual(low, [], `${scheme}: text below 4.5:1`);
      }
      await page.emulateMediaFeatures([]);
    });

test('opened as a file, the page says how to serve it', async () => {
  const filePage = await browser.newPage();
  try {
    await filePage.goto(
        pathToFileURL(join(webDir, 'index.html')).href, {waitUntil: 'load'});
    const [status, note, hidden, sections] = await filePage.evaluate(
        () =>
            [document.getElementById('status').textContent,
             document.getElementById('served-only').textContent,
             document.getElementById('served-only').hidden,
             Array.from(document.querySelectorAll('section'), (s) => s.hidden),
    ]);
    assert.match(status, /cannot be loaded from a file/);
    assert.equal(hidden, false);
    assert.ok(
        sections.length > 0 && sections.every((h) => h),
        'what would stay empty is hidden');
    assert.match(note, /python3 -m http\.server --bind 127\.0\.0\.1/);
  } finally {
    await filePage.close();
  }
});

test('served by the README\'s command, the page runs', async () => {
  const port = await freePort();
  const python = spawn(
      'python3',
      ['-m', 'http.server', '--bind', '127.0.0.1', '-d', webDir, String(port)],
      {stdio: 'ignore'});
  const servedPage = await browser.newPage();
  try {
    const url = `http://127.0.0.1:${port}/`;
    for (let tries = 0;; tries++) {
      try {
        await servedPage.goto(url, {waitUntil: 'load'});
        break;
      } catch (err) {
        if (tries === 100) throw err;
        await new Promise((done) => setTimeout(done, 100));
      }
    }
    await servedPage.waitForSelector('body[data-ready]');
    assert.equal(
        await servedPage.$eval('body', (b) => b.dataset.ready), 'true',
        await servedPage.$eval('#status', (e) => e.textContent));
  } finally {
    await servedPage.close();
    python.kill();
  }
});

// Without JavaScript the library cannot run, but the map's explanation
// needs none: it is there, with the link to every platform's measurements,
// and nothing is shown that would stay empty or say it is loading.
test(
    'without JavaScript, the map\'s prose and its document are there',
    async () => {
      const plainPage = await browser.newPage();
      try {
        await plainPage.setJavaScriptEnabled(false);
        await plainPage.goto(baseUrl, {waitUntil: 'load'});
        const shown = await plainPage.evaluate(
            () => ({
              parts: Array.from(document.querySelectorAll('main > *'))
                         .filter((e) => e.checkVisibility())
                         .map((e) => e.id || e.tagName.toLowerCase()),
              travel: document.getElementById('travel').innerText,
              links: Array.from(
                  document.querySelectorAll('a[href="travel.md"]'),
                  (a) => [a.textContent, a.checkVisibility()]),
              loading: /Loading/.test(document.body.innerText),
            }));
        assert.deepEqual(shown.parts, ['h1', 'p', 'noscript', 'travel']);
        assert.match(
            shown.travel, /calling\s+convention says in which register/);
        assert.match(shown.travel, /pointers in, values back/);
        assert.ok(
            shown.links.some(
                ([t, visible]) => t === 'docs/travel.md' && visible),
            JSON.stringify(shown.links));
        assert.equal(shown.loading, false);
        const response = await plainPage.goto(`${baseUrl}travel.md`);
        assert.equal(response.status(), 200);
        assert.match(await response.text(), /^# /m);
      } finally {
        await plainPage.close();
      }
    });

// The text of "What travelled" and of the travel tables that does not show
// whole: a line of it outside its cell, its scrolling region or the window,
// or a cell whose content is wider than its box. [table, text] for each.
function clippedText() {
  return page.evaluate(() => {
    const clipped = [];
    for (
        const table of document.querySelectorAll(
            '#slots, table[id^="travel-values"], table[id^="travel-pointers"]')) {
      if (!table.checkVisibility()) continue;
      const region = table.closest('[data-scroll]').getBoundingClientRect();
      for (const cell of table.querySelectorAll('th, td')) {
        if (cell.scrollWidth > cell.clientWidth) {
          clipped.push([table.id, `${cell.textContent} (cell)`]);
        }
        const box = cell.getBoundingClientRect();
        const left = Math.max(0, box.left, region.left) - 0.5;
        const right = Math.min(innerWidth, box.right, region.right) + 0.5;
        const walker = document.createTreeWalker(cell, NodeFilter.SHOW_TEXT);
        for (let node; (node = walker.nextNode());) {
          if (!node.textContent.trim() ||
              node.parentElement.closest('.visually-hidden')) {
            continue;
          }
          const range = document.createRange();
          range.selectNodeContents(node);
          for (const line of range.getClientRects()) {
            if (line.left < left || line.right > right) {
              clipped.push([table.id, node.textContent]);
            }
          }
        }
      }
    }
    return clipped;
  });
}

// The regions that break the rule "a region that scrolls is a labelled Tab
// stop and says so; one that does not is no Tab stop", with what is wrong.
function scrollingRegions() {
  return page.evaluate(
      () => Array.from(document.querySelectorAll('[data-scroll]'))
                .filter((region) => region.checkVisibility())
                .map((region) => {
                  const scrolls = region.scrollWidth > region.clientWidth;
                  const hint = document.getElementById(
                      region.getAttribute('aria-describedby'));
                  const says = Boolean(
                      hint?.checkVisibility() &&
                      /scrolls sideways/i.test(hint.textContent));
                  const labelled = Boolean(
                      region.getAttribute('aria-label') ||
                      region.getAttribute('aria-labelledby'));
                  const want = {focusable: scrolls, says: scrolls};
                  const got = {focusable: region.tabIndex === 0, says};
                  return JSON.stringify(want) === JSON.stringify(got) &&
                          (!scrolls || (labelled && region.role === 'region')) ?
                      null :
                      {id: region.id, scrolls, ...got, labelled};
                })
                .filter(Boolean));
}

test(
    'every field is labelled, the page fits a phone, and asks for nothing else',
    async () => {
      await page.reload({waitUntil: 'load'});
      await page.waitForSelector('body[data-ready="true"]');
      const unlabelled = await page.$$eval(
          'input',
          (inputs) => inputs
                          .filter(
                              (i) => i.labels.length !== 1 ||
                                  !i.labels[0].textContent.trim())
                          .map((i) => i.id));
      assert.deepEqual(unlabelled, []);
      // A name only where the role takes one: never on a plain div, pre or
      // span (a scrolling region is named while it is a region).
      const misnamed = await page.$$eval(
          '[aria-label], [aria-labelledby]',
          (named) => named
                         .filter(
                             (e) => ['DIV', 'PRE', 'SPAN', 'P', 'DL'].includes(
                                        e.tagName) &&
                                 !e.getAttribute('role'))
                         .map((e) => e.id || e.tagName));
      assert.deepEqual(misnamed, []);
      const width =
          await page.evaluate(() => document.documentElement.scrollWidth);
      assert.ok(
          width <= 390, `the page is ${width} pixels wide at a phone's 390`);
      // Each field's focus ring, outside its box, stays inside the window.
      const rings = [];
      for (const id of await page.$$eval(
               'input, select, button', (all) => all.map((e) => e.id))) {
        if (!id) continue;
        await page.focus(`#${id}`);
        rings.push(await page.evaluate(() => {
          const e = document.activeElement;
          const style = getComputedStyle(e);
          const out =
              parseFloat(style.outlineWidth) + parseFloat(style.outlineOffset);
          const box = e.getBoundingClientRect();
          return box.left - out >= 0 && box.right + out <= innerWidth ? null :
                                                                        e.id;
        }));
      }
      assert.deepEqual(rings.filter(Boolean), [], 'focus rings cut off');
      assert.deepEqual(await clippedText(), [], 'at 390 pixels');
      assert.deepEqual(await scrollingRegions(), [], 'at 390 pixels');
      assert.deepEqual(requested.filter((url) => !url.startsWith(baseUrl)), []);
      assert.deepEqual(failed, []);

      // A message and a focused field in each screenshot.
      await submit({byte: ''});
      for (const width of [390, 1280]) {
        await page.setViewport({width, height: 844});
        for (const scheme of ['light', 'dark']) {
          await page.emulateMediaFeatures(
              [{name: 'prefers-color-scheme', value: scheme}]);
          await page.screenshot(
              {path: `${screenshots}-${width}-${scheme}.png`, fullPage: true});
        }
      }
    });

// Where the values travel: each platform's locations come from its file in
// travel/, which travel/run.sh measured; screenshots of the section at a
// phone's and a desktop's width go beside the page's.
test('choosing a platform shows where its values travel', async () => {
  const failed = [];
  page.on('requestfailed', (request) => failed.push(request.url()));
  page.on('response', (response) => {
    if (response.status() >= 400) failed.push(response.url());
  });
  await page.setViewport({width: 390, height: 844});
  await page.reload({waitUntil: 'load'});
  await page.waitForSelector('#travel[data-ready="true"]');
  const file = async (name) => JSON.parse(
      await readFile(join(webDir, 'travel', `${name}.json`), 'utf8'));
  const shown = (table) => page.$$eval(
      `#${table} tbody tr`,
      (trs) => trs.map(
          (tr) => ({
            kind: tr.cells[0].textContent,
            location: tr.cells[1].querySelector('code').textContent,
            own: Array.from(
                tr.querySelectorAll('.byte.own'), (b) => b.textContent),
            extension: Array.from(
                tr.querySelectorAll('.byte:not(.own)'), (b) => b.textContent),
          })));
  const cases = [
    {
      platform: 'linux-aarch64',
      kind: 'Single',
      location: 's0',
      own: ['42', '34', '7e', '6a'],
      extension: []
    },
    {
      platform: 'linux-armhf',
      kind: 'String',
      location: /^stack\+\d+$/,
      own: [/^&text: 4-byte address$/],
      extension: []
    },
    {
      platform: 'linux-x86_64',
      kind: 'Byte',
      location: 'rsi',
      own: ['b7'],
      extension: ['00', '00', '00', '00', '00', '00', '00']
    },
    {
      platform: 'windows-x86',
      kind: 'Byte',
      location: /^stack\+\d+$/,
      own: ['b7'],
      extension: ['00', '00', '00']
    },
    // A stack that grows upward: the Single lies below the stack pointer.
    {
      platform: 'linux-hppa',
      kind: 'Single',
      location: /^stack-\d+$/,
      own: ['42', '34', '7e', '6a'],
      extension: []
    },
    // Soft-float: the Single is an integer register's or a stack slot's bits.
    {
      platform: 'linux-armel',
      kind: 'Single',
      location: /^(r\d+|stack\+\d+)$/,
      own: ['42', '34', '7e', '6a'],
      extension: []
    },
  ];
  for (const c of cases) {
    await page.select('#travel-platform', c.platform);
    await page.waitForSelector(`#travel[data-platform="${c.platform}"]`);
    const want = await file(c.platform);
    const values = await shown('travel-values');
    const pointers = await shown('travel-pointers');
    assert.deepEqual(
        values.map(({kind, location}) => ({kind, location})),
        want.PrintValues.map(({kind, location}) => ({kind, location})),
        c.platform);
    assert.deepEqual(
        pointers.map(({kind, location}) => ({kind, location})),
        want.GetValues.map(({kind, location}) => ({kind, location})),
        c.platform);
    // A reader hears each register's summary, not its bytes one by one.
    const spoken = await page.$$eval(
        '#travel-values .bytes, #travel-pointers .bytes',
        (rows) =>
            rows.filter(
                    (row) => row.querySelector('.byte:not(.pointer)') &&
                        (!row.firstElementChild.matches('.visually-hidden') ||
                         Array.from(row.querySelectorAll('.byte'))
                             .some(
                                 (b) =>
                                     b.getAttribute('aria-hidden') !== 'true')))
                .map((row) => row.textContent));
    assert.deepEqual(spoken, [], c.platform);
    const row = values.find((r) => r.kind === c.kind);
    assert.match(
        row.location,
        c.location instanceof RegExp ? c.location :
                                       new RegExp(`^${c.location}$`));
    assert.equal(row.own.length, c.own.length, c.platform);
    c.own.forEach((b, i) => assert.match(row.own[i], new RegExp(b)));
    assert.deepEqual(row.extension, c.extension, c.platform);
    assert.match(
        await text('#travel-convention'),
        new RegExp(`follow ${
            want.convention.replace(/[()]/g, '\\$&')}, as .* defines it\\.`));
    assert.match(
        await text('#travel-terms'),
        /Who removes the arguments(The caller|The called routine|Nothing)/);
  }

  // By keyboard: the next platform in the list, with the arrow key.
  await page.select('#travel-platform', 'linux-aarch64');
  await page.waitForSelector('#travel[data-platform="linux-aarch64"]');
  const next = await page.$eval(
      '#travel-platform',
      (select) => select.options[select.selectedIndex + 1].value);
  await page.focus('#travel-platform');
  await page.keyboard.press('ArrowDown');
  await page.waitForSelector(`#travel[data-platform="${next}"]`);

  // Text keeps a contrast of 4.5:1 against what is behind it, in both
  // colour schemes, and the section fits a phone.
  await page.select('#travel-platform', 'linux-x86_64');
  await page.waitForSelector('#travel[data-platform="linux-x86_64"]');
  for (const scheme of ['light', 'dark']) {
    await page.emulateMediaFeatures(
        [{name: 'prefers-color-scheme', value: scheme}]);
    const low = await page.$$eval('#travel *', (elements, dark) => {
      const rgb = (c) => c.match(/[\d.]+/g).map(Number);
      const luminance = ([r, g, b]) => {
        const f = (v) => {
          const s = v / 255;
          return s <= 0.03928 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4;
        };
        return 0.2126 * f(r) + 0.7152 * f(g) + 0.0722 * f(b);
      };
      const background = (e) => {
        for (; e; e = e.parentElement) {
          const c = rgb(getComputedStyle(e).backgroundColor);
          if (c.length === 3 || c[3] > 0) return c.slice(0, 3);
        }
        return dark ? [18, 18, 18] : [255, 255, 255];
      };
      return elements
          .filter(
              (e) => Array.from(e.childNodes)
                         .some((n) => n.nodeType === 3 && n.textContent.trim()))
          .filter((e) => !e.closest('.visually-hidden'))
          .map((e) => {
            const [a, b] = [
              luminance(rgb(getComputedStyle(e).color)),
              luminance(background(e))
            ].sort((x, y) => y - x);
            return {text: e.textContent, ratio: (a + 0.05) / (b + 0.05)};
          })
          .filter((r) => r.ratio < 4.5);
    }, scheme === 'dark');
    assert.deepEqual(low, [], scheme);
  }
  await page.emulateMediaFeatures([]);
  const width = await page.evaluate(() => document.documentElement.scrollWidth);
  assert.ok(width <= 390, `the page is ${width} pixels wide at a phone's 390`);
  const section = await page.$('#travel');
  await section.screenshot({path: `${screenshots}-travel-390.png`});
  await page.setViewport({width: 1280, height: 900});
  await section.screenshot({path: `${screenshots}-travel-1280.png`});
  await page.setViewport({width: 390, height: 844});
  assert.deepEqual(requested.filter((url) => !url.startsWith(baseUrl)), []);
  assert.deepEqual(failed, []);
});

test(
    'on every platform, at a phone\'s and a desktop\'s width, no text of the ' +
        'tables is clipped and only a region that scrolls is a Tab stop',
    async () => {
      const names =
          JSON.parse(await readFile(join(webDir, 'travel', 'index.json')));
      for (const width of [390, 1280]) {
        await page.setViewport({width, height: 844});
        await page.reload({waitUntil: 'load'});
        await page.waitForSelector('body[data-ready="true"]');
        await page.waitForSelector('#travel[data-ready="true"]');
        for (const name of names) {
          await page.select('#travel-platform', name);
          await page.waitForSelector(`#travel[data-platform="${name}"]`);
          assert.deepEqual(await clippedText(), [], `${name} at ${width}`);
          assert.deepEqual(await scrollingRegions(), [], `${name} at ${width}`);
        }
      }
      // A text too long for any width makes its block scroll: the block
      // becomes a Tab stop that says so, and stops being one once it fits.
      await page.setViewport({width: 390, height: 844});
      await submit({text: 'W'.repeat(120)});
      await page.waitForFunction(
          () => document.getElementById('result').tabIndex === 0);
      assert.deepEqual(await scrollingRegions(), []);
      await page.$eval('#text', (input) => {
        input.value = 'Test';
      });
      await page.focus('#text');
      await page.keyboard.press('Enter');
      await page.waitForFunction(
          () => document.getElementById('result').tabIndex === -1);
      assert.deepEqual(await scrollingRegions(), []);
    });

// The words beside a location, and the definition of its group, for a
// reader who has never read a calling convention.
test('each location is explained where the tables show it', async () => {
  await page.setViewport({width: 390, height: 844});
  await page.reload({waitUntil: 'load'});
  await page.waitForSelector('#travel[data-ready="true"]');
  const names =
      JSON.parse(await readFile(join(webDir, 'travel', 'index.json')));
  // [platform, table, kind, location, beside it, its definition]
  const cases = [
    [
      'linux-i686', 'travel-values', 'Boolean', 'stack+4', /return address/,
      /return address.*stack\+0/
    ],
    [
      'windows-x86', 'travel-values', 'Boolean', 'stack+4', /return address/,
      /return address.*stack\+0/
    ],
    [
      'windows', 'travel-values', 'Single', 'stack+40', /shadow space/,
      /shadow space.*32 bytes/
    ],
    [
      'linux-s390x', 'travel-pointers', 'Double', 'stack+160',
      /register save area/, /160 bytes/
    ],
    [
      'linux-x86_64', 'travel-values', 'Byte', 'rsi',
      /second integer argument register/, /rdi, rsi, rdx, rcx, r8 and r9/
    ],
    [
      'linux-aarch64', 'travel-values', 'Single', 's0',
      /first floating-point argument register/, /s0 names the low 4 bytes/
    ],
    [
      'linux-riscv64', 'travel-values', 'Single', 'fa0',
      /first floating-point argument register/, /NaN-boxed/
    ],
    [
      'linux-mips64el', 'travel-values', 'Single', 'f16',
      /fifth floating-point argument register/, /f\(12\+n\)/
    ],
    [
      'wasm32-wasi', 'travel-values', 'Double', 'param 5 (f64)', /parameter/,
      /f64 a Double/
    ],
  ].filter(([platform]) => names.includes(platform));
  for (const [platform, table, kind, location, beside, definition] of cases) {
    await page.select('#travel-platform', platform);
    await page.waitForSelector(`#travel[data-platform="${platform}"]`);
    const shown = await page.evaluate((table, kind) => {
      const row = Array.from(document.querySelectorAll(`#${table} tbody tr`))
                      .find((tr) => tr.cells[0].textContent === kind);
      const terms = document.getElementById('travel-terms');
      const entries = Array.from(
          terms.querySelectorAll('dt'),
          (dt) => ({
            codes:
                Array.from(dt.querySelectorAll('code'), (c) => c.textContent),
            text: dt.nextElementSibling.textContent,
          }));
      return {
        location: row.querySelector('.location code').textContent,
        beside: row.querySelector('.location .why').textContent,
        entries,
      };
    }, table, kind);
    const where = `${platform} ${kind}`;
    assert.equal(shown.location, location, where);
    assert.match(shown.beside, beside, where);
    const entry = shown.entries.find((e) => e.codes.includes(location));
    assert.ok(entry, `${where}: ${location} is defined`);
    assert.match(entry.text, definition, where);
  }

  // What is said once, and what the tables say of bytes outside a value.
  const said = await page.evaluate(
      () => ({
        chosen: document.getElementById('travel-chosen-intro').textContent,
        terms: document.getElementById('travel-terms').textContent,
      }));
  assert.match(said.chosen, /values of its own/);
  // Each value the map passes, from its bits, with what the bits are.
  const passed = await page.$$eval(
      '#travel-chosen dt', (terms) => terms.map((dt) => dt.textContent));
  for (const term
           of ['Byte 0xb7 (183)', 'Integer 0xfffe (-2)',
               'Single 0x42347e6a (45.12345)',
               'Double 0x400921fb54442d11 (3.14159265358979)',
               'String &text']) {
    assert.ok(passed.includes(term), `${term} in ${passed.join(', ')}`);
  }
  // Where the arguments lie in the caller's own frame, the caller does not
  // move the stack pointer back after the call.
  const pushed = /moves the stack pointer back after the call/;
  const inFrame =
      /The caller removes the arguments, in that it owns them: .*own frame/;
  for (const [platform, pattern, not] of [
           ['linux-x86_64', pushed, inFrame],
           ['linux-i686', pushed, inFrame],
           ['linux-aarch64', /unspecified values/, null],
           ['linux-sparc64', inFrame, pushed],
           ['linux-hppa', inFrame, pushed],
           ['linux-s390x', inFrame, pushed],
  ]) {
    await page.select('#travel-platform', platform);
    await page.waitForSelector(`#travel[data-platform="${platform}"]`);
    assert.match(await text('#travel-terms'), pattern, platform);
    if (not) assert.doesNotMatch(await text('#travel-terms'), not, platform);
  }
  await page.select('#travel-platform', 'linux-ppc64el');
  await page.waitForSelector('#travel[data-platform="linux-ppc64el"]');
  const single = await page.$$eval(
      '#travel-values tbody tr',
      (trs) => trs.find((tr) => tr.cells[0].textContent === 'Single')
                   .cells[2]
                   .textContent);
  assert.match(single, /in Double format/);
  assert.doesNotMatch(single, /Double\).*Double\)|held as a Double\)/);
});

// What C's strtof and strtod take for the whole field, ASCII white space
// around it aside: hexadecimal numbers too, and no other kind of space.
test('the number fields take what strtof and strtod take, and no more', async () => {
  const cases = [
    {fields: {single: '0x1p3'}, line: `Single: ${numberText('single', 8)}`},
    {
      fields: {single: '\t0x1.8p1 '},
      line: `Single: ${numberText('single', 3)}`
    },
    {
      fields: {double: '-0x1p-1074'},
      line: `Double: ${numberText('double', -5e-324)}`
    },
    {fields: {double: '0x1p3'}, line: `Double: ${numberText('double', 8)}`},
    // A character beyond ASCII is named, and where it stands.
    {
      fields: {single: '\u00a01'},
      message:
          /^Single has a no-break space \(U\+00A0\) before the number: .*It must be a decimal number/
    },
    {
      fields: {single: '1\u3000'},
      message:
          /^Single has an ideographic \(full-width\) space \(U\+3000\) after the number/
    },
    {
      fields: {double: '\ufeff1'},
      message:
          /^Double has an invisible zero-width no-break space \(U\+FEFF\) before/
    },
    {
      fields: {double: '\u00a0'},
      message: /^Double has a no-break space \(U\+00A0\) and nothing else/
    },
    {
      fields: {byte: '\u00a01'},
      message:
          /^Byte has a no-break space \(U\+00A0\) before the number: .*It must be a whole number from 0 to 255\.$/
    },
    {
      fields: {long: '1\u3000'},
      message: /^Long has an ideographic \(full-width\) space \(U\+3000\) after/
    },
    {
      fields: {integer: '\ufeff1'},
      message: /^Integer has an invisible zero-width no-break space/
    },
    {
      fields: {byte: '\u0661\u0662'},
      message:
          /^Byte takes the digits 0 to 9: "\u0661" is an Arabic-Indic digit \(U\+0661\)/
    },
    {
      fields: {integer: '\uff11\uff12'},
      message:
          /^Integer takes the digits 0 to 9: "\uff11" is a full-width digit \(U\+FF11\)/
    },
  ];
  for (const c of cases) {
    const {block, messages} = await submit(c.fields);
    const name = JSON.stringify(c.fields);
    if (c.line) {
      assert.deepEqual(messages, [], name);
      assert.equal(block, await blockWith(c.line), name);
    } else {
      assert.equal(block, null, name);
      assert.equal(messages.length, 1, name);
      assert.match(messages[0], c.message, name);
    }
  }
});

// Every explained case at once, which no one measured platform shows: a
// bias, slots below the stack pointer, and each kind of range around a value
// in the one model, which the legend names in terms.json's words. A
// platform file of the test's own stands in for travel/.
test(
    'a bias, a slot below the stack pointer and each kind of range around ' +
        'a value are explained, and nothing is said where the file says nothing',
    async () => {
      const fixture = {
        platform: 'linux-sparc64',
        convention: 'SPARC V9 (test)',
        measured_with: 'a test',
        arguments_removed_by: 'caller',
        stack_bias: 2047,
        byte_order: 'big',
        note: 'Measured by a test.',
        PrintValues: [
          {
            parameter: 'boolean',
            kind: 'Boolean',
            location: 'o0',
            size: 8,
            bits: '0x000000007e57ab1e',
            form: 'low',
            above: [{
              bits: '32-63',
              extension: 'zero-extended',
              as_type: true,
              convention: 'required'
            }]
          },
          {
            parameter: 'byte',
            kind: 'Byte',
            location: 'o1',
            size: 8,
            bits: '0x5aa55aa5000001b7',
            form: 'low',
            above: [
              {bits: '8-31', extension: 'written, no extension of the value'},
              {bits: '32-63', extension: 'left as they were'}
            ]
          },
          {
            parameter: 'integer',
            kind: 'Integer',
            location: 'o2',
            size: 8,
            bits: '0xfffffffffffffffe',
            form: 'low'
          },
          {
            parameter: 'single',
            kind: 'Single',
            location: 'f9',
            size: 8,
            bits: '0xffffffff42347e6a',
            form: 'low',
            above: [{bits: '32-63', extension: 'NaN-boxed'}]
          },
          {
            parameter: 'long_value',
            kind: 'Long',
            location: 'stack-52',
            size: 4,
            bits: '0xfedcba98',
            form: 'low'
          },
          {
            parameter: 'text',
            kind: 'String',
            location: 'stack+176',
            size: 8,
            bits: '&text',
            form: 'low'
          },
        ],
        PrintValuesRunTime: [
          {
            parameter: 'boolean',
            kind: 'Boolean',
            location: 'o0',
            size: 8,
            bits: '0x000000007e57ab1e',
            form: 'low',
            above: [{
              bits: '32-63',
              extension: 'zero-extended',
              as_type: true,
              convention: 'required'
            }]
          },
          {
            parameter: 'byte',
            kind: 'Byte',
            location: 'o1',
            size: 8,
            bits: '0x00000000000000b7',
            form: 'low',
            above: [{bits: '8-63', extension: 'zero-extended', as_type: true}]
          },
        ],
        GetValues: [
          {
            parameter: 'boolean',
            kind: 'Boolean',
            location: 'o0',
            size: 8,
            bits: '&boolean',
            written: 4
          },
        ],
      };
      const fixturePage = await browser.newPage();
      try {
        await fixturePage.setViewport({width: 390, height: 844});
        await fixturePage.setRequestInterception(true);
        fixturePage.on('request', (request) => {
          const path = new URL(request.url()).pathname;
          if (path === '/travel/index.json') {
            request.respond({body: JSON.stringify(['fixture'])});
          } else if (path === '/travel/fixture.json') {
            request.respond({body: JSON.stringify(fixture)});
          } else {
            request.continue();
          }
        });
        await fixturePage.goto(baseUrl, {waitUntil: 'load'});
        await fixturePage.waitForSelector('#travel[data-ready="true"]');
        const shown = await fixturePage.evaluate(() => {
          const terms = {};
          for (const dt of document.querySelectorAll('#travel-terms dt')) {
            terms[dt.textContent] = dt.nextElementSibling.textContent;
          }
          const bytes = {};
          const notes = {};
          for (const tr of document.querySelectorAll(
                   '#travel-values tbody tr')) {
            bytes[tr.cells[0].textContent] =
                Array.from(tr.querySelectorAll('.byte'), (b) => b.classList[1]);
            notes[tr.cells[0].textContent] =
                Array.from(tr.querySelectorAll('.note'), (n) => n.textContent)
                    .join(' | ');
          }
          return {
            terms,
            bytes,
            notes,
            legend: document.getElementById('travel-legend').textContent,
          };
        });
        const bias = shown.terms['The stack pointer\'s bias'];
        assert.match(bias, /bias of 2047 bytes/);
        assert.match(
            bias,
            /stack\+N counts from the stack's real address.*plus the 2047 bytes of the bias/);
        assert.match(
            shown.terms['stack+176'], /above the address in the stack pointer/);
        assert.match(shown.terms['stack-52'], /below the stack pointer/);
        assert.match(shown.terms['f9'], /f\(2n\+1\)/);
        const around = shown.terms['The bits around a value'];
        assert.match(around, /SPARC Compliance Definition/);
        assert.match(around, /pattern.*two runs with two patterns/);
        assert.match(
            around,
            /big-endian: in memory a narrow value sits at the highest addresses/);
        assert.equal(shown.terms['How it was measured'], 'Measured by a test.');
        assert.deepEqual(
            shown.bytes.Boolean,
            [...Array(4).fill('extended'), ...Array(4).fill('own')]);
        assert.deepEqual(
            shown.bytes.Byte,
            [...Array(4).fill('left'), ...Array(3).fill('written'), 'own']);
        assert.deepEqual(
            shown.bytes.Single,
            [...Array(4).fill('extended'), ...Array(4).fill('own')]);
        // No range recorded: the bytes are only "around" the value.
        assert.deepEqual(
            shown.bytes.Integer, [...Array(6).fill('around'), 'own', 'own']);
        assert.match(
            shown.notes.Boolean,
            /bits 32 to 63 zero-extended, as the value's type says, as the convention requires/);
        // The run-time call differs from the constant one only for the Byte.
        assert.match(
            shown.notes.Byte,
            /Read at run time .*o1 00000000000000b7, bits 8 to 63 zero-extended/);
        assert.doesNotMatch(shown.notes.Boolean, /Read at run time/);
        for (const words
                 of [/sign-extended|zero-extended/, /NaN-boxed/,
                     /written, no extension of the value/,
                     /left as they were: the caller did not write/]) {
          assert.match(shown.legend, words);
        }
      } finally {
        await fixturePage.close();
      }
    });

// On x86-64 no sentence or legend calls the Long's upper zeros its
// extension, and the platforms' map and the callers' map describe C's rdx,
// the Integer, with the same words.
test('the two maps say the same of the bits around a value', async () => {
  await page.setViewport({width: 1280, height: 900});
  await page.reload({waitUntil: 'networkidle0'});
  await page.waitForSelector('#travel[data-ready="true"]');
  await page.waitForSelector('#callers[data-ready="true"]');
  await page.select('#travel-platform', 'linux-x86_64');
  await page.waitForSelector('#travel[data-platform="linux-x86_64"]');
  const said = await page.evaluate(() => {
    const row = (kind) =>
        Array.from(document.querySelectorAll('#travel-values tbody tr'))
            .find((tr) => tr.cells[0].textContent === kind);
    const ranges = (text) => text.replace(/^.*?value [0-9a-f ]+; /, '');
    return {
      long: row('Long').textContent,
      section: document.getElementById('travel').textContent,
      // The platforms' map wraps its spoken words in brackets.
      integer: ranges(row('Integer')
                          .querySelector('.visually-hidden')
                          .textContent.replace(/^ \((.*)\)$/, '$1')),
      callersInteger: ranges(
          document
              .querySelector(
                  '#callers tr[data-language="c"][data-call="PrintValues"] ' +
                  'td[data-kind="Integer"] .visually-hidden')
              .textContent),
    };
  });
  assert.match(
      said.long,
      /bits 32 to 63 zero-extended, not as the value's type says: .*\(the Long is signed\)/);
  assert.doesNotMatch(
      said.section,
      /filled as the value's type says|extended: filled with zeros, as/);
  assert.equal(said.integer, said.callersInteger);
  assert.match(
      said.integer,
      /^bits 16 to 31 sign-extended, as the value's type says; bits 32 to 63 zero-extended, not as/);
});

// How each language hands over the values: the Byte's register of a caller
// that sign-extends it (Java, whose byte is signed) and of one that
// zero-extends it, as the table shows it
// and as choosing the language marks it, by keyboard, at a phone's width.
test('each language\'s registers show how it hands over the values', async () => {
  await page.setViewport({width: 390, height: 844});
  await page.reload({waitUntil: 'networkidle0'});
  await page.waitForSelector('#callers[data-ready="true"]');
  const boxes = (row) => page.$eval(
      `#callers ${row} td[data-kind="Byte"] .bytes`,
      (e) => Array.from(e.querySelectorAll('.byte'), (b) => b.textContent)
                 .join(' '));
  const cases = [
    {
      language: 'java',
      name: 'Java',
      byte: 'ff ff ff ff ff ff ff ff',
      classes: [...Array(7).fill('extended'), 'own']
    },
    {
      language: 'c',
      name: 'C',
      byte: '00 00 00 00 00 00 00 ff',
      classes: [...Array(7).fill('extended'), 'own']
    },
  ];
  for (const c of cases) {
    assert.equal(
        await boxes(
            `tr[data-language="${c.language}"][data-call="PrintValues"]`),
        c.byte, c.name);
    await page.select('#callers-language', c.language);
    await page.waitForSelector(`#callers[data-language="${c.language}"]`);
    assert.equal(await text('#callers tr.chosen th .name'), c.name);
    assert.equal(
        await boxes('tr.chosen[data-call="PrintValues"]'), c.byte, c.name);
    // The value's one byte is outlined; the rest is the caller's extension.
    assert.deepEqual(
        await page.$$eval(
            `#callers tr[data-language="${
                c.language}"][data-call="PrintValues"] td[data-kind="Byte"] .byte`,
            (bs) => bs.map((b) => b.classList[1])),
        c.classes, c.name);
  }
  // A reader hears the bytes and what each range above the value holds.
  assert.match(
      await text(
          '#callers tr[data-language="java"][data-call="PrintValues"] td[data-kind="Byte"] .visually-hidden'),
      /^ff ff ff ff ff ff ff ff in rsi: value ff; bits 8 to 63 sign-extended, as the value's type says$/);
  await page.focus('#callers-language');
  await page.keyboard.press('ArrowDown');
  await page.waitForSelector('#callers:not([data-language="c"])');
  assert.match(await text('#callers-clang'), /clang/);
  const width = await page.evaluate(() => document.documentElement.scrollWidth);
  assert.ok(width <= 390, `the page is ${width} pixels wide at a phone's 390`);
  const section = await page.$('#callers');
  await section.screenshot({path: `${screenshots}-callers-390.png`});
  await page.setViewport({width: 1280, height: 900});
  await section.screenshot({path: `${screenshots}-callers-1280.png`});
  await page.setViewport({width: 390, height: 844});
});

// A press before the module has loaded: the page holds it and says so, keeps
// what was typed, never sends the form to the server (which would reload the
// page), and answers it once the module runs, or says that it cannot run.
// The module's request, and the platforms' list, are held back meanwhile.
test(
    'a press while the module loads keeps the typed values and is answered',
    async () => {
      const cases = [
        {
          name: 'the module loads',
          release: (request) => request.continue(),
          status: /^$/,
          block: 'Boolean: True\nByte: 200\nInteger: 12345\nLong: 123456789\n' +
              `Single: ${numberText('single', 45.12345)}\n` +
              `Double: ${numberText('double', 3.14159265358979)}\n` +
              'String: Held\n',
        },
        {
          name: 'the module never loads',
          release: (request) => request.respond({status: 404, body: ''}),
          status:
              /^PrintValues cannot run: value_exchange\.wasm could not be run: /,
          block: null,
        },
      ];
      for (const c of cases) {
        const heldPage = await browser.newPage();
        try {
          await heldPage.setViewport({width: 390, height: 844});
          await heldPage.setRequestInterception(true);
          const held = new Map();
          heldPage.on('request', (request) => {
            const path = new URL(request.url()).pathname;
            if (['/value_exchange.wasm', '/travel/index.json'].includes(path)) {
              held.set(path, request);
            } else {
              request.continue();
            }
          });
          const navigations = [];
          heldPage.on(
              'framenavigated', (frame) => navigations.push(frame.url()));
          await heldPage.goto(baseUrl, {waitUntil: 'domcontentloaded'});
          while (held.size < 2)
            await new Promise((done) => setTimeout(done, 20));
          // What the page says while it waits.
          const waiting = await heldPage.evaluate(
              () => ({
                output: document.getElementById('output').textContent,
                slots: document.querySelector('#slots tbody').textContent,
                platform: [
                  document.getElementById('travel-platform').disabled,
                  document.getElementById('travel-platform').textContent
                ],
              }));
          assert.deepEqual(
              waiting, {
                output: 'Loading…',
                slots: 'Loading…',
                platform: [true, 'Loading the platforms…'],
              },
              c.name);
          await heldPage.click('#byte', {clickCount: 3});
          await heldPage.keyboard.type('200');
          await heldPage.click('#text', {clickCount: 3});
          await heldPage.keyboard.type('Held');
          await heldPage.keyboard.press('Enter');
          await heldPage.click('button[type="submit"]');
          const pressed = await heldPage.evaluate(
              () => ({
                address: location.href,
                byte: document.getElementById('byte').value,
                text: document.getElementById('text').value,
                status: document.getElementById('form-status').textContent,
              }));
          assert.deepEqual(
              pressed, {
                address: baseUrl,
                byte: '200',
                text: 'Held',
                status:
                    'value_exchange.wasm is still loading: PrintValues runs ' +
                    'on these values as soon as it has loaded.',
              },
              c.name);
          c.release(held.get('/value_exchange.wasm'));
          held.get('/travel/index.json').continue();
          await heldPage.waitForSelector('body[data-ready]');
          await heldPage.waitForSelector('#travel[data-ready="true"]');
          if (c.block === null) {
            // A press now is answered too, and still sends nothing.
            await heldPage.click('button[type="submit"]');
          }
          const answered = await heldPage.evaluate(
              () => ({
                block: document.getElementById('result').hidden ?
                    null :
                    document.getElementById('result').textContent,
                status: document.getElementById('form-status').textContent,
                byte: document.getElementById('byte').value,
                platform: document.getElementById('travel-platform').disabled,
              }));
          assert.equal(answered.block, c.block, c.name);
          assert.match(answered.status, c.status, c.name);
          assert.equal(answered.byte, '200', c.name);
          assert.equal(answered.platform, false, c.name);
          assert.deepEqual(navigations, [baseUrl], `${c.name}: no reload`);
        } finally {
          await heldPage.close();
        }
      }
    });

// Two platforms in the address open side by side where the window has room
// for both, one above the other on a phone, each named and linked to its
// convention's document; choosing another keeps the choice in the address.
test('an address with two platforms opens them side by side', async () => {
  const conventions = JSON.parse(
      await readFile(join(webDir, 'travel', 'conventions.json'), 'utf8'));
  const file = async (name) => JSON.parse(
      await readFile(join(webDir, 'travel', `${name}.json`), 'utf8'));
  const cases = [
    {width: 1280, platform: 'linux-hppa', beside: 'linux-sparc64', side: true},
    {width: 390, platform: 'linux-hppa', beside: 'linux-sparc64', side: false},
    {width: 1280, platform: 'windows', beside: 'linux-x86_64', side: true},
  ];
  // Every platform's convention is named and has its document.
  const names =
      JSON.parse(await readFile(join(webDir, 'travel', 'index.json')));
  for (const name of names) {
    const about = conventions.conventions[(await file(name)).convention];
    assert.ok(about?.architecture && about?.document, name);
    assert.ok(conventions.systems[name.split('-')[0]], name);
  }
  const beside = await browser.newPage();
  try {
    for (const c of cases) {
      await beside.setViewport({width: c.width, height: 900});
      await beside.goto(
          `${baseUrl}?platform=${c.platform}&beside=${c.beside}`,
          {waitUntil: 'load'});
      await beside.waitForSelector('#travel[data-ready="true"]');
      const shown = await beside.evaluate(() => {
        const panels = Array.from(
            document.querySelectorAll('#travel .panel'),
            (panel) => ({
              box: panel.getBoundingClientRect().toJSON(),
              name: panel.querySelector('[data-part="name"]').textContent,
              link: panel.querySelector('[data-part="convention"] a')?.href,
              rows: panel.querySelectorAll('tbody tr').length,
            }));
        return {
          platform: document.getElementById('travel').dataset.platform,
          beside: document.getElementById('travel').dataset.beside,
          chosen: [
            document.getElementById('travel-platform').value,
            document.getElementById('travel-beside').value
          ],
          panels,
          width: document.documentElement.scrollWidth,
        };
      });
      const where = `${c.platform} and ${c.beside} at ${c.width}`;
      assert.deepEqual(
          [shown.platform, shown.beside], [c.platform, c.beside], where);
      assert.deepEqual(shown.chosen, [c.platform, c.beside], where);
      assert.equal(shown.panels.length, 2, where);
      for (const [i, name] of [c.platform, c.beside].entries()) {
        const platform = await file(name);
        const about = conventions.conventions[platform.convention];
        const system = conventions.systems[name.split('-')[0]];
        assert.equal(
            shown.panels[i].name,
            `${system} on ${about.architecture} (${name})`, where);
        assert.equal(shown.panels[i].link, about.url, where);
        assert.equal(
            shown.panels[i].rows,
            platform.PrintValues.length + platform.GetValues.length, where);
      }
      const [first, second] = shown.panels.map((p) => p.box);
      if (c.side) {
        assert.ok(
            second.left >= first.right && Math.abs(second.top - first.top) < 1,
            `${where}: ${JSON.stringify([first, second])}`);
      } else {
        assert.ok(second.top >= first.bottom, where);
      }
      assert.ok(
          shown.width <= c.width, `${where}: the page is ${shown.width} wide`);
      await beside.$eval('#travel', (s) => s.scrollIntoView());
      const section = await beside.$('#travel');
      await section.screenshot(
          {path: `${screenshots}-beside-${c.platform}-${c.width}.png`});
    }
    // Another choice goes into the address, and none takes the second away.
    await beside.select('#travel-beside', 'linux-s390x');
    await beside.waitForSelector('#travel[data-beside="linux-s390x"]');
    assert.equal(
        await beside.evaluate(() => location.search),
        '?platform=windows&beside=linux-s390x');
    await beside.select('#travel-beside', '');
    await beside.waitForFunction(
        () => !document.getElementById('travel').dataset.beside);
    assert.equal(
        await beside.evaluate(() => location.search), '?platform=windows');
    assert.equal(
        await beside.$eval(
            '#travel .panel[data-panel="beside"]', (p) => p.checkVisibility()),
        false);
  } finally {
    await beside.close();
  }
});

// On paper nothing scrolls: with two platforms side by side, every table
// fits the width of A4 within the page's margins (186 mm, 703 CSS pixels),
// no cell's content is wider than the cell, and no region would scroll.
test('printed on A4, every table is whole', async () => {
  const printPage = await browser.newPage();
  try {
    await printPage.setViewport({width: 703, height: 1000});
    await printPage.goto(
        `${baseUrl}?platform=linux-hppa&beside=linux-sparc64`,
        {waitUntil: 'load'});
    await printPage.waitForSelector('body[data-ready="true"]');
    await printPage.waitForSelector('#travel[data-ready="true"]');
    await printPage.waitForSelector('#callers[data-ready="true"]');
    await printPage.emulateMediaType('print');
    const cut = await printPage.evaluate(() => {
      const found = [];
      const tables = document.querySelectorAll('table');
      for (const table of tables) {
        if (!table.checkVisibility()) continue;
        const name = table.id || table.closest('[id]').id;
        if (table.getBoundingClientRect().right > innerWidth + 0.5) {
          found.push(`${name} ends at ${table.getBoundingClientRect().right}`);
        }
        for (const cell of table.querySelectorAll('th, td')) {
          if (cell.scrollWidth > cell.clientWidth + 1) {
            found.push(`${name}: ${cell.textContent.slice(0, 40)}`);
          }
        }
      }
      for (const region of document.querySelectorAll('.scroll, pre')) {
        if (region.checkVisibility() &&
            region.scrollWidth > region.clientWidth) {
          found.push(`${region.id} scrolls`);
        }
      }
      return {found, tables: tables.length};
    });
    assert.deepEqual(cut.found, []);
    assert.ok(cut.tables >= 6, `${cut.tables} tables`);
    await printPage.pdf({
      path: `${screenshots}-print.pdf`,
      preferCSSPageSize: true,
      printBackground: true,
    });
  } finally {
    await printPage.close();
  }
});
