// The frame the browser tests run in: their folders from the command line, one browser, the
// page's folder served, a work folder of their own, and the checks' verdict once everything
// they started is closed again.
import { mkdtempSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { keepBrowserOutput, launchBrowser } from './browser.mjs';
import { checks } from './page_session.mjs';
import { serveFolder } from './static_server.mjs';

export const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../..');
export const SAMPLES = [path.join(ROOT, 'data/pork.txt'), path.join(ROOT, 'data/S&L.txt')];

// `WEB_FOLDER [TALVEX_SIM]` from the command line, or the usage line and exit code 2.
function testArguments(script, needsSim) {
  const [webFolder, sim] = process.argv.slice(2).map((a) => path.resolve(a));
  if (!webFolder || (needsSim && !sim)) {
    console.error(`usage: node ${script} WEB_FOLDER${needsSim ? ' TALVEX_SIM' : ''}`);
    process.exit(2);
  }
  return { webFolder, sim };
}

// Starts the test named `name` (the verdict's name) of file `script`: a work folder under the
// system's temporary one when workPrefix is given. run(body) runs the test's cases, counts a
// case that throws as a failure, closes the browser, the server and whatever alsoClose holds
// (each with close()), removes the work folder and prints the verdict. On a failure,
// keepWorkOnFailure keeps the work folder for a look, and watchBrowser (which also counts a
// browser that goes away before the end) prints the browser's last words.
export async function startBrowserTest({ name, script, needsSim = false, workPrefix = null,
                                         keepWorkOnFailure = false, watchBrowser = false }) {
  const { webFolder, sim } = testArguments(script, needsSim);
  const work = workPrefix ? mkdtempSync(path.join(os.tmpdir(), workPrefix)) : null;
  const { check, failures, finish } = checks(name);
  const browser = await launchBrowser();
  const browserOutput = watchBrowser ? keepBrowserOutput(browser) : null;
  let closing = false;
  if (watchBrowser) browser.on('disconnected', () => closing || failures.push('the browser went away'));
  const server = await serveFolder(webFolder);
  async function run(body, { alsoClose = [] } = {}) {
    try {
      await body();
    } catch (error) {
      failures.push(`the test itself failed: ${error.stack || error}`);
    } finally {
      closing = true;
      await browser.close();
      await server.close();
      for (const other of alsoClose) await other.close();
      if (work && !(keepWorkOnFailure && failures.length)) rmSync(work, { recursive: true, force: true });
    }
    finish();
    if (failures.length && work && keepWorkOnFailure) console.error(`${name}: work folder kept: ${work}`);
    if (failures.length && browserOutput) console.error(`the browser's last words:\n${browserOutput()}`);
  }
  return { webFolder, sim, work, browser, server, check, failures, run };
}
