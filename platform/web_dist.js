// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// Puts the page into its folder (make web: dist/web). Served: index.html,
// vestrin.js, vestrin.wasm, the icon, the web app manifest and the service
// worker, whose cache is named after a hash of all the others. For a double
// click: vestrin.html, the page with the program's JavaScript and its
// WebAssembly inside (the embedded fonts are in those already), which needs
// no server and no other file.
//
//   node web_dist.js SOURCE_DIR PROGRAM_DIR DIST_DIR
'use strict';
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');

const [source, program, dist] = process.argv.slice(2);
const read = (...parts) => fs.readFileSync(path.join(...parts));

const files = {
  'index.html': read(source, 'platform', 'web_page.html'),
  'vestrin.js': read(program, 'vestrin.js'),
  'vestrin.wasm': read(program, 'vestrin.wasm'),
  'manifest.webmanifest': read(source, 'platform', 'web_manifest.webmanifest'),
  'vestrin.svg': read(source, 'data', 'vestrin.svg'),
};
const names = Object.keys(files).sort();
const hash = crypto.createHash('sha256');
for (const name of names) hash.update(name + '\0').update(files[name]);
const version = hash.digest('hex').slice(0, 16);
files['sw.js'] = read(source, 'platform', 'web_sw.js').toString()
  .replace('@VERSION@', () => version)
  .replace('@FILES@', () => JSON.stringify(['./', ...names]));

// The single file: the icon as a data address, no manifest (nothing to
// install from a file), the WebAssembly handed to the program as bytes.
const page = files['index.html'].toString();
const script = '<script src="vestrin.js"></script>';
if (!page.includes(script)) throw new Error('web_page.html does not load vestrin.js');
const wasm = files['vestrin.wasm'].toString('base64');
const js = files['vestrin.js'].toString().replace(/<\/script/gi, '<\\/script');
const icon = 'data:image/svg+xml;base64,' + files['vestrin.svg'].toString('base64');
const single = page
  .replace('<link rel="manifest" href="manifest.webmanifest">\n', () => '')
  .replace('href="vestrin.svg"', () => `href="${icon}"`)
  .replace(script, () => '<script>var Module = {wasmBinary: Uint8Array.from(atob("' + wasm +
                         '"), function(c) { return c.charCodeAt(0); })};</script>\n<script>' + js + '</script>');
files['vestrin.html'] = single;

fs.mkdirSync(dist, {recursive: true});
for (const [name, bytes] of Object.entries(files)) fs.writeFileSync(path.join(dist, name), bytes);
console.log(`dist: ${Object.keys(files).join(', ')} (cache vestrin-${version})`);
