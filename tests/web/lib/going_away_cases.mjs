// A browser test whose one case makes the browser, or the renderer of its page, go away, as
// browser_gone_test.mjs plans it (TALVEX_GOING_AWAY, one word for each attempt at the case):
//   renderer  the page's renderer processes are killed
//   browser   the whole browser is killed
//   check     a check fails, then the renderer processes are killed
//   fail      a check fails
//   pass      nothing happens
// An attempt that survives its plan checks that its page still answers.
//
// Usage: node going_away_cases.mjs WEB_FOLDER
import { readFileSync } from 'node:fs';
import { processTree } from './browser.mjs';
import { startBrowserTest } from './browser_test_frame.mjs';

const plan = (process.env.TALVEX_GOING_AWAY || '').split(',');
let attempts = 0;

// Chromium's renderers and Firefox's tab processes in the browser's tree.
function killRenderers(browser) {
  for (const pid of processTree(browser.process().pid)) {
    let command = '';
    try {
      command = readFileSync(`/proc/${pid}/cmdline`, 'utf8').split('\0').join(' ');
    } catch {
      continue;  // ended meanwhile
    }
    if (/--type=renderer/.test(command) || /-contentproc .* tab\s*$/.test(command)) process.kill(pid, 'SIGKILL');
  }
}

const { server, check, run, newContext } = await startBrowserTest(
  { name: 'going away', script: 'going_away_cases.mjs' });
await run({
  async pageAnswers() {
    const step = plan[attempts] || 'pass';
    attempts += 1;
    console.log(`attempt ${attempts}: ${step}`);
    const context = await newContext();
    const page = await context.newPage();
    await page.goto(server.url + 'index.html', { waitUntil: 'load' });
    if (step === 'check' || step === 'fail') check(false, 'a check planted to fail');
    if (step === 'renderer' || step === 'check') killRenderers(context.browser());
    if (step === 'browser') context.browser().process().kill('SIGKILL');
    await new Promise((resolve) => setTimeout(resolve, 500));  // for the browser to see it
    check(await page.evaluate(() => 6 * 7) === 42, `attempt ${attempts}: the page answers`);
    await context.close();
  },
});
