// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// What the page's test files share: where the page, the replay tool and the
// browser are, why a run must be skipped, one input step for the page and the
// headless host alike, the browser's start, and reading the picture back.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

export const here = path.dirname(fileURLToPath(import.meta.url));
export const dist = process.env.VESTRIN_WEB_DIST || path.resolve(here, '../../dist/web');
export const replay = process.env.VESTRIN_REPLAY || path.resolve(here, '../../build/vestrin_replay');
export const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
export const W = 640, H = 480;

// Why the tests cannot run here (null when they can); CI must run them.
// more: further [file, what it is, how to get it] that a test file needs.
export function skipReason(more = []) {
  const needs = [[chromium, 'browser', 'apt-get install chromium'],
                 [path.join(dist, 'index.html'), 'page', 'make web'],
                 [replay, 'replay tool', 'make test-web builds it'], ...more];
  let why = null;
  for (const [file, what, how] of needs) {
    if (!fs.existsSync(file)) { why = `no ${what} at ${file} (${how})`; break; }
  }
  if (!why && !fs.existsSync(path.join(here, 'node_modules', 'puppeteer-core'))) {
    why = 'puppeteer-core not installed (npm ci)';
  }
  if (why && process.env.CI === 'true') throw new Error(`CI runs the page's tests: ${why}`);
  return why;
}

// ---- Input: one step for the page and for the headless host alike. ----

export const named = {
  Enter: ['Enter', 'key:13'], Esc: ['Escape', 'key:27'], Tab: ['Tab', 'key:9'],
  Right: ['ArrowRight', 'ext:77'], Left: ['ArrowLeft', 'ext:75'], Down: ['ArrowDown', 'ext:80'],
  F1: ['F1', 'ext:59'],
};
// Typed characters, then named keys.
export const type = text => [...text].map(c => ({web: p => p.keyboard.type(c), native: [`key:${c.charCodeAt(0)}`]}));
export const press = name => ({web: p => p.keyboard.press(named[name][0]), native: [named[name][1]]});

// A headless Chromium with a profile of its own (the caller removes it).
export async function launchChromium() {
  const {default: puppeteer} = await import('puppeteer-core');
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'vestrin-chromium-'));
  const args = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--disable-quic', '--window-size=1400,1100'];
  // Chromium's sandbox refuses to run as root.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({executablePath: chromium, headless: false, userDataDir: profile, args});
  return {browser, profile};
}

// The program waits for input and has none pending: the picture is final.
export async function settled(page) {
  await page.waitForFunction(() => window.VestrinPage && VestrinPage.idle(), {polling: 20, timeout: 30000});
}

export async function run(page, steps) {
  for (const s of steps) {
    await s.web(page);
    await settled(page);
  }
}

// The canvas as RGB bytes, row by row, as the replay tool writes its picture.
export async function canvasRgb(page) {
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
