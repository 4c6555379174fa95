/*
 * TALVEX in a web page: the browser's side of the web platform (web_platform.cpp). Emscripten
 * compiles this file in ahead of the program (--pre-js), so it shares the program's scope (FS,
 * IDBFS, HEAPU8, ...). It runs only in a browser page made from index.html.
 *
 * Elements of the page, by id:
 *   talvex-frame     the black area that holds the canvas and goes full screen
 *   talvex-screen    the canvas, 640 x 480 pixels, role="img" with an aria-label; painted 1:1
 *                    from the surface's colour indices, shown scaled by the largest whole number
 *                    that fits, without smoothing
 *   talvex-live      the polite live region (aria-live="polite"), visually hidden: the screen's
 *                    text (see below), one child element per line
 *   talvex-ended     the line shown under the dimmed screen once the program has ended (Q)
 *   talvex-controls  the controls outside the canvas: talvex-own-text (button), talvex-file (file
 *                    input), talvex-restore-pork and talvex-restore-sl (buttons), talvex-status
 *   talvex-which     the dialog asking which text a chosen or dropped file replaces
 *
 * Hooks for tests and tools, on window.talvex:
 *   ready            a Promise, resolved once the first frame has been painted
 *   ended            a Promise, resolved when the program has ended (Q)
 *   canvasIndices()  the canvas read back as 640 x 480 colour indices (Uint8Array, rows top to
 *                    bottom; 255 for a pixel that is no palette colour)
 *   screenText()     the screen's text as the program printed it: each text row that holds any,
 *                    without trailing blanks, joined by "\n" (code page 437 shown as Unicode)
 *   liveText()       what the live region says now: its lines joined by "\n" (the same as the
 *                    region's textContent)
 *   storageIdle()    a Promise, resolved once nothing waits to be written to IndexedDB
 *   idleSleeps()     how many times the program has slept with nothing to do but wait for the
 *                    clock's next step or a key; while the clock stands still, one more than
 *                    before means the program has done all it can at that moment (a test that
 *                    holds the clock learns from it when a step's work or a key's is done)
 *   replaceText(name, bytes), restoreSample(name): what the controls do, name "pork.txt" or
 *                    "S&L.txt", bytes a Uint8Array
 *   window.talvexTestClock, when a page defines it before this script runs: a function returning
 *                    the Date the program takes as now (for tests that need a fixed moment)
 *
 * The live region's contract: once the screen's words (its text with every digit masked) have
 * stayed the same for 300 ms, liveText() === screenText() as it stood then; while only digits
 * change (the running total and the burden count), the region is updated at most once every 10 s.
 * So on a screen whose figures do not count (help menu, pager, dialog prompt, background page),
 * liveText() equals screenText() 300 ms after it was drawn.
 *
 * Files: pork.txt and S&L.txt ship in /samples; the program runs in /talvex, an IndexedDB folder
 * that keeps TALVEXIN.DAT and the user's own texts (/talvex/own/) across reloads. A save is
 * written to IndexedDB right after the program renames it into place, and the program does not
 * go on until that is done.
 */
(function () {
  'use strict';

  var STORE = '/talvex';
  var OWN = STORE + '/own';
  var SAMPLES = '/samples';
  var TEXTS = ['pork.txt', 'S&L.txt'];
  var LARGEST_TEXT_BYTES = 1024 * 1024;
  var KEY_TEXT_BYTES = 64;  // the size of the program's two key text buffers
  var WIDTH = 640;
  var HEIGHT = 480;
  var PALETTE = [
    [0, 0, 0], [0, 0, 170], [0, 170, 0], [0, 170, 170],
    [170, 0, 0], [170, 0, 170], [170, 85, 0], [170, 170, 170],
    [85, 85, 85], [85, 85, 255], [85, 255, 85], [85, 255, 255],
    [255, 85, 85], [255, 85, 255], [255, 255, 85], [255, 255, 255],
  ];
  var ENDED_LINE = 'TALVEX has ended. Reload the page to start it again.';

  // The palette as ImageData words (bytes red, green, blue, alpha in memory order).
  var PIXEL_WORDS = new Uint32Array(PALETTE.map(function (c) {
    return (0xff000000 | (c[2] << 16) | (c[1] << 8) | c[0]) >>> 0;
  }));
  var INDEX_OF_COLOUR = new Map(PALETTE.map(function (c, i) {
    return [(c[0] << 16) | (c[1] << 8) | c[2], i];
  }));

  function element(id) { return document.getElementById(id); }

  var resolveReady, resolveEnded;
  var readyPromise = new Promise(function (resolve) { resolveReady = resolve; });
  var endedPromise = new Promise(function (resolve) { resolveEnded = resolve; });
  var running = false;
  var hasEnded = false;
  var idleSleeps = 0;

  // ---- the screen
  var canvas = null, context = null;
  function screenCanvas() {
    if (!canvas) {
      canvas = element('talvex-screen');
      context = canvas.getContext('2d', { alpha: false });
      context.imageSmoothingEnabled = false;
    }
    return context;
  }

  function paint(pixels, rects, count) {
    var ctx = screenCanvas();
    for (var r = 0; r < count; ++r) {
      var x = HEAP32[(rects >> 2) + r * 4], y = HEAP32[(rects >> 2) + r * 4 + 1];
      var w = HEAP32[(rects >> 2) + r * 4 + 2], h = HEAP32[(rects >> 2) + r * 4 + 3];
      if (w <= 0 || h <= 0) continue;
      var image = ctx.createImageData(w, h);
      var words = new Uint32Array(image.data.buffer);
      for (var row = 0; row < h; ++row) {
        var from = pixels + (y + row) * WIDTH + x;
        for (var i = 0; i < w; ++i) words[row * w + i] = PIXEL_WORDS[HEAPU8[from + i] & 15];
      }
      ctx.putImageData(image, x, y);
    }
    resolveReady();
  }

  function canvasIndices() {
    var data = screenCanvas().getImageData(0, 0, WIDTH, HEIGHT).data;
    var indices = new Uint8Array(WIDTH * HEIGHT);
    for (var i = 0; i < indices.length; ++i) {
      var index = INDEX_OF_COLOUR.get((data[i * 4] << 16) | (data[i * 4 + 1] << 8) | data[i * 4 + 2]);
      indices[i] = index === undefined ? 255 : index;
    }
    return indices;
  }

  // The largest whole-number scale of the screen's device pixels that fits the frame.
  function layout() {
    if (!canvas) return;
    var frame = element('talvex-frame');
    var ratio = window.devicePixelRatio || 1;
    var width = frame.clientWidth, height = frame.clientHeight;
    var scale = Math.max(1, Math.floor(Math.min(width * ratio / WIDTH, height * ratio / HEIGHT)));
    canvas.style.width = (WIDTH * scale / ratio) + 'px';
    canvas.style.height = (HEIGHT * scale / ratio) + 'px';
  }

  function toggleFullScreen() {
    var frame = element('talvex-frame');
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(function () {});
    } else if (frame.requestFullscreen) {
      frame.requestFullscreen().catch(function () {});
    }
  }

  // ---- sound: the AudioContext may only start after the user's first gesture
  var audio = null;
  function unlockAudio() {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    if (!audio) {
      try { audio = new Context(); } catch (e) { return; }
    }
    if (audio.state === 'suspended') audio.resume().catch(function () {});
  }

  function beep() {
    if (!audio || audio.state !== 'running') return;
    var now = audio.currentTime;
    var tone = audio.createOscillator();
    var level = audio.createGain();
    tone.type = 'square';
    tone.frequency.value = 900;
    level.gain.value = 0.08;
    tone.connect(level).connect(audio.destination);
    tone.start(now);
    tone.stop(now + 0.33);
  }

  // ---- text for people who cannot see the canvas
  // One element per line, and only the lines that changed are touched: a screen reader then reads
  // a new screen whole and, while the figures count, only the lines whose figures moved. A "\n"
  // between the lines' elements keeps the region's textContent equal to liveText().
  var liveText = '';
  var liveRows = [];
  function say(text) {
    liveText = text;
    var region = element('talvex-live');
    var lines = text === '' ? [] : text.split('\n');
    if (lines.length !== liveRows.length) {
      while (liveRows.length > lines.length) liveRows.pop();
      while (liveRows.length < lines.length) liveRows.push(document.createElement('div'));
      region.textContent = '';
      liveRows.forEach(function (row, i) {
        if (i > 0) region.appendChild(document.createTextNode('\n'));
        region.appendChild(row);
      });
    }
    lines.forEach(function (line, i) {
      if (liveRows[i].textContent !== line) liveRows[i].textContent = line;
    });
  }

  function screenText() {
    return running ? UTF8ToString(Module['_talvex_screen_text']()) : '';
  }

  function ended() {
    hasEnded = true;
    screenCanvas();
    canvas.classList.add('talvex-dimmed');
    var line = element('talvex-ended');
    line.textContent = ENDED_LINE;
    line.hidden = false;
    say(ENDED_LINE);
    resolveEnded();
  }

  // ---- keys
  function onKeyDown(event) {
    if (!running || hasEnded) return;
    // Keys typed into the controls and the dialog belong to them.
    if (event.target && event.target.closest && event.target.closest('#talvex-controls, dialog')) {
      return;
    }
    unlockAudio();
    var flags = (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0) |
                (event.repeat ? 8 : 0);
    // Straight into the program, not through ccall: while the program sleeps, ccall would hand
    // back a promise that settles only when the program ends.
    stringToUTF8(event.code || '', Module['_talvex_key_code'](), KEY_TEXT_BYTES);
    stringToUTF8(event.key || '', Module['_talvex_key_text'](), KEY_TEXT_BYTES);
    var outcome = Module['_talvex_take_key'](flags);
    if (outcome & 4) event.preventDefault();
    if (outcome & 2) beep();
    if (outcome & 1) toggleFullScreen();
  }

  // ---- storage
  var syncing = false, syncAgain = false, idleWaiters = [];
  function status(text) { element('talvex-status').textContent = text; }

  function persist() {
    if (syncing) { syncAgain = true; return; }
    syncing = true;
    FS.syncfs(false, function (error) {
      if (error) status('This browser did not store the change; it lasts until the page is closed.');
      syncing = false;
      if (syncAgain) {
        syncAgain = false;
        persist();
        return;
      }
      var waiters = idleWaiters;
      idleWaiters = [];
      waiters.forEach(function (resolve) { resolve(); });
    });
  }

  function storageIdle() {
    return new Promise(function (resolve) {
      if (!syncing) resolve(); else idleWaiters.push(resolve);
    });
  }

  function exists(path) {
    try { FS.stat(path); return true; } catch (e) { return false; }
  }

  function installText(name) {
    var own = OWN + '/' + name;
    var source = exists(own) ? own : SAMPLES + '/' + name;
    if (exists(source)) FS.writeFile(STORE + '/' + name, FS.readFile(source));
  }

  function prepareFiles() {
    TEXTS.forEach(installText);
    FS.chdir(STORE);
    running = true;
    updateControls();
  }

  function checkName(name) {
    if (TEXTS.indexOf(name) < 0) throw new Error('no such text: ' + name);
  }

  function replaceText(name, bytes) {
    checkName(name);
    if (!exists(OWN)) FS.mkdir(OWN);
    FS.writeFile(OWN + '/' + name, bytes);
    installText(name);
    persist();
    updateControls();
    status('Your text now stands in for ' + name + '.');
  }

  function restoreSample(name) {
    checkName(name);
    if (exists(OWN + '/' + name)) FS.unlink(OWN + '/' + name);
    installText(name);
    persist();
    updateControls();
    status('The sample ' + name + ' is back.');
  }

  // ---- controls outside the canvas
  function updateControls() {
    [['talvex-restore-pork', 'pork.txt'], ['talvex-restore-sl', 'S&L.txt']].forEach(function (pair) {
      var button = element(pair[0]);
      if (button) button.disabled = !running || !exists(OWN + '/' + pair[1]);
    });
  }

  function offerFile(file) {
    if (!file || !running) return;
    if (file.size > LARGEST_TEXT_BYTES) {
      status(file.name + ' is larger than 1 MB; the reader shows only a few hundred lines.');
      return;
    }
    var dialog = element('talvex-which');
    element('talvex-which-file').textContent = file.name;
    dialog.returnValue = '';
    dialog.onclose = function () {
      var name = dialog.returnValue;
      canvas.focus();
      if (TEXTS.indexOf(name) < 0) return;
      file.arrayBuffer().then(function (buffer) { replaceText(name, new Uint8Array(buffer)); });
    };
    dialog.showModal();
  }

  function wireThePage() {
    screenCanvas();
    layout();
    window.addEventListener('resize', layout);
    document.addEventListener('fullscreenchange', layout);
    document.addEventListener('keydown', onKeyDown);
    document.addEventListener('pointerdown', unlockAudio);
    element('talvex-frame').addEventListener('dblclick', toggleFullScreen);
    var picker = element('talvex-file');
    element('talvex-own-text').addEventListener('click', function () {
      picker.click();
      canvas.focus();  // keys go on reaching the program while the picker is open or cancelled
    });
    picker.addEventListener('change', function () {
      offerFile(picker.files[0]);
      picker.value = '';
    });
    element('talvex-restore-pork').addEventListener('click', function () {
      restoreSample('pork.txt');
      canvas.focus();
    });
    element('talvex-restore-sl').addEventListener('click', function () {
      restoreSample('S&L.txt');
      canvas.focus();
    });
    document.addEventListener('dragover', function (event) { event.preventDefault(); });
    document.addEventListener('drop', function (event) {
      event.preventDefault();
      if (event.dataTransfer && event.dataTransfer.files.length) offerFile(event.dataTransfer.files[0]);
    });
    canvas.focus();
  }

  Module['talvexPage'] = {
    now: function () {
      return typeof window.talvexTestClock === 'function' ? window.talvexTestClock() : new Date();
    },
    paint: paint,
    say: say,
    beep: beep,
    ended: ended,
    storageBusy: function () { return syncing; },
    idleSleep: function () { idleSleeps += 1; },
    prepareFiles: prepareFiles,
  };

  Module['preRun'] = [].concat(Module['preRun'] || [], function () {
    FS.mkdir(STORE);
    FS.mount(IDBFS, {}, STORE);
    // A save is renamed into place last: that is when it must reach IndexedDB.
    var rename = FS.rename;
    FS.rename = function (oldPath, newPath) {
      var result = rename.apply(FS, arguments);
      if (String(newPath).indexOf(STORE + '/') === 0) persist();
      return result;
    };
    addRunDependency('talvex-store');
    FS.syncfs(true, function (error) {
      if (error) status('This browser keeps no files for the page; saved figures last until it is closed.');
      removeRunDependency('talvex-store');
    });
  });

  window.talvex = {
    ready: readyPromise,
    ended: endedPromise,
    canvasIndices: canvasIndices,
    screenText: screenText,
    liveText: function () { return liveText; },
    storageIdle: storageIdle,
    idleSleeps: function () { return idleSleeps; },
    replaceText: replaceText,
    restoreSample: restoreSample,
  };

  if (document.readyState === 'loading') {
    document.addEventListener('DOMContentLoaded', wireThePage);
  } else {
    wireThePage();
  }
})();
