/*
 * A line over the bottom of the canvas for a few seconds: for what the page must tell a visitor
 * who sees the canvas alone (the embedded clock, whose status line is hidden), and for what no
 * visitor should miss. It then goes, so that it never covers the clock for good. A plain script,
 * run before the page's others.
 *
 * On window.talvexNotice:
 *   show(text)       shows text, in place of any line on show, for SHOWN_MS
 *   shown()          the text on show, or ''
 *   statusHidden()   whether the page's status line is out of sight (then only this line speaks)
 */
(function () {
  'use strict';

  var SHOWN_MS = 8000;
  var timer = null;

  function line() { return document.getElementById('talvex-notice'); }

  function hide() {
    timer = null;
    var element = line();
    if (element) {
      element.hidden = true;
      element.textContent = '';
    }
  }

  function show(text) {
    var element = line();
    if (!element) return;
    element.textContent = text;
    element.hidden = false;
    if (timer !== null) clearTimeout(timer);
    timer = setTimeout(hide, SHOWN_MS);
  }

  function statusHidden() {
    var status = document.getElementById('talvex-status');
    return !status || status.getClientRects().length === 0;
  }

  window.talvexNotice = {
    show: show,
    shown: function () {
      var element = line();
      return element && !element.hidden ? element.textContent : '';
    },
    statusHidden: statusHidden,
  };
})();
