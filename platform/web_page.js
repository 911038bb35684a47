// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The page around the program: the canvas and its scale, the keypad, the text
// area, keyboard and pointer events, Web Audio, the task files and the page's
// own life (loading, the end and a new run, leaving with an unsaved task).
//
// Files live in the folder /ulohy, kept in the browser's IndexedDB so that
// they survive a reload; the program runs in it, so its own Save and Load use
// it. The panel "Tasks in the browser" lists the folder with open, download and
// delete. A finished Save comes through the host's hook (keepSavedFile): the
// file is stored, and only then the save counts, and the file is offered as
// a link. A .vsn file dropped on the page, chosen with "Open a file" or
// named by index.html?task=URL (same site) is checked, put there and opened;
// anything that is not a task file is refused with a word on the page.
//
// The folder is shared by every tab of the page: each save or delete is one
// IndexedDB transaction on that file's entry alone, and the other tabs hear
// of it on a BroadcastChannel and take that entry from the store, so no tab
// writes its own copy of the folder over another's work.
//
// Sections: the page's texts and its language; layout; program's calls (graphics, text,
// present, sleep, tones, files, end, a task kept over the end); keys, focus
// and pointer; keypad; the folder in the browser's storage and its panel;
// new versions; start-up.
var VestrinPage = (function() {
  // The page's texts by their English msgids, marked with N_ for xgettext
  // and translated by the program's catalogs once it runs (the page's HTML
  // holds the Czech ones until then). A message is [msgid, value 1, ...]:
  // the values take the places {1}, {2}, ... of the translation.
  function N_(text) { return text; }
  var SAY = {
    otherTab: N_('Another tab saved the task {1} meanwhile; the folder now holds its version, ' +
                 'yours stays unsaved in the program.'),
    quota: N_('The browser did not store the task {1}: the space for tasks ran out. The stored tasks stay; ' +
              'download it or delete an older one.'),
    notStored: N_('The browser did not store the task {1} ({2}).'),
    oldFolder: N_('The browser\'s folder of tasks is from another version of the page, which this one cannot ' +
                  'read; it deleted nothing of it. Download your tasks for now.'),
    refused: N_('The browser did not let the page store tasks ({1}); download your tasks.'),
    newVersion: N_('A new version is available.'),
    reload: N_('Load the new version'),
    kept: N_('The task {1} was not saved; you can go on with it.'),
    carryOn: N_('Go on with the unsaved task'),
    fresh: N_('Start with an empty task'),
    again: N_('Start again'),
    offline: N_('The task {1} is opened from the browser\'s folder: the network is not available.'),
    back: N_('Back to the program (F6)'),
    notTask: N_('The file {1} is not a task: tasks have the extension .vsn.'),
    longName: N_('The file name {1}... is too long.'),
    wrongSize: N_('The file {1} is not a VESTRIN task: it has {2} bytes, a task {3}.'),
    notVestrin: N_('The file {1} is not a VESTRIN task.'),
    notRunning: N_('The program is not running: open the task {1} once it has started.'),
    download: N_('Download {1}'),
    open: N_('Open'),
    openName: N_('Open {1}'),
    downloadShort: N_('Download'),
    remove: N_('Delete'),
    removeName: N_('Delete {1}'),
    removeAsk: N_('Delete the task {1} from the browser?'),
    notRemoved: N_('The task {1} cannot be deleted.'),
    notKept: N_('The browser does not keep the tasks for good (it may delete them when space runs short): ' +
                'download the tasks that matter.'),
    noFile: N_('No file was dropped.'),
    noFolder: N_('The browser\'s tasks are not available.'),
    otherSite: N_('The task {1} is not from this site.'),
    notLoaded: N_('The task {1} cannot be loaded ({2}).'),
    failed: N_('The program could not start ({1}).'),
  };
  // The texts of the page's HTML: a selector, the attribute ('' for the
  // text itself) and the msgid.
  var STATIC = [
    ['h1', '', N_('VESTRIN: transportation problem')],
    ['#program', 'aria-label', N_('The program VESTRIN')],
    ['#loading', '', N_('Loading the program VESTRIN ...')],
    ['#screen', 'aria-label', N_('The screen of the program VESTRIN: the table of the transportation problem, ' +
                                  'buttons and options; it is worked with keys and the mouse')],
    ['#hint-open', '', N_('F1 opens the help. Open a task with the button "Open a file", by dragging a .vsn file ' +
                          'onto the page, or in the list "Tasks in the browser".')],
    ['#hint-keys', '', N_('F6 goes from the program\'s picture to the page\'s controls and back.')],
    ['#open-text', '', N_('Open a file')],
    ['#folder-link', '', N_('Tasks in the browser')],
    ['#keypad', 'aria-label', N_('The program\'s keys')],
    ['#keypad [data-key=ArrowUp]', 'aria-label', N_('Arrow up')],
    ['#keypad [data-key=ArrowLeft]', 'aria-label', N_('Arrow left')],
    ['#keypad [data-key=ArrowDown]', 'aria-label', N_('Arrow down')],
    ['#keypad [data-key=ArrowRight]', 'aria-label', N_('Arrow right')],
    ['#abc', 'aria-label', N_('Letters')],
    ['#letters', 'aria-label', N_('Letters for the program (file name, commands)')],
    ['#letters', 'placeholder', N_('letters for the program')],
    ['#folder-title', '', N_('Tasks in the browser')],
    ['#col-name', '', N_('Name')],
    ['#col-size', '', N_('Size')],
    ['#col-date', '', N_('Date')],
    ['#col-actions', '', N_('Actions')],
    ['#no-tasks', '', N_('No tasks yet: save a task (u) or open a file.')],
  ];
  // The page's languages, one choice for the page and the teaching panel:
  // the code, its name in itself, the program's number for it
  // (teach_language) and the locale of dates. The first of the browser's
  // languages that the page speaks is taken, Czech, the program's own,
  // otherwise.
  var LANGUAGES = [['cs', 'Česky', 1, 'cs-CZ'], ['sk', 'Slovensky', 2, 'sk-SK'], ['en', 'English', 0, 'en-GB']];
  function browserLanguage() {
    var wanted = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || ''];
    for (var k = 0; k < wanted.length; ++k) {
      var code = String(wanted[k]).toLowerCase().split('-')[0];
      for (var j = 0; j < LANGUAGES.length; ++j) if (LANGUAGES[j][0] === code) return code;
    }
    return 'cs';
  }
  function language(code) {
    for (var j = 0; j < LANGUAGES.length; ++j) if (LANGUAGES[j][0] === code) return LANGUAGES[j];
    return LANGUAGES[0];
  }
  var FOLDER = '/ulohy';
  var TASK_SIZE = 41644, MAGIC = 'VSN File';
  // The program's text buffer takes 255 bytes of a name.
  var NAME_BYTES = 200;
  var W = 640, H = 480;
  var SIDEWAYS = '(orientation: landscape) and (max-height: 500px)';
  var page = {
    canvas: null, context: null, image: null, sleeper: null, audio: null,
    tone: null, queueEnd: 0,
    played: [],  // the last tones with their lengths, for a look from outside
    running: false,  // between the program's graphics mode and its end
    baseline: null,  // the task's bytes as last saved or read
    restart: null,   // wakes the program for a new run after its end
    started: performance.now(), firstFrameAt: null, readyAt: null,
    persisted: null,
    savedHere: {},   // the files this tab saved, by name
    kept: null,      // a task that no file holds, kept over the program's end
    carried: null,   // that task, while the new run opens it
    made: null,      // the name of a task made in the page, while it opens
    lang: browserLanguage(),
    languages: LANGUAGES,
    speaks: false,   // the program's catalogs answer (it runs)
  };

  function $(id) { return document.getElementById(id); }

  // ---- Language. ----

  var translated = {};   // per language, the texts asked for so far
  // The translation of msgid; the msgid itself in English and until the
  // program runs.
  page.tr = function(msgid) {
    if (page.lang === 'en' || !page.speaks) return msgid;
    var texts = translated[page.lang] || (translated[page.lang] = {});
    if (!(msgid in texts)) {
      var bytes = utf8Length(msgid) + 1;
      var at = _teach_buffer(bytes);
      if (at) stringToUTF8(msgid, at, bytes);
      texts[msgid] = UTF8ToString(_teach_tr(bytes - 1));
    }
    return texts[msgid];
  };
  // A message [msgid, values...] in the page's language; '' stays ''.
  function said(message) {
    if (!message) return '';
    var text = page.tr(message[0]);
    return text.replace(/\{(\d+)\}/g, function(all, k) { return String(message[+k]); });
  }
  // Every text the page shows, by element and attribute, is said again
  // when the language changes or the catalogs come.
  var shown = [];
  function say(element, attribute, message) {
    for (var k = 0; k < shown.length; ++k) {
      if (shown[k].element === element && shown[k].attribute === attribute) shown.splice(k--, 1);
    }
    shown.push({element: element, attribute: attribute, message: message});
    put(element, attribute, said(message));
  }
  function put(element, attribute, text) {
    if (attribute) element.setAttribute(attribute, text);
    else element.textContent = text;
  }
  function relabel() {
    document.documentElement.lang = page.lang;
    // Before the catalogs, the HTML's Czech stays for Czech and Slovak.
    if (page.speaks || page.lang === 'en') {
      STATIC.forEach(function(s) {
        var element = document.querySelector(s[0]);
        if (element) put(element, s[1], page.tr(s[2]));
      });
    }
    shown.forEach(function(s) { put(s.element, s.attribute, said(s.message)); });
    if (page.speaks) refreshFolder();
  }
  page.dateLocale = function() { return language(page.lang)[3]; };
  var heard = [];   // who follows the language (the teaching panel)
  page.onLanguage = function(listener) { heard.push(listener); };
  page.setLanguage = function(code) {
    page.lang = language(code)[0];
    if (page.speaks) _teach_language(language(page.lang)[2]);
    relabel();
    heard.forEach(function(listener) { listener(page.lang); });
  };
  // The program runs: its catalogs answer from now on.
  function catalogsCome() {
    if (page.speaks || typeof _teach_tr !== 'function') return;
    page.speaks = true;
    _teach_language(language(page.lang)[2]);
    relabel();
  }

  // ---- Layout. ----

  // The picture takes what the viewport leaves beside the rest of its
  // section: the largest whole factor in device pixels, or, where that would
  // be 1 while more fits, or nothing fits at all, the fractional factor that
  // fills the space, sized to whole device pixels. Below 1 the browser
  // averages pixels so that thin lines stay visible; above, it repeats them.
  page.layout = function() {
    var canvas = page.canvas;
    if (!canvas || canvas.hidden) return;
    var ratio = window.devicePixelRatio || 1;
    // In full screen only the keypad, where it shows, stays beside it.
    var others = Math.max(0, $('program').offsetHeight - canvas.offsetHeight);
    var width = document.documentElement.clientWidth || window.innerWidth;
    // A phone on its side has the keypad beside the picture and the texts
    // under both, below the fold.
    var keypad = $('keypad');
    if (window.matchMedia && matchMedia(SIDEWAYS).matches && keypad.offsetWidth > 0) {
      width -= keypad.offsetWidth + 8;
      others = 0;
    }
    // The teaching panel beside the picture takes its width from the window.
    width -= window.VestrinTeach ? VestrinTeach.reservedWidth() : 0;
    var fit = Math.min(width * ratio / W, (window.innerHeight - others) * ratio / H);
    // Never below 320 CSS pixels wide.
    fit = Math.max(fit, 320 * ratio / W);
    var scale = fit >= 2 ? Math.floor(fit) : fit;
    // Whole device pixels in the picture's own 4:3.
    var w = Math.max(4, Math.floor(W * scale / 4) * 4), h = w / 4 * 3;
    canvas.style.width = (w / ratio) + 'px';
    canvas.style.height = (h / ratio) + 'px';
    canvas.style.imageRendering = scale < 1 ? 'auto' : '';
  };

  // ---- The program's calls (web_host.js). ----

  page.openGraphics = function() {
    page.canvas.hidden = false;
    // Out of the program's call, so that the catalogs are asked afresh.
    setTimeout(catalogsCome, 0);
    page.running = true;
    document.body.classList.remove('ended');
    page.layout();
  };

  page.closeGraphics = function() {
    page.canvas.hidden = true;
    page.running = false;
    document.body.classList.add('ended');
    // The closing text shows on the page, not on a black full screen.
    if (document.fullscreenElement && document.exitFullscreen) document.exitFullscreen();
  };

  page.clearText = function() { $('terminal').textContent = ''; };
  // The page's own word, beside the program's text screen, which clears it.
  page.notice = function(message) { say($('notice'), '', message); };
  page.writeText = function(text) {
    $('terminal').textContent += text.replace(/\r/g, '');
    page.layout();
  };

  page.present = function(rgba) {
    page.image.data.set(rgba);
    page.context.putImageData(page.image, 0, 0);
    if (page.firstFrameAt === null) {
      page.firstFrameAt = performance.now();
      $('loading').hidden = true;
      page.layout();
    }
  };

  // The program sleeps here; input events wake it early where it waits for them.
  page.sleep = function(ms, wakeOnInput, idle, wakeUp) {
    var sleeper = {wakeOnInput: wakeOnInput, idle: idle, timer: null, wakeUp: wakeUp};
    if (ms >= 0) sleeper.timer = setTimeout(function() { page.wake(sleeper, true); }, ms);
    page.sleeper = sleeper;
    if (idle && window.VestrinTeach) VestrinTeach.idle();
    if (idle && page.running) {
      if (page.readyAt === null) page.readyAt = performance.now();
      // A run's own start task is what leaving it would lose nothing of.
      if (page.baseline === null) page.baseline = taskBytes();
      if (page.carried) {
        // The kept task was not read: the new run starts in the folder.
        page.carried = null;
        FS.chdir(FOLDER);
      }
      if (!page.unsavedCheck) page.unsavedCheck = setTimeout(noteUnsaved, 300);
    }
  };

  page.wake = function(sleeper, timeUp) {
    sleeper = sleeper || page.sleeper;
    if (!sleeper || sleeper !== page.sleeper) return;
    if (!timeUp && !sleeper.wakeOnInput) return;
    page.sleeper = null;
    if (sleeper.timer !== null) clearTimeout(sleeper.timer);
    // Not from inside an event handler: the program runs on in a task of its own.
    setTimeout(function() { sleeper.wakeUp(); }, 0);
  };

  page.showSystemPointer = function(shown) {
    page.canvas.style.cursor = shown ? 'default' : 'none';
  };

  page.idle = function() { return !!(page.sleeper && page.sleeper.idle); };

  // The program has ended: its closing text stays, with a button for a new
  // run that starts as a fresh load does. A task that no file holds is kept
  // with the name it had, and the new run may go on with it instead.
  page.ended = function(wakeUp) {
    page.restart = wakeUp;
    page.kept = null;
    if (page.baseline !== null) {
      var bytes = taskBytes();
      if (!sameBytes(bytes, page.baseline)) {
        page.kept = {bytes: bytes, baseline: page.baseline, name: baseName(UTF8ToString(_web_task_name()))};
      }
    }
    page.baseline = null;
    noteUnsaved();
    $('restart').hidden = false;
    $('carry-on').hidden = !page.kept;
    $('kept').hidden = !page.kept;
    if (page.kept) {
      say($('kept'), '', [SAY.kept, page.kept.name]);
      say($('carry-on'), '', [SAY.carryOn]);
      say($('restart'), '', [SAY.fresh]);
      $('carry-on').focus();
    } else {
      say($('restart'), '', [SAY.again]);
      $('restart').focus();
    }
  };

  // A kept task opens as the command line's file from a folder of its own,
  // under its own name; the program's own files stay in the folder.
  var KEPT = '/neulozeno';
  function restart(carryOn) {
    var wakeUp = page.restart;
    if (!wakeUp) return;
    page.restart = null;
    $('restart').hidden = $('carry-on').hidden = $('kept').hidden = true;
    page.notice('');
    var kept = carryOn ? page.kept : null;
    page.kept = null;
    if (kept) {
      try { FS.mkdir(KEPT); } catch (e) {}
      FS.writeFile(KEPT + '/' + kept.name, kept.bytes);
      FS.chdir(KEPT);
      page.carried = kept;
      stringToUTF8(kept.name, _web_text_buffer(1), 256);
      _web_next_run_opens(_web_text_buffer(1));
    }
    setTimeout(wakeUp, 0);
  }

  // Browsers start sound only after a gesture of the user.
  function startAudio() {
    if (page.audio) return;
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    page.audio = new Context();
    if (page.audio.state === 'suspended') page.audio.resume();
  }

  // Each tone is a square wave that starts when the program starts it (or
  // after the tone before it) and lasts as long as the program let it sound,
  // but at least one period, so a 1 ms click is heard.
  page.toneStart = function(hz) {
    page.toneStop();
    var ctx = page.audio;
    // A context still starting plays its tones once it runs.
    if (!ctx || ctx.state === 'closed' || hz === 0) return;
    var osc = ctx.createOscillator();
    var gain = ctx.createGain();
    osc.type = 'square';
    osc.frequency.value = hz;
    gain.gain.value = 0.1;
    osc.connect(gain).connect(ctx.destination);
    var at = Math.max(ctx.currentTime, page.queueEnd);
    osc.start(at);
    page.tone = {osc: osc, at: at, hz: hz, started: performance.now()};
  };

  page.toneStop = function() {
    var tone = page.tone;
    if (!tone) return;
    page.tone = null;
    var length = Math.max((performance.now() - tone.started) / 1000, 1 / tone.hz);
    tone.osc.stop(tone.at + length);
    page.queueEnd = tone.at + length;
    page.played.push({hz: tone.hz, ms: length * 1000});
    if (page.played.length > 64) page.played.shift();
  };

  // The task as Save would write it.
  function taskBytes() {
    var at = _web_task_bytes();
    return HEAPU8.slice(at, at + TASK_SIZE);
  }

  function sameBytes(a, b) {
    if (!a || !b || a.length !== b.length) return false;
    for (var i = 0; i < a.length; ++i) if (a[i] !== b[i]) return false;
    return true;
  }

  // Leaving now would lose a task that no file holds.
  page.unsaved = function() {
    return page.running && page.baseline !== null && !sameBytes(taskBytes(), page.baseline);
  };

  function fullName(name) {
    try { return FS.lookupPath(name).path; } catch (e) { return null; }
  }

  // The program's Save has written the file: the folder goes to the
  // browser's storage, and only once it is there the save has succeeded.
  page.keepSavedFile = function(name, done) {
    var full = fullName(name);
    if (!full) return done(false);
    var bytes = FS.readFile(full);
    var name = baseName(full);
    storeEntry(name, function(error) {
      if (error) {
        page.notice(storeRefusal(name, error));
        refreshFolder();
        return done(false);
      }
      page.baseline = bytes;
      page.savedHere[name] = true;
      page.notice('');
      offerDownload(name, bytes);
      done(true);
    });
  };

  // The program has read a task file completely: that is the task now. A
  // kept task read back still differs from its file, as it did before; a
  // task made in the page differs from every file until it is saved.
  page.noteReadFile = function(name) {
    page.baseline = taskBytes();
    var made = page.made;
    if (made) {
      page.made = null;
      page.baseline = new Uint8Array(0);
      FS.chdir(FOLDER);
      try { FS.unlink(MADE + '/' + made); } catch (e) {}
    }
    var carried = page.carried;
    if (carried) {
      page.carried = null;
      page.baseline = carried.baseline;
      FS.chdir(FOLDER);
      try { FS.unlink(KEPT + '/' + carried.name); } catch (e) {}
    }
  };

  // ---- Keys and pointer. ----

  function modifiers(e) {
    return (e.altKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.shiftKey ? 4 : 0) |
           (e.getModifierState && e.getModifierState('NumLock') ? 8 : 0) |
           (e.getModifierState && e.getModifierState('AltGraph') ? 16 : 0);
  }

  // One key to the program, as event.key and event.code name it; true when
  // the program takes it.
  function sendKey(key, code, mods) {
    if (!page.running) return false;
    stringToUTF8(key, _web_text_buffer(0), 256);
    stringToUTF8(code, _web_text_buffer(1), 256);
    if (!_web_key_down(mods || 0)) return false;
    page.wake();
    return true;
  }

  function toggleFullScreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else if (document.documentElement.requestFullscreen) document.documentElement.requestFullscreen();
  }

  // Where the keys go: the picture (the canvas, or nothing focused) and the
  // keypad are the program's; the panel, the folder and the page's links
  // and buttons keep every key.
  function programsKeys(target) {
    return !target || target === document.body || target === document.documentElement || target === page.canvas ||
           !!(target.closest && target.closest('#keypad'));
  }

  // F6, which the program does not use, leaves the picture for the page's
  // controls (as browsers move between the parts of a window with it) and
  // comes back.
  var LEAVE_KEY = 'F6';
  function leavePicture() {
    var first = $('open-label');
    first.focus();
  }
  page.backToPicture = function() {
    page.canvas.focus();
  };
  function noteFocus() {
    document.body.classList.toggle('away', !programsKeys(document.activeElement));
  }

  function onKeyDown(e) {
    startAudio();
    if (e.isComposing || !page.running) return;
    var target = e.target;
    if (e.key === LEAVE_KEY && !e.altKey && !e.ctrlKey && !e.metaKey) {
      e.preventDefault();
      if (programsKeys(target)) leavePicture(); else page.backToPicture();
      return;
    }
    if (!programsKeys(target)) return;
    // Characters typed into the keypad's letter field come through its input
    // event; its named keys (Enter, Backspace, arrows) go on.
    var letters = target && target.id === 'letters';
    if (letters && e.key.length === 1) return;
    if (e.key === 'Enter' && e.altKey) {
      e.preventDefault();
      if (!e.repeat) toggleFullScreen();
      return;
    }
    if (sendKey(e.key, e.code, modifiers(e))) {
      // Ctrl and Meta combinations stay the browser's as well (reload, new tab).
      if (!e.ctrlKey && !e.metaKey) e.preventDefault();
    }
  }

  function pointer(kind) {
    return function(e) {
      if (kind === 1) {
        startAudio();
        page.canvas.setPointerCapture(e.pointerId);
      }
      e.preventDefault();
      // Picture pixels, beyond the picture's edges as well: the pointer rules
      // need to know when it is outside.
      var r = page.canvas.getBoundingClientRect();
      var x = Math.floor((e.clientX - r.left) * W / r.width), y = Math.floor((e.clientY - r.top) * H / r.height);
      page.lastPointer = [x, y];
      _web_pointer(kind, x, y, e.button);
      page.wake();
    };
  }

  // ---- The keypad. ----

  function setUpKeypad() {
    var keypad = $('keypad');
    keypad.addEventListener('click', function(e) {
      var button = e.target.closest && e.target.closest('button');
      if (!button || !button.dataset.key) return;
      startAudio();
      sendKey(button.dataset.key, button.dataset.code);
    });
    var letters = $('letters');
    $('abc').addEventListener('click', function() {
      letters.hidden = !letters.hidden;
      $('abc').setAttribute('aria-expanded', letters.hidden ? 'false' : 'true');
      page.layout();
      if (!letters.hidden) letters.focus();
    });
    // Whatever the phone's keyboard types goes to the program, character by
    // character; the field itself stays empty.
    letters.addEventListener('input', function() {
      var text = letters.value;
      letters.value = '';
      Array.from(text).forEach(function(c) { sendKey(c, ''); });
    });
    if (/[?&]keypad\b/.test(location.search)) document.body.classList.add('keypad');
  }

  // ---- The folder and its panel. ----

  function baseName(name) {
    return name.replace(/^.*[\/\\]/, '');
  }

  function utf8Length(text) { return new TextEncoder().encode(text).length; }

  // Why bytes under a name cannot be a task file, or null when they can.
  function refusal(name, bytes) {
    if (!/\.vsn$/i.test(name)) return [SAY.notTask, name];
    if (utf8Length(name) > NAME_BYTES) return [SAY.longName, name.substring(0, 40)];
    if (bytes.length !== TASK_SIZE) return [SAY.wrongSize, name, bytes.length, TASK_SIZE];
    for (var i = 0; i < MAGIC.length; ++i) {
      if (bytes[i] !== MAGIC.charCodeAt(i)) return [SAY.notVestrin, name];
    }
    return null;
  }

  // ---- The folder in the browser's storage. ----

  var STORE = 'FILE_DATA';
  var channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel('vestrin-folder') : null;
  // Why the folder cannot be stored (null while it can): an older page's
  // database, or storage the browser refuses.
  page.storage = null;

  function errorText(error) { return (error && (error.message || error.name)) || String(error); }

  // The folder's database, opened as IDBFS opens it and handed to it, with
  // the reasons it may not open kept apart: a database of another version
  // is never upgraded or removed, only left alone.
  function openStore(done) {
    if (IDBFS.dbs[FOLDER]) return done(null, IDBFS.dbs[FOLDER]);
    if (page.storage) return done(page.storage.error);
    var request;
    var refuse = function(kind, error) {
      page.storage = {kind: kind, error: error || new Error(kind)};
      done(page.storage.error);
    };
    try {
      request = indexedDB.open(FOLDER, IDBFS.DB_VERSION);
    } catch (e) {
      return refuse('refused', e);
    }
    request.onupgradeneeded = function(e) {
      var db = request.result, store;
      store = db.objectStoreNames.contains(STORE) ? e.target.transaction.objectStore(STORE)
                                                  : db.createObjectStore(STORE);
      if (!store.indexNames.contains('timestamp')) store.createIndex('timestamp', 'timestamp', {unique: false});
    };
    request.onsuccess = function() {
      var db = request.result;
      if (!db.objectStoreNames.contains(STORE)) {
        db.close();
        return refuse('old');
      }
      IDBFS.dbs[FOLDER] = db;
      done(null, db);
    };
    request.onerror = function(e) {
      e.preventDefault();
      var error = request.error;
      refuse(error && error.name === 'VersionError' ? 'old' : 'refused', error);
    };
  }

  // One transaction on the store; done(error, the request's result).
  function inStore(mode, work, done) {
    openStore(function(error, db) {
      if (error) return done(error);
      var finished = false, request = null, tx;
      var finish = function(error) {
        if (finished) return;
        finished = true;
        done(error, request && request.result);
      };
      try {
        tx = db.transaction([STORE], mode);
        request = work(tx.objectStore(STORE));
      } catch (e) {
        return finish(e);
      }
      tx.oncomplete = function() { finish(null); };
      tx.onabort = tx.onerror = function(e) {
        if (e) e.preventDefault();
        finish(tx.error || (request && request.error) || new Error('IndexedDB'));
      };
    });
  }

  // The file as it is in the program's folder now, put into the store as
  // IDBFS keeps it; the other tabs are told.
  function storeEntry(name, done) {
    var path = FOLDER + '/' + name;
    var stat = FS.stat(path);
    var entry = {timestamp: stat.mtime, mode: stat.mode, contents: FS.readFile(path)};
    inStore('readwrite', function(store) { return store.put(entry, path); }, function(error) {
      if (!error && channel) channel.postMessage({stored: name});
      refreshFolder();
      if (done) done(error);
    });
  }

  function removeEntry(name, done) {
    inStore('readwrite', function(store) { return store.delete(FOLDER + '/' + name); }, function(error) {
      if (!error && channel) channel.postMessage({removed: name});
      if (done) done(error);
    });
  }

  // What the page says when a file is not stored.
  function storeRefusal(name, error) {
    if (page.storage && page.storage.kind === 'old') return [SAY.oldFolder];
    if (page.storage) return [SAY.refused, errorText(page.storage.error)];
    if (error && error.name === 'QuotaExceededError') return [SAY.quota, name];
    return [SAY.notStored, name, errorText(error)];
  }

  function storeFolder(name) {
    storeEntry(name, function(error) { if (error) page.notice(storeRefusal(name, error)); });
  }

  // Another tab stored or removed a file: this tab's folder takes it from
  // the store. A file this tab saved, saved again by another, is the
  // other's now: this tab is told, and its task counts as unsaved.
  function otherTab(message) {
    var name = message.stored || message.removed;
    if (typeof name !== 'string' || name.indexOf('/') >= 0) return;
    var path = FOLDER + '/' + name;
    if (message.removed) {
      try { FS.unlink(path); } catch (e) {}
      delete page.savedHere[name];
      return refreshFolder();
    }
    inStore('readonly', function(store) { return store.get(path); }, function(error, entry) {
      if (error || !entry) return;
      FS.writeFile(path, entry.contents);
      FS.utime(path, +entry.timestamp, +entry.timestamp);
      if (page.savedHere[name]) {
        delete page.savedHere[name];
        page.notice([SAY.otherTab, name]);
        if (page.running && page.baseline && baseName(UTF8ToString(_web_task_name())) === name) {
          page.baseline = new Uint8Array(entry.contents);
        }
      }
      refreshFolder();
    });
  }

  // A task file from outside: checked, put into the folder and opened as the
  // command line's file is opened. False, with a word on the page, when it
  // is refused; then nothing is stored.
  function takeIn(name, bytes, open) {
    name = baseName(name);
    bytes = new Uint8Array(bytes);
    var why = refusal(name, bytes);
    if (why) {
      page.notice(why);
      return false;
    }
    FS.writeFile(FOLDER + '/' + name, bytes);
    page.notice('');
    storeFolder(name);
    if (open) openTask(name);
    return true;
  }

  function openTask(name) {
    // Before the program runs and after its end nobody would open it.
    if (!page.running) {
      page.notice([SAY.notRunning, name]);
      return;
    }
    stringToUTF8(name, _web_text_buffer(1), 256);
    _web_hand_file();
    page.wake();
  }

  // A task made in the page (a table pasted into the teaching panel) opens
  // as a task file does, from a folder of its own that it leaves once read,
  // so that the browser's folder holds no copy and Save puts it there under
  // its name. False while the program does not run.
  var MADE = '/vlozeno';
  page.taskSize = TASK_SIZE;
  page.openMade = function(name, bytes) {
    if (!page.running) return false;
    try { FS.mkdir(MADE); } catch (e) {}
    FS.writeFile(MADE + '/' + name, bytes);
    FS.chdir(MADE);
    page.made = name;
    openTask(name);
    return true;
  };

  function handOverFiles(files) {
    var first = true;
    Array.prototype.forEach.call(files, function(file) {
      if (file.size > TASK_SIZE) {
        // Not read at all: a task file is never larger.
        page.notice(refusal(file.name, {length: file.size}) || '');
        return;
      }
      file.arrayBuffer().then(function(bytes) {
        if (takeIn(file.name, bytes, first)) first = false;
      });
    });
  }

  function offerDownload(name, bytes) {
    var link = $('download');
    if (link.href) URL.revokeObjectURL(link.href);
    link.href = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
    link.download = name;
    say(link, '', [SAY.download, name]);
    link.hidden = false;
  }

  function download(name) {
    var url = URL.createObjectURL(new Blob([FS.readFile(FOLDER + '/' + name)], {type: 'application/octet-stream'}));
    var a = document.createElement('a');
    a.href = url;
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(function() { URL.revokeObjectURL(url); }, 10000);
  }

  function remove(name) {
    if (!window.confirm(said([SAY.removeAsk, name]))) return;
    try { FS.unlink(FOLDER + '/' + name); } catch (e) { page.notice([SAY.notRemoved, name]); }
    delete page.savedHere[name];
    refreshFolder();
    removeEntry(name, function(error) { if (error) page.notice(storeRefusal(name, error)); });
  }

  function storedTasks() {
    var tasks = [];
    FS.readdir(FOLDER).forEach(function(name) {
      if (name === '.' || name === '..') return;
      var stat = FS.stat(FOLDER + '/' + name);
      if (FS.isFile(stat.mode)) tasks.push({name: name, size: stat.size, date: new Date(+stat.mtime)});
    });
    return tasks.sort(function(a, b) { return a.name.localeCompare(b.name, 'cs'); });
  }

  function button(text, label, action) {
    var b = document.createElement('button');
    b.type = 'button';
    b.textContent = text;
    b.setAttribute('aria-label', label);
    b.addEventListener('click', action);
    return b;
  }

  function refreshFolder() {
    var body = $('tasks');
    body.textContent = '';
    var tasks = storedTasks();
    tasks.forEach(function(t) {
      var row = body.insertRow();
      row.dataset.name = t.name;
      var cell = row.insertCell();
      cell.className = 'name';
      cell.textContent = t.name;
      row.insertCell().textContent = t.size + ' B';
      row.insertCell().textContent = t.date.toLocaleString(page.dateLocale());
      var actions = row.insertCell();
      actions.className = 'actions';
      actions.appendChild(button(said([SAY.open]), said([SAY.openName, t.name]), function() {
        openTask(t.name);
        page.backToPicture();
      }));
      actions.appendChild(button(said([SAY.downloadShort]), said([SAY.download, t.name]),
                                 function() { download(t.name); }));
      actions.appendChild(button(said([SAY.remove]), said([SAY.removeName, t.name]), function() { remove(t.name); }));
    });
    $('no-tasks').hidden = tasks.length > 0;
  }

  // The browser may clear a site's storage when space runs short, unless
  // it grants it to be kept.
  function askToKeepStorage() {
    var storage = navigator.storage;
    var keep = function(kept) {
      page.persisted = kept;
      $('storage').hidden = kept;
      say($('storage'), '', [SAY.notKept]);
    };
    if (!storage || !storage.persist) return keep(false);
    storage.persisted().then(function(kept) {
      return kept ? true : storage.persist();
    }).then(keep, function() { keep(false); });
  }

  // ---- New versions. ----

  // While this tab holds a task that no file holds, it holds a shared lock
  // of that name: the service worker of a new version waits for no tab to
  // hold it before it takes over.
  var UNSAVED_LOCK = 'vestrin-unsaved';
  function noteUnsaved() {
    page.unsavedCheck = null;
    var unsaved = page.unsaved() || !!page.kept;
    if (!navigator.locks || unsaved === !!page.unsavedLock) return;
    if (unsaved) {
      var held = {release: null};
      page.unsavedLock = held;
      navigator.locks.request(UNSAVED_LOCK, {mode: 'shared'}, function() {
        // Let go before the grant came: nothing to hold.
        if (page.unsavedLock !== held) return null;
        return new Promise(function(resolve) { held.release = resolve; });
      });
    } else {
      var lock = page.unsavedLock;
      page.unsavedLock = null;
      if (lock.release) lock.release();
      // The lock is gone only after this task: then the waiting worker looks.
      setTimeout(function() {
        navigator.serviceWorker && navigator.serviceWorker.getRegistration().then(function(r) {
          if (r && r.waiting) r.waiting.postMessage({type: 'look'});
        });
      }, 0);
    }
  }

  // A new version is there (waiting, or already serving this site): the
  // page says so with a button that loads it; the page that runs keeps its
  // own files until then.
  function offerUpdate(registration) {
    var bar = $('update');
    if (!bar) {
      bar = document.createElement('p');
      bar.id = 'update';
      bar.setAttribute('role', 'status');
      var text = document.createElement('span');
      say(text, '', [SAY.newVersion]);
      var go = document.createElement('button');
      go.type = 'button';
      go.id = 'update-reload';
      say(go, '', [SAY.reload]);
      go.addEventListener('click', function() {
        var waiting = registration.waiting;
        if (!waiting) return location.reload();
        page.reloading = true;
        waiting.postMessage({type: 'activate'});
      });
      bar.appendChild(text);
      bar.appendChild(go);
      $('program').insertBefore(bar, $('bar'));
      page.layout();
    }
  }

  function watchUpdates(registration) {
    var worker = navigator.serviceWorker;
    var controlled = !!worker.controller;
    if (registration.waiting && controlled) offerUpdate(registration);
    registration.addEventListener('updatefound', function() {
      var installing = registration.installing;
      if (!installing) return;
      installing.addEventListener('statechange', function() {
        if (installing.state === 'installed' && controlled) offerUpdate(registration);
      });
    });
    worker.addEventListener('controllerchange', function() {
      if (page.reloading) return location.reload();
      if (controlled) offerUpdate(registration);
      controlled = true;
    });
  }

  // ---- Start-up. ----

  function setUpPage() {
    page.canvas = $('screen');
    page.context = page.canvas.getContext('2d');
    page.image = page.context.createImageData(W, H);
    window.addEventListener('resize', page.layout);
    document.addEventListener('fullscreenchange', page.layout);
    window.addEventListener('keydown', onKeyDown);
    page.canvas.addEventListener('pointermove', pointer(0));
    page.canvas.addEventListener('pointerdown', pointer(1));
    // A press on the picture gives the keys back to the program.
    page.canvas.addEventListener('pointerdown', function() { page.canvas.focus({preventScroll: true}); });
    document.addEventListener('focusin', noteFocus);
    document.addEventListener('focusout', function() { setTimeout(noteFocus, 0); });
    var skip = $('skip');
    say(skip, '', [SAY.back]);
    skip.addEventListener('click', function(e) {
      e.preventDefault();
      page.backToPicture();
    });
    // "Open a file" is reached by keys as well.
    $('open-label').addEventListener('keydown', function(e) {
      if (e.key !== 'Enter' && e.key !== ' ') return;
      e.preventDefault();
      $('open').click();
    });
    page.canvas.addEventListener('pointerup', pointer(2));
    page.canvas.addEventListener('pointerleave', pointer(0));
    page.canvas.addEventListener('contextmenu', function(e) { e.preventDefault(); });
    document.addEventListener('dragover', function(e) { e.preventDefault(); });
    document.addEventListener('drop', function(e) {
      e.preventDefault();
      var files = e.dataTransfer ? e.dataTransfer.files : [];
      if (files.length === 0) page.notice([SAY.noFile]);
      handOverFiles(files);
    });
    $('open').addEventListener('change', function(e) {
      handOverFiles(e.target.files);
      e.target.value = '';
      e.target.blur();
    });
    $('restart').addEventListener('click', function() { restart(false); });
    $('carry-on').addEventListener('click', function() { restart(true); });
    window.addEventListener('beforeunload', function(e) {
      if (!page.unsaved()) return;
      e.preventDefault();
      e.returnValue = '';
    });
    setUpKeypad();
    // Served, the page keeps itself for a start without the network.
    if ('serviceWorker' in navigator && /^https?:$/.test(location.protocol)) {
      navigator.serviceWorker.register('sw.js').then(watchUpdates, function(error) { console.warn(error); });
    }
  }

  // Before main: the folder from IndexedDB, then the task of ?task=URL.
  function prepareFiles() {
    FS.mkdir(FOLDER);
    FS.mount(IDBFS, {}, FOLDER);
    FS.chdir(FOLDER);
    addRunDependency('vestrin-files');
    if (channel) channel.onmessage = function(e) { otherTab(e.data || {}); };
    // The store opened first, so that why it cannot be read is known.
    openStore(function(error) {
      if (error) return filesRead(error);
      FS.syncfs(true, filesRead);
    });
  }

  function filesRead(error) {
    if (error) page.notice(page.storage ? storeRefusal('', error) : [SAY.noFolder]);
    dropNonTasks();
    refreshFolder();
    askToKeepStorage();
    fetchTask(function() { removeRunDependency('vestrin-files'); });
  }

  // Files that no task can be (left by an older page, which kept whatever it
  // was given) would be read into memory at every start.
  function dropNonTasks() {
    storedTasks().forEach(function(t) {
      if (t.size === TASK_SIZE) return;
      try { FS.unlink(FOLDER + '/' + t.name); } catch (e) { return; }
      removeEntry(t.name);
    });
  }

  // The server answered, but not with the file.
  function HttpError(status) { this.message = String(status); }

  function fetchTask(done) {
    var wanted = new URLSearchParams(location.search).get('task');
    if (!wanted) return done();
    var url;
    try { url = new URL(wanted, location.href); } catch (e) { url = null; }
    // Only tasks of the page's own site.
    if (!url || url.origin !== location.origin || !/^https?:$/.test(url.protocol)) {
      page.notice([SAY.otherSite, wanted]);
      return done();
    }
    var name = baseName(decodeURIComponent(url.pathname)) || 'Uloha.vsn';
    fetch(url.href).then(function(response) {
      if (!response.ok) throw new HttpError(response.status);
      return response.arrayBuffer();
    }).then(function(bytes) {
      var why = refusal(name, new Uint8Array(bytes));
      if (why) {
        page.notice(why);
      } else {
        FS.writeFile(FOLDER + '/' + name, new Uint8Array(bytes));
        storeFolder(name);
        Module['arguments'].push(name);
      }
      done();
    }).catch(function(error) {
      // Without the network the folder's file of that name is the task.
      if (!(error instanceof HttpError) && storedTasks().some(function(t) { return t.name === name; })) {
        page.notice([SAY.offline, name]);
        Module['arguments'].push(name);
      } else {
        page.notice([SAY.notLoaded, wanted, error.message]);
      }
      done();
    });
  }

  Module['arguments'] = [];
  // The embedded font files have their own step before main.
  Module['preRun'] = Module['preRun'] || [];
  Module['preRun'].push(prepareFiles);
  Module['print'] = function(text) { page.writeText(text + '\n'); };
  Module['onAbort'] = function(what) {
    $('loading').hidden = false;
    // The catalogs may be gone with the program.
    try { say($('loading'), '', [SAY.failed, what]); } catch (e) {
      page.speaks = false;
      say($('loading'), '', [SAY.failed, what]);
    }
  };
  setUpPage();
  relabel();
  return page;
})();
