// The page for everyone: axe-core (pinned in package-lock.json) finds no violations on the page,
// on the page with its touch strip and with its one-line controls' menu open, on a phone, and on
// the embedded page inside a frame; and the touch strip can be reached and used with the keyboard
// alone, one tab stop whose arrows move along it.
//
// Usage: node accessibility_test.mjs WEB_FOLDER
import { createRequire } from 'node:module';
import path from 'node:path';
import { KnownDevices } from 'puppeteer-core';
import { startBrowserTest } from './lib/browser_test_frame.mjs';
import { newClockPage, runClockTo, screenText, waitForProgram } from './lib/page_session.mjs';
import { serveFolder } from './lib/static_server.mjs';

const AXE = createRequire(import.meta.url).resolve('axe-core/axe.min.js');

const { server, check, failures, run, newContext } = await startBrowserTest(
  { name: 'accessibility', script: 'accessibility_test.mjs' });
const host = await serveFolder(path.dirname(AXE));  // any other origin serves as the embedding page
await run({ axeFindsNothing, stripByKeyboard }, { alsoClose: [host] });

// axe-core's violations in a page or frame, each as "rule: the elements".
async function violations(frame) {
  await frame.addScriptTag({ path: AXE });
  return frame.evaluate(async () => {
    const results = await window.axe.run(document, { resultTypes: ['violations'] });
    return results.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
  });
}

async function opened(context, address, options) {
  const page = await newClockPage(context, failures, options);
  await page.goto(server.url + address, { waitUntil: 'load' });
  await waitForProgram(page);
  return page;
}

async function axeFindsNothing() {
  const context = await newContext();
  const views = [
    ['the page', { viewport: { width: 1280, height: 1024 } }, async () => {}],
    ['the page with its touch strip', { viewport: { width: 1280, height: 1024 } },
     (page) => page.click('#talvex-keys-switch')],
    ['the one-line controls with the menu open', { viewport: { width: 640, height: 480 } },
     (page) => page.click('#talvex-menu')],
    ['the page on a phone, with the strip', { device: KnownDevices['iPhone 13'] }, async () => {}],
  ];
  for (const [what, options, prepare] of views) {
    const page = await opened(context, 'index.html', options);
    await prepare(page);
    const found = await violations(page);
    check(found.length === 0, `axe-core finds nothing on ${what}` + (found.length ? `: ${found.join('; ')}` : ''));
    await page.close();
  }

  const page = await newClockPage(context, failures, { viewport: { width: 800, height: 600 } });
  await page.goto(host.url + 'axe.min.js');
  await page.setContent(`<!doctype html><html lang="en"><title>A page with the clock</title>
    <main><iframe src="${server.url}index.html?embed" width="640" height="480" style="border:0"
            title="TALVEX, the national debt clock"></iframe></main>`, { waitUntil: 'load' });
  const frame = page.frames().find((f) => f.url().includes('?embed'));
  await waitForProgram(frame);
  const found = await violations(frame);
  check(found.length === 0, 'axe-core finds nothing on the embedded page in its frame' + (found.length ? `: ${found.join('; ')}` : ''));
  await context.close();
}

// From the canvas, Tab reaches the strip in one stop; the arrows move along it; Enter presses.
async function stripByKeyboard() {
  const context = await newContext();
  const page = await opened(context, 'index.html', { viewport: { width: 1280, height: 1024 } });
  await page.click('#talvex-keys-switch');
  const pressed = await page.evaluate(() => document.getElementById('talvex-keys-switch').getAttribute('aria-pressed'));
  check(pressed === 'true', 'the switch says the strip is shown (aria-pressed)');
  const strip = await page.evaluate(() => {
    const element = document.getElementById('talvex-keys');
    return { role: element.getAttribute('role'), label: element.getAttribute('aria-label'),
             stops: [...element.querySelectorAll('button')].filter((b) => b.tabIndex === 0).length };
  });
  check(strip.role === 'toolbar' && strip.label === 'Command keys' && strip.stops === 1,
        `the strip is announced as a toolbar of command keys, one tab stop (${JSON.stringify(strip)})`);

  await page.focus('#talvex-screen');
  let reached = false;
  for (let press = 0; press < 3 && !reached; ++press) {
    await page.keyboard.press('Tab');
    reached = await page.evaluate(() => document.activeElement.closest('#talvex-keys') !== null);
  }
  check(reached, 'Tab from the canvas reaches the strip');
  const focusName = () => page.evaluate(() => document.activeElement.textContent);
  const first = await focusName();
  await page.keyboard.press('ArrowRight');
  const second = await focusName();
  await page.keyboard.press('End');
  const last = await page.evaluate(() => document.activeElement.getAttribute('aria-label'));
  await page.keyboard.press('Home');
  await page.keyboard.press('ArrowRight');
  check(first === 'H Help' && second === 'P Pork' && last === 'Keyboard' && (await focusName()) === 'P Pork',
        `the arrows, Home and End move along the strip (${first}, ${second}, ${last})`);
  await page.keyboard.press('Enter');
  await runClockTo(page, 1.5, { keysSent: true });
  check(/Press \[E\]nter for next page/.test(await screenText(page)), 'Enter on "P Pork" opens the pager');
  const label = await page.evaluate(() => document.getElementById('talvex-keys').getAttribute('aria-label'));
  const focusKept = await page.evaluate(() => document.activeElement.closest('#talvex-keys') !== null);
  check(label === 'Pager keys' && focusKept, `the strip now offers the pager's keys, the focus still in it (${label})`);
  await context.close();
}
