// The README's picture of the page on a phone: the page served from WEB_FOLDER, opened in
// headless Chromium as an iPhone 13 (390 x 844 CSS pixels at 3 device pixels each, touch), its
// clock held at 03-10-1993 12:00:00 and run on for 15 s, as the desktop screenshot is, and the
// whole viewport written to OUTPUT as PNG. docs/phone-page.png is made with:
//
//   scripts/build-web.sh && tests/web/install_browser.sh
//   node tests/web/phone_picture.mjs build/web docs/phone-page.png
//
// Usage: node phone_picture.mjs WEB_FOLDER OUTPUT
import path from 'node:path';
import { KnownDevices } from 'puppeteer-core';
import { launchBrowser } from './lib/browser.mjs';
import { newClockPage, runClockTo, waitForProgram } from './lib/page_session.mjs';
import { serveFolder } from './lib/static_server.mjs';

const SHOT_AT_SECONDS = 15;

const [webFolder, output] = process.argv.slice(2);
if (!webFolder || !output) {
  console.error('usage: node phone_picture.mjs WEB_FOLDER OUTPUT');
  process.exit(2);
}

const browser = await launchBrowser();
const server = await serveFolder(path.resolve(webFolder));
const failures = [];
try {
  const context = await browser.createBrowserContext();
  const page = await newClockPage(context, failures, { device: KnownDevices['iPhone 13'] });
  await page.goto(server.url + 'index.html', { waitUntil: 'load' });
  await waitForProgram(page);
  await runClockTo(page, SHOT_AT_SECONDS);
  await page.screenshot({ path: path.resolve(output), type: 'png' });
} finally {
  await browser.close();
  await server.close();
}
if (failures.length) {
  console.error(failures.join('\n'));
  process.exit(1);
}
console.log(`wrote ${output}`);
