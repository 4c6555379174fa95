// The page's storage in a headless browser (Chromium; Firefox with TALVEX_BROWSER=firefox, but for
// the store over its quota, which only a DevTools call sets up, and the embed whose storage is
// blocked, which Chromium's own switches set up): tabs side by side that write different files,
// and two that save at once; a save into a full or failing store; no IndexedDB, or one that cannot
// be opened; damaged and foreign records; reloads at many moments after a save's Enter; a store in
// the earlier layout moved to the new one, and saved to again by a tab of the earlier page; the
// embedded clock where the browser blocks its storage. One browser, a fresh context (its own
// storage) for each case.
//
// Usage: node storage_test.mjs WEB_FOLDER
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { ENGINE, launchBrowser } from './lib/browser.mjs';
import { fakeClockScript } from './lib/fake_clock.mjs';
import { runClockTo } from './lib/page_session.mjs';
import { everyStoredEntry, plantRecords, storedFile, storeRecords } from './lib/page_store.mjs';
import { serveFolder } from './lib/static_server.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const webFolder = process.argv[2] && path.resolve(process.argv[2]);
if (!webFolder) {
  console.error('usage: node storage_test.mjs WEB_FOLDER');
  process.exit(2);
}

const START = Date.UTC(1993, 2, 10, 12, 0, 0);
const SAMPLE_PORK = readFileSync(path.join(root, 'data/pork.txt'));
const SAMPLE_SL = readFileSync(path.join(root, 'data/S&L.txt'));
const OWN_PORK = Buffer.from('A text of my own, standing in for pork.txt.\r\n');
const OWN_SL = Buffer.from('Another text of my own, standing in for S&L.txt.\r\n');
// Two sets of figures for the update dialog (debt, deficit, taxpayers), whose records differ.
const FIGURES_A = ['5000000000000', '400000000000', '120000000'];
const FIGURES_B = ['6000000000000', '300000000000', '130000000'];
// A data file as an earlier version of the page kept it.
const EARLIER_RECORD = Buffer.from('300000000000,6000000000000,1.3E+08\r\n');
const IN_MEMORY = 'figures are kept until the page is closed';
const TEMPORARY_NAME = /\.TALVEXIN\.DAT\./;
const SCREEN_WAIT_MS = 10000;
const FIRST_FRAME_WAIT_MS = 20000;
const RUN_MS = 3600 * 1000;  // how long the test's clock runs once a page has started

const failures = [];
let checks = 0;
function check(ok, what) {
  checks += 1;
  if (!ok) failures.push(what);
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
}
const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const same = (a, b) => a !== null && b !== null && a !== undefined && b !== undefined && Buffer.compare(a, b) === 0;
const shown = (bytes) => (bytes ? JSON.stringify(bytes.toString('latin1').slice(0, 60)) : String(bytes));

// ---- the page ------------------------------------------------------------------------------

// A page of the context on the test's clock, running from START on; `before` is a script put
// into the page ahead of its own. Resolves once the program has painted its first screen and
// read the store.
async function openPage(context, { before = null, url = server.url + 'index.html' } = {}) {
  const page = await context.newPage();
  page.on('pageerror', (error) => failures.push(`page error: ${error.message}`));
  await page.evaluateOnNewDocument(fakeClockScript(START));
  if (before) await page.evaluateOnNewDocument(before);
  await page.goto(url, { waitUntil: 'load' });
  await programShown(page);
  return page;
}

async function programShown(page) {
  await page.waitForFunction(() => window.talvex !== undefined, { timeout: 30000 });
  await page.evaluate((ms) => Promise.race([window.talvex.ready, new Promise((resolve, reject) => {
    setTimeout(() => reject(new Error(`no first frame after ${ms} ms`)), ms);
  })]), FIRST_FRAME_WAIT_MS);
  await page.evaluate(() => window.talvex.storageIdle());
  // Let go without waiting for the end: the clock steps on while the test works with the page.
  await page.evaluate((ms) => { window.__testClock.runUntil(ms); }, START + RUN_MS);
}

// Plants records (see plantRecords) from a page of the origin that is not the program's.
async function plantBeforeThePage(context, planting) {
  const blank = await context.newPage();
  await blank.goto(server.url + 'no-page-here', { waitUntil: 'load' });
  await plantRecords(blank, planting);
  await blank.close();
}

async function reload(page) {
  await page.reload({ waitUntil: 'load' });
  await programShown(page);
}

const screenText = (page) => page.evaluate(() => window.talvex.screenText());
const statusLine = (page) => page.evaluate(() => document.getElementById('talvex-status').textContent);
const storageIdle = (page) => page.evaluate(() => window.talvex.storageIdle());
async function folderFile(page, name) {
  const bytes = await page.evaluate((n) => {
    const b = window.talvex.folderFile ? window.talvex.folderFile(n) : null;
    return b && Array.from(b);
  }, name);
  return bytes && Buffer.from(bytes);
}

// Waits until the screen's text shows `words`; false when it did not within the wait.
async function screenShows(page, words, waitMs = SCREEN_WAIT_MS) {
  return page.waitForFunction((w) => window.talvex.screenText().includes(w), { polling: 20, timeout: waitMs }, words)
    .then(() => true, () => false);
}

async function replaceText(page, name, bytes) {
  await page.evaluate((n, b) => window.talvex.replaceText(n, new Uint8Array(b)), name, Array.from(bytes));
  await storageIdle(page);
}

// A key opens a text's pager, which shows the first line of `bytes`.
async function pagerShows(page, key, bytes) {
  await page.bringToFront();
  await page.keyboard.type(key);
  return screenShows(page, bytes.toString('latin1').split('\r\n')[0]);
}

// Answers the update dialog up to the save question, answered Y: Enter is left to the caller.
async function fillDialog(page, [debt, deficit, taxpayers]) {
  await page.bringToFront();  // a tab in the background runs its timers seldom
  await page.keyboard.type('U');
  for (const [question, answer] of [['National Debt', debt], ['Deficit', deficit], ['Taxpayers', taxpayers]]) {
    if (!(await screenShows(page, question))) throw new Error(`the dialog did not ask for the ${question}`);
    await page.keyboard.type(answer);
    await page.keyboard.press('Enter');
  }
  if (!(await screenShows(page, 'Save new data'))) throw new Error('the dialog did not ask to save');
  await page.keyboard.type('Y');
}

// The whole dialog and its save; resolves once the save has landed or failed.
async function saveFigures(page, figures) {
  await fillDialog(page, figures);
  await page.keyboard.press('Enter');
  await saveOver(page);
}

// The save question has left the screen, and the store has settled what was written.
async function saveOver(page) {
  await page.waitForFunction(() => !window.talvex.screenText().includes('Save new data'),
                             { polling: 20, timeout: SCREEN_WAIT_MS });
  await storageIdle(page);
}

// Polls a condition (an async function) until it holds or a few seconds have gone by; whether
// it held. For what another tab learns by a message, which nothing here can wait on.
async function eventually(condition, waitMs = 3000) {
  const until = Date.now() + waitMs;
  for (;;) {
    if (await condition()) return true;
    if (Date.now() > until) return false;
    await pause(50);
  }
}

// The running figures count on: the main screen's text half a second later differs.
async function clockRuns(page) {
  await page.bringToFront();
  if (!(await screenShows(page, 'NATIONAL DEBT'))) return false;
  const before = await screenText(page);
  await pause(500);
  const after = await screenText(page);
  return after.includes('NATIONAL DEBT') && before !== after;
}

// ---- the cases -----------------------------------------------------------------------------

const browser = await launchBrowser();
const server = await serveFolder(webFolder);
const origin = new URL(server.url).origin;
const records = {};  // what a whole save of FIGURES_A and of FIGURES_B stores
const started = Date.now();
// Each case in contexts of its own; one that cannot go on is a failure and the next one runs.
for (const storageCase of [tabsWriteDifferentFiles, tabsSaveAtOnce, savesIntoFailingStores, noStore,
                           unusableRecords, reloadsDuringSave, earlierStoreMoved, earlierTabSavesAfterMove,
                           singleFileSaves, embedWithStorageBlocked]) {
  const caseStarted = Date.now();
  try {
    await storageCase();
  } catch (error) {
    check(false, `${storageCase.name} could not go on: ${error.stack || error}`);
  }
  console.log(`     (${storageCase.name}: ${((Date.now() - caseStarted) / 1000).toFixed(1)} s)`);
  for (const context of browser.browserContexts()) if (context !== browser.defaultBrowserContext()) await context.close();
}
await browser.close();
await server.close();
if (failures.length) {
  console.error(`FAILED: ${failures.length} of ${checks} checks`);
  for (const f of failures) console.error(`  ${f}`);
  process.exit(1);
}
console.log(`the page's storage holds: ${checks} checks in ${((Date.now() - started) / 1000).toFixed(1)} s`);

// Tab B stores a text while tab A, open since before, saves figures; then the other way round.
// Each tab writes only the file it replaces, and the other tab's folder follows.
async function tabsWriteDifferentFiles() {
  let context = await browser.createBrowserContext();
  let a = await openPage(context);
  let b = await openPage(context);
  await replaceText(b, 'pork.txt', OWN_PORK);
  await b.close();
  await saveFigures(a, FIGURES_A);
  let entries = await everyStoredEntry(a);
  records.A = storedFile(entries, 'TALVEXIN.DAT');
  check(same(storedFile(entries, 'own/pork.txt'), OWN_PORK),
        `tab B's own pork.txt survives tab A's save (${shown(storedFile(entries, 'own/pork.txt'))})`);
  check(/^400000000000,5000000000000,1\.2E\+08\r\n$/.test(String(records.A?.toString('latin1'))),
        `tab A's save stores its record whole (${shown(records.A)})`);
  check(same((await storeRecords(a)).get('TALVEXIN.DAT')?.bytes, records.A) && same(await folderFile(a, 'pork.txt'), OWN_PORK),
        "the store keeps the record under its name, and tab B's text reached tab A's folder while A was open");
  let fresh = await openPage(context);
  check(same(await folderFile(fresh, 'TALVEXIN.DAT'), records.A), 'a new tab reads the figures');
  check(await pagerShows(fresh, 'P', OWN_PORK), 'a new tab shows the own pork.txt');
  await context.close();

  context = await browser.createBrowserContext();
  a = await openPage(context);
  b = await openPage(context);
  await saveFigures(a, FIGURES_B);
  const savedByA = storedFile(await everyStoredEntry(a), 'TALVEXIN.DAT');
  const reached = await eventually(async () => same(await folderFile(b, 'TALVEXIN.DAT'), savedByA));
  const told = await statusLine(b);
  check(reached && /another tab saved new figures/i.test(told),
        `tab A's save reached tab B's folder, and its status line says so ("${told}")`);
  await replaceText(b, 'S&L.txt', OWN_SL);
  entries = await everyStoredEntry(b);
  records.B = storedFile(entries, 'TALVEXIN.DAT');
  check(records.B !== null && !same(records.B, records.A),
        `tab A's TALVEXIN.DAT survives tab B's replacing S&L.txt (${shown(records.B)})`);
  check(same(storedFile(entries, 'own/S&L.txt'), OWN_SL), "tab B's own S&L.txt is stored");
  await a.close();
  await b.close();
  fresh = await openPage(context);
  check(same(await folderFile(fresh, 'TALVEXIN.DAT'), records.B), 'a new tab reads the figures');
  check(await pagerShows(fresh, 'S', OWN_SL), 'a new tab shows the own S&L.txt');
  const watching = await openPage(context);
  await fresh.evaluate(() => window.talvex.restoreSample('S&L.txt'));
  await storageIdle(fresh);
  const sampleBack = await eventually(async () => same(await folderFile(watching, 'S&L.txt'), SAMPLE_SL));
  entries = await everyStoredEntry(watching);
  check(storedFile(entries, 'own/S&L.txt') === null && same(storedFile(entries, 'TALVEXIN.DAT'), records.B) && sampleBack,
        'the sample brought back in one tab is back in the store and in the other tab, the figures stay');
  await context.close();
}

// Two tabs press Enter on their saves at the same moment: one whole record is left, the text
// stored before is untouched, and both tabs' folders end up with what the store holds.
async function tabsSaveAtOnce() {
  const context = await browser.createBrowserContext();
  const a = await openPage(context);
  const b = await openPage(context);
  await replaceText(a, 'pork.txt', OWN_PORK);
  await fillDialog(a, FIGURES_A);
  await fillDialog(b, FIGURES_B);
  await Promise.all([a.keyboard.press('Enter'), b.keyboard.press('Enter')]);
  await Promise.all([saveOver(a), saveOver(b)]);
  const entries = await everyStoredEntry(a);
  const record = storedFile(entries, 'TALVEXIN.DAT');
  check(same(record, records.A) || same(record, records.B), `two saves at once leave one whole record (${shown(record)})`);
  check(same(storedFile(entries, 'own/pork.txt'), OWN_PORK), 'two saves at once leave the own text alone');
  const agreed = await eventually(async () => same(await folderFile(a, 'TALVEXIN.DAT'), record) &&
                                              same(await folderFile(b, 'TALVEXIN.DAT'), record));
  check(agreed, `both tabs' folders hold the stored record (${shown(await folderFile(a, 'TALVEXIN.DAT'))}, ` +
        `${shown(await folderFile(b, 'TALVEXIN.DAT'))})`);
  await context.close();
}

// A save that the store refuses says why on the failed-save screen; a key then goes back to the
// clock, which counts on, and the next keys work.
async function savesIntoFailingStores() {
  const failWrites = async (page) => {
    await page.evaluate(() => { window.__failWrites = true; });
    return () => page.evaluate(() => { window.__failWrites = false; });
  };
  const cases = [
    { name: 'a store over its quota', words: 'disk full.', devTools: 'Storage.overrideQuotaForOrigin',
      fail: async (page) => {
        const session = await page.createCDPSession();
        await session.send('Storage.overrideQuotaForOrigin', { origin, quotaSize: 1024 });
        return () => session.send('Storage.overrideQuotaForOrigin', { origin });
      } },
    { name: 'a put that aborts its transaction', words: 'write error.',
      before: `(() => {
        const put = IDBObjectStore.prototype.put;
        IDBObjectStore.prototype.put = function (...args) {
          const request = put.apply(this, args);
          if (window.__failWrites) this.transaction.abort();
          return request;
        };
      })();`,
      fail: failWrites },
    { name: 'a database the browser has closed', words: 'write error.',
      before: `(() => {
        const transaction = IDBDatabase.prototype.transaction;
        IDBDatabase.prototype.transaction = function (...args) {
          if (window.__failWrites) throw new DOMException('The database connection is closing.', 'InvalidStateError');
          return transaction.apply(this, args);
        };
      })();`,
      fail: failWrites },
  ];
  for (const failing of cases) {
    if (failing.devTools && ENGINE !== 'chromium') {
      console.log(`skipped in ${ENGINE}: ${failing.name} needs ${failing.devTools}, a DevTools call`);
      continue;
    }
    const context = await browser.createBrowserContext();
    const page = await openPage(context, { before: failing.before });
    const undo = await failing.fail(page);
    await fillDialog(page, FIGURES_A);
    await page.keyboard.press('Enter');
    check(await screenShows(page, `could not be saved to TALVEXIN.DAT: ${failing.words}`),
          `${failing.name}: the save says "${failing.words}" (${JSON.stringify((await screenText(page)).split('\n').slice(-2))})`);
    await page.keyboard.type('x');
    check(await screenShows(page, 'Press [H]elp'), `${failing.name}: a key goes back to the clock`);
    check(await clockRuns(page), `${failing.name}: the clock counts on`);
    await page.keyboard.type('H');
    check(await screenShows(page, 'HELP MENU'), `${failing.name}: the keys work afterwards`);
    await undo();
    const entries = await everyStoredEntry(page);
    check(storedFile(entries, 'TALVEXIN.DAT') === null && entries.every((e) => !TEMPORARY_NAME.test(e.key)),
          `${failing.name}: the store holds neither the record nor a new file (${entries.map((e) => e.place)})`);
    await context.close();
  }
}

// Without a store the page runs with its folder in memory, says so, and saves there.
async function noStore() {
  const cases = [
    { name: 'no indexedDB', before: `Object.defineProperty(window, 'indexedDB', { value: undefined });` },
    { name: 'indexedDB refused', before: `Object.defineProperty(window, 'indexedDB', {
        get() { throw new DOMException('The page may not use storage.', 'SecurityError'); } });` },
    { name: 'an open that throws', before: `IDBFactory.prototype.open = function () {
        throw new DOMException('The page may not use storage.', 'SecurityError'); };` },
    // Some browsers never answer (the page waits a few seconds, then goes on).
    { name: 'an open never answered', before: `IDBFactory.prototype.open = function () { return {}; };` },
    // A newer page's database, which this one cannot open (a VersionError).
    { name: 'a database of a later version', plant: { database: 'talvex', version: 2, store: 'files', records: [] } },
    { name: 'a database of that name not the page\'s', plant: { database: 'talvex', version: 1, store: 'theirs', records: [] } },
  ];
  for (const without of cases) {
    const context = await browser.createBrowserContext();
    if (without.plant) await plantBeforeThePage(context, without.plant);
    const shown = await openPage(context, { before: without.before }).then((page) => page, (error) => error);
    if (shown instanceof Error) {
      check(false, `${without.name}: the page starts (${shown.message})`);
      await context.close();
      continue;
    }
    const page = shown;
    check(await clockRuns(page), `${without.name}: the clock runs`);
    const line = await statusLine(page);
    check(line.includes(IN_MEMORY), `${without.name}: the status line says the figures last until the page closes ("${line}")`);
    // Every case leaves the page with the same folder in memory: one save there stands for all.
    if (without === cases[0]) {
      await saveFigures(page, FIGURES_A);
      check(same(await folderFile(page, 'TALVEXIN.DAT'), records.A) && (await screenShows(page, 'Press [H]elp')),
            `${without.name}: a save lands in the folder in memory`);
    }
    await context.close();
  }
}

// Damaged records of the page's files and records of others are skipped and said to be; the
// program starts with the samples and default figures, leaves the others' records alone, and
// replaces a damaged record with a whole one when it saves.
async function unusableRecords() {
  const context = await browser.createBrowserContext();
  const page = await openPage(context);
  await plantRecords(page, {
    database: 'talvex', version: 1, store: 'files', records: [
      ['TALVEXIN.DAT', `() => ({ contents: 'not bytes', modified: Date.now() })`],
      ['own/pork.txt', `(key, h) => ({ contents: h.bytes('mine'), modified: 'last Tuesday' })`],
      ['own/S&L.txt', `() => 42`],
      ['notes.txt', `(key, h) => ({ contents: h.bytes('somebody else'), modified: 1 })`],
      [['an', 'array'], `() => ({ whatever: true })`],
    ],
  });
  await reload(page);
  const line = await statusLine(page);
  check(/skipped 5 stored records/i.test(line), `the status line tells of the 5 skipped records ("${line}")`);
  check(await clockRuns(page), 'the clock runs beside damaged records');
  check(same(await folderFile(page, 'pork.txt'), SAMPLE_PORK) && same(await folderFile(page, 'S&L.txt'), SAMPLE_SL) &&
        (await folderFile(page, 'TALVEXIN.DAT')) === null,
        'the folder holds the samples and no data file');
  await saveFigures(page, FIGURES_A);
  const stored = await storeRecords(page);
  check(same(stored.get('TALVEXIN.DAT')?.bytes, records.A), 'a save replaces the damaged record with a whole one');
  check(same(stored.get('notes.txt')?.bytes, Buffer.from('somebody else')) && stored.get('notes.txt').modified === 1 &&
        stored.size === 5,
        `the records not the page's are left as they were (${[...stored.keys()].map(String)})`);
  await context.close();
}

// Reloads at many moments of a save: some tens of milliseconds after its Enter (the program
// takes the key at its next look at the keys), and a few milliseconds after its first write to
// IndexedDB began (the page reloads itself then, whatever writes it). The store never holds the
// program's new file, and its record is the old one or the new one, whole. The browser's own
// profile keeps its storage on disk, where writes take longest.
async function reloadsDuringSave() {
  const reloadWhenWriting = `(() => {
    const transaction = IDBDatabase.prototype.transaction;
    IDBDatabase.prototype.transaction = function (stores, mode, ...rest) {
      const ms = window.__reloadAfterWriteMs;
      if (mode === 'readwrite' && ms !== undefined) {
        window.__reloadAfterWriteMs = undefined;
        setTimeout(() => location.reload(), ms);
      }
      return transaction.call(this, stores, mode, ...rest);
    };
  })();`;
  const page = await openPage(browser.defaultBrowserContext(), { before: reloadWhenWriting });
  const saved = [];  // the records of whole saves of FIGURES_A and FIGURES_B
  for (const figures of [FIGURES_A, FIGURES_B]) {
    await saveFigures(page, figures);
    saved.push(storedFile(await everyStoredEntry(page), 'TALVEXIN.DAT'));
  }
  check(saved.every((record) => record instanceof Buffer) && !same(saved[0], saved[1]),
        `the two sets of figures save as two records (${saved.map(shown)})`);
  const moments = [
    ...[0, 20, 40, 60, 80, 100].map((ms) => ({ afterEnterMs: ms })),
    ...[0, 1, 2, 3, 5, 8, 12, 16, 20, 30].map((ms) => ({ afterWriteMs: ms })),
  ];
  const outcomes = { old: 0, new: 0 };
  let previous = saved[1];
  for (const [i, moment] of moments.entries()) {
    const wanted = saved[i % 2];
    await fillDialog(page, i % 2 === 0 ? FIGURES_A : FIGURES_B);
    if (moment.afterWriteMs !== undefined) {
      await page.evaluate((ms) => { window.__reloadAfterWriteMs = ms; }, moment.afterWriteMs);
      const navigated = page.waitForNavigation({ waitUntil: 'load', timeout: SCREEN_WAIT_MS });
      await page.keyboard.press('Enter');
      await navigated;
      await programShown(page);
    } else {
      await page.keyboard.press('Enter');
      await pause(moment.afterEnterMs);
      await reload(page);
    }
    const entries = await everyStoredEntry(page);
    const record = storedFile(entries, 'TALVEXIN.DAT');
    const temporary = entries.filter((e) => TEMPORARY_NAME.test(e.key)).map((e) => e.place);
    const isNew = same(record, wanted);
    const isOld = same(record, previous);
    outcomes[isNew ? 'new' : 'old'] += 1;
    const when = moment.afterWriteMs === undefined ? `${moment.afterEnterMs} ms after Enter`
                                                   : `${moment.afterWriteMs} ms into the write`;
    check(temporary.length === 0 && (isNew || isOld) && same(await folderFile(page, 'TALVEXIN.DAT'), record),
          `a reload ${when} leaves no new file in the store (${temporary}) and the ` +
          `${isNew ? 'new' : isOld ? 'old' : 'mixed or lost'} record, read at the start (${shown(record)})`);
    if (record instanceof Buffer) previous = record;
  }
  console.log(`     (the reloads left the old record ${outcomes.old} times, the new one ${outcomes.new} times)`);
  await page.close();
}

function earlierEntries(entries) {
  return entries.filter((e) => e.place.startsWith('/talvex / '));
}

// A store written in the earlier layout is moved in once: the page's files come across, its
// leftovers do not, a damaged entry is skipped and said to be, and the old store is emptied.
async function earlierStoreMoved() {
  const context = await browser.createBrowserContext();
  // Files the page wrote are Uint8Arrays, files the program wrote Int8Arrays.
  const file = (text, bytes = 'bytes') =>
    `(key, h) => ({ timestamp: new Date(${START}), mode: 0o100666, contents: h.${bytes}(${JSON.stringify(text)}) })`;
  await plantBeforeThePage(context, {
    database: '/talvex', version: 21, store: 'FILE_DATA', index: 'timestamp', records: [
      ['/talvex/own', `() => ({ timestamp: new Date(${START}), mode: 0o40777 })`],
      ['/talvex/TALVEXIN.DAT', file(EARLIER_RECORD.toString('latin1'), 'signedBytes')],
      ['/talvex/own/pork.txt', file(OWN_PORK.toString('latin1'))],
      ['/talvex/pork.txt', file(OWN_PORK.toString('latin1'))],
      ['/talvex/S&L.txt', file(SAMPLE_SL.toString('latin1'))],
      ['/talvex/.TALVEXIN.DAT.00c0ffee00c0ffee', file('483000000000,42')],
      ['/talvex/own/S&L.txt', `(key, h) => ({ timestamp: 'the day before', mode: 0o100666, contents: h.bytes('x') })`],
    ],
  });
  const page = await openPage(context);
  check(same(await folderFile(page, 'TALVEXIN.DAT'), EARLIER_RECORD) && same(await folderFile(page, 'pork.txt'), OWN_PORK) &&
        same(await folderFile(page, 'S&L.txt'), SAMPLE_SL),
        'the earlier store\'s figures and own text are in the folder, its damaged text is not');
  const line = await statusLine(page);
  check(/skipped 1 stored record/i.test(line), `the status line tells of the skipped entry ("${line}")`);
  const stored = await storeRecords(page);
  check([...stored.keys()].sort().join() === 'TALVEXIN.DAT,own/pork.txt' &&
        same(stored.get('TALVEXIN.DAT')?.bytes, EARLIER_RECORD) && stored.get('TALVEXIN.DAT').modified === START,
        `the new store holds the two files with their times (${[...stored.keys()]})`);
  check(await eventually(async () => earlierEntries(await everyStoredEntry(page)).length === 0),
        'the earlier store holds nothing any more');
  await reload(page);
  check(!/skipped/i.test(await statusLine(page)) && same(await folderFile(page, 'TALVEXIN.DAT'), EARLIER_RECORD),
        'the next start reads the new store alone');
  await context.close();
}

// A tab of the earlier page, left open, saves again after a tab of this page has moved the files
// over: it writes every file it has into the earlier store, the data file new. The next tab takes
// those figures in and says so, and keeps the text replaced here since over the older one there.
async function earlierTabSavesAfterMove() {
  const context = await browser.createBrowserContext();
  const entry = (bytes, ms, kind) =>
    `(key, h) => ({ timestamp: new Date(${ms}), mode: 0o100666, contents: h.${kind}(${JSON.stringify(bytes.toString('latin1'))}) })`;
  const earlierStore = (records) => ({ database: '/talvex', version: 21, store: 'FILE_DATA', index: 'timestamp', records });
  await plantBeforeThePage(context, earlierStore([
    ['/talvex/TALVEXIN.DAT', entry(EARLIER_RECORD, START, 'signedBytes')],
    ['/talvex/own/pork.txt', entry(OWN_PORK, START, 'bytes')],
  ]));
  const first = await openPage(context);
  check(same(await folderFile(first, 'TALVEXIN.DAT'), EARLIER_RECORD), 'a first tab moves the earlier figures in');
  const newerText = Buffer.from('A text chosen after the move.\r\n');
  await replaceText(first, 'pork.txt', newerText);
  await first.close();

  const laterRecord = Buffer.from('200000000000,7000000000000,1.4E+08\r\n');
  const saved = Date.now();
  await plantBeforeThePage(context, earlierStore([
    ['/talvex/TALVEXIN.DAT', entry(laterRecord, saved, 'signedBytes')],
    ['/talvex/own/pork.txt', entry(OWN_PORK, START, 'bytes')],
    ['/talvex/pork.txt', entry(OWN_PORK, START, 'bytes')],
  ]));
  const next = await openPage(context);
  const line = await statusLine(next);
  check(same(await folderFile(next, 'TALVEXIN.DAT'), laterRecord) && /earlier version.*still open.*TALVEXIN\.DAT/i.test(line),
        `the next tab shows the figures the earlier tab saved after the move, and says so ("${line}")`);
  const stored = await storeRecords(next);
  check(same(stored.get('TALVEXIN.DAT')?.bytes, laterRecord) && stored.get('TALVEXIN.DAT').modified === saved &&
        same(stored.get('own/pork.txt')?.bytes, newerText) && same(await folderFile(next, 'pork.txt'), newerText),
        'the store holds those figures with their time, and the text replaced here since the move');
  check(earlierEntries(await everyStoredEntry(next)).length === 0, 'the earlier store is emptied again');

  // The earlier tab saves once more while two tabs of this page are open: whichever looks first,
  // brought back to view, takes it in and says so, and the other follows.
  const other = await openPage(context);
  const lastRecord = Buffer.from('100000000000,8000000000000,1.5E+08\r\n');
  await plantBeforeThePage(context, earlierStore([['/talvex/TALVEXIN.DAT', entry(lastRecord, Date.now(), 'signedBytes')]]));
  await other.bringToFront();
  await next.bringToFront();
  const both = await eventually(async () => same(await folderFile(next, 'TALVEXIN.DAT'), lastRecord) &&
                                            same(await folderFile(other, 'TALVEXIN.DAT'), lastRecord));
  const lines = [await statusLine(next), await statusLine(other)];
  check(both && lines.some((l) => /earlier version.*still open/i.test(l)),
        `two open tabs take in what the earlier tab saved meanwhile once back in view, one saying so (${JSON.stringify(lines)})`);
  await other.close();
  await reload(next);
  check(!/earlier/i.test(await statusLine(next)) && same(await folderFile(next, 'TALVEXIN.DAT'), lastRecord),
        'the start after that reads the figures from the store and has nothing to say of the earlier one');
  await context.close();
}

// The embedded clock in a frame of another site whose storage the browser blocks (third-party
// data blocked, as a privacy setting does; the browser then denies IndexedDB). The embed has no
// status line: over the canvas it says for a while that figures last only as long as the page,
// the line goes again, and a save brings it back.
async function embedWithStorageBlocked() {
  if (ENGINE !== 'chromium') {
    console.log(`skipped in ${ENGINE}: the embed with its storage blocked is set up by Chromium's own switches`);
    return;
  }
  const blocking = await launchBrowser(['--test-third-party-cookie-phaseout',
                                        '--disable-features=ThirdPartyStoragePartitioning']);
  const hostFolder = mkdtempSync(path.join(os.tmpdir(), 'talvex-host-'));
  writeFileSync(path.join(hostFolder, 'index.html'), `<!doctype html><html lang="en"><title>Another site</title>
    <iframe src="${server.url}index.html?embed" width="640" height="480" style="border:0"
            title="TALVEX, the national debt clock"></iframe>`);
  const host = await serveFolder(hostFolder);
  try {
    const page = await blocking.newPage();
    page.on('pageerror', (error) => failures.push(`page error: ${error.message}`));
    await page.setViewport({ width: 800, height: 600 });
    await page.evaluateOnNewDocument(fakeClockScript(START));
    // Another site: the same machine by another name.
    await page.goto(host.url.replace('127.0.0.1', 'localhost') + 'index.html', { waitUntil: 'load' });
    const frame = page.frames().find((f) => f.url().includes('index.html?embed'));
    // The clock stands at START meanwhile: keys typed into a frame come slowly, and a running
    // test clock would race past the dialog's waits.
    await frame.waitForFunction(() => window.talvex !== undefined, { timeout: 30000 });
    await frame.evaluate(() => window.talvex.ready.then(() => window.talvex.storageIdle()));
    const denied = await frame.evaluate(() => new Promise((resolve) => {
      const request = indexedDB.open('a-probe');
      request.onsuccess = () => { request.result.close(); resolve(null); };
      request.onerror = (event) => { event.preventDefault(); resolve(request.error.message); };
    }));
    check(denied !== null, `the browser denies the frame its storage ("${denied}")`);
    const notice = () => frame.evaluate(() => {
      const line = document.getElementById('talvex-notice');
      if (!line || line.hidden || line.getClientRects().length === 0) return null;
      const box = line.getBoundingClientRect();
      const canvas = document.getElementById('talvex-screen').getBoundingClientRect();
      return { text: line.textContent, overCanvasBottom: box.left >= canvas.left - 0.5 && box.right <= canvas.right + 0.5 &&
               box.top >= canvas.top + canvas.height * 0.75 && box.bottom <= canvas.bottom + 0.5 };
    });
    const atStart = await notice();
    check(atStart !== null && atStart.text.includes(IN_MEMORY) && atStart.overCanvasBottom,
          `over the bottom of the canvas the embed says the figures last until the page closes (${JSON.stringify(atStart)})`);
    const gone = await frame.waitForFunction(() => document.getElementById('talvex-notice').hidden, { timeout: 20000 })
      .then(() => true, () => false);
    check(gone, 'after a while the line goes, and the canvas shows alone');

    // Each key's work done with the clock let on by half a second, as the page's own tests of the
    // embed do.
    let at = 0;
    const keysTaken = async () => { at += 0.5; await runClockTo(frame, at, { keysSent: true }); };
    await page.click('iframe');
    await page.keyboard.type('U');
    await keysTaken();
    for (const [question, answer] of [['National Debt', FIGURES_A[0]], ['Deficit', FIGURES_A[1]], ['Taxpayers', FIGURES_A[2]]]) {
      if (!(await screenShows(frame, question))) throw new Error(`the embed's dialog did not ask for the ${question}`);
      await page.keyboard.type(answer);
      await page.keyboard.press('Enter');
      await keysTaken();
    }
    if (!(await screenShows(frame, 'Save new data'))) throw new Error("the embed's dialog did not ask to save");
    await page.keyboard.type('Y');
    await page.keyboard.press('Enter');
    await keysTaken();
    await frame.evaluate((ms) => { window.__testClock.runUntil(ms); }, START + RUN_MS);
    await saveOver(frame);
    const afterSave = await notice();
    const kept = await folderFile(frame, 'TALVEXIN.DAT');
    check(/^400000000000,5000000000000,1\.2E\+08\r\n$/.test(String(kept?.toString('latin1'))) && afterSave !== null &&
          /until the page is closed/.test(afterSave.text) && afterSave.overCanvasBottom,
          `a save in the embed lands in memory (${shown(kept)}) and the line says so again (${JSON.stringify(afterSave)})`);
  } finally {
    await blocking.close();
    await host.close();
    rmSync(hostFolder, { recursive: true, force: true });
  }
}

// The single-file page opened from disk keeps a save across a reload, and two of its tabs share it.
async function singleFileSaves() {
  const context = await browser.createBrowserContext();
  const url = pathToFileURL(path.join(webFolder, 'talvex.html')).href;
  const page = await openPage(context, { url });
  const other = await openPage(context, { url });
  await saveFigures(page, FIGURES_A);
  const record = storedFile(await everyStoredEntry(page), 'TALVEXIN.DAT');
  check(record !== null && (await eventually(async () => same(await folderFile(other, 'TALVEXIN.DAT'), record))),
        `talvex.html from disk: the save is stored and reaches its other tab (${shown(record)})`);
  await reload(page);
  check(same(await folderFile(page, 'TALVEXIN.DAT'), record), 'talvex.html from disk: the save survives a reload');
  await context.close();
}
