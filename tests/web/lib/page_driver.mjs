// Driving the page in the browser on the test's clock (fake_clock.mjs): opening it, letting the
// clock run to a moment, waiting for what keys set off, reading the canvas back. Every wait is
// for something the page says has happened, never for a stretch of real time, so that a slow or
// loaded machine only makes the tests slower.
import { fakeClockScript } from './fake_clock.mjs';
import { decodePng, HEIGHT, indicesOf, WIDTH } from './palette_image.mjs';

// Real time a single wait may take before the test gives up on it: a guard against hanging, far
// beyond what any step needs.
const GUARD_MS = 180000;

// The simulator's key names that puppeteer spells differently.
export const PUPPETEER_KEYS = { PgDn: 'PageDown', PgUp: 'PageUp', Esc: 'Escape', Ins: 'Insert', Del: 'Delete',
                                Up: 'ArrowUp', Down: 'ArrowDown', Left: 'ArrowLeft', Right: 'ArrowRight' };

// A new page in the context at 800 x 600, its clock held at `startMs`, opened at `url`; it returns
// once the program has painted its first screen and done all it can at the start.
export async function openPage(context, url, { startMs, onPageError }) {
  const page = await context.newPage();
  await page.setViewport({ width: 800, height: 600, deviceScaleFactor: 1 });
  // (A renderer that goes away is watched for by the test's frame, lib/browser_test_frame.mjs.)
  if (onPageError) page.on('pageerror', onPageError);
  await page.emulateTimezone('UTC');
  await page.evaluateOnNewDocument(fakeClockScript(startMs));
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction(() => window.talvex !== undefined, { timeout: GUARD_MS });
  await page.evaluate(() => window.talvex.ready);
  await settle(page);
  return page;
}

// The clock runs on to `moment` (ms since 1970) through every timer step, and stands there with
// the program's work for it done.
export async function runClockTo(page, moment) {
  // Started, not awaited, in the page: a long run is watched by polling rather than held in one
  // protocol call.
  await page.evaluate((ms) => { window.__testClock.runUntil(ms); }, moment);
  await page.waitForFunction(() => window.__testClock.standing(), { polling: 20, timeout: GUARD_MS });
}

// The program has done all it can with the clock where it stands: the keys just pressed taken
// wherever it takes keys without a tick, their drawing painted.
export async function settle(page) {
  await page.evaluate(() => window.__testClock.settle());
}

// With the clock held and the program's keys taken, whatever they wrote is stored in IndexedDB.
export async function storageDone(page) {
  await settle(page);
  await page.evaluate(() => window.talvex.storageIdle());
}

// The canvas as colour indices from a screenshot of what the browser shows, and where it is
// ({ left, top, width, height } in CSS pixels at a device scale of 1).
export async function screenIndices(page, palette) {
  const box = await page.evaluate(() => {
    const r = document.getElementById('talvex-screen').getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
  const image = decodePng(Buffer.from(await page.screenshot({ type: 'png' })));
  const scale = Math.round(box.width / WIDTH);
  const indices = indicesOf(image, palette, { left: Math.round(box.left), top: Math.round(box.top), scale });
  return { indices, box, wholeScale: box.width === WIDTH * scale && box.height === HEIGHT * scale };
}

// The canvas's own pixels, read back by the page.
export async function backingStoreIndices(page) {
  return new Int8Array(Object.values(await page.evaluate(() => Array.from(window.talvex.canvasIndices()))));
}
