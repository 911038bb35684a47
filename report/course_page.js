// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The script of the course's page (report/course_page.cpp): reads the course
// from <script id="course"> and draws an iteration into <div id="iterations">
// when its <details> opens. The lines of comment up to here stay out of the
// page.
(function () {
  var D = JSON.parse(document.getElementById('course').textContent), T = D.T;
  var m = D.m, n = D.n, w = n + 1, its = D.it;
  function mt(k, c) {
    if (!k) return String(c);
    var s = k === 1 ? 'M' : k === -1 ? '-M' : k + 'M';
    return c > 0 ? s + '+' + c : c < 0 ? s + c : s;
  }
  function op(k, c) { var s = mt(k, c); return k || c < 0 ? '(' + s + ')' : s; }
  function rate(i, j) {
    if (i < m && j < n) return [0, D.C[i * n + j]];
    if (i === m && j === n) return [0, 0];
    return [D.max ? -1 : 1, 0];
  }
  function limit(i, j) { return i < m && j < n && D.L ? D.L[i * n + j] : -1; }
  // The amounts of iteration k: the first table's, moved along each loop.
  var cache = {k: 0, x: D.x0.slice()};
  function amounts(k) {
    if (k < cache.k) cache = {k: 0, x: D.x0.slice()};
    var x = cache.x;
    for (var p = cache.k; p < k; ++p) {
      var it = its[p], loop = it[7], th = it[8];
      for (var q = 0; q < loop.length; ++q) x[loop[q]] += ((q % 2 === 0) !== !!it[6]) ? th : -th;
      if (it[0] && !its[p + 1][0]) for (var i = 0; i <= m; ++i) for (var j = 0; j <= n; ++j)
        if (i === m || j === n) x[i * w + j] = 0;
    }
    cache.k = k;
    return x;
  }
  function el(tag, cls, text) {
    var e = document.createElement(tag);
    if (cls) e.className = cls;
    if (text !== undefined) e.textContent = text;
    return e;
  }
  // A line's heading; the fictitious line says so under its name.
  function head(name, fictitious) {
    var h = el('th', '', name);
    if (fictitious) { h.appendChild(el('br')); h.appendChild(el('small', 'f', T.fictitious)); }
    return h;
  }
  function draw(k, box) {
    var it = its[k], lines = it[0], x = amounts(k), rows = lines ? m + 1 : m, cols = lines ? n + 1 : n;
    var basic = {}, order = it[3], u = it[4], v = it[5], uM = it[11] || [], vM = it[12] || [];
    for (var q = 0; q < order.length; ++q) basic[order[q]] = 1;
    var sign = {}, loop = it[7];
    for (q = 0; q < loop.length; ++q) sign[loop[q]] = ((q % 2 === 0) !== !!it[6]) ? '+' : '\u2212';
    var name = function (i, j) { return (i === m ? 'D*' : 'D' + (i + 1)) + ' ' + (j === n ? 'O*' : 'O' + (j + 1)); };
    var t = el('table'), tr = el('tr');
    tr.appendChild(el('th'));
    for (var j = 0; j < cols; ++j) tr.appendChild(head(j === n ? 'O*' : 'O' + (j + 1), j === D.fc));
    tr.appendChild(el('th', '', 'a')); tr.appendChild(el('th', '', 'u'));
    t.appendChild(tr);
    var art = 0;
    if (lines) for (var i = 0; i < m; ++i) art += x[i * w + n];
    for (i = 0; i < rows; ++i) {
      tr = el('tr');
      tr.appendChild(head(i === m ? 'D*' : 'D' + (i + 1), i === D.fr));
      for (j = 0; j < cols; ++j) {
        var c = i * w + j, b = basic[c], lim = limit(i, j), r = rate(i, j), cls = b ? 'basic' : 'free';
        if (c === it[2]) cls += ' entering';
        if (c === it[9] && it[9] !== it[2]) cls += ' leaving';
        if (lim > 0 && x[c] === lim) cls += ' limit';
        var td = el('td', cls);
        td.appendChild(el('span', 'c', mt(r[0], r[1])));
        if (sign[c]) td.appendChild(el('span', 's', sign[c]));
        td.appendChild(el('br'));
        td.appendChild(el('b', '', x[c] === 0 && b ? '\u03b5' : String(x[c])));
        if (lim >= 0) td.appendChild(el('span', 'l', '/' + lim));
        if (!b) {
          td.appendChild(el('br'));
          td.appendChild(el('span', 'd', mt(r[0] - (uM[i] || 0) - (vM[j] || 0), r[1] - u[i] - v[j])));
        }
        tr.appendChild(td);
      }
      tr.appendChild(el('td', 'm', String(i < m ? D.a[i] : art + x[m * w + n])));
      tr.appendChild(el('td', 'p', mt(uM[i] || 0, u[i])));
      t.appendChild(tr);
    }
    tr = el('tr'); tr.appendChild(el('th', '', 'b'));
    for (j = 0; j < cols; ++j) tr.appendChild(el('td', 'm', String(j < n ? D.b[j] : art + x[m * w + n])));
    t.appendChild(tr);
    tr = el('tr'); tr.appendChild(el('th', '', 'v'));
    for (j = 0; j < cols; ++j) tr.appendChild(el('td', 'p', mt(vM[j] || 0, v[j])));
    t.appendChild(tr);
    box.appendChild(t);
    // The potentials, equation by equation in the order they were found.
    var known = {0: 1}, eq = ['u1 = 0'];
    for (q = 0; q < order.length; ++q) {
      i = Math.floor(order[q] / w); j = order[q] % w;
      var ui = 'u' + (i === m ? '*' : i + 1), vj = 'v' + (j === n ? '*' : j + 1);
      var cij = 'C' + (i === m ? '*' : i + 1) + (j === n ? '*' : j + 1), rr = rate(i, j);
      if (known[i]) eq.push(vj + ' = ' + cij + ' \u2212 ' + ui + ' = ' + mt(rr[0], rr[1]) + ' \u2212 ' +
                            op(uM[i] || 0, u[i]) + ' = ' + mt(vM[j] || 0, v[j]));
      else { known[i] = 1; eq.push(ui + ' = ' + cij + ' \u2212 ' + vj + ' = ' + mt(rr[0], rr[1]) + ' \u2212 ' +
                                   op(vM[j] || 0, v[j]) + ' = ' + mt(uM[i] || 0, u[i])); }
    }
    box.appendChild(el('p', '', T.potentials + ' ' + eq.join('; ')));
    for (q = 0; q < it[10].length; ++q) box.appendChild(el('p', 'step', it[10][q]));
  }
  var list = document.getElementById('iterations'), toc = document.getElementById('toc');
  function open(d) { if (!d.firstDraw) { d.firstDraw = 1; draw(d.k, d); } }
  var boxes = [];
  for (var k = 0; k < its.length; ++k) {
    var d = el('details'), s = el('summary', '', its[k][1]);
    d.id = 'i' + (k + 1); d.k = k;
    d.appendChild(s);
    d.addEventListener('toggle', function () { if (this.open) open(this); });
    list.appendChild(d);
    boxes.push(d);
    var li = el('li'), a = el('a', '', its[k][1]);
    a.href = '#i' + (k + 1);
    li.appendChild(a);
    toc.appendChild(li);
  }
  function follow() {
    var h = location.hash;
    if (h === '#all') { for (var p = 0; p < boxes.length; ++p) boxes[p].open = true, open(boxes[p]); return; }
    var b = document.getElementById(h.slice(1));
    if (b && b.k !== undefined) { b.open = true; open(b); }
  }
  window.addEventListener('hashchange', follow);
  document.getElementById('all').addEventListener('click', function () { location.hash = '#all'; follow(); });
  document.getElementById('print').addEventListener('click', function () {
    location.hash = '#all'; follow(); window.print();
  });
  // What a print leaves out is named where it is left out: each run of
  // closed iterations gets a note, seen only on paper.
  function notes() {
    var old = list.querySelectorAll('.left-out');
    for (var q = 0; q < old.length; ++q) old[q].parentNode.removeChild(old[q]);
    for (var p = 0; p < boxes.length;) {
      if (boxes[p].open) { ++p; continue; }
      var e = p;
      while (e + 1 < boxes.length && !boxes[e + 1].open) ++e;
      var text = p === e ? T.leftOut.replace('{1}', String(p + 1))
                         : T.leftOutMany.replace('{1}', (p + 1) + '\u2013' + (e + 1));
      list.insertBefore(el('p', 'left-out', text), boxes[p]);
      p = e + 1;
    }
  }
  // Opening every iteration toggles each: the notes are made once after.
  var pending = 0;
  function later() { if (!pending) { pending = 1; setTimeout(function () { pending = 0; notes(); }, 0); } }
  for (var b2 = 0; b2 < boxes.length; ++b2) boxes[b2].addEventListener('toggle', later);
  window.addEventListener('beforeprint', notes);
  boxes[0].open = true; open(boxes[0]);
  var last = boxes[boxes.length - 1];
  last.open = true; open(last);
  follow();
  notes();
  document.documentElement.setAttribute('data-drawn', String(Math.round(performance.now())));
})();
