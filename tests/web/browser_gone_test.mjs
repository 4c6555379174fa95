// The browser tests' frame on a browser that goes away (lib/browser_test_frame.mjs): a renderer
// or the whole browser lost under a case is said, with the browser's last lines, and the case is
// run once more in a fresh browser, which decides; a case lost twice fails; and a case with a
// failed check is never run again, whether the browser then goes away or not. Each plan is one
// run of lib/going_away_cases.mjs, in the engine TALVEX_BROWSER names.
//
// Usage: node browser_gone_test.mjs
import { spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { ENGINE } from './lib/browser.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const RETRIED = 'RETRY: "pageAnswers" once more, in a fresh browser';
const LAST_LINES = 'its last lines:';

const PLANS = [
  { plan: 'renderer', status: 0, says: [LAST_LINES, RETRIED, 'passed in the fresh browser'] },
  { plan: 'browser', status: 0, says: [LAST_LINES, RETRIED, 'passed in the fresh browser'] },
  { plan: 'renderer,renderer', status: 1, says: [RETRIED, 'went away again in the fresh browser'] },
  { plan: 'check', status: 1, says: [LAST_LINES, 'the browser went away after a failed check'], never: [RETRIED] },
  { plan: 'fail', status: 1, says: ['FAIL a check planted to fail'], never: [RETRIED, LAST_LINES] },
];

const site = mkdtempSync(path.join(os.tmpdir(), 'talvex-browser-gone-'));
writeFileSync(path.join(site, 'index.html'), '<!doctype html><html lang="en"><title>A page</title><p>A page.</p>');
const failures = [];
try {
  for (const { plan, status, says, never = [] } of PLANS) {
    const run = spawnSync(process.execPath, [path.join(here, 'lib/going_away_cases.mjs'), site],
                          { env: { ...process.env, TALVEX_GOING_AWAY: plan }, encoding: 'utf8', timeout: 240000 });
    const output = `${run.stdout}${run.stderr}`;
    const missing = says.filter((s) => !output.includes(s));
    const unwanted = never.filter((s) => output.includes(s));
    const ok = run.status === status && missing.length === 0 && unwanted.length === 0;
    console.log(`${ok ? 'ok  ' : 'FAIL'} ${plan}: status ${run.status} (${status} expected)` +
                (missing.length ? `, not said: ${JSON.stringify(missing)}` : '') +
                (unwanted.length ? `, said: ${JSON.stringify(unwanted)}` : ''));
    if (!ok) {
      failures.push(plan);
      console.log(output);
    }
  }
} finally {
  rmSync(site, { recursive: true, force: true });
}
if (failures.length) {
  console.error(`browser gone (${ENGINE}): FAILED ${failures.length} of ${PLANS.length} plans: ${failures.join(', ')}`);
  process.exit(1);
}
console.log(`browser gone (${ENGINE}): a lost browser is retried once in a fresh one, a failed check never`);
