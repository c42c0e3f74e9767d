// The page in headless Chromium, served from the build tree by a static
// server of the test's own on a free port of 127.0.0.1:
//   node page_test.mjs <build>/web <source>/tests/data <screenshot.png>
// CHROMIUM names the browser, /usr/bin/chromium by default.
import assert from 'node:assert/strict';
import {mkdtemp, readFile, rm} from 'node:fs/promises';
import {createServer} from 'node:http';
import {tmpdir} from 'node:os';
import {extname, join, resolve, sep} from 'node:path';
import {after, before, test} from 'node:test';
import puppeteer from 'puppeteer-core';

const [webDir, dataDir, screenshot] =
    process.argv.slice(2).map((p) => resolve(p));
const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.css': 'text/css',
  '.mjs': 'text/javascript',
  '.wasm': 'application/wasm',
};

let server;
let browser;
let userDataDir;
let page;
let baseUrl;
// Every request the page makes, to check it asks for nothing but its own.
const requested = [];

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
  await page.setViewport({width: 390, height: 844});
  await page.goto(baseUrl, {waitUntil: 'load'});
  await page.waitForSelector('body[data-ready]');
});

after(async () => {
  await browser?.close();
  await new Promise((done) => server ? server.close(done) : done());
  if (userDataDir) await rm(userDataDir, {recursive: true, force: true});
});

const text = (selector) => page.$eval(selector, (e) => e.textContent);
const data = (name) => readFile(join(dataDir, name), 'utf8');

test(
    'the page runs the demonstration: both blocks, the program\'s 221 bytes',
    async () => {
      assert.equal(
          await page.$eval('body', (b) => b.dataset.ready), 'true',
          await text('#status'));
      const want = await data('demonstration.txt');
      assert.equal(Buffer.byteLength(want), 221);
      assert.equal(await text('#output'), want);
    });

test(
    'beside each value, its slot\'s bytes and the exact value stored',
    async () => {
      const hex = (array) => Array
                                 .from(
                                     new Uint8Array(array.buffer),
                                     (b) => b.toString(16).padStart(2, '0'))
                                 .join(' ');
      const rows = await page.$$eval(
          '#slots tbody tr',
          (trs) => trs.map((tr) => Array.from(tr.cells, (c) => c.textContent)));
      assert.deepEqual(rows, [
        ['Boolean', '01 00 00 00', '1 (True)'],
        ['Byte', '7b', '123'],
        ['Integer', '39 30', '12345'],
        ['Long', '15 cd 5b 07', '123456789'],
        ['Single', hex(new Float32Array([45.12345])), '45.12345123291015625'],
        [
          'Double', hex(new Float64Array([3.14159265358979])),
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
          'Single: -0.50000\nDouble: 3.14159265358979\nString: Test\n'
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

test(
    'a value outside its kind gets a message naming the range, and no block',
    async () => {
      const cases = [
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
      const width =
          await page.evaluate(() => document.documentElement.scrollWidth);
      assert.ok(
          width <= 390, `the page is ${width} pixels wide at a phone's 390`);
      assert.deepEqual(requested.filter((url) => !url.startsWith(baseUrl)), []);
      await page.screenshot({path: screenshot, fullPage: true});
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
  const file = async (name) =>
      JSON.parse(await readFile(join(webDir, 'travel', `${name}.json`), 'utf8'));
  const shown = (table) => page.$$eval(
      `#${table} tbody tr`,
      (trs) => trs.map((tr) => ({
                         kind: tr.cells[0].textContent,
                         location: tr.cells[1].textContent,
                         own: Array.from(
                             tr.querySelectorAll('.byte.own'),
                             (b) => b.textContent),
                         extension: Array.from(
                             tr.querySelectorAll('.byte.extension'),
                             (b) => b.textContent),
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
    const row = values.find((r) => r.kind === c.kind);
    assert.match(row.location, c.location instanceof RegExp ?
                     c.location :
                     new RegExp(`^${c.location}$`));
    assert.equal(row.own.length, c.own.length, c.platform);
    c.own.forEach((b, i) => assert.match(row.own[i], new RegExp(b)));
    assert.deepEqual(row.extension, c.extension, c.platform);
    assert.match(
        await text('#travel-convention'),
        new RegExp(`${want.convention.replace(/[()]/g, '\\$&')};.*(caller|callee|nothing)`));
  }

  // By keyboard: the next platform in the list, with the arrow key.
  await page.select('#travel-platform', 'linux-aarch64');
  await page.waitForSelector('#travel[data-platform="linux-aarch64"]');
  await page.focus('#travel-platform');
  await page.keyboard.press('ArrowDown');
  await page.waitForSelector('#travel[data-platform="linux-armhf"]');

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
  const folder = resolve(screenshot, '..');
  await section.screenshot({path: join(folder, 'travel-390.png')});
  await page.setViewport({width: 1280, height: 900});
  await section.screenshot({path: join(folder, 'travel-1280.png')});
  await page.setViewport({width: 390, height: 844});
  assert.deepEqual(requested.filter((url) => !url.startsWith(baseUrl)), []);
  assert.deepEqual(failed, []);
});
