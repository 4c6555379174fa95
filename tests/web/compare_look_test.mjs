// The browser tests' comparison (lib/scenario.mjs compareLook) on the simulator's own screens, no
// browser needed: a screen the simulator drew matches; one wrong pixel, where the screen does not
// depend on the tick or where it does, fails it and is named.
//
// Usage: node compare_look_test.mjs TALVEX_SIM
import { mkdtempSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { WIDTH } from './lib/palette_image.mjs';
import { compareLook, simulate, timeline } from './lib/scenario.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const sim = process.argv[2] && path.resolve(process.argv[2]);
if (!sim) {
  console.error('usage: node compare_look_test.mjs TALVEX_SIM');
  process.exit(2);
}

const work = mkdtempSync(path.join(os.tmpdir(), 'talvex-compare-look-'));
const failures = [];
function check(ok, what) {
  if (!ok) failures.push(what);
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
}

try {
  const steps = timeline({ at: 2.5 }, { look: 'main' });
  const { looks } = simulate({ sim, folder: work, steps, samples: [path.join(root, 'data/pork.txt')] });
  const look = looks.main;
  const shifted = look.dumps[look.shifts.indexOf(-1)];
  const ticking = look.exact.findIndex((colour, p) => colour !== shifted[p]);
  check(ticking >= 0, 'the runs shifted by a step differ somewhere (the running figures)');

  const page = (change) => {
    const indices = new Int8Array(look.exact);
    if (change) indices[change.p] = change.colour;
    return indices;
  };
  // A corner above the title is black in every run; pixel (3, 5).
  const corner = 5 * WIDTH + 3;
  const exactRun = compareLook(page(), look);
  check(exactRun.wrong === 0 && exactRun.shift === 0, 'the unshifted run itself matches, as itself');
  const stepEarlier = compareLook(new Int8Array(shifted), look);
  const named = look.dumps[look.shifts.indexOf(stepEarlier.shift)];
  check(stepEarlier.wrong === 0 && named.every((colour, p) => colour === shifted[p]),
        `a run a step earlier matches, as a run with its very screen (shift ${stepEarlier.shift})`);

  const cases = [
    { what: 'one wrong pixel where no run differs', change: { p: corner, colour: 15 }, outside: 1 },
    { what: 'one pixel of no palette colour', change: { p: corner, colour: -1 }, outside: 1 },
    // Among the running figures, a colour that no run has there.
    { what: 'one wrong pixel where the runs differ',
      change: { p: ticking, colour: [...Array(16).keys()].find((c) => look.dumps.every((d) => d[ticking] !== c)) },
      outside: 0 },
  ];
  for (const { what, change, outside } of cases) {
    const result = compareLook(page(change), look);
    const first = result.first || {};
    check(result.wrong === 1 && result.outside === outside && first.x === change.p % WIDTH &&
          first.y === Math.floor(change.p / WIDTH) && first.page === change.colour,
          `${what} fails the comparison and is named: ${result.wrong} pixel, ${result.outside} outside, ` +
          `first at ${JSON.stringify(result.first)}`);
  }
  // Two runs' pixels mixed, the first row where they differ from the earlier run, the rest from
  // the unshifted one: each pixel is some run's, the screen as a whole none.
  const row = Math.floor(ticking / WIDTH);
  const later = look.exact.findIndex((colour, p) => colour !== shifted[p] && Math.floor(p / WIDTH) > row);
  check(later >= 0, 'the runs a step apart differ on more than one row');
  const mixed = new Int8Array(look.exact);
  for (let p = row * WIDTH; p < (row + 1) * WIDTH; ++p) mixed[p] = shifted[p];
  const result = compareLook(mixed, look);
  check(result.wrong > 0, `a screen of two runs' pixels mixed matches no run (${result.wrong} pixels differ)`);
} finally {
  rmSync(work, { recursive: true, force: true });
}
if (failures.length) {
  console.error(`FAILED: ${failures.length} checks`);
  process.exit(1);
}
console.log('the comparison finds whole screens and catches single wrong pixels');
