// The page's cost in headless Chromium beside two controls, each in a browser of its own: the
// CPU of the whole browser (every process of its tree), the time to the first canvas drawing, and
// the bytes the server sent. The page is measured on its main screen alone (the first half of the
// stretch, before the homes scene first shows) and over the whole stretch, in a desktop window of
// 1280 x 1024 and on a phone of 390 x 844 with its touch strip; the controls in the same windows,
// their canvas shown where and as large as the page shows the clock there (control_pages.mjs).
// Run by scripts/measure_web.sh.
//
// Usage: node measure_web.mjs WEB_FOLDER SECONDS
import { mkdtempSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { KnownDevices } from 'puppeteer-core';
import { cpuTicksByPid, launchBrowser, NOTE_FIRST_CANVAS_DRAW, ticksBetween } from './lib/browser.mjs';
import { checkShownAlike, controlAddress, shownCanvas, writeControlPages } from './lib/control_pages.mjs';
import { serveFolder } from './lib/static_server.mjs';

const [webFolder, secondsText = '60'] = process.argv.slice(2);
const seconds = Number(secondsText);
const CLOCK_TICKS_PER_SECOND = 100;  // USER_HZ on Linux
const SETTLE_MS = 2000;              // after the first frame, before the stretch is measured
const CPU_AIM = 1.1;                 // the page's main screen against the painting control
const FIRST_FRAME_AIM_MS = 250;

const WINDOWS = [
  { name: 'desktop 1280 x 1024', viewport: { width: 1280, height: 1024, deviceScaleFactor: 1 } },
  { name: 'phone 390 x 844 with the touch strip', device: KnownDevices['iPhone 13'] },
];


const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// CPU in % of one core over each of the stretches (seconds from the start of measuring, in
// order), the first frame, the bytes sent and how the canvas is shown. A control (shown given)
// shows its canvas as the page did.
async function measure(label, server, file, window, stretches, shown = null) {
  const browser = await launchBrowser();
  try {
    const page = await browser.newPage();
    if (window.device) await page.emulate(window.device);
    else await page.setViewport(window.viewport);
    await page.evaluateOnNewDocument(NOTE_FIRST_CANVAS_DRAW);
    const sentBefore = server.bytesSent();
    await page.goto(shown ? controlAddress(server.url, file, shown) : server.url + file, { waitUntil: 'load' });
    if (shown) await checkShownAlike(page, shown);
    await page.waitForFunction(() => window.__firstCanvasDraw !== undefined, { timeout: 30000 });
    const firstFrame = await page.evaluate(() => window.__firstCanvasDraw);
    // A first visit also fills the service worker's cache: measured is the page that runs.
    await page.evaluate(() => navigator.serviceWorker && navigator.serviceWorker.getRegistration()
      .then((registration) => registration && navigator.serviceWorker.ready));
    await pause(SETTLE_MS);
    const bytes = server.bytesSent() - sentBefore;
    const strip = await page.evaluate(() => !!window.talvexTouchStrip && window.talvexTouchStrip.shown());
    const pid = browser.process().pid;
    const start = cpuTicksByPid(pid);
    const started = performance.now();
    const cpu = [];
    for (const until of stretches) {
      await pause(until * 1000 - (performance.now() - started));
      const elapsed = (performance.now() - started) / 1000;
      cpu.push((ticksBetween(start, cpuTicksByPid(pid)) / CLOCK_TICKS_PER_SECOND / elapsed) * 100);
    }
    return { label, cpu, firstFrame, bytes, strip, shown: shown || await shownCanvas(page) };
  } finally {
    await browser.close();
  }
}

const controlFolder = mkdtempSync(path.join(os.tmpdir(), 'talvex-measure-'));
writeControlPages(controlFolder);
const pageServer = await serveFolder(webFolder);
const controlServer = await serveFolder(controlFolder);
const verdict = (ok) => (ok ? 'within the aim' : 'OVER the aim');
const mainScreen = seconds / 2;
try {
  console.log(`headless Chromium, CPU of the whole browser in % of one core; the page's main screen ` +
              `alone is its first ${mainScreen} s, the whole stretch ${seconds} s`);
  for (const window of WINDOWS) {
    const talvex = await measure('TALVEX page (index.html)', pageServer, 'index.html', window, [mainScreen, seconds]);
    const idle = await measure('control: idle page, one canvas drawn', controlServer, 'idle.html', window,
                               [seconds], talvex.shown);
    const paint = await measure('control: three rectangles 9 times a second', controlServer, 'paint.html',
                                window, [seconds], talvex.shown);
    console.log(`--- ${window.name}${talvex.strip ? ' (the strip shown)' : ''}`);
    console.log(`${talvex.label.padEnd(46)} main screen ${talvex.cpu[0].toFixed(2).padStart(6)} %   whole ` +
                `${talvex.cpu[1].toFixed(2).padStart(6)} %   first frame ${talvex.firstFrame.toFixed(0).padStart(4)} ms   ` +
                `${talvex.bytes} bytes sent`);
    for (const control of [idle, paint]) {
      console.log(`${control.label.padEnd(46)} ${control.cpu[0].toFixed(2).padStart(6)} %`);
    }
    const ratio = talvex.cpu[0] / paint.cpu[0];
    console.log(`main screen: ${ratio.toFixed(2)} x the painting control (aim at most ${CPU_AIM}): ${verdict(ratio <= CPU_AIM)}`);
    console.log(`whole stretch: ${(talvex.cpu[1] / paint.cpu[0]).toFixed(2)} x the painting control`);
    console.log(`first frame: ${talvex.firstFrame.toFixed(0)} ms (aim within ${FIRST_FRAME_AIM_MS} ms): ` +
                `${verdict(talvex.firstFrame <= FIRST_FRAME_AIM_MS)}`);
  }
} finally {
  await pageServer.close();
  await controlServer.close();
  rmSync(controlFolder, { recursive: true, force: true });
}
