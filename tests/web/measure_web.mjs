// The page's cost in headless Chromium beside two controls, each in a browser of its own: the
// CPU of the whole browser (every process of its tree) over a stretch of running, the time to the
// first canvas drawing, and the bytes the server sent. Run by scripts/measure_web.sh.
//
// Usage: node measure_web.mjs WEB_FOLDER SECONDS
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { cpuTicksByPid, launchBrowser, NOTE_FIRST_CANVAS_DRAW, ticksBetween } from './lib/browser.mjs';
import { serveFolder } from './lib/static_server.mjs';

const [webFolder, secondsText = '60'] = process.argv.slice(2);
const seconds = Number(secondsText);
const CLOCK_TICKS_PER_SECOND = 100;  // USER_HZ on Linux
const SETTLE_MS = 2000;              // after the first frame, before the stretch is measured

const CONTROLS = {
  'idle.html': `<!doctype html><title>idle</title><body style="margin:0;background:#000">
<canvas id="c" width="640" height="480"></canvas><script>
const c = document.getElementById('c').getContext('2d');
c.fillStyle = '#0000aa'; c.fillRect(0, 0, 640, 480);
c.fillStyle = '#ffff55'; c.fillRect(40, 40, 200, 40);
</script>`,
  'paint.html': `<!doctype html><title>paint</title><body style="margin:0;background:#000">
<canvas id="c" width="640" height="480"></canvas><script>
const c = document.getElementById('c').getContext('2d');
c.fillStyle = '#000'; c.fillRect(0, 0, 640, 480);
let n = 0;
setInterval(() => {
  n += 1;
  const colours = ['#ffff55', '#55ff55', '#ffffff', '#555555'];
  c.fillStyle = colours[n % 4]; c.fillRect(48, 80, 160, 16);
  c.fillStyle = colours[(n + 1) % 4]; c.fillRect(88, 176, 80, 16);
  c.fillStyle = colours[(n + 2) % 4]; c.fillRect(184, 344, 6, 3);
}, 1000 / 9);
</script>`,
};

async function measure(label, server, file) {
  const browser = await launchBrowser();
  try {
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(NOTE_FIRST_CANVAS_DRAW);
    const sentBefore = server.bytesSent();
    await page.goto(server.url + file, { waitUntil: 'load' });
    await page.waitForFunction(() => window.__firstCanvasDraw !== undefined, { timeout: 30000 });
    const firstFrame = await page.evaluate(() => window.__firstCanvasDraw);
    await new Promise((resolve) => setTimeout(resolve, SETTLE_MS));
    const bytes = server.bytesSent() - sentBefore;
    const pid = browser.process().pid;
    const before = cpuTicksByPid(pid);
    const started = performance.now();
    await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
    const elapsed = (performance.now() - started) / 1000;
    const ticks = ticksBetween(before, cpuTicksByPid(pid));
    const cpu = (ticks / CLOCK_TICKS_PER_SECOND / elapsed) * 100;
    return { label, cpu, firstFrame, bytes };
  } finally {
    await browser.close();
  }
}

const controlFolder = mkdtempSync(path.join(os.tmpdir(), 'talvex-measure-'));
for (const [name, text] of Object.entries(CONTROLS)) writeFileSync(path.join(controlFolder, name), text);
const pageServer = await serveFolder(webFolder);
const controlServer = await serveFolder(controlFolder);
try {
  const results = [];
  results.push(await measure('TALVEX page (index.html)', pageServer, 'index.html'));
  results.push(await measure('control: idle page, one canvas drawn', controlServer, 'idle.html'));
  results.push(await measure('control: three rectangles 9 times a second', controlServer, 'paint.html'));
  console.log(`headless Chromium, ${seconds} s each, CPU of the whole browser in % of one core`);
  for (const r of results) {
    console.log(`${r.label.padEnd(46)} CPU ${r.cpu.toFixed(2).padStart(6)} %   first frame ` +
                `${r.firstFrame.toFixed(0).padStart(4)} ms   ${r.bytes} bytes sent`);
  }
  const [talvex, , paint] = results;
  const ratio = talvex.cpu / paint.cpu;
  const verdict = (ok) => (ok ? 'within the aim' : 'OVER the aim');
  console.log(`CPU: ${ratio.toFixed(2)} x the painting control (aim at most 1.2): ${verdict(ratio <= 1.2)}`);
  console.log(`first frame: ${talvex.firstFrame.toFixed(0)} ms (aim within 250 ms): ${verdict(talvex.firstFrame <= 250)}`);
} finally {
  await pageServer.close();
  await controlServer.close();
  rmSync(controlFolder, { recursive: true, force: true });
}
