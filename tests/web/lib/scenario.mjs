// One timeline of moments, keys and looks, played twice: into a page in the browser on the test's
// clock, and as a script for talvex-sim. The simulator is run for the timeline and for copies of
// it shifted by whole timer steps; the pixels that differ among those runs depend on the exact
// tick (the running figures, the marker's blink, a car more or less) and are the only ones where
// the page may show another run's pixel.
import { execFileSync } from 'node:child_process';
import { cpSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { HEIGHT, WIDTH } from './palette_image.mjs';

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
// `files` holds) for the step shifts given; returns, for each look, the unshifted dump and the
// mask of pixels that differ among the shifted runs.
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
    const exact = dumps[shifts.indexOf(0)];
    const mask = new Uint8Array(WIDTH * HEIGHT);
    for (const dump of dumps) for (let p = 0; p < mask.length; ++p) if (dump[p] !== exact[p]) mask[p] = 1;
    looks[step.look] = { exact, dumps, mask };
  }
  return { looks, folder: runs.get(0) };
}

// What differs between the page's colour indices and the simulator's look: pixels outside the
// mask must equal the unshifted run, pixels inside it one of the shifted runs.
export function compareLook(indices, look) {
  let wrong = 0, masked = 0, first = null;
  for (let p = 0; p < indices.length; ++p) {
    if (look.mask[p]) masked += 1;
    const ok = look.mask[p] ? look.dumps.some((d) => d[p] === indices[p]) : look.exact[p] === indices[p];
    if (!ok) {
      wrong += 1;
      if (first === null) first = { x: p % WIDTH, y: Math.floor(p / WIDTH), page: indices[p], sim: look.exact[p] };
    }
  }
  return { wrong, maskedShare: masked / indices.length, first };
}
