// The page around the program: the canvas and its integer scale, the text
// area, keyboard and pointer events, Web Audio, and the task files. Files live
// in the folder /ulohy, kept in the browser's IndexedDB so that they survive a
// reload; the program runs in it, so its own Save and Load use it. A save is
// also offered as a download; a .vsn file dropped on the page or chosen with
// "Otevrit soubor" is put there and opened; index.html?task=URL opens a task
// of the same site at start.
var VestrinPage = (function() {
  var FOLDER = '/ulohy';
  var W = 640, H = 480;
  var page = {
    canvas: null, context: null, image: null, sleeper: null, audio: null,
    tone: null, queueEnd: 0,
    played: [],  // the last tones with their lengths, for a look from outside
  };

  function $(id) { return document.getElementById(id); }

  // The largest whole factor in device pixels that fits, at least 1.
  page.layout = function() {
    var canvas = page.canvas;
    if (!canvas) return;
    var ratio = window.devicePixelRatio || 1;
    var full = !!document.fullscreenElement;
    var bar = full ? 0 : $('bar').offsetHeight + $('terminal').offsetHeight;
    // The teaching panel beside the picture takes its width from the window.
    var beside = window.VestrinTeach ? VestrinTeach.reservedWidth() : 0;
    var scale = Math.max(1, Math.floor(Math.min((window.innerWidth - beside) * ratio / W,
                                                (window.innerHeight - bar) * ratio / H)));
    canvas.style.width = (W * scale / ratio) + 'px';
    canvas.style.height = (H * scale / ratio) + 'px';
  };

  page.openGraphics = function() {
    page.canvas.hidden = false;
    page.layout();
  };

  page.closeGraphics = function() {
    page.canvas.hidden = true;
    document.body.classList.add('ended');
  };

  page.clearText = function() { $('terminal').textContent = ''; };
  // The page's own word, beside the program's text screen, which clears it.
  page.notice = function(text) { $('notice').textContent = text; };
  page.writeText = function(text) {
    $('terminal').textContent += text.replace(/\r/g, '');
    page.layout();
  };

  page.present = function(rgba) {
    page.image.data.set(rgba);
    page.context.putImageData(page.image, 0, 0);
  };

  // The program sleeps here; input events wake it early where it waits for them.
  page.sleep = function(ms, wakeOnInput, idle, wakeUp) {
    var sleeper = {wakeOnInput: wakeOnInput, idle: idle, timer: null, wakeUp: wakeUp};
    if (ms >= 0) sleeper.timer = setTimeout(function() { page.wake(sleeper, true); }, ms);
    page.sleeper = sleeper;
    if (idle && window.VestrinTeach) VestrinTeach.idle();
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

  function modifiers(e) {
    return (e.altKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.shiftKey ? 4 : 0) |
           (e.getModifierState && e.getModifierState('NumLock') ? 8 : 0) |
           (e.getModifierState && e.getModifierState('AltGraph') ? 16 : 0);
  }

  function toggleFullScreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else if (document.documentElement.requestFullscreen) document.documentElement.requestFullscreen();
  }

  function onKeyDown(e) {
    startAudio();
    if (e.isComposing || !page.canvas || page.canvas.hidden) return;
    // Keys typed into the teaching panel stay the panel's.
    if (e.target && e.target.closest && e.target.closest('#teach')) return;
    if (e.key === 'Enter' && e.altKey) {
      e.preventDefault();
      if (!e.repeat) toggleFullScreen();
      return;
    }
    stringToUTF8(e.key, _web_text_buffer(0), 256);
    stringToUTF8(e.code, _web_text_buffer(1), 256);
    if (_web_key_down(modifiers(e))) {
      // Ctrl and Meta combinations stay the browser's as well (reload, new tab).
      if (!e.ctrlKey && !e.metaKey) e.preventDefault();
      page.wake();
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
      _web_pointer(kind, Math.floor((e.clientX - r.left) * W / r.width),
                   Math.floor((e.clientY - r.top) * H / r.height), e.button);
      page.wake();
    };
  }

  function offerDownload(name, bytes) {
    var url = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
    var link = $('download');
    link.href = url;
    link.download = name;
    link.textContent = 'Stahnout ' + name;
    link.hidden = false;
    link.click();
  }

  // The program's save writes a temporary file and renames it into place.
  function watchSaves() {
    var rename = FS.rename;
    FS.rename = function(from, to) {
      rename(from, to);
      // The program names its files relative to its folder.
      var full = FS.lookupPath(to).path;
      if (full.indexOf(FOLDER + '/') === 0 && /\.vsn$/i.test(full)) {
        var name = full.substring(FOLDER.length + 1);
        // The file is saved whatever becomes of the offer.
        try { offerDownload(name, FS.readFile(full)); } catch (e) { console.warn(e); }
      }
    };
  }

  function baseName(name) {
    return name.replace(/^.*[\/\\]/, '');
  }

  function handOver(name, bytes) {
    name = baseName(name);
    // Before the program runs and after its end nobody would open it.
    if (!name || !page.canvas || page.canvas.hidden) return;
    FS.writeFile(FOLDER + '/' + name, new Uint8Array(bytes));
    stringToUTF8(name, _web_text_buffer(1), 256);
    _web_hand_file();
    page.wake();
  }

  function handOverFile(file) {
    if (!file) return;
    file.arrayBuffer().then(function(bytes) { handOver(file.name, bytes); });
  }

  function setUpPage() {
    page.canvas = $('screen');
    page.context = page.canvas.getContext('2d');
    page.image = page.context.createImageData(W, H);
    window.addEventListener('resize', page.layout);
    document.addEventListener('fullscreenchange', page.layout);
    window.addEventListener('keydown', onKeyDown);
    page.canvas.addEventListener('pointermove', pointer(0));
    page.canvas.addEventListener('pointerdown', pointer(1));
    page.canvas.addEventListener('pointerup', pointer(2));
    page.canvas.addEventListener('pointerleave', pointer(0));
    page.canvas.addEventListener('contextmenu', function(e) { e.preventDefault(); });
    document.addEventListener('dragover', function(e) { e.preventDefault(); });
    document.addEventListener('drop', function(e) {
      e.preventDefault();
      var files = e.dataTransfer ? e.dataTransfer.files : [];
      for (var i = 0; i < files.length; ++i) {
        if (/\.vsn$/i.test(files[i].name)) { handOverFile(files[i]); return; }
      }
    });
    $('open').addEventListener('change', function(e) {
      handOverFile(e.target.files[0]);
      e.target.value = '';
      e.target.blur();
    });
  }

  // Before main: the folder from IndexedDB, then the task of ?task=URL.
  function prepareFiles() {
    FS.mkdir(FOLDER);
    FS.mount(IDBFS, {}, FOLDER);
    FS.chdir(FOLDER);
    watchSaves();
    addRunDependency('vestrin-files');
    FS.syncfs(true, function(error) {
      if (error) page.notice('Ulohy prohlizece nejsou k dispozici.');
      fetchTask(function() { removeRunDependency('vestrin-files'); });
    });
  }

  function fetchTask(done) {
    var wanted = new URLSearchParams(location.search).get('task');
    if (!wanted) return done();
    var url = new URL(wanted, location.href);
    // Only tasks of the page's own site.
    if (url.origin !== location.origin) {
      page.notice('Uloha ' + wanted + ' neni z tohoto webu.');
      return done();
    }
    fetch(url.href).then(function(response) {
      if (!response.ok) throw new Error(response.status);
      return response.arrayBuffer();
    }).then(function(bytes) {
      var name = baseName(decodeURIComponent(url.pathname)) || 'Uloha.vsn';
      FS.writeFile(FOLDER + '/' + name, new Uint8Array(bytes));
      Module['arguments'].push(name);
      done();
    }).catch(function(error) {
      page.notice('Ulohu ' + wanted + ' nelze nacist (' + error.message + ').');
      done();
    });
  }

  Module['arguments'] = [];
  // The embedded font files have their own step before main.
  Module['preRun'] = Module['preRun'] || [];
  Module['preRun'].push(prepareFiles);
  Module['print'] = function(text) { page.writeText(text + '\n'); };
  setUpPage();
  return page;
})();
