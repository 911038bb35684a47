// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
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
import zlib from 'node:zlib';

import {H, W, canvasRgb, dist, launchChromium, named, press, replay, run, settled, skipReason, type}
  from './harness.mjs';

const skip = skipReason();

// ---- Input: one step for the page and for the headless host alike. ----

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
// While true the server drops every connection, as a network that is gone.
let serverDown = false;
// While set, the server serves a service worker of another version.
let workerVersion = null;
// While set, the site is deployed again: the page's files are dated long
// ago and cached for a year, as a server may send them, and index.html
// carries this mark.
let redeployed = null;

// A static server as a site would have one: the page's files gzipped for a
// browser that takes it, the tasks of tasks/ from a folder of their own.
function serve() {
  const types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                 '.webmanifest': 'application/manifest+json', '.svg': 'image/svg+xml'};
  server = http.createServer((req, res) => {
    if (serverDown) { req.socket.destroy(); return; }
    const url = new URL(req.url, 'http://127.0.0.1');
    let file = url.pathname === '/' ? 'index.html' : decodeURIComponent(url.pathname.slice(1));
    const root = file.startsWith('tasks/') ? served : dist;
    if (file.startsWith('tasks/')) file = file.slice(6);
    const full = path.join(root, file);
    if (!full.startsWith(root + path.sep) || !fs.existsSync(full)) { res.writeHead(404); res.end(); return; }
    const headers = {'content-type': types[path.extname(full)] || 'application/octet-stream'};
    let body = fs.readFileSync(full);
    if (file === 'sw.js' && workerVersion) {
      body = Buffer.from(body.toString().replace(/'vestrin-[0-9a-f]+'/, `'vestrin-${workerVersion}'`));
    }
    if (root === dist && redeployed !== null && file !== 'sw.js') {
      headers['cache-control'] = 'max-age=31536000';
      headers['last-modified'] = 'Mon, 01 Jan 2024 00:00:00 GMT';
      if (file === 'index.html') body = Buffer.from(body.toString().replace('<title>', `<meta name="deployed" content="${redeployed}"><title>`));
    }
    if (root === dist && /\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
      headers['content-encoding'] = 'gzip';
      body = zlib.gzipSync(body, {level: 9});
    }
    res.writeHead(200, headers);
    res.end(body);
  });
  return new Promise(resolve => server.listen(0, '127.0.0.1', () => { port = server.address().port; resolve(); }));
}

async function launch() {
  ({browser, profile} = await launchChromium());
  downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'vestrin-downloads-'));
  const cdp = await browser.target().createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: downloads});
}


// The page speaks the browser's first language it has: Czech here, unless
// a test says otherwise.
function czech(page) {
  return page.evaluateOnNewDocument(() => Object.defineProperty(navigator, 'languages', {get: () => ['cs-CZ', 'cs']}));
}

async function openPage(query = '') {
  const page = await browser.newPage();
  await czech(page);
  const errors = [];
  page.on('pageerror', e => errors.push(e.message));
  await page.setViewport({width: 1400, height: 1100});
  await page.goto(`http://127.0.0.1:${port}/index.html${query}`);
  await settled(page);
  page.errors = errors;
  return page;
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

// The page answers a script at once: a frozen tab never does. Returns the
// milliseconds it took.
async function answers(page, what) {
  const t0 = performance.now();
  const answer = await Promise.race([page.evaluate(() => 1),
                                     new Promise(r => setTimeout(() => r('no answer in 5 s'), 5000))]);
  const ms = performance.now() - t0;
  assert.equal(answer, 1, `${what}: the page is frozen`);
  assert.ok(ms < 1000, `${what}: the page took ${ms.toFixed(0)} ms to answer`);
  return ms;
}

async function drop(page, name, bytes) {
  await page.evaluate((n, b64) => {
    const b = Uint8Array.from(atob(b64), c => c.charCodeAt(0));
    const data = new DataTransfer();
    data.items.add(new File([b], n));
    document.dispatchEvent(new DragEvent('drop', {dataTransfer: data, bubbles: true, cancelable: true}));
  }, name, Buffer.from(bytes).toString('base64'));
}

async function inFolder(page, name) {
  return page.evaluate(n => { try { Module.FS.stat('/ulohy/' + n); return true; } catch (e) { return false; } }, name);
}

async function untilInFolder(page, name) {
  await page.waitForFunction(n => { try { Module.FS.stat('/ulohy/' + n); return true; } catch (e) { return false; } },
                             {polling: 20, timeout: 10000}, name);
}

const sleep = ms => new Promise(r => setTimeout(r, ms));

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
    assert.ok((await stored(page, 'T34.vsn')).equals(expected), 'stored bytes');
    // Save offers the file and downloads nothing by itself.
    assert.equal(await page.$eval('#download', a => a.textContent), 'Stáhnout T34.vsn');
    await new Promise(r => setTimeout(r, 300));
    assert.ok(!fs.existsSync(path.join(downloads, 'T34.vsn')), 'nothing downloaded by the save');
    await page.click('#download');
    assert.ok((await downloaded('T34.vsn')).equals(expected), 'downloaded bytes');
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
    fs.writeFileSync(path.join(served, 'JUNK.vsn'), 'junk\n');
    for (const [query, said] of [['?task=tasks/NONE.vsn', 'Úlohu tasks/NONE.vsn nelze načíst (404).'],
                                 ['?task=tasks/JUNK.vsn', 'Soubor JUNK.vsn není úloha VESTRIN: má 5 B, úloha 41644 B.'],
                                 ['?task=http://[', 'Úloha http://[ není z tohoto webu.'],
                                 ['?task=http://example.org/a.vsn', 'Úloha http://example.org/a.vsn není z tohoto webu.']]) {
      const refused = await openPage(query);
      assert.equal(await refused.$eval('#notice', t => t.textContent), said);
      await assertSamePicture(refused, [], query);
      assert.equal(await inFolder(refused, 'JUNK.vsn'), false, 'a refused task is not stored');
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

  // Every loop that waits, with pointer moves, a click, a dropped and a chosen
  // file coming meanwhile: the page answers at once and 2 s later, the next
  // keys act as in the headless host, and the two files open once the main
  // loop is back, one after the other.
  test('every waiting loop answers whatever comes, and opens handed files afterwards', async t => {
    const made = nativeRun([...type('m'), ...type('u'), ...type('WAITA'), press('Enter'),
                            ...type('k'), ...type('u'), ...type('WAITB'), press('Enter')]);
    const taskA = fs.readFileSync(path.join(made.dir, 'WAITA.vsn'));
    const oneByOne = [...type('*0101'), press('Enter'), press('Right'), ...type('5'), press('Left'),
                      press('Down'), ...type('3')];
    const loops = [
      // The main screen puts the pointer into its corner of the controls.
      {name: 'help page', open: [press('F1')], close: [press('Esc')], warps: true},
      {name: 'dimension prompt', open: type('*'), close: [press('Esc')]},
      {name: 'Save name prompt', open: type('u'), close: [press('Esc')]},
      {name: 'Load name prompt', open: type('c'), close: [press('Esc')]},
      {name: "New's question and its dimension prompt", open: type('o'), close: [...type('n'), press('Esc')]},
      {name: 'rate prompt', setup: oneByOne, open: type('ra'), close: [...type('7'), press('Enter')]},
      {name: "a message's time", open: type('r'), close: [], message: true},
    ];
    let slowest = 0;
    for (const loop of loops) {
      const page = await openPage();
      await run(page, loop.setup || []);
      for (const s of loop.open) await s.web(page);
      if (loop.message) await sleep(200); else await settled(page);
      const inputs = [
        ['pointer moves', async () => { for (const [x, y] of [[50, 50], [400, 300], [700, 500]]) await page.mouse.move(x, y); }],
        ['a click on "Nova"', () => click(72, 334).web(page)],
        ['a dropped file', () => drop(page, 'WAITA.vsn', taskA)],
        ['a chosen file', async () => (await page.$('#open')).uploadFile(path.join(made.dir, 'WAITB.vsn'))],
      ];
      for (const [what, input] of inputs) {
        await input();
        slowest = Math.max(slowest, await answers(page, `${loop.name}, ${what}`));
      }
      await untilInFolder(page, 'WAITA.vsn');
      await untilInFolder(page, 'WAITB.vsn');
      await sleep(2000);
      slowest = Math.max(slowest, await answers(page, `${loop.name}, 2 s later`));
      await settled(page);
      await run(page, loop.close);
      await sleep(100);
      await settled(page);
      const steps = [...(loop.setup || []), ...loop.open, ...loop.close,
                     {native: ['hand:WAITA.vsn']}, {native: ['hand:WAITB.vsn']},
                     ...(loop.warps ? [] : [move(72, 334)])];
      await assertSamePicture(page, steps, `after the ${loop.name}`, {cwd: made.dir});
      assert.deepEqual(page.errors, []);
      await page.close();
    }
    t.diagnostic(`the slowest answer of a waiting page: ${slowest.toFixed(1)} ms`);
  });

  // A storm of random keys, moves, clicks and dropped files, whatever loop
  // each one meets: the page answers after every one.
  test('a storm of random input never freezes the page', async t => {
    const made = nativeRun([...type('u'), ...type('STORM'), press('Enter')]);
    const task = fs.readFileSync(path.join(made.dir, 'STORM.vsn'));
    const page = await openPage();
    const keys = ['0', '1', '5', '9', 'Tab', 'Enter', 'Backspace', 'ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight',
                  '*', 'a', 'n', 'F1', 'u', 'c', 'o', 'r', 'j', 's', 'm', 'k', 'e', 'z', 'p', 'x'];
    let seed = 20;
    const random = n => { seed = (seed * 1103515245 + 12345) % 2147483648; return seed % n; };
    const r = await page.$eval('#screen', c => { const b = c.getBoundingClientRect(); return [b.left, b.top, b.width, b.height]; });
    let slowest = 0;
    for (let i = 0; i < 150; ++i) {
      const kind = random(10);
      const x = r[0] + random(Math.floor(r[2])), y = r[1] + random(Math.floor(r[3]));
      if (kind < 5) await page.keyboard.press(keys[random(keys.length)]);
      else if (kind < 7) await page.mouse.move(x, y);
      else if (kind < 9) await page.mouse.click(x, y);
      else await drop(page, 'STORM.vsn', task);
      slowest = Math.max(slowest, await answers(page, `storm event ${i}`));
    }
    await sleep(2000);
    slowest = Math.max(slowest, await answers(page, 'after the storm'));
    t.diagnostic(`the slowest answer in the storm: ${slowest.toFixed(1)} ms`);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('on a 375 x 667 touch screen: keypad and buttons set up, solve, save and reopen a task', async () => {
    const page = await browser.newPage();
    await czech(page);
    const errors = [];
    page.on('pageerror', e => errors.push(e.message));
    await page.setViewport({width: 375, height: 667, isMobile: true, hasTouch: true, deviceScaleFactor: 2});
    await page.goto(`http://127.0.0.1:${port}/index.html`);
    await settled(page);
    const box = await page.$eval('#screen', c => { const b = c.getBoundingClientRect(); return [b.left, b.top, b.right, b.bottom]; });
    assert.ok(box[0] >= 0 && box[1] >= 0 && box[2] <= 375 && box[3] <= 667, `the picture lies at ${box}`);
    assert.ok(box[2] - box[0] >= 320, `the picture is ${box[2] - box[0]} px wide`);
    const keys = await page.$$eval('#keypad button', bs => bs.map(b => {
      const r = b.getBoundingClientRect();
      return {name: b.getAttribute('aria-label') || b.textContent, w: r.width, h: r.height, bottom: r.bottom};
    }));
    for (const k of keys) assert.ok(k.w >= 44 && k.h >= 44, `key ${k.name} is ${k.w} x ${k.h}`);
    assert.deepEqual(keys.map(k => k.name).sort(),
                     ['*', '0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'Backspace', 'Enter', 'Esc', 'F1',
                      'Písmena', 'Šipka dolů', 'Šipka nahoru', 'Šipka vlevo', 'Šipka vpravo', 'Tab', 'a', 'n'].sort());
    assert.ok(Math.max(...keys.map(k => k.bottom)) <= 667, 'the keypad lies inside the screen as well');

    // A typed step becomes a tap on its key of the keypad; a click a tap on the picture.
    const keyName = {Enter: 'Enter', Esc: 'Escape', Tab: 'Tab', Right: 'ArrowRight', Left: 'ArrowLeft',
                     Down: 'ArrowDown', F1: 'F1'};
    const tapKey = step => {
      const native = step.native[0];
      const name = Object.keys(named).find(n => named[n][1] === native);
      const key = name ? keyName[name] : String.fromCharCode(+native.slice(4));
      return {web: p => p.tap(`#keypad button[data-key="${key}"]`), native: step.native};
    };
    // A finger lands on whole CSS pixels, almost two picture pixels apart at
    // this scale: the headless host clicks where the page's tap landed.
    const tap = (x, y) => {
      const step = {native: []};
      step.web = async p => {
        const r = await p.$eval('#screen', c => { const b = c.getBoundingClientRect(); return [b.left, b.top, b.width]; });
        const s = r[2] / W;
        await p.touchscreen.tap(r[0] + (x + 0.5) * s, r[1] + (y + 0.5) * s);
        const [px, py] = await p.evaluate(() => VestrinPage.lastPointer);
        step.native[0] = `click:${px},${py}`;
      };
      return step;
    };
    const steps = typedTask().map(tapKey);
    await run(page, steps);
    await assertSamePicture(page, steps, 'touch: the typed 3 x 4 task');
    const solve = [tap(...kSzRoh)];
    await run(page, solve);
    steps.push(...solve);
    await assertSamePicture(page, steps, 'touch: solved by the corner method');
    // The dimension prompt left by the keypad's Esc; New's question answered
    // by its "n", the dimension prompt after it by Esc again.
    const left = [tapKey(type('*')[0]), tapKey(press('Esc')), tap(72, 334), tapKey(type('n')[0]), tapKey(press('Esc'))];
    await run(page, left);
    steps.push(...left);
    await assertSamePicture(page, steps, 'touch: prompts left by the keypad');
    // Save: the name from the letter field, Enter from the keypad.
    const save = [tap(72, 402), {web: async p => { await p.tap('#abc'); await p.type('#letters', 'T34'); }, native: type('T34').flatMap(s => s.native)},
                  tapKey(press('Enter'))];
    await run(page, save);
    steps.push(...save);
    const native = nativeRun(steps);
    await assertSamePicture(page, steps, 'touch: saved');
    assert.ok((await stored(page, 'T34.vsn')).equals(fs.readFileSync(path.join(native.dir, 'T34.vsn'))));
    // A new 2 x 2 task, then T34.vsn again from the panel.
    const renew = [tap(72, 334), ...[...'n0202'].map(c => tapKey(type(c)[0])), tapKey(press('Enter'))];
    await run(page, renew);
    steps.push(...renew);
    const reopen = {web: p => p.tap('#tasks tr[data-name="T34.vsn"] button[aria-label="Otevřít T34.vsn"]'), native: ['hand:T34.vsn']};
    await run(page, [reopen]);
    steps.push(reopen);
    await assertSamePicture(page, steps, 'touch: reopened from the panel', {cwd: native.dir});
    assert.deepEqual(errors, []);
    await page.close();
  });

  test('a Czech layout types the digits of its number row', async () => {
    const page = await openPage();
    const cdp = await page.createCDPSession();
    for (const type of ['keyDown', 'keyUp']) {
      await cdp.send('Input.dispatchKeyEvent', {type, key: 'ě', code: 'Digit2', text: type === 'keyDown' ? 'ě' : undefined,
                                                windowsVirtualKeyCode: 50, nativeVirtualKeyCode: 50});
    }
    await settled(page);
    await assertSamePicture(page, type('2'), 'the key of 2 on a Czech layout');
    await page.close();
  });

  test('after the end "Spustit znovu" starts the program again as a fresh load, also from full screen', async () => {
    const page = await openPage();
    await run(page, type('57'));
    await page.keyboard.down('Alt');
    await page.keyboard.press('Enter');
    await page.keyboard.up('Alt');
    await page.waitForFunction(() => !!document.fullscreenElement, {timeout: 5000});
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => !document.fullscreenElement, {timeout: 5000});
    await page.waitForSelector('#restart', {visible: true, timeout: 5000});
    assert.match(await page.$eval('#terminal', t => t.textContent), /Dekujeme, ze jste pouzili program VESTRIN\./);
    await page.click('#restart');
    await settled(page);
    await assertSamePicture(page, [], 'the start screen of a new run');
    assert.equal(await page.$eval('#terminal', t => t.textContent), 'Inicializace mysi ... OK\nInicializace grafiky ... ');
    assert.equal(await page.$eval('#restart', b => b.hidden), true);
    // And it runs: a method refuses the empty task as at a fresh start.
    await run(page, type('5'));
    await assertSamePicture(page, type('5'), 'a key in the new run');
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('leaving asks while the task differs from the file last saved or read, not after a Save', async () => {
    const page = await openPage();
    const reload = async () => {
      let asked = null;
      const onDialog = async d => { asked = d.type(); await d.accept(); };
      page.on('dialog', onDialog);
      await page.reload();
      await settled(page);
      page.off('dialog', onDialog);
      return asked;
    };
    assert.equal(await reload(), null, 'the start task is nothing to lose');
    await run(page, type('5'));
    assert.equal(await reload(), 'beforeunload', 'a typed number');
    await run(page, [...type('5'), ...type('u'), ...type('LEAVE'), press('Enter')]);
    assert.equal(await reload(), null, 'after a Save');
    await run(page, [...type('c'), ...type('LEAVE'), press('Enter')]);
    assert.equal(await reload(), null, 'after a Load');
    await page.close();
  });

  test('the panel lists, opens, downloads and deletes; files that are no task are refused and not stored', async () => {
    const made = nativeRun([...type('m'), ...type('u'), ...type('PANEL'), press('Enter')]);
    const task = fs.readFileSync(path.join(made.dir, 'PANEL.vsn'));
    const page = await openPage();
    page.on('dialog', d => d.accept());
    // From an empty folder: the other tests' files go.
    await page.evaluate(() => new Promise(resolve => {
      for (const n of Module.FS.readdir('/ulohy')) if (n !== '.' && n !== '..') Module.FS.unlink('/ulohy/' + n);
      Module.FS.syncfs(false, resolve);
    }));
    await page.reload();
    await settled(page);
    const rows = () => page.$$eval('#tasks tr', rs => rs.map(r => [...r.cells].slice(0, 2).map(c => c.textContent)));
    const notice = () => page.$eval('#notice', n => n.textContent);
    for (const [name, bytes, said] of [
      ['short.vsn', Buffer.alloc(100), 'Soubor short.vsn není úloha VESTRIN: má 100 B, úloha 41644 B.'],
      ['big.vsn', Buffer.alloc(50000), 'Soubor big.vsn není úloha VESTRIN: má 50000 B, úloha 41644 B.'],
      ['magic.vsn', Buffer.alloc(41644, 65), 'Soubor magic.vsn není úloha VESTRIN.'],
      ['notes.txt', task, 'Soubor notes.txt není úloha: úlohy mají příponu .vsn.'],
    ]) {
      await drop(page, name, bytes);
      await page.waitForFunction(s => document.getElementById('notice').textContent === s, {timeout: 5000}, said);
      assert.equal(await inFolder(page, name), false, `${name} is not stored`);
    }
    await assertSamePicture(page, [], 'refused files change nothing');
    // A name as it was typed, accents and all.
    const czech = 'úloha č1.vsn';
    fs.copyFileSync(path.join(made.dir, 'PANEL.vsn'), path.join(made.dir, czech));
    await drop(page, czech, task);
    await handedOver(page, czech);
    assert.equal(await notice(), '');
    assert.deepEqual(await rows(), [[czech, '41644 B']]);
    await assertSamePicture(page, [{native: [`hand:${czech}`]}], 'a file of a Czech name', {cwd: made.dir});
    // The picture shows the name in the letters the font has, cut at the
    // edge as any long name; the folder and the file keep its true name.
    const long = 'cvičení se žluťoučkým koněm.vsn';
    fs.copyFileSync(path.join(made.dir, 'PANEL.vsn'), path.join(made.dir, 'cviceni se zlutouckym konem.vsn'));
    await drop(page, long, task);
    await handedOver(page, long);
    await assertSamePicture(page, [{native: ['hand:cviceni se zlutouckym konem.vsn']}], 'a long Czech name', {cwd: made.dir});
    await page.click(`#tasks button[aria-label="Smazat ${long}"]`);
    await page.waitForFunction(n => !document.querySelector(`#tasks tr[data-name="${n}"]`), {timeout: 5000}, long);
    // Saved under another name: listed beside it; the panel opens either.
    await run(page, [...type('k'), ...type('u'), ...type('SECOND'), press('Enter')]);
    assert.deepEqual(await rows(), [['SECOND.vsn', '41644 B'], [czech, '41644 B']]);
    await page.click(`#tasks button[aria-label="Otevřít ${czech}"]`);
    await settled(page);
    await assertSamePicture(page, [{native: [`hand:${czech}`]}, ...type('k'), ...type('u'), ...type('SECOND'),
                                   press('Enter'), {native: [`hand:${czech}`]}], 'opened from the panel', {cwd: made.dir});
    await page.click(`#tasks button[aria-label="Stáhnout ${czech}"]`);
    assert.ok((await downloaded(czech)).equals(task), 'downloaded from the panel');
    await page.click('#tasks button[aria-label="Smazat SECOND.vsn"]');
    await page.waitForFunction(() => !document.querySelector('#tasks tr[data-name="SECOND.vsn"]'), {timeout: 5000});
    assert.deepEqual(await rows(), [[czech, '41644 B']]);
    // Stored: the folder in the browser's storage is what the panel shows.
    await page.evaluate(() => new Promise(resolve => Module.FS.syncfs(false, resolve)));
    assert.equal(await inFolder(page, 'SECOND.vsn'), false);
    // The browser's storage holds the folder as the panel shows it.
    await page.reload();
    await settled(page);
    assert.deepEqual(await rows(), [[czech, '41644 B']]);
    await page.click(`#tasks button[aria-label="Smazat ${czech}"]`);
    await page.waitForFunction(() => document.querySelectorAll('#tasks tr').length === 0, {timeout: 5000});
    assert.equal(await page.$eval('#no-tasks', p => p.hidden), false);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  // Bad storage: a full store, a folder of another version of the page,
  // storage the browser refuses. Each is said in the page, the save fails
  // and offers nothing, and nothing stored before is lost.
  test('a full store, an older folder, storage refused: said, and nothing stored before is lost', async () => {
    const origin = `http://127.0.0.1:${port}`;
    const cases = [
      {what: 'a full store', atStart: '',
       later: () => { IDBObjectStore.prototype.put = () => { throw new DOMException('full', 'QuotaExceededError'); }; },
       said: 'Úlohu FULL.vsn prohlížeč neuložil: došlo místo pro úlohy. Uložené úlohy zůstaly; stáhněte si ji nebo ' +
             'smažte některou starší.'},
      {what: 'a folder of another version', older: true,
       atStart: 'Složka úloh v prohlížeči je z jiné verze stránky a tato ji neumí číst; nic z ní nesmazala. Úlohy si teď stahujte.'},
      {what: 'storage refused', refuse: true,
       atStart: 'Prohlížeč stránce nedovolil ukládat úlohy (denied); úlohy si stahujte.'},
    ];
    for (const c of cases) {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      await czech(page);
      const errors = [];
      page.on('pageerror', e => errors.push(e.message));
      await page.setViewport({width: 1400, height: 1100});
      // A page of the site first, to leave the folder as the case has it.
      await page.goto(`${origin}/manifest.webmanifest`);
      if (c.older) {
        await page.evaluate(() => new Promise((resolve, reject) => {
          const r = indexedDB.open('/ulohy', 99);
          r.onupgradeneeded = () => { r.result.createObjectStore('tasks').put('T', 'OLD.vsn'); };
          r.onsuccess = () => { r.result.close(); resolve(); };
          r.onerror = () => reject(r.error);
        }));
      }
      if (c.refuse) {
        await page.evaluateOnNewDocument(() => {
          IDBFactory.prototype.open = () => { throw new DOMException('denied', 'SecurityError'); };
        });
      }
      await page.goto(`${origin}/index.html`);
      await settled(page);
      assert.equal(await page.$eval('#notice', n => n.textContent), c.atStart, c.what);
      if (c.later) {
        // One task stored first, then the store is full.
        await run(page, [...type('u'), ...type('KEEP'), press('Enter')]);
        assert.equal(await page.$eval('#notice', n => n.textContent), '');
        await page.evaluate(c.later);
      }
      await run(page, [...type('5'), ...type('u'), ...type('FULL'), press('Enter')]);
      assert.equal(await page.$eval('#notice', n => n.textContent), c.said || c.atStart, c.what);
      assert.equal(await page.$eval('#download', a => a.hidden || a.download !== 'FULL.vsn'), true, c.what);
      // The task stays the program's, unsaved.
      assert.equal(await page.evaluate(() => VestrinPage.unsaved()), true, c.what);
      if (c.later) {
        const again = await context.newPage();
        await czech(again);
        await again.goto(`${origin}/index.html`);
        await settled(again);
        assert.deepEqual(await again.$$eval('#tasks tr', r => r.map(e => e.dataset.name)), ['KEEP.vsn'], c.what);
      }
      if (c.older) {
        const kept = await page.evaluate(() => new Promise(resolve => {
          const r = indexedDB.open('/ulohy');
          r.onsuccess = () => {
            const db = r.result;
            db.transaction('tasks').objectStore('tasks').get('OLD.vsn').onsuccess = e => resolve([db.version, e.target.result]);
          };
        }));
        assert.deepEqual(kept, [99, 'T'], 'the older folder untouched');
      }
      assert.deepEqual(errors, [], c.what);
      await context.close();
    }
  });

  test('two tabs on one folder: neither removes what the other saved; the later save of a name wins', async () => {
    const a = await openPage(), b = await openPage();
    b.on('dialog', d => d.accept());
    const names = p => p.$$eval('#tasks tr', r => r.map(e => e.dataset.name));
    const notice = p => p.$eval('#notice', n => n.textContent);
    await run(a, [...type('5'), ...type('u'), ...type('TABA'), press('Enter')]);
    // The other tab hears of it and lists it.
    await b.waitForSelector('#tasks tr[data-name="TABA.vsn"]', {timeout: 5000});
    await run(b, [...type('u'), ...type('TABB'), press('Enter')]);
    await a.waitForSelector('#tasks tr[data-name="TABB.vsn"]', {timeout: 5000});
    await b.click('#tasks button[aria-label="Smazat TABB.vsn"]');
    // Polled by time: a tab in the background draws no frames.
    await a.waitForFunction(() => !document.querySelector('#tasks tr[data-name="TABB.vsn"]'), {polling: 100, timeout: 5000});
    const fresh = await openPage();
    const listed = await names(fresh);
    assert.ok(listed.includes('TABA.vsn') && !listed.includes('TABB.vsn'), listed.join(', '));
    assert.ok((await stored(fresh, 'TABA.vsn')).equals(await stored(a, 'TABA.vsn')), 'A\'s save as A wrote it');
    await fresh.close();

    // The same name from both: the later save is in the folder of every tab,
    // the earlier tab is told and its own task counts as unsaved.
    await run(a, [...type('u'), ...type('SAME'), press('Enter')]);
    await b.waitForSelector('#tasks tr[data-name="SAME.vsn"]', {timeout: 5000});
    await run(b, [...type('7'), ...type('u'), ...type('SAME'), press('Enter')]);
    await a.waitForFunction(() => document.getElementById('notice').textContent !== '', {polling: 100, timeout: 5000});
    assert.equal(await notice(a), 'Úlohu SAME.vsn mezitím uložila jiná karta; ve složce je teď její verze, ' +
                                  'vaše zůstává v programu neuložená.');
    assert.equal(await notice(b), '');
    assert.ok((await stored(a, 'SAME.vsn')).equals(await stored(b, 'SAME.vsn')), 'B\'s version in A\'s folder');
    assert.equal(await a.evaluate(() => VestrinPage.unsaved()), true);
    const last = await openPage();
    assert.ok((await stored(last, 'SAME.vsn')).equals(await stored(b, 'SAME.vsn')), 'B\'s version stored');
    assert.deepEqual([...a.errors, ...b.errors, ...last.errors], []);
    for (const p of [a, b, last]) await p.close();
  });

  test('F6 leaves the picture for the page\'s controls, whose keys never reach the program, and comes back', async () => {
    const page = await openPage();
    assert.match(await page.$eval('#hint', h => h.textContent), /F6 přejde z obrázku programu na ovládání stránky a zpět\./);
    const focused = () => page.evaluate(() => document.activeElement.id);
    await page.focus('#screen');
    await page.keyboard.press('F6');
    assert.equal(await focused(), 'open-label');
    const skip = await page.$eval('#skip', a => { const r = a.getBoundingClientRect(); return [a.textContent, r.width, r.height]; });
    assert.equal(skip[0], 'Zpět do programu (F6)');
    assert.ok(skip[1] > 0 && skip[2] > 0, 'the way back is shown');
    // Tab moves between the page's controls; digits and method keys typed
    // there are not the program's.
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.textContent), 'Úlohy v prohlížeči');
    await page.keyboard.type('5r');
    await settled(page);
    await assertSamePicture(page, [], 'keys on the page\'s controls');
    // F6 again, or the way back, gives the keys to the program.
    await page.keyboard.press('F6');
    assert.equal(await focused(), 'screen');
    await run(page, type('5'));
    await page.keyboard.press('F6');
    await page.click('#skip');
    assert.equal(await focused(), 'screen');
    assert.equal(await page.$eval('#skip', a => a.getBoundingClientRect().width), 0, 'the way back hides again');
    await run(page, type('7'));
    await assertSamePicture(page, type('57'), 'keys back in the program');
    // "Otevrit soubor" by keys: Enter and Space open the file chooser.
    await page.evaluate(() => {
      window.chooserOpened = 0;
      document.getElementById('open').click = () => { window.chooserOpened++; };
    });
    await page.keyboard.press('F6');
    await page.keyboard.press('Enter');
    await page.keyboard.press(' ');
    assert.equal(await page.evaluate(() => window.chooserOpened), 2);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('Esc with a task no file holds, then "Spustit znovu": go on with that task or start empty', async () => {
    const page = await openPage();
    const typed = typedTask();
    await run(page, typed);
    await page.keyboard.press('Escape');
    await page.waitForSelector('#carry-on', {visible: true, timeout: 10000});
    assert.match(await page.$eval('#terminal', t => t.textContent), /Dekujeme, ze jste pouzili program VESTRIN\./);
    assert.equal(await page.$eval('#kept', p => p.textContent), 'Úloha Uloha.vsn nebyla uložena; můžete v ní pokračovat.');
    assert.deepEqual(await page.$$eval('#carry-on, #restart', b => b.map(e => e.textContent)),
                     ['Pokračovat v neuložené úloze', 'Začít s prázdnou úlohou']);
    await page.click('#carry-on');
    await settled(page);
    // As the headless host opens that task from a file of its name.
    const native = nativeRun([...typed, ...type('u'), ...type('Uloha'), press('Enter')]);
    await assertSamePicture(page, [], 'the kept task in the new run', {open: 'Uloha.vsn', cwd: native.dir});
    assert.equal(await page.evaluate(() => Module.FS.cwd()), '/ulohy', 'the program works in the folder again');
    assert.equal(await inFolder(page, 'Uloha.vsn'), false, 'the kept task is no file of the folder');
    assert.equal(await page.evaluate(() => VestrinPage.unsaved()), true, 'it is still unsaved');
    // Ended again: the other choice starts the empty task.
    await page.keyboard.press('Escape');
    await page.waitForSelector('#restart', {visible: true, timeout: 10000});
    await page.click('#restart');
    await settled(page);
    await assertSamePicture(page, [], 'an empty start after all');
    // Nothing to keep: the one button of a plain new run.
    await page.keyboard.press('Escape');
    await page.waitForSelector('#restart', {visible: true, timeout: 10000});
    assert.equal(await page.$eval('#restart', b => b.textContent), 'Spustit znovu');
    assert.equal(await page.$eval('#carry-on', b => b.hidden), true);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('vestrin.html alone in a folder starts from file://', async () => {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'vestrin-single-'));
    fs.copyFileSync(path.join(dist, 'vestrin.html'), path.join(folder, 'vestrin.html'));
    const page = await browser.newPage();
    await czech(page);
    const errors = [];
    page.on('pageerror', e => errors.push(e.message));
    await page.setViewport({width: 1400, height: 1100});
    await page.goto(`file://${folder}/vestrin.html`);
    await settled(page);
    await assertSamePicture(page, [], 'the single file from file://');
    await run(page, typedTask());
    await assertSamePicture(page, typedTask(), 'the single file: a typed task');
    assert.deepEqual(errors, []);
    await page.close();
    fs.rmSync(folder, {recursive: true, force: true});
  });

  test('served, it installs a service worker and starts again with the server gone; it can be installed', async () => {
    const page = await openPage();
    assert.equal(await page.evaluate(() => navigator.serviceWorker.ready.then(r => !!r.active)), true);
    const cdp = await page.createCDPSession();
    const {installabilityErrors} = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
    assert.equal(await page.$eval('#screen', c => c.getAttribute('aria-label').length > 0), true);
    // A task of the site that is in the folder too.
    const made = nativeRun([...type('m'), ...type('u'), ...type('AWAY'), press('Enter')]);
    fs.copyFileSync(path.join(made.dir, 'AWAY.vsn'), path.join(served, 'AWAY.vsn'));
    await drop(page, 'AWAY.vsn', fs.readFileSync(path.join(made.dir, 'AWAY.vsn')));
    await handedOver(page, 'AWAY.vsn');
    serverDown = true;
    try {
      await page.reload();
      await settled(page);
      await assertSamePicture(page, [], 'started without the server');
      // Its link opens it from the folder without the network, and says so.
      await page.goto(`http://127.0.0.1:${port}/index.html?task=tasks/AWAY.vsn`);
      await settled(page);
      assert.equal(await page.$eval('#notice', n => n.textContent),
                   'Úloha AWAY.vsn otevřena ze složky prohlížeče: síť není dostupná.');
      await assertSamePicture(page, [], '?task= from the folder', {open: 'AWAY.vsn', cwd: made.dir});
      // A task not in the folder is still said to be out of reach.
      await page.goto(`http://127.0.0.1:${port}/index.html?task=tasks/GONE.vsn`);
      await settled(page);
      assert.match(await page.$eval('#notice', n => n.textContent), /^Úlohu tasks\/GONE\.vsn nelze načíst/);
    } finally {
      serverDown = false;
    }
    // A new version served: its worker fills a cache of its own and drops the old one.
    const cached = () => page.evaluate(() => caches.keys());
    const before = await cached();
    assert.equal(before.length, 1);
    assert.match(before[0], /^vestrin-[0-9a-f]{16}$/);
    workerVersion = 'fedcba9876543210';
    try {
      await page.evaluate(() => navigator.serviceWorker.getRegistration().then(r => r.update()));
      await page.waitForFunction(() => caches.keys().then(k => k.length === 1 && k[0] === 'vestrin-fedcba9876543210'),
                                 {polling: 100, timeout: 20000});
      assert.deepEqual(await cached(), ['vestrin-fedcba9876543210']);
    } finally {
      workerVersion = null;
    }
    await page.close();
  });

  // A redeploy whose files the browser's HTTP cache holds from before: the
  // new worker fills its cache from the server itself, waits while a tab
  // holds a task no file holds, and the page offers the new version.
  test('a new version arrives past the HTTP cache, waits for unsaved work, and is offered', async () => {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await czech(page);
    const errors = [];
    page.on('pageerror', e => errors.push(e.message));
    await page.setViewport({width: 1400, height: 1100});
    redeployed = 'old';
    try {
      await page.goto(`http://127.0.0.1:${port}/index.html`);
      await settled(page);
      await page.evaluate(() => navigator.serviceWorker.ready);
      // Loaded again from the HTTP cache: the old files are held there.
      await page.reload();
      await settled(page);
      assert.equal(await page.evaluate(() => !!navigator.serviceWorker.controller), true);
      const mark = () => page.$eval('meta[name=deployed]', m => m.content);
      assert.equal(await mark(), 'old');
      // A typed number: this tab holds unsaved work.
      await run(page, type('5'));
      await sleep(500);
      redeployed = 'new';
      workerVersion = '0123456789abcdef';
      await page.evaluate(() => navigator.serviceWorker.getRegistration().then(r => r.update()));
      await page.waitForSelector('#update', {visible: true, timeout: 20000});
      assert.deepEqual(await page.$eval('#update', u => [u.firstChild.textContent, u.querySelector('button').textContent]),
                       ['Je k dispozici nová verze.', 'Načíst novou verzi']);
      // The new cache holds the new page, not the HTTP cache's old one.
      const cachedMark = () => page.evaluate(() => caches.open('vestrin-0123456789abcdef')
        .then(c => c.match('./')).then(r => r.text()).then(t => (/name="deployed" content="(\w+)"/.exec(t) || [])[1]));
      assert.equal(await cachedMark(), 'new');
      // It waits while the task is unsaved; a Save lets it take over.
      await sleep(500);
      assert.equal(await page.evaluate(() => navigator.serviceWorker.getRegistration().then(r => !!r.waiting)), true,
                   'waits for the unsaved task');
      await run(page, [...type('u'), ...type('REDEPLOY'), press('Enter')]);
      await page.waitForFunction(() => navigator.serviceWorker.getRegistration().then(r => !r.waiting && !!r.active),
                                 {polling: 100, timeout: 10000});
      assert.deepEqual(await page.evaluate(() => caches.keys()), ['vestrin-0123456789abcdef']);
      // The running page keeps its files until it loads the new ones.
      assert.equal(await mark(), 'old');
      await Promise.all([page.waitForNavigation(), page.click('#update-reload')]);
      await settled(page);
      assert.equal(await mark(), 'new');
      assert.equal(await page.$('#update'), null, 'nothing newer now');
      assert.deepEqual(errors, []);
    } finally {
      redeployed = null;
      workerVersion = null;
      await context.close();
    }
  });

  // Figures for the record, not limits: first frame and ready for keys, on
  // this machine and on a 1.6 Mbit/s link, and the bytes on the wire.
  test('measures: the start on 127.0.0.1 and on a 1.6 Mbit/s link, gzipped bytes', async t => {
    for (const [link, conditions] of [['127.0.0.1', null],
                                      ['1.6 Mbit/s, 40 ms', {latency: 40, downloadThroughput: 200000, uploadThroughput: 200000}]]) {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      await czech(page);
      const cdp = await page.createCDPSession();
      await cdp.send('Network.enable');
      await cdp.send('Network.setCacheDisabled', {cacheDisabled: true});
      if (conditions) await cdp.send('Network.emulateNetworkConditions', {offline: false, ...conditions});
      let bytes = 0;
      cdp.on('Network.loadingFinished', e => { bytes += e.encodedDataLength; });
      await page.setViewport({width: 1400, height: 1100});
      await page.goto(`http://127.0.0.1:${port}/index.html`, {waitUntil: 'domcontentloaded'});
      if (conditions) assert.equal(await page.$eval('#loading', l => !l.hidden), true, 'the loading indicator shows');
      await settled(page);
      const [frame, ready] = await page.evaluate(() => [VestrinPage.firstFrameAt, VestrinPage.readyAt]);
      t.diagnostic(`${link}: first frame ${frame.toFixed(0)} ms, ready for keys ${ready.toFixed(0)} ms, ` +
                   `${bytes} bytes transferred`);
      assert.equal(await page.$eval('#loading', l => l.hidden), true, 'the loading indicator is gone');
      await context.close();
    }
  });
});
