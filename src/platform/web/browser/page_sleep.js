/*
 * The program's sleep while it waits (an Emscripten --js-library): the program sleeps through
 * Asyncify until the page's idle sleep (idle_sleep.js) ends, at its time or as soon as something
 * the program must see arrives, rather than for a plain timer's whole length.
 */
mergeInto(LibraryManager.library, {
  talvex_page_sleep__deps: ['$Asyncify'],
  talvex_page_sleep: function (milliseconds) {
    return Asyncify.handleSleep(function (wakeUp) {
      Module['talvexPage'].sleep(milliseconds, function () { wakeUp(); });
    });
  },
});
