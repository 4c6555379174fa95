/*
 * The sleep of the program in the page while it waits (put ahead of the program, --pre-js, with
 * page.js, which uses it): a sleep lasts its milliseconds, or with -1 has no timer at all, and
 * wake() ends it at once. The page wakes the program for whatever it must see: a key or a tap
 * handed to it, the tab shown or hidden, another tab's change to the stored texts.
 */
function TalvexIdleSleep() {
  'use strict';

  var ending = null;  // ends the sleep in progress

  // wakeUp is called once, when the sleep ends: never inside the caller of wake(), whose event
  // handler finishes first.
  function sleep(milliseconds, wakeUp) {
    var timer = milliseconds >= 0 ? setTimeout(end, milliseconds) : null;
    function end() {
      if (ending !== end) return;
      ending = null;
      if (timer !== null) clearTimeout(timer);
      Promise.resolve().then(wakeUp);
    }
    ending = end;
  }

  function wake() {
    if (ending) ending();
  }

  document.addEventListener('visibilitychange', wake);
  return { sleep: sleep, wake: wake };
}
