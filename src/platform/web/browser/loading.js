/*
 * The page until the program's first frame: "Loading…" over the black canvas, with the share of
 * the data downloaded where the browser reports it, and one line saying what went wrong when the
 * program cannot load or start (a missing or damaged file, a browser without WebAssembly). Runs
 * as a plain script before talvex.js, so that it also speaks when talvex.js itself fails.
 *
 * On window.talvexLoading, for the other scripts of the page:
 *   fail(text[, link])  shows text (and a link: { href, text }) as the page's one line; the first
 *                       failure stays
 *   started()           the first frame is painted: the line goes
 *   failure()           the failure shown, or ''
 * It sets Module.setStatus, Module.onAbort and Module.monitorRunDependencies for talvex.js.
 */
(function () {
  'use strict';

  var failed = '';
  var running = false;

  function line() { return document.getElementById('talvex-loading'); }

  function show(text, link) {
    var element = line();
    if (!element) return;
    element.textContent = text;
    if (link) {
      element.appendChild(document.createTextNode(' '));
      var anchor = document.createElement('a');
      anchor.href = link.href;
      anchor.textContent = link.text;
      element.appendChild(anchor);
    }
  }

  function fail(text, link) {
    if (failed || running) return;
    failed = text;
    var element = line();
    if (element) element.classList.add('talvex-failed');
    show(text, link);
  }

  function started() {
    if (running) return;
    running = true;
    var element = line();
    if (element && !failed) element.hidden = true;
  }

  // The file packager reports "Downloading data... (loaded/total)".
  function setStatus(text) {
    if (failed || running) return;
    var parts = /\((\d+)\/(\d+)\)/.exec(String(text || ''));
    if (parts && Number(parts[2]) > 0) {
      show('Loading\u2026 ' + Math.floor(100 * Number(parts[1]) / Number(parts[2])) + ' %');
    }
  }

  function reasonOf(what) {
    var text = what && what.message ? what.message : String(what || 'unknown error');
    return text.replace(/^(RuntimeError|Error): /, '').replace(/\s+/g, ' ').slice(0, 200);
  }

  var Module = window.Module = window.Module || {};
  Module.setStatus = setStatus;
  Module.monitorRunDependencies = function () {};
  Module.onAbort = function (what) {
    fail('TALVEX could not start: ' + reasonOf(what) + '.');
  };

  // A script or a file that did not load, and errors thrown before the first frame.
  window.addEventListener('error', function (event) {
    var target = event.target;
    if (target && target !== window && target.tagName === 'SCRIPT') {
      fail('TALVEX could not start: ' + (target.getAttribute('src') || 'a script') + ' did not load.');
    } else if (!running && event.message) {
      fail('TALVEX could not start: ' + reasonOf(event.error || event.message) + '.');
    }
  }, true);
  window.addEventListener('unhandledrejection', function (event) {
    if (!running) fail('TALVEX could not start: ' + reasonOf(event.reason) + '.');
  });

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    fail('This browser cannot run WebAssembly, which TALVEX needs.');
  }

  window.talvexLoading = {
    fail: fail,
    started: started,
    failure: function () { return failed; },
  };
})();
