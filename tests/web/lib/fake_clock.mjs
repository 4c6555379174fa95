// A clock the test holds in its hand, put into a page before its scripts run: the page's clock
// (its test hook window.talvexTestClock) shows a fixed moment until the test lets it run, at the
// speed of real time, up to a moment it names, where it stops again. The program in the page then sees every timer step on its way, as on a real clock,
// and stands still at a known moment while it is looked at or keys are pressed.
export function fakeClockScript(startMs) {
  return `(() => {
    const RealDate = Date;
    const realNow = performance.now.bind(performance);
    let held = ${startMs};    // the moment shown while the clock stands
    let target = held;        // where a running clock stops
    let anchor = null;        // real time when the clock was let go; null while it stands
    function now() {
      if (anchor === null) return held;
      const t = held + (realNow() - anchor);
      if (t < target) return t;
      held = target;
      anchor = null;
      return held;
    }
    // The page takes its moment from this hook when it is there (see the top of page.js).
    window.talvexTestClock = () => new RealDate(Math.floor(now()));
    window.__testClock = {
      runUntil(moment) {
        now();
        if (moment <= held) return;
        target = moment;
        if (anchor === null) anchor = realNow();
      },
      now: () => now(),
      standing: () => (now(), anchor === null),
    };
  })();`;
}
