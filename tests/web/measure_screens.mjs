// The page's cost per screen beside its controls, in one run, for the bench table: headless
// Chromium at 1280 x 1024 runs the page on its main screen (the first stretch after start, before
// the homes scene shows) and on the help menu waiting for a key, beside a page painting three
// small rectangles nine times a second and an idle page with one canvas drawn once, both showing
// their canvas where and as large as the page shows the clock (control_pages.mjs). The four take
// turns, PASSES times over, each in a browser of its own for SECONDS after it has settled; the
// help menu and the idle canvas from half a minute after their load, as they wait.
//
// CPU: the scheduler's run time of every thread of every process of the browser
// (/proc/PID/task/*/schedstat), in % of one core. Wake-ups: the program's own (its sleeps ended,
// from the page's idleSleeps() hook) and those of the renderer's main thread, where the program
// and the page's scripts run (its voluntary context switches), a second.
//
// Prints the page's rows of the bench table (markdown) on stdout, each pass on stderr.
// Usage: node measure_screens.mjs WEB_FOLDER [SECONDS [PASSES]]
import { mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launchBrowser, processTree } from './lib/browser.mjs';
import { checkShownAlike, controlAddress, shownCanvas, writeControlPages } from './lib/control_pages.mjs';
import { serveFolder } from './lib/static_server.mjs';

const [webFolder, secondsText = '20', passesText = '3'] = process.argv.slice(2);
const seconds = Number(secondsText);
const passes = Number(passesText);
const SETTLE_MS = 5000;        // after the start (or the key), before measuring: the steady state
// A screen that waits for hours is measured as it waits, from this long after its load: the
// browser's own upkeep after a first visit (HTTP cache and Cache Storage index writes, IndexedDB
// tasks, history) is done by then. The idle canvas is measured at the same moment after its load.
const WAITING_FROM_LOAD_MS = 30000;
const MAIN_AIM = 1.1;          // the main screen against the painting control
const WAITING_AIM = 1.5;       // the help menu against the idle canvas
const WAITING_WAKE_AIM = 1;    // the program's wake-ups a second on the help menu


const SUBJECTS = [
  { name: 'main', server: 'page', file: 'index.html', talvex: true },
  { name: 'paint', server: 'controls', file: 'paint.html' },
  { name: 'help', server: 'page', file: 'index.html', talvex: true, key: 'h', waiting: true },
  { name: 'idle', server: 'controls', file: 'idle.html', waiting: true },
];

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function readOr(file, otherwise) {
  try {
    return readFileSync(file, 'utf8');
  } catch {
    return otherwise;  // the process or thread ended meanwhile
  }
}

// Run time in nanoseconds of every thread of the tree, by process and thread.
function runTimes(rootPid) {
  const times = new Map();
  for (const pid of processTree(rootPid)) {
    let tasks = [];
    try {
      tasks = readdirSync(`/proc/${pid}/task`);
    } catch {
      continue;
    }
    for (const tid of tasks) {
      times.set(`${pid}/${tid}`, Number(readOr(`/proc/${pid}/task/${tid}/schedstat`, '0').split(' ')[0]));
    }
  }
  return times;
}

function runTimeBetween(before, after) {
  let sum = 0;
  for (const [task, ns] of after) sum += ns - (before.get(task) || 0);
  return sum;
}

// The main threads' voluntary context switches of the tree's renderer processes (the page's
// own and any spare one, which sleeps).
function rendererSwitches(rootPid) {
  let sum = 0;
  for (const pid of processTree(rootPid)) {
    if (!readOr(`/proc/${pid}/cmdline`, '').includes('--type=renderer')) continue;
    const match = /voluntary_ctxt_switches:\s+(\d+)/.exec(readOr(`/proc/${pid}/status`, ''));
    if (match) sum += Number(match[1]);
  }
  return sum;
}

// How the page shows its canvas, read on its first screen, for the controls (the first subject).
let pageShows = null;

async function measure(subject, servers) {
  const browser = await launchBrowser();
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 1280, height: 1024, deviceScaleFactor: 1 });
    const url = servers[subject.server].url;
    await page.goto(subject.talvex ? url + subject.file : controlAddress(url, subject.file, pageShows),
                    { waitUntil: 'load' });
    const loadedAt = Date.now();
    if (!subject.talvex) await checkShownAlike(page, pageShows);
    if (subject.talvex) {
      await page.waitForFunction(() => window.talvex && window.talvex.screenText().length > 0,
                                 { timeout: 30000 });
      // A first visit fills the service worker's cache and the store: measured is the page that runs.
      await page.evaluate(() => navigator.serviceWorker && navigator.serviceWorker.getRegistration()
        .then((registration) => registration && navigator.serviceWorker.ready));
      await page.evaluate(() => window.talvex.storageIdle());
      pageShows = pageShows || await shownCanvas(page);
    }
    if (subject.key) {
      await pause(1000);
      await page.keyboard.press(subject.key);
      await page.waitForFunction(() => window.talvex.screenText().includes('HELP MENU'));
    }
    await pause(SETTLE_MS);
    if (subject.waiting) await pause(Math.max(0, loadedAt + WAITING_FROM_LOAD_MS - Date.now()));
    const pid = browser.process().pid;
    const sleeps = () => (subject.talvex ? page.evaluate(() => window.talvex.idleSleeps()) : 0);
    const before = runTimes(pid);
    const switchesBefore = rendererSwitches(pid);
    const sleepsBefore = await sleeps();
    const started = process.hrtime.bigint();
    await pause(seconds * 1000);
    const sleepsAfter = await sleeps();
    const after = runTimes(pid);
    const switchesAfter = rendererSwitches(pid);
    const elapsedNs = Number(process.hrtime.bigint() - started);
    return {
      ns: runTimeBetween(before, after),
      elapsedNs,
      programWakes: sleepsAfter - sleepsBefore,
      rendererWakes: switchesAfter - switchesBefore,
    };
  } finally {
    await browser.close();
  }
}

const controlFolder = mkdtempSync(path.join(os.tmpdir(), 'talvex-screens-'));
writeControlPages(controlFolder);
const servers = { page: await serveFolder(webFolder), controls: await serveFolder(controlFolder) };
const totals = Object.fromEntries(SUBJECTS.map((s) => [s.name, { ns: 0, elapsedNs: 0, programWakes: 0, rendererWakes: 0 }]));
try {
  for (let pass = 1; pass <= passes; ++pass) {
    console.error(`page, pass ${pass} of ${passes} (${seconds} s each)`);
    for (const subject of SUBJECTS) {
      const m = await measure(subject, servers);
      for (const key of Object.keys(m)) totals[subject.name][key] += m[key];
      console.error(`  ${subject.name.padEnd(6)} ${(100 * m.ns / m.elapsedNs).toFixed(2)} %  ` +
                    `program ${(m.programWakes * 1e9 / m.elapsedNs).toFixed(1)} wake-ups/s  ` +
                    `renderer's main thread ${(m.rendererWakes * 1e9 / m.elapsedNs).toFixed(1)}/s`);
    }
  }
} finally {
  await servers.page.close();
  await servers.controls.close();
  rmSync(controlFolder, { recursive: true, force: true });
}

const cpu = (name) => 100 * totals[name].ns / totals[name].elapsedNs;
const perSecond = (name, what) => totals[name][what] * 1e9 / totals[name].elapsedNs;
const met = (ok) => (ok ? 'met' : '**not met**');
const mainRatio = cpu('main') / cpu('paint');
const helpRatio = cpu('help') / cpu('idle');
const helpWakes = perSecond('help', 'programWakes');
console.log(`| page, main screen alone (${seconds} s, before the homes scene) | ${cpu('main').toFixed(2)} %, ` +
            `${perSecond('main', 'programWakes').toFixed(1)} program wake-ups/s | painting control, 3 rectangles 9 times a second: ` +
            `${cpu('paint').toFixed(2)} % | ${mainRatio.toFixed(2)} × (goal ≤ ${MAIN_AIM}: ${met(mainRatio <= MAIN_AIM)}) |`);
console.log(`| page, help menu waiting for a key | ${cpu('help').toFixed(2)} %, **${helpWakes.toFixed(1)} program wake-ups/s** ` +
            `(renderer's main thread ${perSecond('help', 'rendererWakes').toFixed(1)}/s) | idle canvas drawn once: ` +
            `${cpu('idle').toFixed(2)} % (renderer's main thread ${perSecond('idle', 'rendererWakes').toFixed(1)}/s) | ` +
            `${helpRatio.toFixed(2)} × (goal ≤ ${WAITING_AIM}: ${met(helpRatio <= WAITING_AIM)}; ` +
            `≤ ${WAITING_WAKE_AIM} wake-up/s: ${met(helpWakes <= WAITING_WAKE_AIM)}) |`);
