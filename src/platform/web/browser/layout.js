/*
 * Where the canvas, the touch strip and the controls go, at any size of the window or frame: the
 * canvas always lies wholly in view with them. It is shown at the largest whole number of device
 * pixels per pixel that fits, as long as that is at least one CSS pixel per pixel (the size the
 * page has in an ordinary desktop window); with less room it is scaled to fill what there is,
 * still without smoothing and in its 4:3 shape. The controls sit on their lines below the canvas
 * when that costs the canvas nothing, and otherwise shrink to one line with a menu; the touch
 * strip goes below the canvas or beside it, wherever the canvas is left larger, its keys showing
 * their letters alone when that leaves the canvas larger still. Once the program has ended, the
 * line that says so stands under the canvas, its room taken from the canvas's.
 *
 * index.html?embed shows the canvas alone on black, for a page that embeds the clock in an
 * iframe; "&keys" adds the touch strip and "&fullscreen" the full-screen double click.
 *
 * A plain script, run before talvex.js, so that the page has its shape while it loads. On
 * window.talvexLayout:
 *   update()       lays the page out again (the strip calls it when its keys change)
 *   embedded       true for index.html?embed
 *   asked(name)    whether the address asks for "keys" or "fullscreen"
 */
(function () {
  'use strict';

  var WIDTH = 640;
  var HEIGHT = 480;
  var KEY_PITCH = 48;  // a touch key with the gap after it, in CSS pixels

  var params = new URLSearchParams(location.search);
  var embedded = params.has('embed');
  var root = document.documentElement;
  if (embedded) root.classList.add('talvex-embed');

  function element(id) { return document.getElementById(id); }

  // The canvas's size in CSS pixels for a room of roomWidth x roomHeight CSS pixels.
  function fit(roomWidth, roomHeight) {
    var ratio = window.devicePixelRatio || 1;
    var width = Math.max(0, Math.min(roomWidth, roomHeight * WIDTH / HEIGHT));
    var devicePixels = width * ratio / WIDTH;  // per pixel of the screen, filling the room
    var whole = Math.floor(devicePixels);
    if (whole >= Math.max(1, ratio)) {
      return { width: WIDTH * whole / ratio, height: HEIGHT * whole / ratio };
    }
    width = Math.floor(width);
    return { width: width, height: width * HEIGHT / WIDTH };
  }

  // strip: where the touch strip goes ("below", "beside", "none"), with keysCompact its keys
  // show their letters alone.
  function setMode(controls, strip, keysCompact) {
    root.classList.toggle('talvex-compact', controls === 'compact');
    root.classList.toggle('talvex-keys-beside', strip === 'beside');
    root.classList.toggle('talvex-keys-compact', !!keysCompact);
    if (controls !== 'compact') closeMenu();
  }

  // The strip beside the canvas as a grid with as many rows as the height holds.
  function setStripColumns(strip, roomHeight) {
    var rows = Math.max(1, Math.floor((roomHeight - 8) / KEY_PITCH));
    var columns = Math.max(1, Math.ceil(strip.children.length / rows));
    strip.style.setProperty('--talvex-key-columns', String(columns));
  }

  function update() {
    var canvas = element('talvex-screen');
    var frame = element('talvex-frame');
    if (!canvas || !frame) return;
    var endedLine = element('talvex-ended');
    if (document.fullscreenElement === frame) {
      var full = fit(frame.clientWidth,
                     frame.clientHeight - (endedLine && !endedLine.hidden ? endedLine.offsetHeight : 0));
      canvas.style.width = full.width + 'px';
      canvas.style.height = full.height + 'px';
      return;
    }
    var strip = element('talvex-keys');
    var controls = element('talvex-controls');
    var viewWidth = root.clientWidth;
    var viewHeight = root.clientHeight;
    var controlModes = embedded ? ['none'] : ['full', 'compact'];
    // The strip with words on its keys first; with their letters alone where that leaves the
    // canvas larger (a frame of the clock's own shape, a window just too small for the next scale).
    var stripPlaces = strip && !strip.hidden
      ? [['below', false], ['beside', false], ['below', true], ['beside', true]] : [['none', false]];
    var endedHeight = endedLine && !endedLine.hidden ? endedLine.offsetHeight : 0;
    var best = null;
    controlModes.forEach(function (controlMode) {
      stripPlaces.forEach(function (place) {
        var stripPlace = place[0];
        setMode(controlMode, stripPlace, place[1]);
        var width = viewWidth;
        var height = viewHeight - endedHeight - (controlMode === 'none' ? 0 : controls.offsetHeight);
        if (stripPlace === 'beside') setStripColumns(strip, height);
        if (stripPlace === 'below') height -= strip.offsetHeight;
        if (stripPlace === 'beside') width -= strip.offsetWidth;
        var size = fit(width, height);
        // The first arrangement wins a tie: full controls before the menu, the strip below, its
        // keys with their words.
        if (!best || size.width > best.size.width) {
          best = { controls: controlMode, strip: stripPlace, keysCompact: place[1], size: size };
        }
      });
    });
    setMode(best.controls, best.strip, best.keysCompact);
    if (best.strip === 'beside') {
      setStripColumns(strip, viewHeight - endedHeight -
                      (best.controls === 'none' ? 0 : controls.offsetHeight));
    }
    canvas.style.width = best.size.width + 'px';
    canvas.style.height = best.size.height + 'px';
  }

  // ---- the menu of the one-line controls
  function closeMenu() {
    if (!root.classList.contains('talvex-menu-open')) return;
    root.classList.remove('talvex-menu-open');
    var button = element('talvex-menu');
    if (button) button.setAttribute('aria-expanded', 'false');
  }

  function toggleMenu() {
    var open = !root.classList.contains('talvex-menu-open');
    root.classList.toggle('talvex-menu-open', open);
    element('talvex-menu').setAttribute('aria-expanded', String(open));
    if (open) {
      var first = element('talvex-tools').querySelector('button:not([disabled])');
      if (first) first.focus();
    }
  }

  function wire() {
    update();
    window.addEventListener('resize', update);
    document.addEventListener('fullscreenchange', update);
    var menu = element('talvex-menu');
    if (menu) menu.addEventListener('click', toggleMenu);
    var tools = element('talvex-tools');
    if (tools) {
      // A choice made in the menu closes it.
      tools.addEventListener('click', function (event) {
        if (event.target.closest('button')) closeMenu();
      });
    }
    document.addEventListener('keydown', function (event) {
      if (event.key === 'Escape' && root.classList.contains('talvex-menu-open')) {
        closeMenu();
        menu.focus();
        event.stopImmediatePropagation();
      }
    }, true);
  }

  window.talvexLayout = {
    update: update,
    embedded: embedded,
    asked: function (name) { return params.has(name); },
  };

  if (document.readyState === 'loading') {
    document.addEventListener('DOMContentLoaded', wire);
  } else {
    wire();
  }
})();
