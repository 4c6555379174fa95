// A clock the test holds in its hand, put into a page before its scripts run: Date shows a fixed
// moment until the test lets it run, at the speed of real time, up to a moment it names, where it
// stops again. The program in the page then sees every timer step on its way, as on a real clock,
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
    function FakeDate(...args) {
      if (!new.target) return new RealDate(now()).toString();
      return args.length === 0 ? new RealDate(Math.floor(now())) : new RealDate(...args);
    }
    FakeDate.prototype = RealDate.prototype;
    FakeDate.now = () => Math.floor(now());
    FakeDate.parse = RealDate.parse;
    FakeDate.UTC = RealDate.UTC;
    window.Date = FakeDate;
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
