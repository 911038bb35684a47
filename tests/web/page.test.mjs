// The program's web page in Debian's headless Chromium, against the headless
// host: the same keys and clicks give the same picture, pixel for pixel, and
// the same task file. The native side is vestrin_replay, which runs the
// program in the headless host with the same script of input.
//
// Environment: VESTRIN_WEB_DIST (the page, dist/web), VESTRIN_REPLAY (the
// replay tool), CHROMIUM (the browser), VESTRIN_WEB_SCREENSHOT (where to put a
// picture of the page, for the README). Outside CI a missing browser or build
// skips the tests with the reason.
//
// Sections: the script's steps and the native run; the server, the browser
// and the page; the pictures and files compared; the tests: start, a typed
// task with every method and Save, files handed over, stray clicks, tones,
// full screen, help, the idle page, the end.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import {after, before, describe, test} from 'node:test';
import {fileURLToPath} from 'node:url';
import zlib from 'node:zlib';

const here = path.dirname(fileURLToPath(import.meta.url));
const dist = process.env.VESTRIN_WEB_DIST || path.resolve(here, '../../dist/web');
const replay = process.env.VESTRIN_REPLAY || path.resolve(here, '../../build/vestrin_replay');
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
const W = 640, H = 480;

function missing() {
  if (!fs.existsSync(chromium)) return `no browser at ${chromium} (apt-get install chromium)`;
  if (!fs.existsSync(path.join(dist, 'index.html'))) return `no page in ${dist} (make web)`;
  if (!fs.existsSync(replay)) return `no replay tool at ${replay} (make test-web builds it)`;
  if (!fs.existsSync(path.join(here, 'node_modules', 'puppeteer-core'))) return 'puppeteer-core not installed (npm ci)';
  return null;
}
const skip = missing();
if (skip && process.env.CI === 'true') throw new Error(`CI runs the page's tests: ${skip}`);

// ---- Input: one step for the page and for the headless host alike. ----

const named = {
  Enter: ['Enter', 'key:13'], Esc: ['Escape', 'key:27'], Tab: ['Tab', 'key:9'],
  Right: ['ArrowRight', 'ext:77'], Left: ['ArrowLeft', 'ext:75'], Down: ['ArrowDown', 'ext:80'],
  F1: ['F1', 'ext:59'],
};
// Typed characters, then named keys.
const type = text => [...text].map(c => ({web: p => p.keyboard.type(c), native: [`key:${c.charCodeAt(0)}`]}));
const press = name => ({web: p => p.keyboard.press(named[name][0]), native: [named[name][1]]});
const click = (x, y) => ({
  web: async p => {
    const r = await p.$eval('#screen', c => { const b = c.getBoundingClientRect(); return [b.left, b.top, b.width]; });
    const s = r[2] / W;
    await p.mouse.click(r[0] + (x + 0.5) * s, r[1] + (y + 0.5) * s);
  },
  native: [`click:${x},${y}`],
});

// The 3 x 4 task: each row's rates and its availability, then the capacities.
function typedTask() {
  const steps = [...type('*0304'), press('Enter')];
  for (const row of [[4, 6, 9, 5, 30], [7, 3, 8, 2, 25], [5, 9, 4, 6, 45]]) {
    row.forEach((v, i) => { steps.push(...type(String(v))); if (i < 4) steps.push(press('Right')); });
    steps.push(press('Left'), press('Left'), press('Left'), press('Left'), press('Down'));
  }
  [20, 30, 25, 25].forEach((v, i) => { steps.push(...type(String(v))); if (i < 3) steps.push(press('Right')); });
  return steps;
}
const move = (x, y) => ({web: p => p.mouse.move(x, y), native: [`move:${x},${y}`]});
// The buttons' centres on the main screen, and the box of "Maximalizovat".
const kSzRoh = [202, 334], kNejlepsi = [202, 368], kSdruzena = [202, 402], kMaximalizovat = [287, 325];

// ---- The native side. ----

function nativeRun(steps, {open, cwd} = {}) {
  const dir = cwd || fs.mkdtempSync(path.join(os.tmpdir(), 'vestrin-native-'));
  const picture = path.join(dir, 'picture.ppm');
  const args = [picture, ...(open ? ['--open', open] : []), ...steps.flatMap(s => s.native)];
  execFileSync(replay, args, {cwd: dir, stdio: ['ignore', 'ignore', 'inherit']});
  const ppm = fs.readFileSync(picture);
  const header = `P6\n${W} ${H}\n255\n`;
  assert.equal(ppm.subarray(0, header.length).toString('latin1'), header);
  return {rgb: ppm.subarray(header.length), dir};
}

// ---- The page. ----

let server, port, browser, profile, downloads;
const served = fs.mkdtempSync(path.join(os.tmpdir(), 'vestrin-tasks-'));

function serve() {
  const types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm'};
  server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    let file = url.pathname === '/' ? 'index.html' : decodeURIComponent(url.pathname.slice(1));
    const root = file.startsWith('tasks/') ? served : dist;
    if (file.startsWith('tasks/')) file = file.slice(6);
    const full = path.join(root, file);
    if (!full.startsWith(root + path.sep) || !fs.existsSync(full)) { res.writeHead(404); res.end(); return; }
    res.writeHead(200, {'content-type': types[path.extname(full)] || 'application/octet-stream'});
    res.end(fs.readFileSync(full));
  });
  return new Promise(resolve => server.listen(0, '127.0.0.1', () => { port = server.address().port; resolve(); }));
}

async function launch() {
  const {default: puppeteer} = await import('puppeteer-core');
  profile = fs.mkdtempSync(path.join(os.tmpdir(), 'vestrin-chromium-'));
  downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'vestrin-downloads-'));
  const args = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--disable-quic', '--window-size=1400,1100'];
  // Chromium's sandbox refuses to run as root.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  browser = await puppeteer.launch({executablePath: chromium, headless: false, userDataDir: profile, args});
  const cdp = await browser.target().createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: downloads});
}

// The program waits for input and has none pending: the picture is final.
async function settled(page) {
  await page.waitForFunction(() => window.VestrinPage && VestrinPage.idle(), {polling: 20, timeout: 30000});
}

async function openPage(query = '') {
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', e => errors.push(e.message));
  await page.setViewport({width: 1400, height: 1100});
  await page.goto(`http://127.0.0.1:${port}/index.html${query}`);
  await settled(page);
  page.errors = errors;
  return page;
}

async function run(page, steps) {
  for (const s of steps) {
    await s.web(page);
    await settled(page);
  }
}

async function canvasRgb(page) {
  const b64 = await page.$eval('#screen', c => {
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    const rgb = new Uint8Array(d.length / 4 * 3);
    for (let i = 0, j = 0; i < d.length; i += 4) { rgb[j++] = d[i]; rgb[j++] = d[i + 1]; rgb[j++] = d[i + 2]; }
    let s = '';
    for (let i = 0; i < rgb.length; i += 0x8000) s += String.fromCharCode.apply(null, rgb.subarray(i, i + 0x8000));
    return btoa(s);
  });
  return Buffer.from(b64, 'base64');
}

function firstDifference(a, b) {
  if (a.length !== b.length) return `sizes ${a.length} and ${b.length}`;
  for (let i = 0; i < a.length; i += 3) {
    if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2]) {
      const p = i / 3;
      return `differs at (${p % W}, ${Math.floor(p / W)}): page ${a.subarray(i, i + 3).join(',')}, ` +
             `headless ${b.subarray(i, i + 3).join(',')}`;
    }
  }
  return 'same';
}

// A failed comparison leaves both pictures as PNG files here.
const artifacts = process.env.VESTRIN_TEST_ARTIFACTS || path.join(os.tmpdir(), 'vestrin-web-artifacts');

const crcTable = Array.from({length: 256}, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xFFFFFFFF;
  for (const b of bytes) c = crcTable[(c ^ b) & 0xFF] ^ (c >>> 8);
  return (c ^ 0xFFFFFFFF) >>> 0;
}
function png(rgb) {
  const chunk = (type, data) => {
    const body = Buffer.concat([Buffer.from(type, 'latin1'), data]);
    const out = Buffer.alloc(8 + data.length + 4);
    out.writeUInt32BE(data.length, 0);
    body.copy(out, 4);
    out.writeUInt32BE(crc32(body), 8 + data.length);
    return out;
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(W, 0);
  header.writeUInt32BE(H, 4);
  header.set([8, 2, 0, 0, 0], 8);
  const rows = Buffer.alloc(H * (1 + W * 3));
  for (let y = 0; y < H; ++y) rgb.copy(rows, y * (1 + W * 3) + 1, y * W * 3, (y + 1) * W * 3);
  return Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk('IHDR', header),
                        chunk('IDAT', zlib.deflateSync(rows)), chunk('IEND', Buffer.alloc(0))]);
}

async function assertSamePicture(page, steps, what, options) {
  const shown = await canvasRgb(page), expected = nativeRun(steps, options).rgb;
  const difference = firstDifference(shown, expected);
  if (difference !== 'same') {
    fs.mkdirSync(artifacts, {recursive: true});
    const base = path.join(artifacts, what.replace(/[^A-Za-z0-9]+/g, '-'));
    fs.writeFileSync(`${base}-page.png`, png(shown));
    fs.writeFileSync(`${base}-headless.png`, png(expected));
  }
  assert.equal(difference, 'same', what);
}

async function downloaded(name) {
  const file = path.join(downloads, name);
  for (let i = 0; i < 200 && !fs.existsSync(file); ++i) await new Promise(r => setTimeout(r, 50));
  return fs.readFileSync(file);
}

// A handed file is read by the page on its own time; once it is in the
// folder the program has been told and is no longer idle.
async function handedOver(page, name) {
  await page.waitForFunction(n => { try { Module.FS.stat('/ulohy/' + n); return true; } catch (e) { return false; } },
                             {polling: 20, timeout: 10000}, name);
  await settled(page);
}

async function stored(page, name) {
  return Buffer.from(await page.evaluate(n => Array.from(Module.FS.readFile('/ulohy/' + n)), name));
}

describe('the web page', {skip: skip || false}, () => {
  before(async () => { await serve(); await launch(); });
  after(async () => {
    await browser?.close();
    server?.close();
    for (const d of [profile, downloads, served]) if (d) fs.rmSync(d, {recursive: true, force: true});
  });

  test('starts with the headless picture of the start screen and the start-up texts', async t => {
    const t0 = Date.now();
    const page = await openPage();
    t.diagnostic(`from the request of the page to the start screen waiting for keys: ${Date.now() - t0} ms`);
    await assertSamePicture(page, [], 'start screen');
    const box = await page.$eval('#screen', c => { const b = c.getBoundingClientRect(); return [b.width, b.height]; });
    assert.deepEqual(box, [1280, 960], 'the picture at a whole scale');
    assert.equal(await page.$eval('#terminal', t => t.textContent), 'Inicializace mysi ... OK\nInicializace grafiky ... ');
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('a typed task, every method by key and by click, then Save: the same pictures and bytes', async () => {
    const page = await openPage();
    const steps = typedTask();
    await run(page, steps);
    await assertSamePicture(page, steps, 'typed 3 x 4 task');
    const methods = [['r', null], ['j', null], ['s', null], [null, kSzRoh], [null, kNejlepsi], [null, kSdruzena]];
    for (const [key, button] of methods) {
      const step = key ? type(key) : [click(...button)];
      await run(page, step);
      steps.push(...step);
      await assertSamePicture(page, steps, key ? `method key ${key}` : `method button at ${button}`);
    }
    if (process.env.VESTRIN_WEB_SCREENSHOT) await page.screenshot({path: process.env.VESTRIN_WEB_SCREENSHOT});
    const save = [...type('u'), ...type('T34'), press('Enter')];
    await run(page, save);
    steps.push(...save);
    const native = nativeRun(steps);
    await assertSamePicture(page, steps, 'after Save');
    const expected = fs.readFileSync(path.join(native.dir, 'T34.vsn'));
    assert.equal(expected.length, 41644);
    assert.ok((await downloaded('T34.vsn')).equals(expected), 'downloaded bytes');
    assert.ok((await stored(page, 'T34.vsn')).equals(expected), 'stored bytes');
    await page.close();

    // The browser's folder keeps the file over a reload: Load finds it there.
    const again = await openPage();
    const load = [...type('c'), ...type('T34'), press('Enter')];
    await run(again, load);
    await assertSamePicture(again, load, 'Load after a reload', {cwd: native.dir});
    assert.deepEqual(again.errors, []);
    await again.close();
  });

  test('a dropped file, a chosen file and ?task= open as the command line opens a file', async () => {
    // A task of its own: maximised and solved by the associated centres.
    const made = nativeRun([...typedTask(), ...type('ms'), ...type('u'), ...type('DROP'), press('Enter')]);
    const task = path.join(made.dir, 'DROP.vsn');
    fs.copyFileSync(task, path.join(served, 'DROP.vsn'));

    const page = await openPage();
    await page.evaluate(b64 => {
      const bytes = Uint8Array.from(atob(b64), c => c.charCodeAt(0));
      const data = new DataTransfer();
      data.items.add(new File([bytes], 'DROP.vsn'));
      document.dispatchEvent(new DragEvent('drop', {dataTransfer: data, bubbles: true, cancelable: true}));
    }, fs.readFileSync(task).toString('base64'));
    await handedOver(page, 'DROP.vsn');
    await assertSamePicture(page, [], 'dropped file', {open: 'DROP.vsn', cwd: made.dir});
    assert.ok((await stored(page, 'DROP.vsn')).equals(fs.readFileSync(task)), 'the dropped file in the folder');

    // The "Otevrit soubor" control: back to the start task, then the chosen file.
    const empty = nativeRun([...type('u'), ...type('START'), press('Enter')]);
    const chooser = await page.$('#open');
    await chooser.uploadFile(path.join(empty.dir, 'START.vsn'));
    await handedOver(page, 'START.vsn');
    await assertSamePicture(page, [], 'chosen file', {open: 'START.vsn', cwd: empty.dir});
    await page.close();

    const linked = await openPage('?task=tasks/DROP.vsn');
    await assertSamePicture(linked, [], '?task=', {open: 'DROP.vsn', cwd: made.dir});
    await linked.close();

    // A task that is not there, or not of this site, is said so under the
    // picture, and the program starts with its own task.
    for (const [query, said] of [['?task=tasks/NONE.vsn', 'Ulohu tasks/NONE.vsn nelze nacist (404).'],
                                 ['?task=http://example.org/a.vsn', 'Uloha http://example.org/a.vsn neni z tohoto webu.']]) {
      const refused = await openPage(query);
      assert.equal(await refused.$eval('#notice', t => t.textContent), said);
      await assertSamePicture(refused, [], query);
      await refused.close();
    }
  });

  test('clicks outside the controls and clicks during a message leave no trace', async () => {
    const page = await openPage();
    // The table, the title, the status line: nothing but the pointer moves.
    for (const [x, y] of [[100, 100], [320, 8], [60, 470]]) await run(page, [click(x, y)]);
    await assertSamePicture(page, [move(60, 470)], 'clicks outside the controls');
    // "SZ roh" on the empty task refuses it with a message of 2 s; a click on
    // "Maximalizovat" meanwhile is no click.
    await page.keyboard.type('r');
    await new Promise(r => setTimeout(r, 300));
    await click(...kMaximalizovat).web(page);
    await settled(page);
    await assertSamePicture(page, [move(60, 470), ...type('r'), move(...kMaximalizovat)], 'a click during a message');
    await page.close();
  });

  test('tones: the click and the alert as square waves of their measured length', async () => {
    const page = await openPage();
    await run(page, type('r'));
    const played = await page.evaluate(() => VestrinPage.played);
    assert.equal(played.length, 2, JSON.stringify(played));
    assert.equal(played[0].hz, 5000);
    assert.ok(played[0].ms >= 1 && played[0].ms < 50, `the click took ${played[0].ms} ms`);
    assert.equal(played[1].hz, 400);
    assert.ok(played[1].ms >= 100 && played[1].ms < 300, `the alert took ${played[1].ms} ms`);
    assert.notEqual(await page.evaluate(() => VestrinPage.audio.state), 'closed');
    await page.close();
  });

  test('Alt+Enter switches full screen on and off', async () => {
    const page = await openPage();
    const altEnter = async () => {
      await page.keyboard.down('Alt');
      await page.keyboard.press('Enter');
      await page.keyboard.up('Alt');
    };
    await altEnter();
    await page.waitForFunction(() => !!document.fullscreenElement, {timeout: 5000});
    await altEnter();
    await page.waitForFunction(() => !document.fullscreenElement, {timeout: 5000});
    const box = await page.$eval('#screen', c => { const b = c.getBoundingClientRect(); return [b.width, b.height]; });
    assert.deepEqual(box, [1280, 960], 'back at the window\'s whole scale');
    // Alt+Enter is the page's: the program got no Enter.
    await assertSamePicture(page, [], 'after full screen and back');
    await page.close();
  });

  test('F1 shows the help page and Esc comes back', async () => {
    const page = await openPage();
    await run(page, [press('F1')]);
    await assertSamePicture(page, [press('F1')], 'help page');
    await run(page, [press('Esc')]);
    await assertSamePicture(page, [press('F1'), press('Esc')], 'back from help');
    await page.close();
  });

  test('an idle page takes almost no processor time', async t => {
    const page = await openPage();
    const cdp = await page.createCDPSession();
    await cdp.send('Performance.enable');
    const busy = async () => (await cdp.send('Performance.getMetrics')).metrics.find(m => m.name === 'TaskDuration').value;
    const start = await busy();
    const t0 = Date.now();
    await new Promise(r => setTimeout(r, 3000));
    const share = (await busy() - start) / ((Date.now() - t0) / 1000);
    t.diagnostic(`the idle page was busy ${(share * 100).toFixed(3)} % of 3 s`);
    assert.ok(share < 0.02, `the idle page is busy ${(share * 100).toFixed(2)} % of the time`);
    await page.close();
  });

  test('Esc ends the program with its closing text on the page', async () => {
    const page = await openPage();
    await page.keyboard.press('Escape');
    // The picture is gone, as the graphics mode is left.
    await page.waitForFunction(() => getComputedStyle(document.getElementById('screen')).display === 'none',
                               {timeout: 10000});
    const text = await page.$eval('#terminal', t => t.textContent);
    assert.match(text, /Dekujeme, ze jste pouzili program VESTRIN\./);
    assert.ok(!text.includes('Inicializace'), 'the text screen was cleared first');
    await page.close();
  });
});
