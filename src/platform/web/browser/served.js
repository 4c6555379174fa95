/*
 * What only the served page (index.html with its files) does; the single-file talvex.html leaves
 * this script out. Opened from disk the page cannot load its program files, so it says so and
 * points at talvex.html, which runs from disk. Served, it registers the service worker that keeps
 * the page's files for visits without a network (service-worker.js, written by the build), and
 * says in one line when the worker found the kept files of its version incomplete.
 */
(function () {
  'use strict';

  if (location.protocol === 'file:') {
    window.talvexLoading.fail(
      'This page must be served by a web server: the browser loads no program files from disk.',
      { href: 'talvex.html', text: 'Open talvex.html, which runs from disk.' });
    return;
  }
  var LOST = {
    'version-lost': 'Some of the files this browser kept of the page were lost, so the whole ' +
                    'page was loaded again from the network.',
    'version-lost-offline': 'Some of the files this browser kept of the page were lost, and ' +
                            'the network cannot give them again now: try again with a network.',
  };

  function sayLost(event) {
    var text = LOST[event.data && event.data.talvex];
    if (!text) return;
    var status = document.getElementById('talvex-status');
    if (status) status.textContent = text;
    if (window.talvexNotice) window.talvexNotice.show(text);
  }

  if ('serviceWorker' in navigator && window.isSecureContext) {
    navigator.serviceWorker.addEventListener('message', sayLost);
    navigator.serviceWorker.startMessages();
    window.addEventListener('load', function () {
      navigator.serviceWorker.register('service-worker.js').catch(function () {
        // Without the worker the page still runs; it only needs the network next time.
      });
    });
  }
})();
