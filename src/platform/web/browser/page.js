/*
 * TALVEX in a web page: the browser's side of the web platform (web_platform.cpp). Emscripten
 * compiles this file in ahead of the program (--pre-js), so it shares the program's scope (FS,
 * HEAPU8, ...), after file_store.js and stored_folder.js, which keep the program's files, and
 * idle_sleep.js, the program's sleep. It runs only in a browser page made from index.html, after
 * the page's plain scripts: loading.js (the line shown until the first frame), layout.js (where
 * the canvas goes), touch_strip.js (the key buttons) and line_ends.js (texts of one's own in CR
 * LF).
 *
 * Elements of the page, by id:
 *   talvex-frame     the black area that holds the canvas and goes full screen
 *   talvex-screen    the canvas, 640 x 480 pixels, role="img" with an aria-label; painted 1:1
 *                    from the surface's colour indices (through an OffscreenCanvas that has its
 *                    drawing, where the browser has one), shown without smoothing at the size
 *                    layout.js gives it
 *   talvex-loading   the line over the canvas until the first frame (loading.js)
 *   talvex-keys      the touch strip (touch_strip.js)
 *   talvex-live      the polite live region (aria-live="polite"), visually hidden: the screen's
 *                    text (see below), one child element per line
 *   talvex-ended     the line shown under the dimmed screen once the program has ended (Q)
 *   talvex-notice    a line over the bottom of the canvas for a few seconds (notice.js): where
 *                    the status line is hidden, that the figures last only as long as the page
 *   talvex-controls  the controls outside the canvas: talvex-menu (the menu button of the one-line
 *                    controls), talvex-tools holding talvex-own-text (button), talvex-file (file
 *                    input), talvex-restore-pork and talvex-restore-sl (buttons), talvex-keys-switch
 *                    (shows the touch strip); talvex-status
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
 *   storageIdle()    a Promise, resolved once the stored files have been read at the start and
 *                    every write to the browser's store begun since has landed or failed
 *   folderFile(name) the bytes of a file in the program's folder ("TALVEXIN.DAT", "pork.txt",
 *                    "own/pork.txt", ...) as the program would read them now, or null
 *   idleSleeps()     how many times the program has slept with nothing to do but wait for the
 *                    clock's next step or a key; while the clock stands still, one more than
 *                    before means the program has done all it can at that moment (a test that
 *                    holds the clock learns from it when a step's work or a key's is done)
 *   wake()           ends the program's sleep at once, as its wake-up time would (a test clock
 *                    that moved on wakes it so: a screen waiting for a key sleeps with no timer)
 *   soundRunning()   whether the page's sound is running now (it rests but while a beep plays)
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
 * Files: pork.txt and S&L.txt ship in /samples; the program runs in /talvex, a folder in memory
 * whose TALVEXIN.DAT and own texts (/talvex/own/) the browser's store keeps across reloads, one
 * record per file (see stored_folder.js and file_store.js for the layout). A save lands in the
 * store as the program renames it into place, and the save reports what became of it (a full
 * store as "disk full.", any other failure as "write error."). Without a store the folder lasts
 * until the page is closed, and the status line says so (the embedded page, which has none, says
 * it over the canvas at the start and after each save).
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
  var ENDED_LINE = 'TALVEX has ended. Reload the page to start it again.';

  // The palette as ImageData words (bytes red, green, blue, alpha in memory order), and each
  // colour's index: the program hands its palette over as it starts (usePalette).
  var PIXEL_WORDS = new Uint32Array(16);
  var INDEX_OF_COLOUR = new Map();
  function usePalette(rgb, count) {
    for (var i = 0; i < count; ++i) {
      var red = HEAPU8[rgb + i * 3], green = HEAPU8[rgb + i * 3 + 1], blue = HEAPU8[rgb + i * 3 + 2];
      PIXEL_WORDS[i] = (0xff000000 | (blue << 16) | (green << 8) | red) >>> 0;
      INDEX_OF_COLOUR.set((red << 16) | (green << 8) | blue, i);
    }
  }

  function element(id) { return document.getElementById(id); }

  var resolveReady, resolveEnded;
  var readyPromise = new Promise(function (resolve) { resolveReady = resolve; });
  var endedPromise = new Promise(function (resolve) { resolveEnded = resolve; });
  var running = false;
  var hasEnded = false;
  var idleSleeps = 0;
  var idleSleep = TalvexIdleSleep();  // the program's sleep, which what it must see ends

  // ---- the screen
  // Drawn through an OffscreenCanvas that has taken over the canvas's drawing, where the browser
  // has one: its frames go to the compositor on their own, whereas a plain canvas's drawing makes
  // the browser update and commit the whole page each tick, which cost more than the drawing.
  var canvas = null, context = null;
  function screenCanvas() {
    if (!canvas) {
      canvas = element('talvex-screen');
      var drawn = canvas.transferControlToOffscreen ? canvas.transferControlToOffscreen() : canvas;
      context = drawn.getContext('2d', { alpha: false });
      context.imageSmoothingEnabled = false;
    }
    return context;
  }

  // The screen as the canvas shows it, kept from frame to frame: each changed rectangle is
  // written into it and handed to the canvas alone, one call each.
  var image = null, imageWords = null;
  function paint(pixels, rects, count) {
    var ctx = screenCanvas();
    if (!image) {
      image = ctx.createImageData(WIDTH, HEIGHT);
      imageWords = new Uint32Array(image.data.buffer);
    }
    for (var r = 0; r < count; ++r) {
      var x = HEAP32[(rects >> 2) + r * 4], y = HEAP32[(rects >> 2) + r * 4 + 1];
      var w = HEAP32[(rects >> 2) + r * 4 + 2], h = HEAP32[(rects >> 2) + r * 4 + 3];
      if (w <= 0 || h <= 0) continue;
      // The surface and the image hold their pixels in the same order.
      for (var row = y; row < y + h; ++row) {
        for (var i = row * WIDTH + x, end = i + w; i < end; ++i) {
          imageWords[i] = PIXEL_WORDS[HEAPU8[pixels + i] & 15];
        }
      }
      ctx.putImageData(image, 0, 0, x, y, w, h);
    }
    if (window.talvexLoading) window.talvexLoading.started();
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

  function toggleFullScreen() {
    var frame = element('talvex-frame');
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(function () {});
    } else if (frame.requestFullscreen) {
      frame.requestFullscreen().catch(function () {});
    }
  }

  // ---- sound: the AudioContext may only start after the user's first gesture
  // A running context keeps the sound device's threads waking a hundred times a second, which
  // costs a waiting page more than all the rest: it is started once in that gesture, to be
  // allowed, and otherwise rests (suspended) but while a beep plays.
  var audio = null;
  var audioAllowed = false;
  var tonesPlaying = 0;
  function unlockAudio() {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context || audioAllowed) return;
    if (!audio) {
      try { audio = new Context(); } catch (e) { return; }
    }
    audio.resume().then(function () {
      audioAllowed = true;
      restAudio();
    }).catch(function () {});
  }

  function restAudio() {
    if (tonesPlaying === 0 && audio.state === 'running') audio.suspend().catch(function () {});
  }

  function beep() {
    if (!audioAllowed) return;
    tonesPlaying += 1;
    audio.resume().then(function () {
      var now = audio.currentTime;
      var tone = audio.createOscillator();
      var level = audio.createGain();
      tone.type = 'square';
      tone.frequency.value = 900;
      level.gain.value = 0.08;
      tone.connect(level).connect(audio.destination);
      tone.onended = function () {
        tonesPlaying -= 1;
        restAudio();
      };
      tone.start(now);
      tone.stop(now + 0.33);
    }).catch(function () { tonesPlaying -= 1; });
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
    if (window.talvexLayout) window.talvexLayout.update();  // the line takes its room under the screen
    say(ENDED_LINE);
    resolveEnded();
  }

  // ---- keys
  // The keys the touch strip moves and presses with; any other key pressed there is the program's.
  var STRIP_KEYS = ['Enter', ' ', 'Tab', 'ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown', 'Home', 'End'];

  // One key press into the program's keyboard buffer, from the keyboard or the touch strip: code
  // and key as KeyboardEvent gives them, flags 1 Shift, 2 Ctrl, 4 Alt, 8 held down. Returns
  // whether the program took the key (the browser must then not act on it).
  var readingLine = false;  // the screen on show reads a line (the touch strip's sets say so)

  function sendKey(code, key, flags) {
    if (!running || hasEnded) return false;
    unlockAudio();
    // Straight into the program, not through ccall: while the program sleeps, ccall would hand
    // back a promise that settles only when the program ends.
    stringToUTF8(code, Module['_talvex_key_code'](), KEY_TEXT_BYTES);
    stringToUTF8(key, Module['_talvex_key_text'](), KEY_TEXT_BYTES);
    var outcome = Module['_talvex_take_key'](flags);
    idleSleep.wake();
    if (outcome & 2) beep();
    if (outcome & 1 && fullScreenAllowed()) toggleFullScreen();
    return (outcome & 4) !== 0;
  }

  function onKeyDown(event) {
    var target = event.target;
    // Keys typed into the controls and the dialog belong to them.
    if (target && target.closest && target.closest('#talvex-controls, dialog')) return;
    if (target && target.closest && target.closest('#talvex-keys') &&
        STRIP_KEYS.indexOf(event.key) >= 0) {
      return;
    }
    var flags = (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0) |
                (event.repeat ? 8 : 0);
    // Tab leaves the canvas for the strip and the controls, except where the program reads a
    // line, whose editing uses it.
    if (event.key === 'Tab' && !event.ctrlKey && !event.altKey && !readingLine) return;
    // A phone's keyboard may leave the key's place empty; its name then says which key it is.
    if (sendKey(event.code || event.key || '', event.key || '', flags)) event.preventDefault();
  }

  // An embedded clock goes full screen only when its address asks for it.
  function fullScreenAllowed() {
    return !window.talvexLayout || !window.talvexLayout.embedded ||
           window.talvexLayout.asked('fullscreen');
  }

  // ---- storage (stored_folder.js)
  function status(text) {
    var line = element('talvex-status');
    if (line) line.textContent = text;
  }

  // A line over the canvas for a while, where the status line is out of sight (notice.js), from
  // the first frame on, so that it is seen for all of its while.
  function overCanvasIfUnseen(text) {
    readyPromise.then(function () {
      var notice = window.talvexNotice;
      if (notice && notice.statusHidden()) notice.show(text);
    });
  }

  var folder = TalvexStoredFolder({
    folder: STORE,
    texts: TEXTS,
    note: status,
    inMemory: overCanvasIfUnseen,
    textChanged: function (name) {  // another tab replaced the text or brought the sample back
      installText(name);
      updateControls();
      idleSleep.wake();
    },
  });

  function folderFile(name) {
    var path = STORE + '/' + name;
    return exists(path) ? FS.readFile(path) : null;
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
    var stored = folder.keepOwnText(name, bytes);
    installText(name);
    updateControls();
    status('Your text now stands in for ' + name + '.');
    stored.then(function (outcome) {
      var why = folder.notStoredBecause(outcome);
      if (why) status('Your text stands in for ' + name + ' until the page is closed: ' + why + '.');
    });
  }

  function restoreSample(name) {
    checkName(name);
    var forgotten = folder.forgetOwnText(name);
    installText(name);
    updateControls();
    status('The sample ' + name + ' is back.');
    forgotten.then(function (outcome) {
      var why = folder.notStoredBecause(outcome);
      if (why) {
        status('The sample ' + name + ' is back until the page is closed: ' + why +
               ', so your text returns at the next visit.');
      }
    });
  }

  // ---- controls outside the canvas
  function updateControls() {
    [['talvex-restore-pork', 'pork.txt'], ['talvex-restore-sl', 'S&L.txt']].forEach(function (pair) {
      var button = element(pair[0]);
      if (button) button.disabled = !running || !exists(OWN + '/' + pair[1]);
    });
  }

  function refuseLarge(name) {
    status(name + ' is larger than 1 MB; the reader shows only a few hundred lines.');
  }

  // A chosen or dropped text, in CR LF line ends like the samples, stands in for name.
  function takeOwnText(name, fileName, buffer) {
    var text = window.talvexLineEnds.crlfLineEnds(new Uint8Array(buffer));
    if (text.bytes.length > LARGEST_TEXT_BYTES) {
      refuseLarge(fileName);
      return;
    }
    replaceText(name, text.bytes);
    if (text.converted) {
      status(element('talvex-status').textContent + ' Its line ends were converted to CR LF.');
    }
  }

  function offerFile(file) {
    if (!file || !running) return;
    if (file.size > LARGEST_TEXT_BYTES) {
      refuseLarge(file.name);
      return;
    }
    var dialog = element('talvex-which');
    element('talvex-which-file').textContent = file.name;
    dialog.returnValue = '';
    dialog.onclose = function () {
      var name = dialog.returnValue;
      canvas.focus();
      if (TEXTS.indexOf(name) < 0) return;
      file.arrayBuffer().then(function (buffer) { takeOwnText(name, file.name, buffer); });
    };
    dialog.showModal();
  }

  function wireThePage() {
    screenCanvas();
    document.addEventListener('keydown', onKeyDown);
    document.addEventListener('pointerdown', unlockAudio);
    if (fullScreenAllowed()) element('talvex-frame').addEventListener('dblclick', toggleFullScreen);
    if (window.talvexTouchStrip) {
      window.talvexTouchStrip.connect(function (code, key, shift) { sendKey(code, key, shift ? 1 : 0); });
    }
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
    usePalette: usePalette,
    paint: paint,
    say: say,
    beep: beep,
    ended: ended,
    touchKeys: function (name) {
      readingLine = name === 'figures' || name === 'continue';
      if (window.talvexTouchStrip) window.talvexTouchStrip.showKeys(name);
    },
    idleSleep: function () { idleSleeps += 1; },
    sleep: idleSleep.sleep,
    prepareFiles: prepareFiles,
    renameIntoStore: folder.renameIntoStore,  // the program's rename (store_rename.js)
  };

  Module['preRun'] = [].concat(Module['preRun'] || [], function () { folder.mount(); });

  window.talvex = {
    ready: readyPromise,
    ended: endedPromise,
    canvasIndices: canvasIndices,
    screenText: screenText,
    liveText: function () { return liveText; },
    storageIdle: folder.idle,
    folderFile: folderFile,
    idleSleeps: function () { return idleSleeps; },
    wake: idleSleep.wake,
    soundRunning: function () { return audio !== null && audio.state === 'running'; },
    replaceText: replaceText,
    restoreSample: restoreSample,
  };

  if (document.readyState === 'loading') {
    document.addEventListener('DOMContentLoaded', wireThePage);
  } else {
    wireThePage();
  }
})();
