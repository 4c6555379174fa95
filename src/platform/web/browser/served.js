/*
 * What only the served page (index.html with its files) does; the single-file talvex.html leaves
 * this script out. Opened from disk the page cannot load its program files, so it says so and
 * points at talvex.html, which runs from disk. Served, it registers the service worker that keeps
 * the page's files for visits without a network (service-worker.js, written by the build).
 */
(function () {
  'use strict';

  if (location.protocol === 'file:') {
    window.talvexLoading.fail(
      'This page must be served by a web server: the browser loads no program files from disk.',
      { href: 'talvex.html', text: 'Open talvex.html, which runs from disk.' });
    return;
  }
  if ('serviceWorker' in navigator && window.isSecureContext) {
    window.addEventListener('load', function () {
      navigator.serviceWorker.register('service-worker.js').catch(function () {
        // Without the worker the page still runs; it only needs the network next time.
      });
    });
  }
})();
