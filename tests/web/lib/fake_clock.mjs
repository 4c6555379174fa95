// A clock the test holds in its hand, put into a page before its scripts run: the page's clock
// (its test hook window.talvexTestClock) shows a fixed moment until the test lets it run to a
// moment it names, where it stops again.
//
// It does not run at the speed of real time, which a loaded machine could not keep up with: it
// goes from one PC timer step to the next, and stays in each until the program has done all it
// can there (woken through the page's wake() hook, it sleeps again: its idleSleeps() hook counts
// one more sleep with nothing to do). The program
// in the page so sees every timer step on its way, never late, as the simulator does, however
// slowly the browser runs; and it stands still at a known moment, its work done, while it is
// looked at or keys are pressed.
//
// window.__testClock in the page:
//   runUntil(moment)  lets the clock run to moment (ms since 1970); a Promise resolved once it
//                     stands there with the program idle
//   settle()          a Promise resolved once the program has done all it can at the moment the
//                     clock shows (after keys, say); at once when the program has ended
//   standing()        the clock stands at its last target and the program has done its work there
//   now()             the moment shown
export function fakeClockScript(startMs) {
  return `(() => {
    const RealDate = Date;
    const MS_PER_DAY = 86400000n;
    const TIMER_HZ = 1193182n, DIVISOR = 65536n;
    let shown = ${startMs};   // the moment the page reads
    let target = shown;       // where the running clock stops
    let running = false;
    let programEnded = false;
    let watchingEnd = false;
    let failure = null;       // what stopped a run, for standing() to throw

    // The last whole millisecond of the timer step after the one that holds the moment: the
    // program wakes from its wait for the next step at once.
    function endOfNextStep(moment) {
      const ms = BigInt(Math.floor(moment));
      const day = ms - ms % MS_PER_DAY;
      const us = (ms - day) * 1000n;
      const step = (us * TIMER_HZ) / (DIVISOR * 1000000n) + 1n;
      const nextStart = ((step + 1n) * DIVISOR * 1000000n + TIMER_HZ - 1n) / TIMER_HZ;
      return Number(day + (nextStart - 1000n) / 1000n);
    }

    function hooks() {
      const page = window.talvex;
      if (!page || typeof page.idleSleeps !== 'function') {
        throw new Error('the page has no idleSleeps() hook for the test clock');
      }
      if (!watchingEnd) {
        watchingEnd = true;
        page.ended.then(() => { programEnded = true; });
      }
      return page;
    }

    function nextTurn() { return new Promise((resolve) => setTimeout(resolve, 0)); }

    // The program, asleep until its next step or a key (a screen waiting for its key sleeps with no
    // timer), is woken as the real clock's passing would wake it; once it sleeps again it has done
    // all it can at the moment shown.
    async function settle() {
      const page = hooks();
      const before = page.idleSleeps();
      if (typeof page.wake === 'function') page.wake();
      while (!programEnded && page.idleSleeps() <= before) await nextTurn();
    }

    async function runUntil(moment) {
      if (moment > target) target = moment;
      if (running) return settleAtTarget();
      running = true;
      try {
        await settle();  // keys pressed while it stood are taken at the moment it stood at
        while (shown < target) {
          shown = Math.min(endOfNextStep(shown), target);
          await settle();
        }
      } catch (error) {
        failure = error;
        throw error;
      } finally {
        running = false;
      }
      return settleAtTarget();
    }

    async function settleAtTarget() {
      while (running || shown < target) {
        if (failure) throw failure;
        await nextTurn();
      }
    }

    // The page takes its moment from this hook when it is there (see the top of page.js).
    window.talvexTestClock = () => new RealDate(Math.floor(shown));
    window.__testClock = {
      runUntil,
      settle,
      standing: () => {
        if (failure) throw failure;
        return !running && shown >= target;
      },
      now: () => shown,
    };
  })();`;
}
