// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The teaching panel of the page in Debian's headless Chromium: its steps and
// its check against vestrin-cli's for the same task, a table pasted from a
// spreadsheet against vestrin-cli import, a whole practice course
// (desktop and a 375 x 667 touch screen), and the program's picture and keys
// untouched while the panel is open.
//
// Environment as for page.test.mjs; vestrin-cli is taken from beside the
// replay tool (VESTRIN_CLI for another one). Screenshots of the panel go to
// VESTRIN_TEACH_SCREENSHOTS when it names a folder.
//
// Sections: the tasks and vestrin-cli's answers; the browser and the page;
// the panel's helpers and a whole practice course; the tests: the steps, the
// check, a refused task, a pasted table, practice on a desktop and on a touch
// screen, the program untouched.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import {createRequire} from 'node:module';
import {after, before, describe, test} from 'node:test';

import {H, W, canvasRgb, dist, launchChromium, press, replay, run, settled, skipReason, type} from './harness.mjs';

const cli = process.env.VESTRIN_CLI || path.join(path.dirname(replay), 'cli', 'vestrin-cli');
const shots = process.env.VESTRIN_TEACH_SCREENSHOTS;
const skip = skipReason([[cli, 'vestrin-cli', 'make test-web builds it']]);

// ---- Tasks: the textbook 3 x 4 by keys and as files. ----

// Its limits for the practice: only D3 O2 (the first entering cell) is bound.
const kLimits = [[99, 99, 99, 99], [99, 99, 99, 99], [99, 3, 99, 99]];
const kRates = [[19, 30, 50, 10], [70, 30, 40, 60], [40, 8, 70, 20]], kA = [7, 9, 18], kB = [5, 8, 7, 14];

function typedTextbook() {
  const steps = [...type('*0304'), press('Enter')];
  kRates.forEach((row, i) => {
    [...row, kA[i]].forEach((v, k) => { steps.push(...type(String(v))); if (k < 4) steps.push(press('Right')); });
    steps.push(press('Left'), press('Left'), press('Left'), press('Left'), press('Down'));
  });
  kB.forEach((v, k) => { steps.push(...type(String(v))); if (k < 3) steps.push(press('Right')); });
  return steps;
}

function csv({rates = kRates, a = kA, b = kB, limits, amounts} = {}) {
  const n = rates[0].length;
  const head = name => [name, ...Array.from({length: n}, (_, j) => `O${j + 1}`)].join(',');
  const block = rows => rows.map((r, i) => [`D${i + 1}`, ...r].join(','));
  const lines = [head('rates') + ',a', ...rates.map((r, i) => [`D${i + 1}`, ...r, a[i]].join(',')), ['b', ...b].join(',')];
  if (limits) lines.push(head('limits'), ...block(limits));
  if (amounts) lines.push(head('amounts'), ...block(amounts));
  lines.push(limits ? 'options,min,limits' : 'options,min');
  return lines.join('\n') + '\n';
}

const work = fs.mkdtempSync(path.join(os.tmpdir(), 'vestrin-teach-'));
const served = path.join(work, 'served');
fs.mkdirSync(served);

// A task file made by vestrin-cli from CSV, served under tasks/; the tests
// make some names again with other tables, which --force lets replace.
function taskFile(name, table) {
  fs.writeFileSync(path.join(work, `${name}.csv`), csv(table));
  execFileSync(cli, ['import', path.join(work, `${name}.csv`), '-o', path.join(served, `${name}.vsn`), '--force']);
  return path.join(served, `${name}.vsn`);
}

function cliJson(...args) {
  let out;
  try {
    // In Czech, as the panel speaks by default, whatever the machine's locale.
    out = execFileSync(cli, [...args, '--json'],
                       {stdio: ['ignore', 'pipe', 'pipe'], env: {...process.env, LC_ALL: 'cs_CZ.UTF-8'}});
  } catch (e) {
    out = e.stdout;
  }
  return fromOne(JSON.parse(out.toString()));
}

// The tool counts the cells of a course from 1, the page's calls from 0.
function fromOne(course) {
  const down = c => [c[0] - 1, c[1] - 1];
  for (const it of course.iterations || []) {
    for (const key of ['basis', 'at_limit', 'loop']) if (it[key]) it[key] = it[key].map(down);
    for (const key of ['entering', 'leaving']) if (it[key]) it[key] = down(it[key]);
    if (it.artificial_lines && it.artificial_lines.basis) it.artificial_lines.basis = it.artificial_lines.basis.map(down);
  }
  return course;
}

function cliText(...args) {
  try {
    // A UTF-8 terminal, as the panel's texts keep their diacritics.
    return execFileSync(cli, args, {stdio: ['ignore', 'pipe', 'pipe'],
                                    env: {...process.env, LC_ALL: 'C.UTF-8', LANGUAGE: ''}}).toString();
  } catch (e) {
    return e.stdout.toString();
  }
}

// The texts the panel writes in Czech, made here from the tool's JSON.
const minus = s => String(s).replace(/-/g, '−');
function mtext(k, c) {
  if (k === 0) return String(c);
  let s = k === 1 ? 'M' : k === -1 ? '-M' : `${k}M`;
  if (c > 0) s += `+${c}`;
  if (c < 0) s += String(c);
  return s;
}
const rowName = (i, m) => i === m ? 'D*' : `D${i + 1}`;
const columnName = (j, n) => j === n ? 'O*' : `O${j + 1}`;

// "M-3" and 5 give "M+2".
function shifted(text, by) {
  const [, k, c] = /^(?:(-?\d*)M)?([+-]?\d+)?$/.exec(text);
  const km = k === undefined ? 0 : k === '' ? 1 : k === '-' ? -1 : +k;
  return mtext(km, +(c || 0) + by);
}

// The whole table of an iteration as the course has it: the artificial lines
// included while they are in use.
function extended(it, m, n) {
  const e = it.artificial_lines;
  if (!e) return {rows: m, columns: n, x: it.amounts, basis: it.basis, u: it.u.map(String), v: it.v.map(String),
                  reduced: it.reduced.map(r => r.map(String))};
  return {rows: m + 1, columns: n + 1, x: e.amounts, basis: e.basis, u: e.u.map((c, i) => mtext(e.u_M[i], c)),
          v: e.v.map((c, j) => mtext(e.v_M[j], c)), reduced: e.reduced.map((r, i) => r.map((c, j) => mtext(e.reduced_M[i][j], c)))};
}

// ---- The page. ----

let server, port, browser, profile;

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
  ({browser, profile} = await launchChromium());
}

const desktop = {width: 1400, height: 1000};
const phone = {width: 375, height: 667, isMobile: true, hasTouch: true, deviceScaleFactor: 2};

// The browser's languages as a Czech user's, unless a test gives others.
async function openPage(query = '', viewport = desktop, languages = ['cs-CZ', 'cs']) {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(l => Object.defineProperty(navigator, 'languages', {get: () => l}), languages);
  const errors = [];
  page.on('pageerror', e => errors.push(e.message));
  await page.setViewport(viewport);
  await page.goto(`http://127.0.0.1:${port}/index.html${query}`);
  await settled(page);
  await page.waitForSelector('#teach-toggle');
  page.errors = errors;
  page.touch = !!viewport.hasTouch;
  return page;
}


function nativeRgb(steps, open) {
  const dir = fs.mkdtempSync(path.join(work, 'native-'));
  if (open) fs.copyFileSync(open, path.join(dir, path.basename(open)));
  const picture = path.join(dir, 'picture.ppm');
  execFileSync(replay, [picture, ...(open ? ['--open', path.basename(open)] : []), ...steps.flatMap(s => s.native)],
               {cwd: dir, stdio: ['ignore', 'ignore', 'inherit']});
  return fs.readFileSync(picture).subarray(`P6\n${W} ${H}\n255\n`.length);
}

async function tap(page, selector) {
  const e = await page.waitForSelector(selector, {visible: true});
  if (page.touch) await e.tap();
  else await e.click();
}

async function fill(page, label, text) {
  const e = await page.waitForSelector(`#teach input[aria-label="${label}"]`, {visible: true});
  await e.click({count: 3});
  await page.keyboard.press('Backspace');
  await e.type(text);
}

const textOf = (page, selector) => page.$eval(selector, e => e.textContent);
const stage = page => page.$eval('#teach-practice', e => e.dataset.stage);

async function openPanel(page, mode) {
  if (!(await page.$eval('#teach', e => !e.hidden))) await tap(page, '#teach-toggle');
  await tap(page, `#teach-tab-${mode}`);
}

// A whole practice course on the served task, as a student clicks or taps
// through it: a wrong u2 first, the potentials of the first table shifted by
// 5, the loop cell by cell, θ, the leaving cell, the next table, the proof.
async function practiseCourse(page, file, {revealTheta = false} = {}) {
  const course = cliJson('steps', file, '--method', 'nw');
  const m = course.start_amounts.length, n = course.start_amounts[0].length;
  await openPanel(page, 'procvicovani');
  await page.select('#teach-start', 'nw');
  await tap(page, '#teach-begin');
  const cell = c => `#teach-cell-${c[0]}-${c[1]} button`;
  let wrongShown = false;
  for (const [k, it] of course.iterations.entries()) {
    const x = extended(it, m, n);
    assert.equal(await stage(page), 'potentials');
    assert.equal(await textOf(page, '#teach-where'), `Tabulka ${k + 1} · HKF ${it.objective}` +
                 (it.artificial_lines ? `, umele radky nesou ${it.artificial}` : ''));
    const shift = k === 0 ? 5 : 0;
    const us = x.u.map(u => shifted(u, shift)), vs = x.v.map(v => shifted(v, -shift));
    const label = (side, q) => side + (q === (side === 'u' ? m : n) ? '*' : q + 1);
    if (!wrongShown) {
      // Nothing filled in yet: the first empty field is named.
      await tap(page, '#teach-submit');
      assert.equal(await textOf(page, '#teach-hint'), 'Doplňte u1.');
    }
    for (let i = 0; i < x.rows; ++i) await fill(page, label('u', i), us[i]);
    for (let j = 0; j < x.columns; ++j) await fill(page, label('v', j), vs[j]);
    if (!wrongShown) {
      // u2 off by 7: the hint is the equation of the first basic cell of its row.
      await fill(page, 'u2', shifted(us[1], 7));
      await tap(page, '#teach-submit');
      const b = x.basis.find(c => c[0] === 1);
      const rate = b[1] === n ? 'M' : String(kRates[1][b[1]]);
      assert.equal(await textOf(page, '#teach-hint'), `u2 + v${b[1] + 1} se nerovná C2${b[1] + 1} = ${rate}.`);
      assert.equal(await page.$eval('#teach input[aria-label="u2"]', e => e.getAttribute('aria-invalid')), 'true');
      assert.equal(await stage(page), 'potentials');
      await fill(page, 'u2', us[1]);
      wrongShown = true;
    }
    await tap(page, '#teach-submit');
    assert.equal(await stage(page), 'entering', await textOf(page, '#teach-hint'));
    // The student's normalisation stands in the margins; the reduced costs
    // are kept back while the entering cell is asked for.
    assert.equal(await textOf(page, '#teach-practice tr:nth-child(2) td.p'), minus(us[0]));
    assert.equal(await page.$$eval('#teach-practice .d', d => d.length), 0);
    if (!it.entering) {
      await tap(page, '#teach-none');
      break;
    }
    await tap(page, cell(it.entering));
    assert.equal(await stage(page), 'loop');
    assert.deepEqual(await page.$$eval('#teach-practice .d', d => d.map(e => e.textContent)),
                     x.reduced.flatMap((r, i) => r.filter((_, j) => !x.basis.some(c => c[0] === i && c[1] === j)).map(minus)));
    for (const c of it.loop) await tap(page, cell(c));
    await tap(page, '#teach-submit');
    assert.equal(await stage(page), 'theta');
    if (revealTheta) {
      // "Ukazat" fills the field in; the student confirms it.
      await tap(page, '#teach-reveal');
      assert.equal(await page.$eval('#teach input[aria-label="θ"]', e => e.value), String(it.theta));
    } else {
      await fill(page, 'θ', String(it.theta));
    }
    await tap(page, '#teach-submit');
    assert.equal(await stage(page), 'leaving');
    if (revealTheta) {
      // The leaving stage has no "Zkontrolovat": the hint names the click.
      await tap(page, '#teach-reveal');
      assert.equal(await textOf(page, '#teach-hint'), 'Ukázáno; pokračujte kliknutím na označené pole.');
      assert.equal(await page.$('#teach-submit'), null);
    }
    await tap(page, cell(it.leaving));
    assert.equal(await stage(page), 'next');
    // The cells of the loop change by θ; the fields start with the amounts.
    const next = x.x.map(r => r.slice());
    it.loop.forEach((c, q) => { next[c[0]][c[1]] += (q % 2 === 0 ? 1 : -1) * it.theta; });
    for (const c of it.loop) await fill(page, `${rowName(c[0], m)} ${columnName(c[1], n)}`, String(next[c[0]][c[1]]));
    await tap(page, '#teach-submit');
  }
  assert.equal(await stage(page), 'done');
  const last = course.iterations[course.iterations.length - 1];
  assert.equal(await textOf(page, '#teach-proof'),
               `Hotovo. Optimum: žádné pole nezlepšuje; HKF ${last.objective}. Důkaz: při minimalizaci je C − u − v ≥ 0 ` +
               've všech polích s 0 a ≤ 0 v polích na mezi trasy. Tato optimální tabulka je jediná.');
  const answers = (course.iterations.length - 1) * 6 + 2 + 2;
  assert.equal(await textOf(page, '#teach-summary'),
               `Kroků: ${course.iterations.length - 1}, odpovědí: ${answers}, nápověd: 2, ` +
               `ukázaných: ${revealTheta ? 2 * (course.iterations.length - 1) : 0}.`);
  return course;
}

describe('the teaching panel', {skip: skip || false}, () => {
  before(async () => { await serve(); await launch(); });
  after(async () => {
    await browser?.close();
    server?.close();
    for (const d of [profile, work]) if (d) fs.rmSync(d, {recursive: true, force: true});
  });

  test('"Postup řešení" of a typed task after "r" shows the course of vestrin-cli steps, in Czech', async () => {
    const page = await openPage();
    const steps = [...typedTextbook(), ...type('r')];
    await run(page, steps);
    await openPanel(page, 'postup');
    // The tool on the same table: the task solved by "SZ roh", from the stored amounts.
    const solved = path.join(work, 'textbook-nw.vsn');
    execFileSync(cli, ['solve', taskFile('textbook', {}), '--method', 'nw', '-o', solved]);
    const course = cliJson('steps', solved, '--method', 'stored');
    const told = cliText('steps', solved, '--method', 'stored', '--lang', 'cs');
    assert.deepEqual(await page.$$eval('#teach [role=tab]', b => b.map(e => e.textContent)),
                     ['Postup řešení', 'Zkontrolovat', 'Procvičování', 'Vložit tabulku']);
    // The task, the start and the ending are the tool's own lines.
    for (const part of ['.task', '.start']) {
      const text = await textOf(page, `#teach-steps ${part}`);
      assert.ok(told.includes(text + '\n'), `${part} as the tool tells it: ${text}`);
    }
    // A task without route limits hears nothing of them.
    assert.doesNotMatch(await textOf(page, '#teach-steps .legend'), /mez/);
    // The stored table is no method's: the count of its basic cells follows at once.
    assert.match(await textOf(page, '#teach-steps .start'),
                 /^Výchozí řešení: uložená tabulka\.\nBazická pole: obsazených polí je \d+; báze o \d+ řádcích/);
    const ending = await page.$$eval('#teach-steps .ending p', p => p.map(e => e.textContent));
    assert.ok(told.endsWith(ending.join('\n') + '\n'), `the ending as the tool's: ${ending.join(' / ')}`);
    assert.match(ending.join(' '), /743/);
    // The iterations between the first and the last open on a click.
    assert.deepEqual(await page.$$eval('#teach-steps details', d => d.map(e => e.open)),
                     course.iterations.map((_, k) => k === 0 || k === course.iterations.length - 1));
    await page.$$eval('#teach-steps details', d => d.forEach(e => { e.open = true; }));
    await page.waitForFunction(() => [...document.querySelectorAll('#teach-steps details')]
      .every(d => d.open && d.querySelector('table')));
    const shown = await page.$$eval('#teach-steps details', s => s.map(e => ({
      title: e.querySelector('h3').textContent,
      step: [...e.querySelectorAll('.step p')].map(p => p.textContent),
      amounts: [...e.querySelectorAll('tr')].slice(1, -2).map(r => [...r.querySelectorAll('td:not(.m):not(.p) b')].map(b => b.textContent)),
    })));
    assert.equal(shown.length, course.iterations.length);
    course.iterations.forEach((it, k) => {
      assert.equal(shown[k].title, `Iterace ${k + 1}: HKF ${it.objective}`);
      // The step's lines stand in the tool's text of that iteration.
      const from = told.indexOf(`Iterace ${k + 1}: HKF ${it.objective}\n`);
      const to = k + 1 < course.iterations.length ? told.indexOf(`Iterace ${k + 2}: HKF`) : told.length;
      assert.ok(from >= 0);
      if (it.entering) {
        assert.ok(shown[k].step.length >= 4, `iteration ${k + 1} tells its step`);
        assert.ok(told.slice(from, to).includes(shown[k].step.join('\n') + '\n'), shown[k].step.join(' / '));
      } else {
        assert.deepEqual(shown[k].step, []);
      }
      const eps = (i, j) => it.amounts[i][j] === 0 && it.basis.some(c => c[0] === i && c[1] === j) ? 'ε' : String(it.amounts[i][j]);
      assert.deepEqual(shown[k].amounts, it.amounts.map((r, i) => r.map((_, j) => eps(i, j))));
    });
    assert.ok(shown[0].step.includes('θ = min(D2 O2: 6, D3 O3: 4) = 4 (nejmenší množství na poli −).'));
    assert.deepEqual(await page.$$eval('#teach-steps .toc a', a => a.map(e => e.textContent)),
                     course.iterations.map((it, k) => `Iterace ${k + 1}: HKF ${it.objective}`));

    // The download is the page that vestrin-cli steps --html writes.
    const html = await page.evaluate(() => {
      const a = document.getElementById('teach-download');
      a.dispatchEvent(new MouseEvent('click', {cancelable: true}));
      return fetch(a.href).then(r => r.text());
    });
    const written = path.join(work, 'steps.html');
    execFileSync(cli, ['steps', solved, '--method', 'stored', '--lang', 'cs', '--html', written]);
    assert.equal(html, fs.readFileSync(written, 'utf8').split(solved).join('VESTRIN'));

    // Another start: Vogel's, as the tool starts it, derived difference by difference.
    await page.select('#teach-start', 'vogel');
    const vogel = cliJson('steps', solved, '--method', 'vogel');
    assert.deepEqual(await page.$$eval('#teach-steps details h3', h => h.map(e => e.textContent)),
                     vogel.iterations.map((it, k) => `Iterace ${k + 1}: HKF ${it.objective}`));
    const vogelStart = await textOf(page, '#teach-steps .start');
    assert.ok(cliText('steps', solved, '--method', 'vogel', '--lang', 'cs').includes(vogelStart + '\n'), vogelStart);
    assert.match(vogelStart, /\n  Diference: řádky D1 \d+/);
    // English on demand, as --lang en tells it, and back.
    await tap(page, '#teach-lang-en');
    const english = await page.$$eval('#teach-steps .ending p', p => p.map(e => e.textContent));
    assert.ok(cliText('steps', solved, '--method', 'vogel', '--lang', 'en').endsWith(english.join('\n') + '\n'));
    assert.equal(await textOf(page, '#teach-tab-postup'), 'Steps');
    await tap(page, '#teach-lang-cs');
    assert.equal(await textOf(page, '#teach-tab-postup'), 'Postup řešení');
    if (shots) await page.screenshot({path: path.join(shots, 'teach-steps.png')});
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('"Postup reseni" of a task with artificial lines: HKF with its M part and the equations, as the tool', async () => {
    // The corner of these limits leaves 15 to the artificial lines (examples/limits.csv).
    const file = taskFile('artificial', {rates: [[2, 4, 5], [3, 1, 6], [4, 3, 2]], a: [35, 25, 40], b: [30, 40, 30],
                                         limits: [[20, 15, 15], [10, 20, 10], [15, 20, 25]]});
    const page = await openPage('?task=tasks/artificial.vsn&panel=postup');
    await page.waitForSelector('#teach-steps details h3');
    const told = cliText('steps', file, '--lang', 'cs');
    const hkf = [...told.matchAll(/^Iterace (\d+): HKF (\S+)/gm)].map(m => `Iterace ${m[1]}: HKF ${m[2]}`);
    assert.match(hkf[0], /HKF 30M\+200$/);
    const titles = await page.$$eval('#teach-steps details h3', h => h.map(e => e.textContent));
    assert.deepEqual(titles.map((title, k) => title.slice(0, hkf[k].length)), hkf);
    assert.deepEqual(await page.$$eval('#teach-steps .toc a', a => a.map(e => e.textContent)), hkf);
    // The potentials of the first table, equation by equation as the tool finds them.
    const equations = await textOf(page, '#teach-it-1 .equations');
    const first = told.slice(told.indexOf('Iterace 1:'), told.indexOf('Iterace 2:')).replace(/\n /g, ';');
    for (const e of equations.slice(equations.indexOf(':') + 2).split('; ')) assert.ok(first.includes(e), e);
    assert.match(equations, /u1 = 0; /);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('the panel speaks the first of the browser\'s languages it has, and switches', async () => {
    const cases = [
      [['sk-SK', 'cs'], 'sk', ['Postup riešenia', 'Skontrolovať', 'Precvičovanie', 'Vložiť tabuľku']],
      [['de-DE', 'en-GB', 'cs'], 'en', ['Steps', 'Check', 'Practice', 'Paste a table']],
      [['fr'], 'cs', ['Postup řešení', 'Zkontrolovat', 'Procvičování', 'Vložit tabulku']],
    ];
    for (const [languages, lang, tabs] of cases) {
      const page = await openPage('', desktop, languages);
      await openPanel(page, 'kontrola');
      assert.equal(await page.$eval('#teach', e => e.lang), lang, languages.join());
      assert.deepEqual(await page.$$eval('#teach [role=tab]', b => b.map(e => e.textContent)), tabs);
      assert.equal(await page.$eval(`#teach-lang-${lang}`, e => e.getAttribute('aria-pressed')), 'true');
      await page.close();
    }
    const page = await openPage('?panel=kontrola', desktop, ['en-US']);
    await tap(page, '#teach-lang-sk');
    assert.equal(await textOf(page, '#teach-toggle'), 'Výučba');
    assert.deepEqual(await page.$$eval('#teach [role=tab]', b => b.map(e => e.textContent)),
                     ['Postup riešenia', 'Skontrolovať', 'Precvičovanie', 'Vložiť tabuľku']);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('the page around the picture follows the same language and switch as the panel', async () => {
    // What the page says outside the panel, in each language: the folder's
    // heading, the open control, the empty folder, a keypad key's name.
    const outside = async p => ({
      lang: await p.$eval('html', e => e.lang),
      heading: await textOf(p, '#folder-title'),
      open: await textOf(p, '#open-text'),
      empty: await textOf(p, '#no-tasks'),
      up: await p.$eval('#keypad [data-key=ArrowUp]', e => e.getAttribute('aria-label')),
    });
    const said = {
      cs: {lang: 'cs', heading: 'Úlohy v prohlížeči', open: 'Otevřít soubor',
           empty: 'Zatím žádné úlohy: uložte úlohu (u) nebo otevřete soubor.', up: 'Šipka nahoru'},
      sk: {lang: 'sk', heading: 'Úlohy v prehliadači', open: 'Otvoriť súbor',
           empty: 'Zatiaľ žiadne úlohy: uložte úlohu (u) alebo otvorte súbor.', up: 'Šípka hore'},
      en: {lang: 'en', heading: 'Tasks in the browser', open: 'Open a file',
           empty: 'No tasks yet: save a task (u) or open a file.', up: 'Arrow up'},
    };
    // The browser's language, before the panel is ever opened.
    const slovak = await openPage('', desktop, ['sk-SK']);
    assert.deepEqual(await outside(slovak), said.sk);
    await slovak.close();
    // The panel's switch turns the page too, and a notice already shown.
    const page = await openPage('?task=http://example.org/a.vsn');
    assert.deepEqual(await outside(page), said.cs);
    assert.equal(await textOf(page, '#notice'), 'Úloha http://example.org/a.vsn není z tohoto webu.');
    await openPanel(page, 'kontrola');
    await tap(page, '#teach-lang-sk');
    assert.deepEqual(await outside(page), said.sk);
    assert.equal(await textOf(page, '#notice'), 'Úloha http://example.org/a.vsn nie je z tohto webu.');
    await tap(page, '#teach-lang-en');
    assert.deepEqual(await outside(page), said.en);
    assert.equal(await textOf(page, '#notice'), 'The task http://example.org/a.vsn is not from this site.');
    assert.equal(await textOf(page, '#teach-toggle'), 'Teaching');
    await tap(page, '#teach-lang-cs');
    assert.deepEqual(await outside(page), said.cs);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('"Zkontrolovat" on an optimal, a non-optimal and a non-basic table gives check\'s reasons', async () => {
    const last = cliJson('steps', taskFile('textbook', {}), '--method', 'nw').iterations.at(-1).amounts;
    const tables = [
      ['optimal', taskFile('optimal', {amounts: last}), 'optimal'],
      ['north-west', taskFile('northwest', {amounts: [[5, 2, 0, 0], [0, 6, 3, 0], [0, 0, 4, 14]]}), 'not_optimal'],
      ['a loop', taskFile('loop', {rates: [[1, 2], [3, 4]], a: [2, 2], b: [2, 2], amounts: [[1, 1], [1, 1]]}), null],
      ['not feasible', taskFile('short', {amounts: [[5, 2, 0, 0], [0, 6, 3, 0], [0, 0, 4, 13]]}), null],
    ];
    for (const [what, file, verdict] of tables) {
      const page = await openPage(`?task=tasks/${path.basename(file)}&panel=kontrola`);
      await page.waitForSelector('#teach-grade');
      // The lines of check under the file's heading, word for word.
      const told = cliText('check', file, '--lang', 'cs').split('\n').slice(1).map(l => l.trim()).filter(l => l);
      assert.deepEqual(await page.$$eval('#teach-grade li', l => l.map(e => e.textContent)), told, what);
      const g = cliJson('check', file, '--lang', 'cs');
      assert.equal(await page.$eval('#teach-grade', e => e.dataset.verdict), g.verdict, what);
      if (verdict) assert.equal(g.verdict, verdict, what);
      if (what === 'north-west') {
        assert.ok(told.includes('není optimální: pole D3 O2 zlepšuje HKF, C − u − v = −52 podle potenciálů této ' +
                                'tabulky; jeho uzavřený obvod: D3 O2 +, D2 O2 −, D2 O3 +, D3 O3 −'), told.join('\n'));
      }
      if (what === 'a loop') assert.equal(g.basic, false);
      if (what === 'not feasible') assert.equal(g.feasible, false);
      await page.close();
    }
  });

  test('a task the steps cannot take is refused in the panel, and the program keeps it', async () => {
    const file = taskFile('unbalanced', {b: [5, 8, 7, 10]});
    const page = await openPage(`?task=tasks/${path.basename(file)}&panel=postup`);
    const before = await canvasRgb(page);
    const refusal = await textOf(page, '#teach .refusal');
    assert.equal(refusal, 'úloha není vyrovnaná (dispozice 34, kapacity 30): fiktivní odběratel odebere 4; přidá ho ' +
                          'metoda programu (r, j nebo s)');
    // The tool refuses the same task for the same reason.
    const tool = cliJson('steps', file, '--lang', 'en');
    assert.match(tool.error, /the task is not balanced \(availabilities 34, capacities 30\): a fictitious consumer takes 4;/);
    await tap(page, '#teach-tab-procvicovani');
    await tap(page, '#teach-begin');
    assert.equal(await textOf(page, '#teach .refusal'), refusal);
    assert.ok((await canvasRgb(page)).equals(before), 'the picture untouched');
    await page.close();

    // The program's own empty task at start: the tool's refusal, word for word.
    const dir = fs.mkdtempSync(path.join(work, 'empty-'));
    execFileSync(replay, [path.join(dir, 'picture.ppm'), ...[...type('u'), ...type('EMPTY'), press('Enter')].flatMap(s => s.native)],
                 {cwd: dir, stdio: ['ignore', 'ignore', 'inherit']});
    const empty = path.join(dir, 'EMPTY.vsn');
    const start = await openPage('?panel=kontrola');
    const said = cliJson('steps', empty, '--lang', 'cs').error;
    assert.equal(said, `${empty}: Spatne zadani: Nulova dispozice dodavatele c.1`);
    assert.equal(await textOf(start, '#teach .refusal'), said.slice(empty.length + 2));
    await start.close();
  });

  test('a table pasted from a spreadsheet opens as the task vestrin-cli import makes; a faulty one is refused', async () => {
    // As Czech Excel copies a range: tabs, the decimal comma, CRLF, the
    // empty cell under "a" in the last row.
    const row = (...cells) => cells.join('\t') + '\r\n';
    const good = row('rates', 'O1', 'O2', 'O3', 'O4', 'a') +
                 kRates.map((r, i) => row(`D${i + 1}`, ...r.map(v => `${v},00`), `${kA[i]},0`)).join('') +
                 row('b', ...kB, '');
    const dir = fs.mkdtempSync(path.join(work, 'pasted-'));
    fs.writeFileSync(path.join(dir, 'table.tsv'), good);
    const file = path.join(dir, 'vlozena.vsn');
    execFileSync(cli, ['import', path.join(dir, 'table.tsv'), '-o', file]);

    const page = await openPage('?panel=vlozit');
    const taskBytes = () => page.evaluate(() => {
      const at = _web_task_bytes();
      return Array.from(HEAPU8.slice(at, at + VestrinPage.taskSize));
    });
    const paste = async text => {
      await page.$eval('#teach-paste', e => { e.value = ''; e.focus(); });
      // What a paste does to the field: the text inserted as one edit.
      await page.evaluate(t => document.execCommand('insertText', false, t), text);
      await tap(page, '#teach-paste-open');
      await settled(page);
      return textOf(page, '#teach-paste-note');
    };
    assert.equal(await textOf(page, '#teach-tab-vlozit'), 'Vložit tabulku');
    assert.equal(await page.evaluate(() => VestrinPage.unsaved()), false);
    assert.equal(await paste(good), 'Otevřeno jako úloha programu vlozena.vsn; zatím není uložena.');
    assert.deepEqual(await taskBytes(), [...fs.readFileSync(file)]);
    assert.ok((await canvasRgb(page)).equals(nativeRgb([], file)), 'the picture of the imported file');
    // No file holds it: leaving asks, and the browser's folder has no copy.
    assert.equal(await page.evaluate(() => VestrinPage.unsaved()), true);
    assert.equal(await page.$('#tasks tr[data-name="vlozena.vsn"]'), null);

    // A fault is the reader's, word for word as the tool says it in Czech;
    // the program keeps the task it had.
    const before = await canvasRgb(page), bytes = await taskBytes();
    const bad = good.replace('70,00', '7,5');
    fs.writeFileSync(path.join(dir, 'bad.tsv'), bad);
    let said = '';
    try {
      execFileSync(cli, ['import', path.join(dir, 'bad.tsv'), '-o', path.join(dir, 'bad.vsn')],
                   {stdio: ['ignore', 'pipe', 'pipe'], env: {...process.env, LC_ALL: 'cs_CZ.UTF-8'}});
    } catch (e) {
      said = e.stderr.toString();
    }
    const fault = 'řádek 3, sloupec 2: "7,5" není celé číslo od 0 do 65535';
    assert.ok(said.includes(fault), said);
    assert.equal(await paste(bad), `Tato tabulka není úloha, úloha v programu zůstává: ${fault}`);
    assert.equal(await page.$eval('#teach-paste-note', e => e.getAttribute('role')), 'alert');
    assert.ok((await canvasRgb(page)).equals(before), 'the picture untouched');
    assert.deepEqual(await taskBytes(), bytes);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('"Procvicovani" through a whole course of a 3 x 4 task with limits', async () => {
    const file = taskFile('limits', {limits: kLimits});
    const page = await openPage(`?task=tasks/${path.basename(file)}`);
    const course = await practiseCourse(page, file);
    // The bounded rule took its turn: the entering cell itself went to its limit.
    assert.deepEqual(course.iterations[0].leaving, course.iterations[0].entering);
    assert.deepEqual(course.iterations.at(-1).at_limit, [[2, 1]]);
    assert.ok(await page.$eval('#teach-cell-2-1', e => e.classList.contains('limit')), 'the cell at its limit marked');
    if (shots) await page.screenshot({path: path.join(shots, 'teach-practice.png')});
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('"Procvicovani" on a 375 x 667 touch screen, the panel below the picture', async () => {
    const file = taskFile('limits', {limits: kLimits});
    const page = await openPage(`?task=tasks/limits.vsn&panel=procvicovani`, phone);
    const [canvas, panel] = await page.evaluate(() => [document.getElementById('screen'), document.getElementById('teach')]
      .map(e => { const b = e.getBoundingClientRect(); return {top: b.top + scrollY, bottom: b.bottom + scrollY}; }));
    assert.ok(panel.top >= canvas.bottom, `the panel (${panel.top}) below the picture (${canvas.bottom})`);
    await practiseCourse(page, file, {revealTheta: true});
    if (shots) await page.screenshot({path: path.join(shots, 'teach-phone.png'), fullPage: true});
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('the program\'s picture and keys are untouched while the panel is open', async () => {
    const page = await openPage();
    // The toggle clicked first: the keys after it are still the program's.
    await tap(page, '#teach-toggle');
    const steps = [...typedTextbook(), ...type('r')];
    await run(page, steps);
    await openPanel(page, 'procvicovani');
    await tap(page, '#teach-begin');
    assert.ok((await canvasRgb(page)).equals(nativeRgb(steps)), 'the picture with the panel open');
    const box = await page.$eval('#screen', c => { const b = c.getBoundingClientRect(); return [b.width, b.height, b.right, b.top]; });
    const side = await page.$eval('#teach', e => e.getBoundingClientRect().left);
    assert.ok(box[2] <= side, 'the picture beside the panel, not under it');
    assert.equal(box[0] / W, box[1] / H);
    // No whole scale of 2 fits beside the panel: the picture fills its width.
    assert.ok(box[0] > W && box[2] > side - 40, `the picture ${box[0]} px wide, up to ${box[2]} of ${side}`);

    // Keys typed into the panel's field stay there: Esc, a method key, digits.
    await page.click('#teach input[aria-label="u1"]');
    await page.keyboard.type('5r');
    await page.keyboard.press('Escape');
    await page.keyboard.press('Enter');
    await settled(page);
    assert.equal(await page.$eval('#teach input[aria-label="u1"]', e => e.value), '5r');
    assert.ok((await canvasRgb(page)).equals(nativeRgb(steps)), 'no key reached the program');
    // A press on the picture gives the keys back to the program: "j" runs
    // "Nejlepsi" as in the headless host.
    await page.mouse.click(box[2] - box[0] + (100.5 * box[0]) / W, box[3] + (100.5 * box[1]) / H);
    await settled(page);
    await run(page, type('j'));
    const after = [...steps, {native: ['click:100,100']}, ...type('j')];
    assert.ok((await canvasRgb(page)).equals(nativeRgb(after)), 'keys reach the program again');
    // The panel follows the program's command: its check is of the new table.
    await tap(page, '#teach-tab-kontrola');
    const nejlepsi = path.join(work, 'nejlepsi.vsn');
    execFileSync(cli, ['solve', taskFile('textbook', {}), '--method', 'best', '-o', nejlepsi]);
    const told = cliText('check', nejlepsi, '--lang', 'cs').split('\n').slice(1).map(l => l.trim()).filter(l => l);
    assert.deepEqual(await page.$$eval('#teach-grade li', l => l.map(e => e.textContent)), told);
    if (shots) await page.screenshot({path: path.join(shots, 'teach-desktop.png')});
    await page.close();
  });

  test('the focus stays in the panel over its redraws, moves on to the field to fill, and keys there stay there', async () => {
    const page = await openPage();
    const steps = [...typedTextbook(), ...type('r')];
    await run(page, steps);
    const picture = nativeRgb(steps);
    const focused = () => page.evaluate(() => {
      const a = document.activeElement;
      return (a.tagName === 'INPUT' && a.getAttribute('aria-label')) || a.id || a.closest('[id]').id;
    });
    await openPanel(page, 'postup');
    // A tab and the start's choice keep the focus over the redraw they cause.
    await page.click('#teach-tab-kontrola');
    assert.equal(await focused(), 'teach-tab-kontrola');
    await page.keyboard.type('5');
    await page.click('#teach-tab-postup');
    await page.focus('#teach-start');
    await page.select('#teach-start', 'vogel');
    assert.equal(await focused(), 'teach-start');
    await page.keyboard.type('7');
    // Practice: Begin goes on to the first field, a wrong check to the
    // first wrong one, an arrow key to the field above.
    await page.click('#teach-tab-procvicovani');
    await page.select('#teach-start', 'nw');
    await page.click('#teach-begin');
    assert.equal(await focused(), 'u1');
    await page.keyboard.type('0');
    await page.keyboard.press('Enter');
    assert.equal(await textOf(page, '#teach-hint'), 'Doplňte u2.');
    assert.equal(await focused(), 'u2');
    await page.keyboard.type('9');
    assert.equal(await page.$eval('#teach input[aria-label="u2"]', e => e.value), '9');
    await page.keyboard.press('ArrowUp');
    assert.equal(await focused(), 'u1');
    await page.keyboard.press('ArrowRight');
    assert.equal(await focused(), 'u1', 'left and right move the caret first');
    await settled(page);
    assert.ok((await canvasRgb(page)).equals(picture), 'no key reached the program');

    // The cells to click: named by what they hold, reached by arrows, and
    // marked when shown or chosen by a frame and a sign, not the colour alone.
    await tap(page, '#teach-reveal');
    await tap(page, '#teach-submit');
    assert.equal(await stage(page), 'entering');
    const look = id => page.$eval(id, td => {
      const s = getComputedStyle(td);
      return {shadow: s.boxShadow, after: getComputedStyle(td, '::after').content,
              before: getComputedStyle(td, '::before').content};
    });
    const plain = await look('#teach-cell-0-0');
    await tap(page, '#teach-reveal');
    const entering = cliJson('steps', taskFile('textbook', {}), '--method', 'nw').iterations[0].entering;
    const shown = await look(`#teach-cell-${entering[0]}-${entering[1]}`);
    assert.notEqual(shown.shadow, plain.shadow);
    assert.equal(shown.before, '"◆"');
    assert.equal(shown.after, '"✓"');
    assert.equal(plain.after, 'none');
    const named = async id => (await page.accessibility.snapshot({root: await page.$(id)})).name;
    assert.equal(await named('#teach-cell-0-0 button'), 'D1 O1, sazba 19, množství 5');
    await page.focus('#teach-cell-0-0 button');
    await page.keyboard.press('ArrowRight');
    assert.equal(await page.evaluate(() => document.activeElement.closest('td').id), 'teach-cell-0-1');
    await page.keyboard.press('ArrowDown');
    assert.equal(await page.evaluate(() => document.activeElement.closest('td').id), 'teach-cell-1-1');
    const ring = await page.evaluate(() => getComputedStyle(document.activeElement).outlineStyle);
    assert.notEqual(ring, 'none', 'a focus ring');
    await tap(page, `#teach-cell-${entering[0]}-${entering[1]} button`);
    assert.equal(await stage(page), 'loop');
    await tap(page, '#teach-cell-0-0 button');
    const chosen = await look('#teach-cell-0-0'), other = await look('#teach-cell-0-1');
    assert.notEqual(chosen.shadow, other.shadow);
    assert.equal(chosen.after, '"✓"');
    assert.equal(chosen.before, 'none', 'chosen by the student, not shown');
    assert.equal(await page.evaluate(() => document.activeElement.closest('td').id), 'teach-cell-0-0');
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('axe-core finds no serious or critical fault with each tab of the panel open', async () => {
    const axe = createRequire(import.meta.url).resolve('axe-core/axe.min.js');
    const page = await openPage();
    await run(page, [...typedTextbook(), ...type('r')]);
    const faults = async what => {
      await page.addScriptTag({path: axe});
      const found = await page.evaluate(() => axe.run(document, {rules: {'label-content-name-mismatch': {enabled: true}}})
        .then(r => r.violations.filter(v => v.impact === 'serious' || v.impact === 'critical')
          .map(v => `${v.id}: ${v.nodes.slice(0, 3).map(n => n.target.join(' ')).join(', ')}`)));
      assert.deepEqual(found, [], what);
    };
    await faults('the page');
    await page.evaluate(() => { if (!document.querySelector('h1')) throw new Error('no h1'); });
    for (const mode of ['postup', 'kontrola', 'procvicovani', 'vlozit']) {
      await openPanel(page, mode);
      if (mode === 'procvicovani') {
        await page.select('#teach-start', 'nw');
        await tap(page, '#teach-begin');
        await faults('practice: potentials');
        await tap(page, '#teach-reveal');
        await tap(page, '#teach-submit');
        await faults('practice: the entering cell');
      } else {
        await faults(mode);
      }
    }
    assert.deepEqual(await page.$$eval('th', t => t.filter(e => !e.textContent.trim()).length), 0, 'no empty header');
    await page.close();
  });

  // Typing into the program with the panel open on a big task: the panel
  // marks itself out of date and waits for a pause. Each key's time on the
  // main thread is printed, at full speed and with the processor 4 x slower.
  test('typing into a 50 x 50 task with "Postup reseni" open: the panel waits for a pause', async t => {
    let seed = 50;
    const next = () => (seed = (seed * 1103515245 + 12345) % 2147483648) % 90 + 1;
    const rates = Array.from({length: 50}, () => Array.from({length: 50}, next));
    const file = taskFile('fifty', {rates, a: Array(50).fill(20), b: Array(50).fill(20)});
    const page = await openPage(`?task=tasks/${path.basename(file)}&panel=postup`);
    await page.waitForSelector('#teach-steps', {timeout: 60000});
    await page.focus('#screen');
    const cdp = await page.createCDPSession();
    await cdp.send('Performance.enable');
    const busy = async () => (await cdp.send('Performance.getMetrics')).metrics.find(m => m.name === 'TaskDuration').value;
    // A digit into each cell of a row in turn, every one a change of the
    // task; each key's time on the main thread, the program's own included.
    const typeRow = async (check = () => {}) => {
      // What the drawing before left to do is not the keys' time.
      await new Promise(r => setTimeout(r, 500));
      const costs = [];
      for (const key of [...'1234567890'].flatMap(d => [d, 'ArrowRight'])) {
        const before = await busy();
        await page.keyboard.press(key);
        await settled(page);
        costs.push((await busy() - before) * 1000);
        await check();
      }
      const mean = costs.reduce((x, y) => x + y, 0) / costs.length;
      return `${mean.toFixed(1)} ms on average, ${Math.max(...costs).toFixed(1)} ms at most`;
    };
    // The first key of a page starts its sound (Web Audio), once.
    await run(page, [press('Right'), press('Left')]);
    for (const rate of [1, 4]) {
      await cdp.send('Emulation.setCPUThrottlingRate', {rate});
      await page.evaluate(() => { window.drawnSteps = document.getElementById('teach-steps'); });
      // Out of date, not drawn again while the keys come.
      const open = await typeRow(async () => assert.equal(
        await page.evaluate(() => document.getElementById('teach-steps') === window.drawnSteps), true));
      assert.equal(await page.$eval('#teach-stale', e => getComputedStyle(e).visibility), 'visible');
      assert.equal(await textOf(page, '#teach-stale'), 'Úloha v programu se změnila; panel se překreslí, až se na něj podíváte.');
      // After the pause: drawn anew, of the table as typed.
      await page.waitForFunction(() => document.getElementById('teach-steps') !== window.drawnSteps, {timeout: 60000});
      assert.equal(await page.$eval('#teach-stale', e => getComputedStyle(e).visibility), 'hidden');
      assert.equal(await page.evaluate(() => VestrinTeach.stamp === _teach_stamp()), true);
      // The same keys with the panel closed: the program's own time.
      await page.evaluate(() => VestrinTeach.show(false));
      await page.focus('#screen');
      const closed = await typeRow();
      await page.evaluate(() => VestrinTeach.show(true, 'postup'));
      await page.waitForSelector('#teach-steps', {timeout: 60000});
      await page.focus('#screen');
      t.diagnostic(`50 x 50, CPU ${rate} x slower, per key: panel open ${open}; panel closed ${closed} ` +
                   '(one frame: 16.7 ms)');
    }
    await cdp.send('Emulation.setCPUThrottlingRate', {rate: 1});
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  // Phones both ways up and two desktops, a 5 x 6 task practised to its
  // widest stage (a field in every cell): the boxes of the page measured.
  test('phones in both orientations and desktops: picture, keypad, panel and touch targets fit', async t => {
    let seed = 56;
    const next = () => (seed = (seed * 1103515245 + 12345) % 2147483648) % 90 + 1;
    const rates = Array.from({length: 5}, () => Array.from({length: 6}, next));
    taskFile('five', {rates, a: [10, 10, 10, 10, 10], b: [10, 8, 8, 8, 8, 8]});
    const touch = {isMobile: true, hasTouch: true, deviceScaleFactor: 2};
    const screens = [
      ['phone 375 x 667', {width: 375, height: 667, ...touch}], ['phone 667 x 375', {width: 667, height: 375, ...touch}],
      ['phone 360 x 740', {width: 360, height: 740, ...touch}], ['phone 740 x 360', {width: 740, height: 360, ...touch}],
      ['desktop 1366 x 768', {width: 1366, height: 768}], ['desktop 1920 x 1080', {width: 1920, height: 1080}],
    ];
    const box = (page, selector) => page.$eval(selector, e => {
      const r = e.getBoundingClientRect();
      return {left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height};
    });
    // Every control a finger may need, outside the program's picture.
    const smallTargets = page => page.evaluate(() => {
      const controls = document.querySelectorAll('button, a[href], select, summary, input:not([type=checkbox]):not([hidden]), ' +
                                                 '[tabindex="0"]:not(canvas), label:has(input[type=checkbox])');
      return [...controls].filter(e => e.getClientRects().length && getComputedStyle(e).visibility !== 'hidden' &&
                                       !e.closest('.sr'))
        .map(e => { const r = e.getBoundingClientRect(); return {name: e.id || e.textContent.trim().slice(0, 20), w: r.width, h: r.height}; })
        .filter(c => c.w < 44 || c.h < 44).map(c => `${c.name} ${c.w.toFixed(0)} x ${c.h.toFixed(0)}`);
    });
    for (const [what, viewport] of screens) {
      const page = await openPage('?task=tasks/five.vsn', viewport);
      const phone = !!viewport.hasTouch, sideways = phone && viewport.width > viewport.height;
      const picture = await box(page, '#screen');
      assert.ok(picture.left >= 0 && picture.top >= 0 && picture.right <= viewport.width &&
                picture.bottom <= viewport.height, `${what}: the picture lies at ${JSON.stringify(picture)}`);
      assert.ok(picture.width >= 320, `${what}: the picture is ${picture.width} px wide`);
      if (sideways) {
        const keys = await box(page, '#keypad');
        assert.ok(keys.left >= picture.right && keys.right <= viewport.width && keys.top >= 0 &&
                  keys.bottom <= viewport.height, `${what}: the keypad beside the picture at ${JSON.stringify(keys)}`);
      }
      if (phone) assert.deepEqual(await smallTargets(page), [], `${what}: touch targets of the page`);
      await tap(page, '#teach-toggle');
      await page.waitForSelector('#teach-tab-procvicovani', {visible: true});
      if (phone) {
        // Opened where it can be seen: under the picture, scrolled to.
        const panel = await box(page, '#teach');
        assert.ok(panel.top >= -1 && panel.top < viewport.height / 2, `${what}: the panel's top at ${panel.top}`);
      }
      await tap(page, '#teach-tab-procvicovani');
      await page.select('#teach-start', 'nw');
      await tap(page, '#teach-begin');
      // Shown and confirmed step by step up to the amounts of the next table.
      for (let k = 0; k < 8 && (await stage(page)) !== 'next'; ++k) {
        const s = await stage(page);
        await tap(page, '#teach-reveal');
        if (s === 'entering' || s === 'leaving') await tap(page, '#teach-practice td.revealed button');
        else await tap(page, '#teach-submit');
      }
      assert.equal(await stage(page), 'next', what);
      const fits = await page.$eval('#teach-practice .scroll', e => [e.scrollWidth, e.clientWidth]);
      if (phone) assert.ok(fits[0] <= fits[1], `${what}: the practice table is ${fits[0]} px wide in ${fits[1]}`);
      assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= innerWidth), `${what}: no sideways scroll`);
      if (phone) assert.deepEqual(await smallTargets(page), [], `${what}: touch targets with the panel`);
      if (shots) {
        await page.screenshot({path: path.join(shots, `viewport-${what.replace(/\W+/g, '-')}.png`)});
        await page.screenshot({path: path.join(shots, `viewport-${what.replace(/\W+/g, '-')}-full.png`), fullPage: true});
      }
      t.diagnostic(`${what}: picture ${picture.width.toFixed(0)} x ${picture.height.toFixed(0)} at ` +
                   `(${picture.left.toFixed(0)}, ${picture.top.toFixed(0)}), practice table ${fits[0]} px in ${fits[1]}`);
      assert.deepEqual(page.errors, [], what);
      await page.close();
    }
  });

  test('how long the panel takes to answer (a diagnostic, not a limit)', async t => {
    let seed = 23;
    const next = () => (seed = (seed * 1103515245 + 12345) % 2147483648) % 90 + 1;
    const rates = Array.from({length: 10}, () => Array.from({length: 10}, next));
    const file = taskFile('ten', {rates, a: Array(10).fill(30), b: Array(10).fill(30)});
    const page = await openPage(`?task=tasks/${path.basename(file)}`);
    const ms = await page.evaluate(() => {
      const time = f => { const t0 = performance.now(); f(); return performance.now() - t0; };
      return {
        steps: time(() => { VestrinTeach.show(true, 'postup'); }),
        again: time(() => { document.getElementById('teach-tab-postup').click(); document.body.offsetHeight; }),
        check: time(() => { document.getElementById('teach-tab-kontrola').click(); document.body.offsetHeight; }),
        // A practice entry: the engine's answer to a revealed entry, JSON both ways.
        entry: (() => {
          UTF8ToString(_teach_practice_start(1, 0));
          const shown = JSON.parse(UTF8ToString(_teach_practice_reveal())).entry;
          const text = shown.values.join('\n') + '\n\n';
          const bytes = text.length + 1;
          stringToUTF8(text, _teach_buffer(bytes), bytes);
          return time(() => { UTF8ToString(_teach_practice_answer(0, bytes - 1)); });
        })(),
      };
    });
    const course = cliJson('steps', file, '--method', 'nw');
    t.diagnostic(`10 x 10, ${course.iterations.length} iterations: steps drawn in ${ms.steps.toFixed(1)} ms ` +
                 `with the panel opening, ${ms.again.toFixed(1)} ms again, ` +
                 `check in ${ms.check.toFixed(1)} ms, a practice entry answered in ${ms.entry.toFixed(2)} ms`);
    await page.close();
  });
});
