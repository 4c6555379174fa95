// The page on a phone: a mobile device profile with touch and no keyboard. The touch strip alone
// opens the help menu, pages the pager forward and back, and enters and saves new figures; every
// screen on the way is the one the simulator draws for the same keys, and the saved record is
// byte for byte the one the keyboard writes. A tap on the canvas brings up the device's keyboard,
// whose typing reaches the program.
//
// Usage: node touch_test.mjs WEB_FOLDER TALVEX_SIM
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { KnownDevices } from 'puppeteer-core';
import { SAMPLES as samples, startBrowserTest } from './lib/browser_test_frame.mjs';
import {
  boxOf, insideView, newClockPage, paintedIndices, pause, folderFile, runClockTo,
  screenText, waitForProgram,
} from './lib/page_session.mjs';
import { compareLook, simulate, timeline } from './lib/scenario.mjs';

const PHONE = KnownDevices['iPhone 13'];
const LARGEST_MASK = 0.05;

// The figures entered, a tap for each digit.
const FIGURES = ['5000000000000', '400000000000', '120000000'];

const { sim, work, server, check, failures, run, newContext } = await startBrowserTest(
  { name: 'touch', script: 'touch_test.mjs', needsSim: true, workPrefix: 'talvex-touch-' });
await run({ fingersAlone, deviceKeyboard });

// The middle of the strip's button for a key (KeyboardEvent.key: "H", "5", "Enter").
async function keyBox(page, key) {
  return page.evaluate((wanted) => {
    for (const button of document.querySelectorAll('#talvex-keys button')) {
      if (button.dataset.key !== wanted) continue;
      const r = button.getBoundingClientRect();
      return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
    }
    return null;
  }, key);
}

async function stripLabel(page) {
  return page.evaluate(() => document.getElementById('talvex-keys').getAttribute('aria-label'));
}

// Taps a key and waits until the page has handled the tap: the click a tap makes may come after
// the tap itself has returned, and the clock must not run on before the key is in.
async function tap(page, key) {
  const box = await keyBox(page, key);
  if (!box) throw new Error(`the strip has no key "${key}" (it shows the ${await stripLabel(page)})`);
  await page.evaluate(() => {
    window.__tapHandled = new Promise((resolve) => {
      document.getElementById('talvex-keys').addEventListener('click', () => resolve(), { once: true });
    });
  });
  await page.touchscreen.tap(box.x, box.y);
  await page.evaluate(() => window.__tapHandled);
}


// One timeline, played through the strip in the page and typed into the simulator.
function figureSteps() {
  const steps = [];
  FIGURES.forEach((figure, i) => {
    steps.push({ type: figure }, { key: 'Enter' }, { at: 6.5 + i * 0.4 });
  });
  return steps;
}

async function fingersAlone() {
  const steps = timeline(
    { at: 2.5 }, { look: 'main' },
    { type: 'H' }, { at: 3.3 }, { look: 'help', keys: 'Command keys' },
    { type: 'P' }, { at: 4.2 }, { look: 'pork', keys: 'Pager keys' },
    { key: 'Enter' }, { at: 4.8 }, { look: 'pork-2' },
    { type: 'B' }, { at: 5.4 }, { look: 'pork-again' },
    { type: 'R' }, { at: 6.0 }, { look: 'after-pork', keys: 'Command keys' },
    { type: 'U' }, { at: 6.3 }, { look: 'dialog', keys: 'Keys for entering figures' },
    ...figureSteps(),
    { look: 'save-question' }, { type: 'Y' }, { key: 'Enter' }, { at: 8.5 }, { look: 'saved', keys: 'Command keys' });
  const simulated = simulate({ sim, folder: path.join(work, 'touch'), steps, samples });
  const record = readFileSync(path.join(simulated.folder, 'TALVEXIN.DAT'));

  const context = await newContext();
  const page = await newClockPage(context, failures, { device: PHONE });
  await page.goto(server.url + 'index.html', { waitUntil: 'load' });
  await waitForProgram(page);
  const { width, height } = PHONE.viewport;
  const canvas = await boxOf(page, '#talvex-screen');
  const strip = await boxOf(page, '#talvex-keys');
  check(strip !== null, 'on a touch screen the strip is shown by itself');
  // The hint line speaks of what a finger does, not of keys a phone has none of.
  const hint = await page.evaluate(() => document.getElementById('talvex-hint').textContent);
  check(!/\bH\b|\bQ\b|F11/.test(hint) && /tap/i.test(hint), `on a touch screen the hint speaks of taps ("${hint}")`);
  check(insideView(canvas, width, height) && insideView(strip, width, height),
        `the canvas and the strip lie inside the phone's viewport (${JSON.stringify(canvas)}, ${JSON.stringify(strip)})`);
  check(strip.top >= canvas.bottom - 0.01, 'the strip sits below the canvas when the phone is upright');

  let keysSent = false;
  for (const step of steps) {
    if (step.at !== undefined) await runClockTo(page, step.at, { keysSent });
    keysSent = step.at === undefined && (keysSent || step.type !== undefined || step.key !== undefined);
    if (step.type !== undefined) for (const character of step.type) await tap(page, character);
    else if (step.key !== undefined) await tap(page, step.key);
    else if (step.look !== undefined) {
      const result = compareLook(await paintedIndices(page), simulated.looks[step.look]);
      check(result.wrong === 0 && result.maskedShare <= LARGEST_MASK,
            `by touch: ${step.look} matches the simulator` +
            (result.wrong ? ` (${result.wrong} pixels differ, first at ${JSON.stringify(result.first)})` : ''));
      if (step.keys) {
        const shown = await stripLabel(page);
        check(shown === step.keys, `by touch: on ${step.look} the strip offers the ${step.keys.toLowerCase()} (${shown})`);
      }
    }
  }
  await page.evaluate(() => window.talvex.storageIdle());
  const touched = await folderFile(page, 'TALVEXIN.DAT');
  check(touched !== null && touched.equals(record), 'the figures saved by touch are the simulator\'s record byte for byte');

  // The same figures typed on a keyboard write the same record.
  const desk = await newContext();
  const typing = await newClockPage(desk, failures);
  await typing.goto(server.url + 'index.html', { waitUntil: 'load' });
  await waitForProgram(typing);
  for (const step of timeline({ at: 2.5 }, { type: 'U' }, { at: 6.3 }, ...figureSteps(), { type: 'Y' }, { key: 'Enter' }, { at: 8.5 })) {
    if (step.at !== undefined) await runClockTo(typing, step.at, { keysSent: true });
    else if (step.type !== undefined) await typing.keyboard.type(step.type);
    else if (step.key !== undefined) await typing.keyboard.press(step.key);
  }
  await typing.evaluate(() => window.talvex.storageIdle());
  const typed = await folderFile(typing, 'TALVEXIN.DAT');
  check(typed !== null && touched !== null && typed.equals(touched),
        'the record saved by touch is byte for byte the one the keyboard saves');
  await desk.close();

  // Turned sideways, the strip goes beside the canvas and both stay in view.
  await page.setViewport({ ...PHONE.viewport, width: height, height: width, isLandscape: true });
  await pause(100);
  const sideways = [await boxOf(page, '#talvex-screen'), await boxOf(page, '#talvex-keys')];
  check(insideView(sideways[0], height, width) && insideView(sideways[1], height, width),
        `turned sideways the canvas and the strip lie inside the viewport (${JSON.stringify(sideways)})`);
  await context.close();
}

// A tap on the canvas focuses the field the device's keyboard types into; its text reaches the
// program as key presses.
async function deviceKeyboard() {
  const context = await newContext();
  const page = await newClockPage(context, failures, { device: PHONE });
  await page.goto(server.url + 'index.html', { waitUntil: 'load' });
  await waitForProgram(page);
  await runClockTo(page, 2.0);
  const canvas = await boxOf(page, '#talvex-screen');
  await page.touchscreen.tap(canvas.left + canvas.width / 2, canvas.top + canvas.height / 2);
  const focused = await page.evaluate(() => document.activeElement && document.activeElement.id);
  check(focused === 'talvex-typing', `a tap on the canvas brings up the device's keyboard (focus on ${focused})`);
  // A phone's keyboard hands over text, not keys.
  await page.keyboard.sendCharacter('h');
  await runClockTo(page, 2.8, { keysSent: true });
  check(/HELP MENU/.test(await screenText(page)), 'a letter typed on the device\'s keyboard opens the help menu');
  await page.keyboard.sendCharacter('p');
  await runClockTo(page, 3.6, { keysSent: true });
  check(/Press \[E\]nter for next page/.test(await screenText(page)), 'and the next letter opens the pager');
  await context.close();
}
