// The page in a real browser: headless Chromium with real key events, the page's clock held by
// the test, and the canvas read back as colour indices and compared pixel for pixel with what
// talvex-sim draws for the same moments and keys. Every command key, a save that survives a
// reload, Q, the live region, and the single-file page opened from disk.
//
// Usage: node browser_test.mjs WEB_FOLDER TALVEX_SIM
import { readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { ROOT as root, SAMPLES as samples, startBrowserTest } from './lib/browser_test_frame.mjs';
import { backingStoreIndices, openPage as openPageAt, PUPPETEER_KEYS, runClockTo, screenIndices as shownIndices,
         settle, storageDone } from './lib/page_driver.mjs';
import { HEIGHT, readPalette, WIDTH } from './lib/palette_image.mjs';
import { compareLook, plantedWrongPixel, simulate, timeline } from './lib/scenario.mjs';
import { glyphLookup, lineAgrees, readGlyphs, readScreenCells } from './lib/screen_text.mjs';

const palette = readPalette(path.join(root, 'src/platform/palette.h'));
const glyphs = glyphLookup(readGlyphs(process.env.TALVEX_FONT_PSF || '/usr/share/consolefonts/default8x16.psf.gz'));
const START = Date.UTC(1993, 2, 10, 12, 0, 0);  // 03-10-1993 12:00:00, the simulator's default
const LARGEST_TICK_SHARE = 0.05;  // share of the screen where the simulator's runs may differ

// ---- the page ------------------------------------------------------------------------------

async function openPage(context, url) {
  return openPageAt(context, url, { startMs: START,
                                    onPageError: (error) => failures.push(`page error: ${error.message}`) });
}

// The canvas as colour indices, from a screenshot of what the browser shows.
async function screenIndices(page) {
  const { indices, box, wholeScale } = await shownIndices(page, palette);
  check(wholeScale, `the canvas shows the surface at a whole scale (${box.width} x ${box.height})`);
  return indices;
}

async function play(page, steps, looks, label) {
  for (const step of steps) {
    if (step.at !== undefined) await runClockTo(page, START + step.at * 1000);
    else if (step.type !== undefined) await page.keyboard.type(step.type);
    else if (step.key !== undefined) await page.keyboard.press(PUPPETEER_KEYS[step.key] || step.key);
    else if (step.stored) await storageDone(page);
    else if (step.look !== undefined) {
      const indices = plantedWrongPixel(step.backingStore ? await backingStoreIndices(page) : await screenIndices(page));
      const result = compareLook(indices, looks[step.look]);
      check(result.wrong === 0 && result.maskedShare <= LARGEST_TICK_SHARE,
            `${label}: ${step.look} is the screen of the simulator's run shifted by ${result.shift} steps` +
            (result.wrong ? ` (no: that nearest run differs in ${result.wrong} pixels, ${result.outside} of them` +
                            ` outside the tick-dependent part, first at ${JSON.stringify(result.first)})` : '') +
            ` [the runs differ on ${(result.maskedShare * 100).toFixed(2)} %]`);
      if (result.wrong) writeFileSync(path.join(work, `${label}-${step.look}.indices`), Buffer.from(indices.buffer));
      if (step.afterLook) await step.afterLook(page, indices);
    }
  }
}

// ---- the scenarios -------------------------------------------------------------------------

// Where the page and the simulator differ, the work folder keeps the page's screens for a look.
const { webFolder, sim, work, server, check, failures, run, newContext } = await startBrowserTest(
  { name: 'browser', script: 'browser_test.mjs', needsSim: true, workPrefix: 'talvex-browser-',
    keepWorkOnFailure: true });
await run({ everyCommandKey, saveSurvivesReload, quitEnds, fifteenWaitingKeys, singleFileFromDisk,
            soundRestsAfterKeys });

// The first key allows the page's sound; a running sound device would then keep threads waking a
// hundred times a second while the page waits, so it rests until a beep.
async function soundRestsAfterKeys() {
  const context = await newContext();
  const page = await openPage(context, server.url + 'index.html');
  await page.keyboard.press('h');
  await settle(page);
  const rested = await page.waitForFunction(() => !window.talvex.soundRunning(), { timeout: 3000 })
    .then(() => true, () => false);
  check(rested, 'after the keys that allow sound, the page\'s sound rests (no beep plays)');
  await context.close();
}

async function everyCommandKey() {
  const steps = timeline(
    { at: 2.5 }, { look: 'main', afterLook: liveRegionCheck({ counting: true }) },
    { type: 'H' }, { at: 3.3 }, { look: 'help', afterLook: liveRegionCheck({ counting: false }) },
    { type: 'x' }, { at: 4.0 }, { look: 'after-help' },
    { type: 'm' }, { at: 4.5 }, { type: 'p' }, { at: 5.2 }, { look: 'pork', afterLook: liveRegionCheck({ counting: false }) },
    { key: 'Enter' }, { at: 5.8 }, { look: 'pork-2' },
    { type: 'B' }, { at: 6.3 }, { type: 'R' }, { at: 7.0 }, { look: 'after-pork' },
    { type: 'S' }, { at: 7.8 }, { look: 'savings' }, { key: 'PgDn' }, { at: 8.3 }, { type: 'r' },
    { at: 9.0 }, { type: 'B' }, { at: 9.8 }, { look: 'background' },
    { type: 'b' }, { at: 10.6 }, { look: 'data-page' }, { type: '12' }, { key: 'Enter' },
    { at: 11.6 }, { look: 'after-data-page' },
    { type: 'T' }, { at: 13.5 }, { look: 'homes' }, { at: 33 }, { look: 'after-homes' },
    { type: 'u' }, { at: 33.6 }, { type: '6000000000000' }, { key: 'Enter' }, { at: 34.0 },
    { key: 'Enter' }, { at: 34.4 }, { type: '1E8' }, { key: 'Enter' }, { at: 34.8 },
    { look: 'dialog', afterLook: liveRegionCheck({ counting: false }) }, { type: 'N' }, { key: 'Enter' }, { at: 36.5 }, { look: 'after-dialog' },
  );
  const { looks } = simulate({ sim, folder: path.join(work, 'commands'), steps, samples });
  const context = await newContext();
  const page = await openPage(context, server.url + 'index.html');
  await play(page, steps, looks, 'commands');
  await context.close();
}

async function saveSurvivesReload() {
  const save = timeline(
    { at: 1.5 }, { type: 'U' }, { at: 2.0 }, { type: '5000000000000' }, { key: 'Enter' },
    { at: 2.4 }, { type: '400000000000' }, { key: 'Enter' }, { at: 2.8 }, { type: '120000000' },
    { key: 'Enter' }, { at: 3.2 }, { type: 'Y' }, { key: 'Enter' }, { stored: true }, { at: 5.0 }, { look: 'saved' });
  const reloaded = timeline({ at: 2.5 }, { look: 'reloaded' });
  const first = simulate({ sim, folder: path.join(work, 'save'), steps: save, samples });
  const record = readFileSync(path.join(first.folder, 'TALVEXIN.DAT'));
  const second = simulate({ sim, folder: path.join(work, 'reload'), steps: reloaded, samples,
                            files: { 'TALVEXIN.DAT': record } });
  const context = await newContext();
  let page = await openPage(context, server.url + 'index.html');
  await play(page, save, first.looks, 'save');
  await page.close();
  page = await openPage(context, server.url + 'index.html');
  await play(page, reloaded, second.looks, 'after a reload');
  await context.close();
}

// Q leaves the last screen dimmed, with a line saying the program has ended and how to start it.
async function quitEnds() {
  const steps = timeline({ at: 2.0 }, { look: 'before-quit' }, { type: 'Q' }, { at: 3.0 },
                         { look: 'at-the-end', backingStore: true });
  const { looks } = simulate({ sim, folder: path.join(work, 'quit'), steps, samples });
  const context = await newContext();
  const page = await openPage(context, server.url + 'index.html');
  await play(page, steps, looks, 'quit');
  const end = await page.evaluate(() => {
    const line = document.getElementById('talvex-ended');
    return { hidden: line.hidden, line: line.textContent,
             filter: getComputedStyle(document.getElementById('talvex-screen')).filter };
  });
  check(!end.hidden && /ended/i.test(end.line) && /start it again/i.test(end.line),
        `after Q the page says the program has ended and how to start it again ("${end.line}")`);
  check(/brightness/.test(end.filter), `after Q the last screen is dimmed (${end.filter})`);
  const lineBox = await page.evaluate(() => {
    const box = (id) => { const r = document.getElementById(id).getBoundingClientRect();
                          return { left: r.left, top: r.top, right: r.right, bottom: r.bottom }; };
    return { line: box('talvex-ended'), canvas: box('talvex-screen'),
             view: [document.documentElement.clientWidth, document.documentElement.clientHeight] };
  });
  const { line, canvas } = lineBox;
  const apart = line.top >= canvas.bottom - 0.01 || line.bottom <= canvas.top + 0.01 ||
                line.left >= canvas.right - 0.01 || line.right <= canvas.left + 0.01;
  check(apart, `after Q the line covers no part of the screen (line ${JSON.stringify(line)}, screen ${JSON.stringify(canvas)})`);
  check(line.top >= 0 && line.bottom <= lineBox.view[1] + 0.01, `after Q the line is in view (${JSON.stringify(line)})`);
  const shown = await screenIndices(page);
  const dark = looks['at-the-end'].exact.reduce((n, colour, p) => n + (colour !== 0 && shown[p] === colour ? 1 : 0), 0);
  check(dark === 0, `after Q no lit pixel shows at its full colour (${dark} do)`);
  await context.close();
}

// Keys pressed while the program is busy wait in the PC's buffer of 15: Q as the 15th waiting key
// ends the program, as the 16th it is lost (with a beep) and the clock runs on. The presses all
// come in one turn of the page, so the program takes none of them in between.
async function fifteenWaitingKeys() {
  for (const [before, ends] of [[14, true], [15, false]]) {
    const label = `Q after ${before} waiting keys`;
    const context = await newContext();
    const page = await openPage(context, server.url + 'index.html');
    await runClockTo(page, START + 2000);
    await page.evaluate((count) => {
      const press = (key) => document.getElementById('talvex-screen').dispatchEvent(
        new KeyboardEvent('keydown', { key, code: 'Key' + key.toUpperCase(), bubbles: true, cancelable: true }));
      for (let i = 0; i < count; ++i) press('x');
      press('q');
    }, before);
    await runClockTo(page, START + 4000);
    const ended = await page.evaluate(() => !document.getElementById('talvex-ended').hidden);
    check(ended === ends, `${label}: the program ${ends ? 'ends' : 'runs on'} (${ended ? 'ended' : 'running'})`);
    await context.close();
  }
}

async function singleFileFromDisk() {
  const steps = timeline({ at: 2.5 }, { look: 'main' }, { type: 'h' }, { at: 3.3 }, { look: 'help' });
  const { looks } = simulate({ sim, folder: path.join(work, 'file'), steps, samples });
  const context = await newContext();
  const page = await openPage(context, pathToFileURL(path.join(webFolder, 'talvex.html')).href);
  // A window room for twice the size: the screen is shown at scale 2, each pixel a crisp square.
  await page.setViewport({ width: 1400, height: 1100, deviceScaleFactor: 1 });
  await play(page, steps, looks, 'talvex.html from disk');
  await context.close();
}

// The screen's text as the page reports it must be what its pixels show, and the live region
// must carry it: on a screen whose figures count, the same words (digits may lag by up to ten
// seconds); elsewhere the very text, once the screen has stood for a moment.
function liveRegionCheck({ counting }) {
  return async (page, indices) => {
    // Lines of text in order, each on a row further down; a row without text is left out.
    const rows = readScreenCells(indices, glyphs);
    const text = await page.evaluate(() => window.talvex.screenText());
    let row = 0;
    const unseen = [];
    for (const line of text.split('\n')) {
      while (row < rows.length && !lineAgrees(line, rows[row])) row += 1;
      if (row === rows.length) unseen.push(line);
      else row += 1;
    }
    check(text.length > 0 && unseen.length === 0,
          `the page's screen text is what the canvas shows` +
          (unseen.length ? ` (not on the canvas: ${JSON.stringify(unseen.slice(0, 3))})` : ''));
    const words = (t) => t.replace(/[0-9]/g, '#');
    const same = counting ? 'words' : 'text';
    const agreed = await page
      .waitForFunction((wordsOnly) => {
        const live = document.getElementById('talvex-live').textContent;
        const screen = window.talvex.screenText();
        const mask = (t) => (wordsOnly ? t.replace(/[0-9]/g, '#') : t);
        return live === window.talvex.liveText() && live.length > 0 && mask(live) === mask(screen);
      }, { polling: 50, timeout: 20000 }, counting)
      .then(() => true, () => false);
    const live = await page.evaluate(() => document.getElementById('talvex-live').textContent);
    check(agreed, `the live region carries the screen's ${same}` +
          (agreed ? '' : `: ${JSON.stringify(words(live).slice(0, 120))} vs ${JSON.stringify(words(text).slice(0, 120))}`));
  };
}
