// The frame the browser tests run in: their folders from the command line, a browser, the page's
// folder served, a work folder of their own, their cases each run in turn, and the checks'
// verdict once everything they started is closed again.
//
// A browser whose renderer or whole process goes away under a case (crashed or killed, which a
// loaded machine has been seen to do) is no verdict on the page: the frame says so, with the
// browser's last lines, and runs that case once more in a fresh browser. The test fails when the
// case fails again there, or when the case had a failed check before the browser went away: a
// wrong pixel or text is never tried again.
import { AsyncLocalStorage } from 'node:async_hooks';
import { mkdtempSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { ENGINE, keepBrowserOutput, launchBrowser, wentAway } from './browser.mjs';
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

// A browser of the engine the run asks for, watched: whether it or one of its pages' renderers
// went away, and its last lines on standard error.
async function watchedBrowser() {
  const browser = await launchBrowser();
  let signal;
  // Resolved once something went away: a call to a crashed renderer may never return.
  const goneSignal = new Promise((resolve) => { signal = resolve; });
  const watch = { browser, closing: false, gone: [], goneSignal, lastLines: keepBrowserOutput(browser) };
  const note = (what) => {
    watch.gone.push(what);
    signal();
  };
  browser.on('disconnected', () => watch.closing || note('the browser went away'));
  browser.on('targetcreated', async (target) => {
    const page = await target.page().catch(() => null);
    if (page) page.on('error', (error) => note(`a page's renderer went away: ${error.message}`));
  });
  return watch;
}

async function closeBrowser(watch) {
  watch.closing = true;
  await watch.browser.close().catch(() => {});
  const child = watch.browser.process();
  if (child && child.exitCode === null) child.kill('SIGKILL');
}

// Starts the test named `name` (the verdict's name, with the engine) of file `script`: a work
// folder under the system's temporary one when workPrefix is given. newContext() opens a fresh
// context of the browser running now, defaultContext() its own profile's. run(cases) runs the
// cases (named async functions, or one function) in turn, or those TALVEX_WEB_CASES names
// (comma-separated), counts a case that throws as a failure, closes the browser, the server and
// whatever alsoClose holds (each with close()), removes the work folder and prints the verdict.
// devToolsOnly names the cases that need a DevTools call (and which): another engine skips them.
// On a failure, keepWorkOnFailure keeps the work folder for a look.
export async function startBrowserTest({ name, script, needsSim = false, workPrefix = null,
                                         keepWorkOnFailure = false }) {
  const { webFolder, sim } = testArguments(script, needsSim);
  const work = workPrefix ? mkdtempSync(path.join(os.tmpdir(), workPrefix)) : null;
  const verdictName = `${name} (${ENGINE})`;
  const { check, failures, finish } = checks(verdictName);
  let watch = await watchedBrowser();
  const server = await serveFolder(webFolder);

  // Which attempt a call comes from: one given up on (its browser gone) may still be running, and
  // must not open pages in the browser that replaced it.
  const attempts = new AsyncLocalStorage();
  let currentAttempt = null;
  function browserOfThisAttempt() {
    const caller = attempts.getStore();
    if (caller !== undefined && caller !== currentAttempt) throw new Error('an attempt given up on goes on');
    return watch.browser;
  }
  // A check made by an attempt given up on is no verdict: its browser had gone.
  function checkOfThisAttempt(ok, what) {
    const caller = attempts.getStore();
    if (caller !== undefined && caller !== currentAttempt) return ok;
    return check(ok, what);
  }

  // One attempt at a case: what went wrong in it, and whether the browser went away.
  async function attempt(body) {
    const failedBefore = failures.length;
    let error = null;
    currentAttempt = Symbol('attempt');
    try {
      await Promise.race([attempts.run(currentAttempt, body), watch.goneSignal]);
    } catch (thrown) {
      error = thrown;
    }
    const gone = watch.gone.length > 0 || (error !== null && wentAway(error));
    return { error, gone, failedChecks: failures.length - failedBefore };
  }

  function describeGone(caseName, { error }) {
    const what = [...watch.gone, ...(error ? [String(error.message || error)] : [])];
    return `the browser went away during "${caseName}" (${what.join('; ')}); its last lines:\n` +
      (watch.lastLines() || '(none)');
  }

  async function runCase(caseName, body) {
    let result = await attempt(body);
    if (result.gone && result.failedChecks === 0) {
      console.error(describeGone(caseName, result));
      console.error(`RETRY: "${caseName}" once more, in a fresh browser`);
      await closeBrowser(watch);
      watch = await watchedBrowser();
      result = await attempt(body);
      if (result.gone) {
        failures.push(`"${caseName}": the browser went away again in the fresh browser`);
        console.error(describeGone(caseName, result));
      } else if (result.error) {
        failures.push(`"${caseName}" failed in the fresh browser: ${result.error.stack || result.error}`);
      } else {
        console.log(`"${caseName}" ${result.failedChecks ? 'failed a check' : 'passed'} in the fresh browser`);
      }
    } else if (result.gone) {
      failures.push(`"${caseName}": the browser went away after a failed check`);
      console.error(describeGone(caseName, result));
    } else if (result.error) {
      failures.push(`"${caseName}": the test itself failed: ${result.error.stack || result.error}`);
    }
    // A browser left broken by a case is not handed to the next one.
    if (watch.gone.length > 0) {
      await closeBrowser(watch);
      watch = await watchedBrowser();
    }
  }

  async function run(cases, { alsoClose = [], devToolsOnly = {} } = {}) {
    const named = typeof cases === 'function' ? { [cases.name || name]: cases } : cases;
    const wanted = (process.env.TALVEX_WEB_CASES || '').split(',').filter((c) => c !== '');
    const unknown = wanted.filter((c) => !(c in named));
    if (unknown.length) failures.push(`TALVEX_WEB_CASES names no case of ${script}: ${unknown.join(', ')}`);
    try {
      for (const [caseName, body] of Object.entries(named)) {
        if (wanted.length && !wanted.includes(caseName)) continue;
        if (ENGINE !== 'chromium' && caseName in devToolsOnly) {
          console.log(`skipped in ${ENGINE}: "${caseName}" needs ${devToolsOnly[caseName]}, which only` +
                      ' the DevTools protocol offers');
          continue;
        }
        await runCase(caseName, body);
      }
    } finally {
      await closeBrowser(watch);
      await server.close();
      for (const other of alsoClose) await other.close();
      if (work && !(keepWorkOnFailure && failures.length)) rmSync(work, { recursive: true, force: true });
    }
    finish();
    if (failures.length && work && keepWorkOnFailure) console.error(`${verdictName}: work folder kept: ${work}`);
  }

  return {
    webFolder, sim, work, server, check: checkOfThisAttempt, failures, run, engine: ENGINE,
    newContext: () => browserOfThisAttempt().createBrowserContext(),
    defaultContext: () => browserOfThisAttempt().defaultBrowserContext(),
  };
}
