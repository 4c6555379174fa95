// The page at every size: the canvas and the controls wholly in view, the canvas at a whole scale
// where one fits and scaled down to fit where none does, re-laid at once on a resize, and its
// pixels those the simulator draws. The embedded page (index.html?embed) in iframes of 640 x 480
// and 320 x 240: the canvas alone filling the frame, the keyboard read when focused, and a save
// made there kept as on the page's own.
//
// Usage: node layout_test.mjs WEB_FOLDER TALVEX_SIM
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { ROOT as root, SAMPLES as samples, startBrowserTest } from './lib/browser_test_frame.mjs';
import {
  boxOf, insideView, newClockPage, paintedIndices, pause, folderFile, runClockTo,
  screenText, waitForProgram,
} from './lib/page_session.mjs';
import { decodePng, HEIGHT, indicesOf, readPalette, WIDTH } from './lib/palette_image.mjs';
import { compareLook, plantedWrongPixel, simulate, timeline } from './lib/scenario.mjs';
import { serveFolder } from './lib/static_server.mjs';

const palette = readPalette(path.join(root, 'src/platform/palette.h'));
const LARGEST_MASK = 0.05;

// Width x height, and the scale the canvas must have there (CSS pixels per pixel; 0: scaled down
// to fill the room, below 1).
const SIZES = [
  [640, 480, 0], [800, 600, 1], [1366, 650, 1], [390, 844, 0], [844, 390, 0], [320, 240, 0],
  [1920, 1080, 2],
];

const { sim, work, server, check, failures, run, newContext } = await startBrowserTest(
  { name: 'layout', script: 'layout_test.mjs', needsSim: true, workPrefix: 'talvex-layout-' });
await run({
  everySize,
  keyButtonsOnADesktop,
  embeddedLarge: () => embedded(640, 480),
  embeddedSmall: () => embedded(320, 240),
  embeddedWithKeysSmall: () => embeddedWithKeys(320, 240),
  embeddedWithKeysWide: () => embeddedWithKeys(480, 240),
});

function agrees(indices, look, what) {
  const result = compareLook(plantedWrongPixel(indices), look);
  check(result.wrong === 0 && result.maskedShare <= LARGEST_MASK,
        `${what} matches the simulator` +
        (result.wrong ? ` (${result.wrong} pixels differ, first at ${JSON.stringify(result.first)})` : ''));
}

async function everySize() {
  const steps = timeline({ at: 2.5 }, { look: 'main' });
  const { looks } = simulate({ sim, folder: path.join(work, 'sizes'), steps, samples });
  const context = await newContext();
  const page = await newClockPage(context, failures);
  await page.goto(server.url + 'index.html', { waitUntil: 'load' });
  await waitForProgram(page);
  await runClockTo(page, steps[0].at);
  for (const [width, height, scale] of SIZES) {
    const size = `${width} x ${height}`;
    // One page resized from size to size: every layout comes from a resize, as on a turned phone.
    await page.setViewport({ width, height, deviceScaleFactor: 1 });
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    const canvas = await boxOf(page, '#talvex-screen');
    const controls = await boxOf(page, '#talvex-controls');
    check(insideView(canvas, width, height), `${size}: the canvas lies inside the viewport (${JSON.stringify(canvas)})`);
    check(insideView(controls, width, height), `${size}: the controls lie inside the viewport (${JSON.stringify(controls)})`);
    check(controls.top >= canvas.bottom - 0.01, `${size}: the controls sit below the canvas, not over it`);
    check(Math.abs(canvas.width * HEIGHT - canvas.height * WIDTH) < WIDTH, `${size}: the canvas keeps its 4:3 shape (${canvas.width} x ${canvas.height})`);
    if (scale > 0) {
      check(canvas.width === WIDTH * scale, `${size}: the canvas is shown at ${scale} x (${canvas.width} wide)`);
      const image = decodePng(Buffer.from(await page.screenshot({ type: 'png' })));
      const corner = { left: Math.round(canvas.left), top: Math.round(canvas.top) };
      agrees(indicesOf(image, palette, { ...corner, scale }), looks.main, `${size}: the screen shown`);
    } else {
      // Room for less than 1 x: filled in width or height, to within a pixel.
      const room = Math.min(width, (controls.top) * WIDTH / HEIGHT);
      check(canvas.width < WIDTH && canvas.width >= room - 1.5,
            `${size}: the canvas is scaled down to fill the room (${canvas.width} of ${room.toFixed(1)} wide)`);
      const rendering = await page.evaluate(() => getComputedStyle(document.getElementById('talvex-screen')).imageRendering);
      check(rendering === 'pixelated' || rendering === 'crisp-edges', `${size}: the scaled canvas is not smoothed (${rendering})`);
    }
    agrees(await paintedIndices(page), looks.main, `${size}: the canvas's pixels`);
  }
  await context.close();
}

// "Key buttons" in a desktop window: the strip goes where the canvas keeps its scale if there is
// room for it beside or under the canvas (its keys showing their letters alone if need be), and
// the keyboard's keys go on reaching the program.
async function keyButtonsOnADesktop() {
  for (const [width, height] of [[1920, 1080], [1400, 1000], [1000, 700]]) {
    const label = `key buttons in ${width} x ${height}`;
    const context = await newContext();
    const page = await newClockPage(context, failures, { viewport: { width, height, deviceScaleFactor: 1 } });
    await page.goto(server.url + 'index.html', { waitUntil: 'load' });
    await waitForProgram(page);
    const before = await boxOf(page, '#talvex-screen');
    await page.click('#talvex-keys-switch');
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    const after = await boxOf(page, '#talvex-screen');
    const strip = await boxOf(page, '#talvex-keys');
    check(strip !== null && insideView(strip, width, height), `${label}: the strip is in view (${JSON.stringify(strip)})`);
    check(after.width === before.width, `${label}: the canvas keeps its size (${before.width} -> ${after.width} wide)`);
    const apart = strip && (strip.top >= after.bottom - 0.01 || strip.left >= after.right - 0.01);
    check(apart, `${label}: the strip lies beside or under the canvas (${JSON.stringify(strip)})`);
    const focused = await page.evaluate(() => document.activeElement && document.activeElement.id);
    check(focused === 'talvex-screen', `${label}: the keyboard's focus is back on the screen (${focused})`);
    await page.keyboard.type('H');
    await runClockTo(page, 1.0, { keysSent: true });
    check(/HELP MENU/.test(await screenText(page)), `${label}: H then opens the help menu`);
    await context.close();
  }
}

// The embedded page with its touch strip (index.html?embed&keys): the strip and the canvas share
// the frame without overlapping, the canvas keeping most of the frame's size.
async function embeddedWithKeys(width, height) {
  const label = `embedded with keys in ${width} x ${height}`;
  const context = await newContext();
  const page = await newClockPage(context, failures, { viewport: { width: 1000, height: 800 } });
  const hostFolder = path.join(work, `host-keys-${width}`);
  mkdirSync(hostFolder, { recursive: true });
  writeFileSync(path.join(hostFolder, 'index.html'), `<!doctype html><html lang="en"><title>A page with the clock</title>
    <iframe src="${server.url}index.html?embed&keys" width="${width}" height="${height}"
            style="border:0" title="TALVEX, the national debt clock"></iframe>`);
  const host = await serveFolder(hostFolder);
  await page.goto(host.url + 'index.html', { waitUntil: 'load' });
  const frame = page.frames().find((f) => f.url().includes('index.html?embed'));
  await waitForProgram(frame);
  const canvas = await boxOf(frame, '#talvex-screen');
  const strip = await boxOf(frame, '#talvex-keys');
  check(insideView(canvas, width, height), `${label}: the canvas lies inside the frame (${JSON.stringify(canvas)})`);
  check(strip !== null && insideView(strip, width, height), `${label}: the strip lies inside the frame (${JSON.stringify(strip)})`);
  const apart = strip && (strip.top >= canvas.bottom - 0.01 || strip.left >= canvas.right - 0.01 ||
                          strip.right <= canvas.left + 0.01 || strip.bottom <= canvas.top + 0.01);
  check(apart, `${label}: the strip covers no part of the canvas`);
  // Beside the canvas with its letters alone, the strip leaves the canvas more than half the
  // frame each way (under it, at its full width, it left 122 x 92 of 320 x 240).
  check(canvas.width >= width / 2 && canvas.height >= height / 2,
        `${label}: the canvas keeps more than half the frame (${canvas.width} x ${canvas.height})`);
  const fillsBeside = Math.abs(canvas.width - (width - strip.width)) <= 1 || Math.abs(canvas.height - height) <= 1;
  const fillsBelow = Math.abs(canvas.height - (height - strip.height)) <= 1 || Math.abs(canvas.width - width) <= 1;
  check(fillsBeside || fillsBelow,
        `${label}: the canvas fills the room the strip leaves (${canvas.width} x ${canvas.height}, strip ${strip.width} x ${strip.height})`);
  const keys = await frame.evaluate(() => Array.from(document.querySelectorAll('#talvex-keys button'), (b) => b.getAttribute('aria-label') || b.textContent));
  check(keys.includes('H Help') && keys.includes('Q Quit'), `${label}: the keys keep their names (${keys.join(', ')})`);
  await context.close();
  await host.close();
}

// The page embedded as the README shows, in an iframe of width x height on another page.
async function embedded(width, height) {
  const label = `embedded in ${width} x ${height}`;
  const save = timeline(
    { at: 2.5 }, { look: 'main' }, { type: 'h' }, { at: 3.3 }, { look: 'help' }, { type: 'x' },
    { at: 4.0 }, { type: 'U' }, { at: 4.5 }, { type: '5000000000000' }, { key: 'Enter' },
    { at: 4.9 }, { type: '400000000000' }, { key: 'Enter' }, { at: 5.3 }, { type: '120000000' },
    { key: 'Enter' }, { at: 5.7 }, { type: 'Y' }, { key: 'Enter' }, { at: 7.0 });
  const simulated = simulate({ sim, folder: path.join(work, `embed-${width}`), steps: save, samples, shifts: [-1, 0, 1] });
  const record = readFileSync(path.join(simulated.folder, 'TALVEXIN.DAT'));
  const context = await newContext();
  const page = await newClockPage(context, failures, { viewport: { width: 1000, height: 800 } });
  // Someone's own page, from a server of its own.
  const hostFolder = path.join(work, `host-${width}`);
  mkdirSync(hostFolder, { recursive: true });
  writeFileSync(path.join(hostFolder, 'index.html'), `<!doctype html><html lang="en"><title>A page with the clock</title>
    <p>The debt, live:</p>
    <iframe src="${server.url}index.html?embed" width="${width}" height="${height}"
            style="border:0" title="TALVEX, the national debt clock"></iframe>`);
  const host = await serveFolder(hostFolder);
  await page.goto(host.url + 'index.html', { waitUntil: 'load' });
  let frame = page.frames().find((f) => f.url().includes('index.html?embed'));
  await waitForProgram(frame);

  const view = await frame.evaluate(() => [document.documentElement.clientWidth, document.documentElement.clientHeight]);
  check(view[0] === width && view[1] === height, `${label}: the page has the frame's size (${view})`);
  const canvas = await boxOf(frame, '#talvex-screen');
  check(insideView(canvas, width, height), `${label}: the canvas lies inside the frame (${JSON.stringify(canvas)})`);
  const fills = Math.abs(canvas.width - width) <= 1 || Math.abs(canvas.height - height) <= 1;
  check(fills, `${label}: the canvas fills the frame in width or height (${canvas.width} x ${canvas.height})`);
  check(await boxOf(frame, '#talvex-controls') === null && await boxOf(frame, '#talvex-status') === null,
        `${label}: no controls and no status line`);
  check(await boxOf(frame, '#talvex-keys') === null, `${label}: no touch strip unless asked`);
  const background = await frame.evaluate(() => getComputedStyle(document.body).backgroundColor);
  check(background === 'rgb(0, 0, 0)', `${label}: on black (${background})`);

  // Keys reach the program once the frame has the focus, as a visitor's click gives it.
  await page.click('iframe');
  let keysSent = false;
  for (const step of save) {
    if (step.at !== undefined) await runClockTo(frame, step.at, { keysSent });
    keysSent = step.at === undefined && (keysSent || step.type !== undefined || step.key !== undefined);
    if (step.at !== undefined) continue;
    else if (step.type !== undefined) await page.keyboard.type(step.type);
    else if (step.key !== undefined) await page.keyboard.press(step.key);
    else if (step.look !== undefined) agrees(await paintedIndices(frame), simulated.looks[step.look], `${label}: ${step.look}`);
  }
  await frame.evaluate(() => window.talvex.storageIdle());
  const text = await screenText(frame);
  check(/U\.S\. NATIONAL DEBT/.test(text), `${label}: the main screen is back after the save`);

  // Reloaded, the embedded page has the saved figures from its storage.
  await frame.evaluate(() => location.reload());
  await pause(500);
  frame = page.frames().find((f) => f.url().includes('index.html?embed'));
  await waitForProgram(frame);
  const stored = await folderFile(frame, 'TALVEXIN.DAT');
  check(stored !== null && stored.equals(record),
        `${label}: the figures saved in the frame are stored, byte for byte as the simulator writes them`);
  await context.close();
  await host.close();
}
