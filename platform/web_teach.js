// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The teaching panel "Vyuka" beside the program's picture (below it on a
// narrow screen): the steps of the method of potentials, the check of the
// current table and a practice course, all on the task the program holds,
// and a table pasted from a spreadsheet opened as the program's task.
// Every answer comes from the program's own engines through the exported
// calls of shell/web_teach.cpp as JSON; this script only draws and asks.
// index.html?panel=postup|kontrola|procvicovani|vlozit opens the panel at
// start.
//
// Sections: the panel's texts; the helpers ($, t, el, the names of lines and
// cells); the calls into the program (ready, call, send); the panel (build,
// labels, draw); the steps (tableOf, fillIteration, drawSteps); the check
// (drawCheck); the practice (begin, submit, reveal, drawPractice); a pasted
// table (openPasted, drawPaste); the start once the program runs.
var VestrinTeach = (function() {
  var WIDE = 900, SIDE = 460;   // CSS px: beside the picture from WIDE on
  // After the program's commands the panel waits for typing to pause this
  // long before it asks the engines again.
  var PAUSE = 400;
  var MODES = ['postup', 'kontrola', 'procvicovani', 'vlozit'];
  // The name under which a pasted table opens: no file holds it until Save.
  var PASTED = 'vlozena.vsn';
  // The starts the panel offers: the stored table, then the program's
  // starting methods as teach_methods lists them (asked once the program runs).
  var starts = null;
  // The panel's texts by their English msgids, marked with N_ for xgettext;
  // the translation comes from the program's catalogs (teach_tr), as the
  // engines' texts do.
  function N_(text) { return text; }
  var TEXTS = {
    panel: N_("Teaching"),
    close: N_("Close"),
    postup: N_("Steps"),
    kontrola: N_("Check"),
    procvicovani: N_("Practice"),
    start: N_("Start"),
    stored: N_("Stored table"),
    download: N_("Download HTML"),
    contents: N_("Contents"),
    iteration: N_("Iteration"),
    carry: N_("the artificial lines carry"),
    entering: N_("Entering"),
    atLimit: N_("at its limit, decreases"),
    loop: N_("loop"),
    leaving: N_("leaving"),
    startFrom: N_("Start"),
    loopsMoved: N_("its occupied cells formed loops, moved"),
    times: N_("times"),
    rests: N_("undistributed"),
    restsBy: N_("carried by the artificial supplier D* and consumer O* at the prohibitive rate M"),
    optimal: N_("Optimal: no cell improves; HKF"),
    only: N_("This optimal table is the only one."),
    others: N_("Other optimal tables exist (cells with C − u − v = 0 form a loop)."),
    infeasible: N_("Infeasible: the artificial lines still carry"),
    noDistribution: N_("no distribution meets every margin within the limits."),
    legend: N_("Each cell: the rate (top left), the amount (bold; blue cells are basic, ε a basic cell at 0, * at the route limit), C − u − v of a non-basic cell (green); + and − mark the loop, the red frame the entering cell."),
    legendPlain: N_("Each cell: the rate (top left), the amount (bold; blue cells are basic, ε a basic cell at 0), C − u − v of a non-basic cell (green); + and − mark the loop, the red frame the entering cell."),
    feasible: N_("Feasible"),
    complete: N_("Complete"),
    hkf: N_("HKF"),
    optimum: N_("optimum"),
    gap: N_("gap"),
    basicCells: N_("Basic cells"),
    degenerate: N_("degenerate"),
    notBasic: N_("not a basic solution: the occupied cells form a loop, a basic one has at most"),
    isOptimal: N_("Optimal"),
    otherOptima: N_("Other optima"),
    potentials: N_("Potentials"),
    improving: N_("Improving cell"),
    problems: N_("Problems"),
    yes: N_("yes"),
    no: N_("no"),
    reduced: N_("the reduced costs too"),
    begin: N_("Begin"),
    check: N_("Check"),
    reveal: N_("Show"),
    none: N_("No cell improves"),
    table: N_("Table"),
    of: N_("of"),
    right: N_("Right."),
    revealed: N_("Shown; confirm with Check."),
    revealedClick: N_("Shown; click the marked cell to go on."),
    revealedNone: N_("Shown; confirm with \"No cell improves\"."),
    changed: N_("The program's task has changed; start again."),
    potentialsAsk: N_("Fill in the potentials u and v: u_i + v_j = C_ij on the basic cells (any normalisation)."),
    reducedAsk: N_("Fill in C − u − v of the non-basic cells."),
    enteringAsk: N_("Click the entering cell, or choose \"No cell improves\"."),
    loopAsk: N_("Click the cells of the loop, the entering cell included, then Check."),
    thetaAsk: N_("Fill in θ."),
    leavingAsk: N_("Click the leaving cell."),
    nextAsk: N_("Fill in the amounts of the next table."),
    done: N_("Done"),
    proofMin: N_("Proof: minimising, C − u − v ≥ 0 at every cell at 0 and ≤ 0 at every cell at its limit."),
    proofMax: N_("Proof: maximising, C − u − v ≤ 0 at every cell at 0 and ≥ 0 at every cell at its limit."),
    proofMinPlain: N_("Proof: minimising, C − u − v ≥ 0 at every non-basic cell."),
    proofMaxPlain: N_("Proof: maximising, C − u − v ≤ 0 at every non-basic cell."),
    limitCells: N_("Cells at their limit"),
    summary: N_("Steps done"),
    answers: N_("answers"),
    hints: N_("hints"),
    reveals: N_("shown"),
    rateWord: N_("rate"),
    amountWord: N_("amount"),
    limitWord: N_("limit"),
    stale: N_("The program's task has changed; the panel is drawn again when you look at it."),
    vlozit: N_("Paste a table"),
    pasteAsk: N_("Paste a table from a spreadsheet in the layout of vestrin-cli import: \"rates\" with the " +
              "consumers and \"a\", a row per supplier with its rates and its availability last, the " +
              "capacities \"b\" in the last row."),
    pasteField: N_("Table from a spreadsheet"),
    pasteOpen: N_("Open as the task"),
    pasteOpened: N_("Opened as the program's task {1}; it is not saved yet."),
    pasteRefused: N_("This table is not a task, the program's task stays: {1}"),
    language: N_("Language"),
  };
  var CSS = [
    '#teach { box-sizing: border-box; background: #f4f4f0; color: #111; font: 14px sans-serif; padding: 8px 12px; }',
    '#teach button, #teach select, #teach input { font: inherit; }',
    '#teach header { display: flex; flex-wrap: wrap; gap: 6px; align-items: center; }',
    '#teach h2 { font-size: 16px; margin: 0 8px 0 0; }',
    '#teach [role=tab] { min-height: 36px; }',
    '#teach :focus-visible { outline: 3px solid #06c; outline-offset: 1px; }',
    // Out of date: a line that shows in place, so that nothing else moves.
    '#teach-stale { visibility: hidden; margin: 4px 0 0; color: #840; font-weight: bold; }',
    '#teach-stale.shown { visibility: visible; }',
    '#teach .sr { position: absolute; width: 1px; height: 1px; margin: -1px; overflow: hidden; clip: rect(0 0 0 0); ' +
    'white-space: nowrap; border: 0; padding: 0; }',
    '#teach [role=tab][aria-selected=true] { font-weight: bold; background: #fff; }',
    '#teach-language button[aria-pressed=true] { font-weight: bold; background: #fff; }',
    '#teach .teach-tools { margin: 8px 0; display: flex; flex-wrap: wrap; gap: 8px; align-items: center; }',
    '#teach-hint { min-height: 1.3em; font-weight: bold; }',
    '#teach-hint.wrong { color: #b00; } #teach-hint.right { color: #070; }',
    '#teach .refusal { color: #b00; font-weight: bold; }',
    '#teach-paste { width: 100%; box-sizing: border-box; font: 13px monospace; white-space: pre; }',
    '#teach-paste-note.right { color: #070; font-weight: bold; }',
    '#teach input.wrong { border: 2px solid #c00; background: #fee; }',
    '#teach td.wrong { outline: 3px dashed #c00; outline-offset: -3px; }',
    // Chosen and shown cells: a frame and a sign as well as the colour.
    '#teach td.chosen { background: #ffe9a8 !important; box-shadow: inset 0 0 0 3px #a60; }',
    '#teach td.chosen::after { content: "✓"; color: #a60; font-weight: bold; }',
    '#teach td.revealed { box-shadow: inset 0 0 0 3px #06c; }',
    '#teach td.revealed::before { content: "◆"; color: #06c; float: right; }',
    '#teach td.cell button { all: unset; display: block; width: 100%; min-height: 40px; cursor: pointer; }',
    '#teach td.cell button:focus-visible { outline: 3px solid #06c; outline-offset: -3px; }',
    '#teach td.cell input, #teach td.m input, #teach td.p input { width: 3.2em; box-sizing: border-box; }',
    '#teach .scroll { overflow-x: auto; max-width: 100%; }',
    '#teach-practice th, #teach-practice td { padding: 0.2em 0.25em; }',
    // Fingers: every control at least 44 x 44 CSS px, the tabs and the
    // answer fields included.
    '@media (pointer: coarse) {',
    '  #teach button, #teach select, #teach [role=tab], #teach summary, #teach .teach-tools label, ' +
    '#teach .teach-tools a, #teach .toc a { min-height: 44px; min-width: 44px; }',
    '  #teach .teach-tools label, #teach .teach-tools a, #teach .toc a, #teach summary { display: inline-flex; ' +
    'align-items: center; }',
    '  #teach td.cell button { min-height: 44px; min-width: 44px; }',
    '  #teach input:not([type=checkbox]) { min-height: 44px; min-width: 44px; width: 44px; }',
    '}',
    // A phone: the practice table of up to 5 x 6 without scrolling sideways.
    '@media (max-width: 480px) {',
    '  #teach { padding: 6px 3px; }',
    '  #teach-practice table { font-size: 12px; }',
    '  #teach-practice th, #teach-practice td { padding: 0 1px; }',
    '  #teach-practice td.cell input { width: 100%; }',
    '}',
    'body.teaching { overflow: auto; }',
    ':fullscreen #teach, body.ended #teach { display: none; }',
    ':fullscreen body.teaching { padding-right: 0 !important; }',
    '@media (min-width: ' + WIDE + 'px) {',
    '  body.teaching { padding-right: ' + SIDE + 'px; box-sizing: border-box; }',
    '  body.teaching #teach { position: fixed; top: 0; right: 0; bottom: 0; width: ' + SIDE + 'px; overflow: auto; }',
    '}',
    '@media (max-width: ' + (WIDE - 1) + 'px) {',
    '  body.teaching { justify-content: flex-start; height: auto; min-height: 100%; }',
    '  body.teaching #teach { width: 100%; max-width: 100vw; }',
    '}',
  ].join('\n');
  // The steps as the report draws them; the download carries the same.
  var STEPS_CSS = [
    '.steps table { border-collapse: collapse; margin: 0.5em 0; background: #fff; color: #111; }',
    '.steps th, .steps td { border: 1px solid #888; padding: 0.2em 0.4em; text-align: right; vertical-align: top; }',
    '.steps th { background: #eee; }',
    '.steps td.basic { background: #dde8ff; }',
    '.steps td.entering { outline: 3px solid #c00; outline-offset: -3px; }',
    '.steps td.leaving { box-shadow: inset 0 0 0 2px #06c; }',
    '.steps td.limit b::after { content: "*"; }',
    '.steps td.m, .steps td.p { background: #f6f6f6; }',
    '.steps .c { font-size: 75%; color: #555; float: left; margin-right: 0.4em; }',
    '.steps .s { font-weight: bold; color: #c00; }',
    '.steps .d { font-size: 75%; color: #070; }',
    '.steps pre { font-size: 12px; white-space: pre-wrap; }',
    '.steps .step p, .steps .ending p { margin: 0.2em 0; }',
    '.steps .l { font-size: 75%; color: #840; float: left; clear: left; }',
    '.steps details { break-inside: avoid; }',
    '.steps summary h3 { display: inline; font-size: 16px; }',
    '@media print { .steps details:not([open]) { display: none; } }',
  ].join('\n');

  // The panel speaks the page's language (VestrinPage.lang) and its
  // switch is the page's: one choice for both.
  var LANGUAGES = VestrinPage.languages;
  var teach = {open: false, mode: 'postup', lang: VestrinPage.lang, stamp: null, start: 'stored', steps: null, grade: null,
               practice: null, practiceStamp: null, chosen: [], revealed: [], askReduced: false, last: null,
               stale: false, pause: null, pasted: '', pasteNote: null};

  function $(id) { return document.getElementById(id); }
  var translated = {};   // per language, the texts asked for so far
  var kept = null;   // the fields' texts over a redraw after a wrong answer
  // A msgid in the panel's language.
  function tr(msgid) {
    if (teach.lang === 'en') return msgid;
    var texts = translated[teach.lang] || (translated[teach.lang] = {});
    if (!(msgid in texts)) {
      texts[msgid] = UTF8ToString(_teach_tr(send(msgid)));
    }
    return texts[msgid];
  }
  function t(key) { return tr(TEXTS[key]); }
  function el(tag, attrs, children) {
    var e = document.createElement(tag);
    for (var k in attrs || {}) {
      if (k === 'text') e.textContent = attrs[k];
      else if (k === 'class') e.className = attrs[k];
      else if (k.indexOf('on') === 0) e.addEventListener(k.substring(2), attrs[k]);
      else e.setAttribute(k, attrs[k]);
    }
    (children || []).forEach(function(c) { if (c) e.appendChild(typeof c === 'string' ? document.createTextNode(c) : c); });
    return e;
  }
  function minus(s) { return String(s).replace(/-/g, '−'); }
  function rowName(it, i) { return it.artificial_lines && i === it.rows - 1 ? 'D*' : 'D' + (i + 1); }
  function columnName(it, j) { return it.artificial_lines && j === it.columns - 1 ? 'O*' : 'O' + (j + 1); }
  function cellName(it, c) { return rowName(it, c[0]) + ' ' + columnName(it, c[1]); }
  function same(c, d) { return c[0] === d[0] && c[1] === d[1]; }

  // ---- The engines' calls. ----

  function ready() { return typeof _teach_stamp === 'function' && window.VestrinPage && VestrinPage.canvas &&
                            !VestrinPage.canvas.hidden; }
  function call(fn) { return JSON.parse(UTF8ToString(fn.apply(null, Array.prototype.slice.call(arguments, 1)))); }
  // The request into the program's buffer; its length in bytes, which the
  // call that reads it is given (a buffer refused as too large stays empty,
  // and the call says so).
  function send(text) {
    var bytes = new TextEncoder().encode(text).length + 1;
    var at = _teach_buffer(bytes);
    if (at) stringToUTF8(text, at, bytes);
    return bytes - 1;
  }

  // ---- The panel. ----

  // Full screen is the picture's alone.
  teach.reservedWidth = function() {
    return teach.open && !document.fullscreenElement && window.innerWidth >= WIDE ? SIDE : 0;
  };

  // ---- The focus over a redraw. ----

  // Where the focus is in the panel, by the id of its element or of the
  // nearest element with one; null when it is elsewhere.
  function focusKey() {
    var a = document.activeElement;
    if (!a || a === document.body || !$('teach').contains(a)) return null;
    if (a.id) return {id: a.id};
    var owner = a.parentElement && a.parentElement.closest('[id]');
    return owner ? {id: owner.id, tag: a.tagName} : null;
  }

  function focusOn(e) {
    if (!e) return false;
    e.focus({preventScroll: true});
    return document.activeElement === e;
  }

  function refocus(key) {
    var e = $(key.id);
    if (e && key.tag) e = e.querySelector(key.tag);
    return focusOn(e);
  }

  // The next thing to fill in: the first field, else the first cell to
  // click, else the stage's button.
  function focusNext() {
    var practice = $('teach-practice');
    var first = practice && (practice.querySelector('input:not([type=checkbox])') ||
                             practice.querySelector('td.cell button') ||
                             practice.querySelector('#teach-submit, #teach-none'));
    return focusOn(first || $('teach-tab-' + teach.mode));
  }

  function focusFirstWrong() {
    var wrong = document.querySelector('#teach input[aria-invalid=true], #teach td.wrong button');
    return focusOn(wrong) || focusNext();
  }

  // ---- Out of date while the program is typed into. ----

  function markStale() {
    // Only the line changes: a class on the panel would have the browser
    // look at every cell of a big course again.
    if (!teach.stale && $('teach-stale')) $('teach-stale').classList.add('shown');
    teach.stale = true;
    clearTimeout(teach.pause);
    teach.pause = setTimeout(freshen, PAUSE);
  }

  // Drawn again once typing pauses, or at once when the student looks.
  function freshen() {
    clearTimeout(teach.pause);
    teach.pause = null;
    if (!teach.stale) return;
    teach.stale = false;
    if (teach.open && ready()) draw(true);
  }

  // ---- Arrow keys between the cells of a table. ----

  var STEP = {ArrowLeft: [0, -1], ArrowRight: [0, 1], ArrowUp: [-1, 0], ArrowDown: [1, 0]};
  function arrows(table) {
    table.addEventListener('keydown', function(e) {
      var d = STEP[e.key];
      if (!d || e.altKey || e.ctrlKey || e.metaKey || e.shiftKey) return;
      var from = e.target, td = from.closest('td');
      if (!td) return;
      // In a field left and right move the caret until its edge.
      if (from.tagName === 'INPUT' && d[0] === 0) {
        var at = from.selectionStart;
        if (at !== from.selectionEnd || (d[1] < 0 ? at > 0 : at < from.value.length)) return;
      }
      var rows = Array.prototype.slice.call(table.rows);
      var r = rows.indexOf(td.parentElement), c = Array.prototype.indexOf.call(td.parentElement.cells, td);
      for (var k = 1; ; ++k) {
        var row = rows[r + d[0] * k], cell = row && row.cells[c + d[1] * k];
        if (!cell) return;
        var target = cell.querySelector('button, input');
        if (target) {
          e.preventDefault();
          target.focus();
          return;
        }
      }
    });
    return table;
  }

  function build() {
    var style = el('style', {text: CSS + '\n' + STEPS_CSS});
    document.head.appendChild(style);
    // The toggle lets go of the focus, so that the keys after it are the program's.
    var toggle = el('button', {id: 'teach-toggle', type: 'button', onclick: function() {
      teach.show(!teach.open);
      toggle.blur();
    }});
    $('bar').appendChild(toggle);
    $('teach').setAttribute('aria-label', 'Vyuka');
    // Keys typed into the panel are the panel's; a press on the picture
    // gives the keys back to the program.
    VestrinPage.canvas.addEventListener('pointerdown', function() {
      if (document.activeElement && $('teach').contains(document.activeElement)) document.activeElement.blur();
    });
    // Looked at again: drawn anew at once.
    $('teach').addEventListener('pointerenter', freshen);
    $('teach').addEventListener('focusin', freshen);
    labels();
  }

  function labels() {
    $('teach-toggle').textContent = t('panel');
    $('teach').setAttribute('lang', teach.lang);
  }

  teach.show = function(open, mode) {
    teach.open = open;
    if (mode) teach.mode = mode;
    document.body.classList.toggle('teaching', open);
    $('teach').hidden = !open;
    $('teach-toggle').setAttribute('aria-expanded', String(open));
    teach.stale = false;
    if (open) draw(true);
    VestrinPage.layout();
    // Under the picture the panel would open below the fold.
    if (open && !teach.reservedWidth() && $('teach').scrollIntoView) $('teach').scrollIntoView({block: 'start'});
  };

  // After every command of the program while the panel is open: a changed
  // task makes the steps and the check out of date; they are drawn again
  // once typing pauses, so that a key costs the program's time alone.
  teach.idle = function() {
    if (!teach.open || !ready()) return;
    setTimeout(function() {
      var stamp = _teach_stamp();
      if (stamp === teach.stamp) return;
      // The pasted table is the student's text, not a view of the task.
      if (teach.mode === 'vlozit') return;
      if (teach.mode !== 'procvicovani') return markStale();
      teach.stamp = stamp;
      if (teach.practice && teach.practiceStamp !== stamp) note(t('changed'), 'wrong');
    }, 0);
  };

  // The panel drawn anew; ask: the engines asked again. After a wrong
  // answer (values given) the fields keep what the student typed. The focus,
  // where it was in the panel, stays on its control; next: it moves on to
  // the next thing to fill in.
  function draw(ask, values, next) {
    kept = null;
    if (values && teach.practice) {
      kept = {};
      document.querySelectorAll('#teach input[id^=teach-]').forEach(function(e) { kept[e.id] = e.value; });
    }
    var focus = focusKey();
    drawPanel(ask);
    kept = null;
    if (focus && (next || !refocus(focus))) focusNext();
    return !!focus;
  }

  function drawPanel(ask) {
    var panel = $('teach');
    panel.textContent = '';
    var tabs = el('div', {role: 'tablist'});
    MODES.forEach(function(m) {
      tabs.appendChild(el('button', {type: 'button', role: 'tab', 'aria-selected': String(m === teach.mode),
                                     id: 'teach-tab-' + m, text: t(m), onclick: function() {
                                       teach.mode = m;
                                       draw(true);
                                     }}));
    });
    panel.appendChild(el('header', {}, [
      el('h2', {text: t('panel')}), tabs,
      el('div', {role: 'group', id: 'teach-language', 'aria-label': t('language')}, LANGUAGES.map(function(l) {
        return el('button', {type: 'button', id: 'teach-lang-' + l[0], lang: l[0], text: l[1],
                             'aria-pressed': String(l[0] === teach.lang), onclick: function() {
                               if (teach.lang !== l[0]) VestrinPage.setLanguage(l[0]);
                             }});
      })),
      el('button', {type: 'button', text: '×', 'aria-label': t('close'), onclick: function() { teach.show(false); }}),
    ]));
    panel.appendChild(el('p', {id: 'teach-stale', text: t('stale')}));
    var body = el('div', {id: 'teach-body', role: 'tabpanel'});
    panel.appendChild(body);
    if (!ready()) return;
    if (ask) teach.stamp = _teach_stamp();
    if (teach.mode === 'postup') drawSteps(body, ask);
    else if (teach.mode === 'kontrola') drawCheck(body, ask);
    else if (teach.mode === 'vlozit') drawPaste(body);
    else drawPractice(body);
  }

  function startList() {
    return starts || (starts = [{key: 'stored', caption: 'stored'}].concat(call(_teach_methods)));
  }
  // The number by which the engines' calls take a start: 0 the stored table.
  function startNumber() {
    return startList().map(function(s) { return s.key; }).indexOf(teach.start);
  }

  function startChooser(onchange) {
    var select = el('select', {id: 'teach-start', 'aria-label': t('start'), onchange: function(e) {
      teach.start = e.target.value;
      onchange();
    }});
    startList().forEach(function(s) {
      var o = el('option', {value: s.key, text: s.caption ? t(s.caption) : tr(s.name)});
      if (s.key === teach.start) o.selected = true;
      select.appendChild(o);
    });
    return el('label', {}, [t('start') + ' ', select]);
  }

  // ---- "Postup reseni". ----

  function tableOf(it, options) {
    options = options || {};
    var table = el('table');
    var head = el('tr', {}, [el('td', {class: 'corner'})]);
    for (var j = 0; j < it.columns; ++j) head.appendChild(el('th', {text: columnName(it, j)}));
    head.appendChild(el('th', {text: 'a'}));
    head.appendChild(el('th', {text: 'u'}));
    table.appendChild(head);
    var signs = {};
    (it.loop || []).forEach(function(c) { signs[c[0] + ',' + c[1]] = c[2]; });
    for (var i = 0; i < it.rows; ++i) {
      var row = el('tr', {}, [el('th', {text: rowName(it, i)})]);
      for (j = 0; j < it.columns; ++j) {
        var classes = [it.basic[i][j] ? 'basic' : 'free'];
        if (it.entering && same(it.entering, [i, j])) classes.push('entering');
        if (it.leaving && same(it.leaving, [i, j]) && options.leaving) classes.push('leaving');
        if (it.at_limit[i][j]) classes.push('limit');
        var sign = signs[i + ',' + j];
        var amount = it.x[i][j] === 0 && it.basic[i][j] ? 'ε' : String(it.x[i][j]);
        var reduced = it.reduced && it.reduced[i][j] !== null ? minus(it.reduced[i][j]) : null;
        var parts = [el('span', {class: 'c', text: minus(it.rate[i][j])})];
        // A route limit in force stands under the rate.
        if (it.limit[i][j] !== null) parts.push(el('span', {class: 'l', text: '≤' + it.limit[i][j]}));
        if (sign) parts.push(el('span', {class: 's', text: sign > 0 ? '+' : '−'}));
        parts.push(el('br'));
        parts.push(el('b', {text: amount}));
        if (reduced !== null) {
          parts.push(el('br'));
          parts.push(el('span', {class: 'd', text: reduced}));
        }
        // A named cell reads aloud as "D2 O4, rate 7, amount 0", its shown
        // values for the eye only.
        if (options.named) {
          var said = rowName(it, i) + ' ' + columnName(it, j) + ', ' + t('rateWord') + ' ' + minus(it.rate[i][j]) +
                     (it.limit[i][j] !== null ? ', ' + t('limitWord') + ' ' + it.limit[i][j] : '') +
                     (sign ? ', ' + t('loop') + ' ' + (sign > 0 ? '+' : '−') : '') +
                     ', ' + t('amountWord') + ' ' + amount + (reduced !== null ? ', C − u − v ' + reduced : '');
          parts = [el('span', {class: 'sr', text: said}), el('span', {'aria-hidden': 'true'}, parts)];
        }
        // The cell's marks are known only once its content is.
        var content = options.cell ? options.cell(i, j, parts, classes) : parts;
        var td = el('td', {class: classes.join(' ')}, content);
        row.appendChild(td);
      }
      row.appendChild(el('td', {class: 'm', text: String(it.a[i])}));
      row.appendChild(el('td', {class: 'p'}, [options.u ? options.u(i) : (it.u ? minus(it.u[i]) : '')]));
      table.appendChild(row);
    }
    var b = el('tr', {}, [el('th', {text: 'b'})]), v = el('tr', {}, [el('th', {text: 'v'})]);
    for (j = 0; j < it.columns; ++j) {
      b.appendChild(el('td', {class: 'm', text: String(it.b[j])}));
      v.appendChild(el('td', {class: 'p'}, [options.v ? options.v(j) : (it.v ? minus(it.v[j]) : '')]));
    }
    b.appendChild(el('td'));
    b.appendChild(el('td'));
    v.appendChild(el('td'));
    v.appendChild(el('td'));
    table.appendChild(b);
    table.appendChild(v);
    return table;
  }

  function iterationTitle(it, k) {
    return t('iteration') + ' ' + (k + 1) + ': HKF ' + it.hkf +
           (it.artificial_lines ? ', ' + t('carry') + ' ' + it.artificial : '');
  }

  // An iteration's tables come from the program when it is opened.
  function fillIteration(section, k) {
    if (section.querySelector('table')) return;
    var it = call(_teach_iteration, k);
    section.appendChild(scroll(tableOf(it)));
    section.appendChild(el('p', {class: 'equations', text: t('potentials') + ': ' + it.equation_lines.join('; ')}));
    section.appendChild(el('div', {class: 'step'}, it.step_lines.map(function(line) { return el('p', {text: line}); })));
  }

  function drawSteps(body, ask) {
    body.appendChild(el('div', {class: 'teach-tools'}, [startChooser(function() { draw(true); })]));
    if (ask) teach.steps = call(_teach_steps, startNumber());
    var r = teach.steps;
    teach.last = r;
    if (r.refusal !== undefined) {
      body.appendChild(el('p', {class: 'refusal', role: 'alert', text: r.refusal}));
      return;
    }
    var steps = el('div', {class: 'steps', id: 'teach-steps'});
    steps.appendChild(el('pre', {class: 'task', text: r.task_lines.join('\n')}));
    steps.appendChild(el('pre', {class: 'start', text: r.start_lines.join('\n')}));
    steps.appendChild(el('p', {class: 'legend', text: t(r.limits ? 'legend' : 'legendPlain')}));
    var toc = el('ol', {class: 'toc', 'aria-label': t('contents')});
    r.iterations.forEach(function(it, k) {
      var link = el('a', {href: '#teach-it-' + (k + 1), text: t('iteration') + ' ' + (k + 1) + ': HKF ' + it.hkf});
      link.addEventListener('click', function() { $('teach-it-' + (k + 1)).open = true; });
      toc.appendChild(el('li', {}, [link]));
    });
    steps.appendChild(toc);
    // A long course draws an iteration when it is opened: the first and the
    // last are open from the start.
    var last = r.iterations.length - 1;
    r.iterations.forEach(function(it, k) {
      var section = el('details', {id: 'teach-it-' + (k + 1), class: 'iteration'},
                       [el('summary', {}, [el('h3', {text: iterationTitle(it, k)})])]);
      section.addEventListener('toggle', function() { if (section.open) fillIteration(section, k); });
      if (k === 0 || k === last) {
        section.open = true;
        fillIteration(section, k);
      }
      steps.appendChild(section);
    });
    steps.appendChild(el('div', {class: 'ending'}, r.ending_lines.map(function(line) { return el('p', {text: line}); })));
    var download = el('a', {id: 'teach-download', text: t('download'), href: '#'});
    // The download is the tool's own page of the course.
    download.addEventListener('click', function() {
      download.href = URL.createObjectURL(new Blob([UTF8ToString(_teach_page())], {type: 'text/html'}));
      download.download = 'postup.html';
    });
    body.firstChild.appendChild(download);
    body.appendChild(steps);
  }

  // ---- "Zkontrolovat". ----

  function drawCheck(body, ask) {
    if (ask) teach.grade = call(_teach_check);
    var g = teach.grade;
    teach.last = g;
    if (g.refusal !== undefined) {
      body.appendChild(el('p', {class: 'refusal', role: 'alert', text: g.refusal}));
      return;
    }
    // The check's own lines, as vestrin-cli check prints them.
    var list = el('ul', {id: 'teach-grade', 'data-verdict': g.verdict});
    g.lines.forEach(function(line) { list.appendChild(el('li', {text: line})); });
    body.appendChild(list);
  }

  // ---- "Procvicovani". ----

  function note(text, kind) {
    var hint = $('teach-hint');
    if (!hint) return;
    hint.textContent = text;
    hint.className = kind || '';
  }

  function begin() {
    var r = call(_teach_practice_start, startNumber(), teach.askReduced ? 1 : 0);
    teach.practiceStamp = _teach_stamp();
    teach.chosen = [];
    teach.revealed = [];
    if (r.refusal !== undefined) {
      teach.practice = null;
      draw(false);
      $('teach-body').appendChild(el('p', {class: 'refusal', role: 'alert', text: r.refusal}));
      return;
    }
    teach.practice = r.state;
    draw(false, null, true);
  }

  function fieldValues(state) {
    var values = [];
    var input = function(id) { var e = $(id); return e ? e.value.replace(/\n/g, ' ') : ''; };
    if (state.stage === 'potentials') {
      for (var i = 0; i < state.rows; ++i) values.push(input('teach-u-' + i));
      for (var j = 0; j < state.columns; ++j) values.push(input('teach-v-' + j));
    } else if (state.stage === 'reduced' || state.stage === 'next') {
      for (i = 0; i < state.rows; ++i) {
        for (j = 0; j < state.columns; ++j) values.push(input('teach-x-' + i + '-' + j));
      }
    } else if (state.stage === 'theta') {
      values.push(input('teach-theta'));
    }
    return values;
  }

  function submit(optimal, cells) {
    var state = teach.practice;
    var values = fieldValues(state);
    cells = cells || teach.chosen;
    var length = send(cells.map(function(c) { return c[0] + ' ' + c[1]; }).join(' ') + '\n' + values.join('\n'));
    var a = call(_teach_practice_answer, optimal ? 1 : 0, length);
    teach.last = a;
    teach.revealed = [];
    if (a.right) {
      teach.practice = a.state;
      teach.chosen = [];
      draw(false, null, true);
      note(t('right'), 'right');
      return;
    }
    teach.practice = a.state;
    var focused = draw(false, values);
    // The wrong fields and cells keep what the student entered.
    a.wrong_values.forEach(function(k) {
      var e = fieldOf(state, k);
      if (e) { e.classList.add('wrong'); e.setAttribute('aria-invalid', 'true'); }
    });
    a.wrong_cells.forEach(function(c) {
      var td = $('teach-cell-' + c[0] + '-' + c[1]);
      if (td) td.classList.add('wrong');
    });
    if (focused) focusFirstWrong();
    note(a.hint, 'wrong');
  }

  function fieldOf(state, k) {
    if (state.stage === 'potentials') return k < state.rows ? $('teach-u-' + k) : $('teach-v-' + (k - state.rows));
    if (state.stage === 'theta') return $('teach-theta');
    return $('teach-x-' + Math.floor(k / state.columns) + '-' + (k % state.columns));
  }

  function reveal() {
    var r = call(_teach_practice_reveal);
    var state = teach.practice = r.state;
    var e = r.entry;
    teach.chosen = e.cells.slice();
    teach.revealed = e.cells.slice();
    draw(false);
    e.values.forEach(function(v, k) { var f = fieldOf(state, k); if (f) f.value = v; });
    if (e.optimal) $('teach-none').focus();
    else if ($('teach-submit')) $('teach-submit').focus();
    // Only the controls of this stage are named: the cell stages have no Check.
    var clicked = state.stage === 'entering' || state.stage === 'leaving';
    note(t(e.optimal ? 'revealedNone' : clicked ? 'revealedClick' : 'revealed'));
  }

  // A wide table scrolls inside the panel, never the page.
  function scroll(table) { return el('div', {class: 'scroll'}, [table]); }

  // Each cell known by its place, for the marks of a wrong answer.
  function placed(table, s) {
    var rows = table.querySelectorAll('tr');
    for (var i = 0; i < s.rows; ++i) {
      var tds = rows[i + 1].querySelectorAll('td');
      for (var j = 0; j < s.columns; ++j) {
        tds[j].id = 'teach-cell-' + i + '-' + j;
        tds[j].classList.add('cell');
      }
    }
    return table;
  }


  function drawPractice(body) {
    var reduced = el('input', {type: 'checkbox', id: 'teach-ask-reduced'});
    reduced.checked = teach.askReduced;
    reduced.addEventListener('change', function() { teach.askReduced = reduced.checked; });
    body.appendChild(el('div', {class: 'teach-tools'}, [
      startChooser(function() {}), el('label', {}, [reduced, ' ' + t('reduced')]),
      el('button', {type: 'button', id: 'teach-begin', text: t('begin'), onclick: begin}),
    ]));
    var s = teach.practice;
    if (!s) return;
    var stageAsk = {potentials: 'potentialsAsk', reduced: 'reducedAsk', entering: 'enteringAsk', loop: 'loopAsk',
                    theta: 'thetaAsk', leaving: 'leavingAsk', next: 'nextAsk'};
    var wrap = el('div', {class: 'steps', id: 'teach-practice', 'data-stage': s.stage});
    wrap.appendChild(el('p', {id: 'teach-where', text: t('table') + ' ' + (s.iteration + 1) + ' · HKF ' + s.hkf +
                                                     (s.artificial_lines ? ', ' + t('carry') + ' ' + s.artificial : '')}));
    if (s.stage === 'done') {
      wrap.appendChild(scroll(placed(tableOf(s, {leaving: true, named: true}), s)));
      var end = s.status === 'optimal'
          ? t('optimal') + ' ' + s.objective + '. ' + t((s.maximise ? 'proofMax' : 'proofMin') + (s.limit.some(function(row) { return row.some(function(l) { return l !== null; }); }) ? '' : 'Plain')) + ' ' +
            (s.alternative_optima ? t('others') : t('only'))
          : t('infeasible') + ' ' + s.artificial + '; ' + t('noDistribution');
      wrap.appendChild(el('p', {id: 'teach-proof', text: t('done') + '. ' + end}));
      var limited = [];
      for (var p = 0; p < s.rows; ++p) {
        for (var q = 0; q < s.columns; ++q) {
          if (s.at_limit[p][q]) limited.push(cellName(s, [p, q]) + ' (C − u − v = ' + minus(s.reduced[p][q]) + ')');
        }
      }
      if (limited.length) wrap.appendChild(el('p', {id: 'teach-limits', text: t('limitCells') + ': ' + limited.join(', ') + '.'}));
      wrap.appendChild(el('p', {id: 'teach-summary', text: t('summary') + ': ' + s.steps_done + ', ' + t('answers') + ': ' +
                                                          s.answers + ', ' + t('hints') + ': ' + s.hints + ', ' +
                                                          t('reveals') + ': ' + s.reveals + '.'}));
      body.appendChild(wrap);
      return;
    }
    wrap.appendChild(el('p', {id: 'teach-ask', text: t(stageAsk[s.stage])}));
    var field = function(id, label) {
      var input = el('input', {id: id, 'aria-label': label, inputmode: 'text', autocomplete: 'off', size: '4'});
      if (kept && kept[id] !== undefined) input.value = kept[id];
      input.addEventListener('keydown', function(e) { if (e.key === 'Enter') submit(false); });
      return input;
    };
    var clickable = s.stage === 'entering' || s.stage === 'loop' || s.stage === 'leaving';
    var options = {leaving: true, named: true};
    if (s.stage === 'potentials') {
      options.u = function(i) { return field('teach-u-' + i, s.artificial_lines && i === s.rows - 1 ? 'u*' : 'u' + (i + 1)); };
      options.v = function(j) { return field('teach-v-' + j, s.artificial_lines && j === s.columns - 1 ? 'v*' : 'v' + (j + 1)); };
    }
    options.cell = function(i, j, parts, classes) {
      var name = rowName(s, i) + ' ' + columnName(s, j);
      var chosen = teach.chosen.some(function(c) { return same(c, [i, j]); });
      if (chosen) classes.push('chosen');
      if (teach.revealed.some(function(c) { return same(c, [i, j]); })) classes.push('revealed');
      if ((s.stage === 'reduced' && !s.basic[i][j]) || s.stage === 'next') {
        var f = field('teach-x-' + i + '-' + j, name);
        if (s.stage === 'next' && !(kept && kept[f.id] !== undefined)) f.value = String(s.x[i][j]);
        return parts.concat([el('br'), f]);
      }
      if (!clickable) return parts;
      // Named by its content: the cell and what it holds.
      var button = el('button', {type: 'button', 'aria-pressed': String(chosen)}, parts);
      button.addEventListener('click', function() {
        if (s.stage === 'loop') {
          var k = teach.chosen.findIndex(function(c) { return same(c, [i, j]); });
          if (k >= 0) teach.chosen.splice(k, 1);
          else teach.chosen.push([i, j]);
          draw(false);
          var again = $('teach-cell-' + i + '-' + j);
          if (again && again.querySelector('button')) again.querySelector('button').focus();
        } else {
          submit(false, [[i, j]]);
        }
      });
      return [button];
    };
    wrap.appendChild(scroll(arrows(placed(tableOf(s, options), s))));
    if (s.stage === 'theta') wrap.appendChild(el('label', {}, ['θ = ', field('teach-theta', 'θ')]));
    var tools = el('div', {class: 'teach-tools'});
    if (s.stage !== 'entering' && s.stage !== 'leaving') {
      tools.appendChild(el('button', {type: 'button', id: 'teach-submit', text: t('check'), onclick: function() { submit(false); }}));
    }
    if (s.stage === 'entering') {
      tools.appendChild(el('button', {type: 'button', id: 'teach-none', text: t('none'), onclick: function() { submit(true, []); }}));
    }
    tools.appendChild(el('button', {type: 'button', id: 'teach-reveal', text: t('reveal'), onclick: reveal}));
    wrap.appendChild(tools);
    wrap.appendChild(el('p', {id: 'teach-hint', role: 'status', 'aria-live': 'polite'}));
    body.appendChild(wrap);
  }

  // ---- A pasted table. ----

  // The text read by the tool's CSV reader in the program; a task opens as
  // a task file does, a fault is said with its row and column and the
  // program's task stays as it was.
  function openPasted() {
    var r = call(_teach_import, send(teach.pasted));
    if (r.refusal !== undefined) {
      teach.pasteNote = {text: t('pasteRefused').replace('{1}', r.refusal), kind: 'refusal'};
    } else {
      var at = _teach_imported();
      var bytes = HEAPU8.slice(at, at + VestrinPage.taskSize);
      teach.pasteNote = VestrinPage.openMade(PASTED, bytes) ?
                        {text: t('pasteOpened').replace('{1}', PASTED), kind: 'right'} : null;
    }
    draw(false);
  }

  function drawPaste(body) {
    body.appendChild(el('p', {id: 'teach-paste-ask', text: t('pasteAsk')}));
    var field = el('textarea', {id: 'teach-paste', rows: '8', cols: '40', spellcheck: 'false',
                                'aria-label': t('pasteField'), 'aria-describedby': 'teach-paste-ask'});
    field.value = teach.pasted;
    field.addEventListener('input', function() { teach.pasted = field.value; });
    body.appendChild(el('div', {class: 'scroll'}, [field]));
    body.appendChild(el('div', {class: 'teach-tools'}, [
      el('button', {type: 'button', id: 'teach-paste-open', text: t('pasteOpen'), onclick: openPasted}),
    ]));
    var note = teach.pasteNote;
    body.appendChild(el('p', {id: 'teach-paste-note', class: note ? note.kind : '',
                              role: note && note.kind === 'refusal' ? 'alert' : 'status',
                              text: note ? note.text : ''}));
  }

  // Once the program runs: the toggle, and the panel of ?panel=.
  function whenRunning() {
    if (!ready()) return setTimeout(whenRunning, 50);
    build();
    VestrinPage.onLanguage(function(code) {
      teach.lang = code;
      labels();
      if (teach.open) draw(teach.mode !== 'procvicovani');
    });
    var wanted = new URLSearchParams(location.search).get('panel');
    if (MODES.indexOf(wanted) >= 0) teach.show(true, wanted);
  }
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', whenRunning);
  else whenRunning();
  return teach;
})();
