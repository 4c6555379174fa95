// One timeline of moments, keys and looks, played twice: into a page in the browser on the test's
// clock, and as a script for talvex-sim. The simulator is run for the timeline and for copies of
// it shifted by whole timer steps; a look passes when the page shows one of those runs' screens
// whole, pixel for pixel. The pixels where the runs differ among themselves are the part that
// depends on the exact tick (the running figures, the marker's blink, a car more or less); the
// test's clock makes the page take every step as the unshifted run does, and the shifted runs
// stand for nothing more than a step's difference in when the program does a thing.
import { execFileSync } from 'node:child_process';
import { cpSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { WIDTH } from './palette_image.mjs';

export const START_MICROSECONDS = 12n * 3600n * 1000000n;  // the simulator's default 12:00:00.00
const TIMER_HZ_NUMERATOR = 1193182n;                       // the PC timer: 1193182 / 65536 steps
const TIMER_HZ_DENOMINATOR = 65536n * 1000000n;            // a second, per microsecond
export const TIMER_STEP_SECONDS = 65536 / 1193182;

// The moment, in seconds from the start, in the middle of the timer step that holds `seconds`:
// a look or a key there is not a hair away from a tick.
export function middleOfStep(seconds) {
  const us = START_MICROSECONDS + BigInt(Math.round(seconds * 1e6));
  const step = (us * TIMER_HZ_NUMERATOR) / TIMER_HZ_DENOMINATOR;
  const middle = ((2n * step + 1n) * TIMER_HZ_DENOMINATOR) / (2n * TIMER_HZ_NUMERATOR);
  return Number(middle - START_MICROSECONDS) / 1e6;
}

// Steps of a timeline:
//   { at: S }                     the clock runs on to S seconds after the start (mid-step)
//   { type: 'TEXT' }              characters typed
//   { key: 'Enter' }              a named key (the simulator's and puppeteer's names agree here)
//   { look: 'NAME' }              the screen is compared
export function timeline(...steps) {
  return steps.map((step) => (step.at === undefined ? step : { at: middleOfStep(step.at) }));
}

// The simulator's script for a timeline, every moment moved by `shift` seconds.
export function simScript(steps, shift) {
  const lines = [];
  let now = 0;
  for (const step of steps) {
    if (step.at !== undefined) {
      const target = step.at + shift;
      lines.push(`wait ${(target - now).toFixed(6)}`);
      now = target;
    } else if (step.type !== undefined) {
      lines.push(`type ${step.type}`);
    } else if (step.key !== undefined) {
      lines.push(`key ${step.key}`);
    } else if (step.look !== undefined) {
      lines.push(`dump ${step.look}.dump`);
    }
  }
  return lines.join('\n') + '\n';
}

// Runs the simulator for a timeline in `folder` (prepared with the sample texts and whatever
// `files` holds) for the step shifts given; returns, for each look, the unshifted dump (exact)
// and every run's (dumps, in the order of shifts).
export function simulate({ sim, folder, steps, samples, files = {}, shifts = [-2, -1, 0, 1] }) {
  const runs = new Map();
  for (const shift of shifts) {
    const dir = path.join(folder, `shift${shift}`);
    mkdirSync(dir, { recursive: true });
    for (const sample of samples) cpSync(sample, path.join(dir, path.basename(sample)));
    for (const [name, bytes] of Object.entries(files)) writeFileSync(path.join(dir, name), bytes);
    writeFileSync(path.join(dir, 'script.txt'), simScript(steps, shift * TIMER_STEP_SECONDS));
    execFileSync(sim, ['--dir', '.', 'script.txt'], { cwd: dir, stdio: ['ignore', 'pipe', 'inherit'] });
    runs.set(shift, dir);
  }
  const looks = {};
  for (const step of steps) {
    if (step.look === undefined) continue;
    const dumps = shifts.map((shift) => new Uint8Array(readFileSync(path.join(runs.get(shift), `${step.look}.dump`))));
    looks[step.look] = { exact: dumps[shifts.indexOf(0)], dumps, shifts };
  }
  return { looks, folder: runs.get(0) };
}

// Which of the simulator's runs the page's colour indices show, whole: the first run (in the
// order of the shifts) that the page equals pixel for pixel. Without one, the nearest run and how
// it differs: the number of pixels (wrong), how many of them lie where every run has the same
// colour (outside the tick-dependent part), and the first of those, or else the first of all.
// maskedShare is the share of the screen where the runs differ among themselves.
export function compareLook(indices, look) {
  const size = indices.length;
  let varying = 0;
  const varies = new Uint8Array(size);
  for (let p = 0; p < size; ++p) {
    if (look.dumps.some((d) => d[p] !== look.dumps[0][p])) { varies[p] = 1; varying += 1; }
  }
  let nearest = null;
  for (let r = 0; r < look.dumps.length; ++r) {
    const dump = look.dumps[r];
    let wrong = 0;
    for (let p = 0; p < size; ++p) if (dump[p] !== indices[p]) wrong += 1;
    if (wrong === 0) return { wrong: 0, outside: 0, maskedShare: varying / size, first: null, shift: look.shifts[r] };
    if (nearest === null || wrong < nearest.wrong) nearest = { wrong, run: r };
  }
  const dump = look.dumps[nearest.run];
  let outside = 0, first = null, firstInside = null;
  for (let p = 0; p < size; ++p) {
    if (dump[p] === indices[p]) continue;
    const at = { x: p % WIDTH, y: Math.floor(p / WIDTH), page: indices[p], sim: dump[p] };
    if (varies[p]) { if (firstInside === null) firstInside = at; continue; }
    if (outside++ === 0) first = at;
  }
  return { wrong: nearest.wrong, outside, maskedShare: varying / size, first: first || firstInside,
           shift: look.shifts[nearest.run], matched: false };
}

// The page's colour indices as a comparison sees them: with TALVEX_E2E_WRONG_PIXEL=X,Y set, the
// surface pixel (X, Y) made white, to show that one wrong pixel fails the test that compares.
export function plantedWrongPixel(indices) {
  const planted = process.env.TALVEX_E2E_WRONG_PIXEL;
  if (!planted) return indices;
  const [x, y] = planted.split(',').map(Number);
  const changed = new Int8Array(indices);
  changed[y * WIDTH + x] = 15;
  return changed;
}
