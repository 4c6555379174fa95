// Texts of one's own: a text with LF line ends (as Linux and macOS write them) chosen through the
// picker, and one with lone CRs dropped on the page, are stored with CR LF line ends and the
// status line says so; the pager then shows them as the simulator shows the CR LF text. A text
// already in CR LF is stored as it is, and one larger than 1 MB is refused.
//
// Usage: node own_text_test.mjs WEB_FOLDER TALVEX_SIM
import { writeFileSync } from 'node:fs';
import path from 'node:path';
import { SAMPLES as samples, startBrowserTest } from './lib/browser_test_frame.mjs';
import {
  newClockPage, paintedIndices, folderFile, runClockTo, waitForProgram,
} from './lib/page_session.mjs';
import { compareLook, simulate, timeline } from './lib/scenario.mjs';

const lines = Array.from({ length: 30 }, (_, i) => `Line ${i + 1} of a text of my own`);
const WITH_LF = lines.join('\n') + '\n';
const WITH_CR = lines.join('\r') + '\r';
const WITH_CRLF = lines.join('\r\n') + '\r\n';

const { sim, work, server, check, failures, run, newContext } = await startBrowserTest(
  { name: 'own texts', script: 'own_text_test.mjs', needsSim: true, workPrefix: 'talvex-own-text-' });
await run({ ownTexts });

function statusLine(page) {
  return page.evaluate(() => document.getElementById('talvex-status').textContent);
}

// Chooses a file through the page's picker and answers which text it replaces.
async function choose(page, file, replaces) {
  const [chooser] = await Promise.all([page.waitForFileChooser(), page.click('#talvex-own-text')]);
  await chooser.accept([file]);
  await page.waitForSelector('#talvex-which[open]');
  await page.click(`#talvex-which button[value="${replaces}"]`);
}

// Drops a file with these bytes on the page and answers which text it replaces.
async function drop(page, name, text, replaces) {
  await page.evaluate((fileName, content) => {
    const transfer = new DataTransfer();
    transfer.items.add(new File([content], fileName, { type: 'text/plain' }));
    document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
  }, name, text);
  await page.waitForSelector('#talvex-which[open]');
  await page.click(`#talvex-which button[value="${replaces}"]`);
}

async function storedBecomes(page, name, expected) {
  return page
    .waitForFunction((n, want) => {
      const file = window.talvex.folderFile(n);
      return file !== null && new TextDecoder('latin1').decode(file) === want;
    }, { timeout: 5000 }, name, expected)
    .then(() => true, () => false);
}

async function ownTexts() {
  const steps = timeline({ at: 2.5 }, { type: 'p' }, { at: 3.3 }, { look: 'own-pork' },
                         { key: 'Enter' }, { at: 3.9 }, { look: 'own-pork-2' });
  const { looks } = simulate({ sim, folder: path.join(work, 'sim'), steps, samples,
                               files: { 'pork.txt': Buffer.from(WITH_CRLF, 'latin1') } });
  const context = await newContext();
  const page = await newClockPage(context, failures);
  await page.goto(server.url + 'index.html', { waitUntil: 'load' });
  await waitForProgram(page);

  const lfFile = path.join(work, 'my-notes.txt');
  writeFileSync(lfFile, WITH_LF, 'latin1');
  await choose(page, lfFile, 'pork.txt');
  check(await storedBecomes(page, 'pork.txt', WITH_CRLF), 'a chosen text with LF line ends is stored with CR LF');
  const said = await statusLine(page);
  check(/pork\.txt/.test(said) && /converted to CR LF/.test(said), `the status line says it was converted ("${said}")`);
  for (const step of steps) {
    if (step.at !== undefined) await runClockTo(page, step.at, { keysSent: true });
    else if (step.type !== undefined) await page.keyboard.type(step.type);
    else if (step.key !== undefined) await page.keyboard.press(step.key);
    else if (step.look !== undefined) {
      const result = compareLook(await paintedIndices(page), looks[step.look]);
      check(result.wrong === 0, `the pager shows the converted text as the simulator shows it in CR LF: ${step.look}` +
            (result.wrong ? ` (${result.wrong} pixels differ, first at ${JSON.stringify(result.first)})` : ''));
    }
  }

  await drop(page, 'old-mac.txt', WITH_CR, 'S&L.txt');
  check(await storedBecomes(page, 'S&L.txt', WITH_CRLF), 'a dropped text with lone CRs is stored with CR LF');

  const crlfFile = path.join(work, 'already.txt');
  writeFileSync(crlfFile, WITH_CRLF, 'latin1');
  await choose(page, crlfFile, 'pork.txt');
  await page.waitForFunction(() => /stands in for pork\.txt/.test(document.getElementById('talvex-status').textContent));
  check(await storedBecomes(page, 'pork.txt', WITH_CRLF), 'a text in CR LF is stored as it is');
  const plain = await statusLine(page);
  check(!/converted/.test(plain), `and the status line speaks of no conversion ("${plain}")`);

  const large = path.join(work, 'large.txt');
  writeFileSync(large, 'x'.repeat(1024 * 1024 + 1));
  const [chooser] = await Promise.all([page.waitForFileChooser(), page.click('#talvex-own-text')]);
  await chooser.accept([large]);
  await page.waitForFunction(() => /larger than 1 MB/.test(document.getElementById('talvex-status').textContent),
                             { timeout: 5000 }).catch(() => {});
  const refused = await statusLine(page);
  const kept = await folderFile(page, 'pork.txt');
  check(/larger than 1 MB/.test(refused) && kept.toString('latin1') === WITH_CRLF,
        `a text larger than 1 MB is refused with a message and changes nothing ("${refused}")`);
  await context.close();
}
