// What the browser tests beside browser_test.mjs share: a page of the clock opened on the test's
// clock (see fake_clock.mjs), the clock run on to a moment, the program's files and screen read
// back, and a list of checks that ends the test with a verdict.
import { fakeClockScript } from './fake_clock.mjs';

export const START = Date.UTC(1993, 2, 10, 12, 0, 0);  // 03-10-1993 12:00:00, the simulator's default
export const SETTLE_MS = 250;  // real time for the page to finish the step the clock stopped in

export function pause(ms) {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

// Checks that print as they go; finish() prints the verdict and sets the exit code.
export function checks(name) {
  const failures = [];
  let count = 0;
  return {
    failures,
    check(ok, what) {
      count += 1;
      if (!ok) failures.push(what);
      console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
      return ok;
    },
    finish() {
      if (failures.length) {
        console.error(`${name}: FAILED ${failures.length} of ${count} checks`);
        for (const f of failures) console.error(`  ${f}`);
        process.exitCode = 1;
      } else {
        console.log(`${name}: ${count} checks passed`);
      }
    },
  };
}

// A new page in context, set up before it loads: its clock held at START (unless clock is
// false), errors noted in failures, the viewport or device profile given.
export async function newClockPage(context, failures, { viewport, device, clock = true } = {}) {
  const page = await context.newPage();
  if (device) await page.emulate(device);
  else await page.setViewport(viewport || { width: 800, height: 600, deviceScaleFactor: 1 });
  page.on('pageerror', (error) => failures.push(`page error: ${error.message}`));
  await page.emulateTimezone('UTC');
  if (clock) await page.evaluateOnNewDocument(fakeClockScript(START));
  return page;
}

// The program has painted its first screen (in a page or a frame).
export async function waitForProgram(frame) {
  await frame.waitForFunction(() => window.talvex !== undefined, { timeout: 30000 });
  await frame.evaluate(() => window.talvex.ready);
  await pause(SETTLE_MS);
}

// Lets the held clock run to a moment (seconds after START) and waits until it stands there and
// the program has done that step's work. After keys, the program is first given time to take
// them while the clock still stands: a key the program took only once the clock ran would act
// at a later moment than the simulator's.
export async function runClockTo(frame, seconds, { keysSent = false } = {}) {
  if (keysSent) await pause(SETTLE_MS);
  await frame.evaluate((ms) => window.__testClock.runUntil(ms), START + seconds * 1000);
  await frame.waitForFunction(() => window.__testClock.standing(), { polling: 20, timeout: 120000 });
  await pause(SETTLE_MS);
}

// The canvas's backing store as colour indices (what the program painted, at any shown size).
export async function paintedIndices(frame) {
  return new Int8Array(await frame.evaluate(() => Array.from(window.talvex.canvasIndices())));
}

// A file of the program's folder, or null.
export async function folderFile(frame, name) {
  const bytes = await frame.evaluate((n) => {
    const file = window.talvex.folderFile(n);
    return file ? Array.from(file) : null;
  }, name);
  return bytes ? Buffer.from(bytes) : null;
}

export async function screenText(frame) {
  return frame.evaluate(() => window.talvex.screenText());
}

// The box of an element, in CSS pixels of its frame's viewport; null when it is not rendered.
export async function boxOf(frame, selector) {
  return frame.evaluate((s) => {
    const element = document.querySelector(s);
    if (!element || element.getClientRects().length === 0) return null;
    const r = element.getBoundingClientRect();
    return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height };
  }, selector);
}

export function insideView(box, width, height) {
  return box !== null && box.left >= 0 && box.top >= 0 && box.right <= width + 0.01 && box.bottom <= height + 0.01;
}
