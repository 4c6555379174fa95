// The page installed and offline, and the page that never stays black. After one visit the
// service worker has every file, so that a reload with the network off still runs the clock;
// Chromium reports no installability errors for the manifest; nothing the page asks for fails.
// Until the first frame the page says "Loading…"; index.html from file:// says it must be
// served and points at talvex.html; a missing or damaged file and a browser without WebAssembly
// are each told in one line. A cache that lost a file of its version, with a new version on the
// server, never runs the program of one build with the wasm of another, and says what happened.
//
// Usage: node offline_test.mjs WEB_FOLDER
import { cpSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { startBrowserTest } from './lib/browser_test_frame.mjs';
import { boxOf, pause, screenText, waitForProgram } from './lib/page_session.mjs';
import { deployOtherBuild, NOTE_WASM_LABEL, siteCode } from './lib/site_code.mjs';
import { serveFolder } from './lib/static_server.mjs';

const { webFolder, work, server, check, failures, run, newContext, defaultContext, engine } = await startBrowserTest(
  { name: 'offline', script: 'offline_test.mjs', workPrefix: 'talvex-offline-' });
await run({ installedAndOffline, updateReplacesWhole, lostFileNeverMixesBuilds, singleFileStandsAlone,
            loadingLine, fromDisk, failuresInOneLine },
          { devToolsOnly: { loadingLine: 'a slowed network (Network.emulateNetworkConditions)',
                            lostFileNeverMixesBuilds: "the worker's network cut (Network.emulateNetworkConditions)" } });

async function installedAndOffline() {
  // The browser's own profile (a fresh one for this run): Chromium installs nothing from a
  // private context.
  const page = await defaultContext().newPage();
  const failed = [];
  page.on('requestfailed', (request) => failed.push(`${request.url()} (${request.failure().errorText})`));
  page.on('response', (response) => { if (response.status() >= 400) failed.push(`${response.url()} (${response.status()})`); });
  page.on('pageerror', (error) => failures.push(`page error: ${error.message}`));
  await page.goto(server.url + 'index.html', { waitUntil: 'load' });
  await waitForProgram(page);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await pause(500);  // the icons and the manifest, which the browser asks for after the load
  check(failed.length === 0, `nothing the page asks for fails, the favicon included (${failed.join(', ') || 'none'})`);
  const icon = await page.evaluate(() => {
    const link = document.querySelector('link[rel="icon"]');
    return link ? link.href : null;
  });
  check(icon !== null && (await fetch(icon)).ok, `the page names a favicon that is there (${icon})`);

  if (engine === 'chromium') {
    const client = await page.createCDPSession();
    const { installabilityErrors } = await client.send('Page.getInstallabilityErrors');
    check(installabilityErrors.length === 0,
          `Chromium finds the page installable (${JSON.stringify(installabilityErrors)})`);
  } else {
    console.log(`skipped in ${engine}: Chromium's installability check, a DevTools call`);
  }
  const manifest = JSON.parse(readFileSync(path.join(webFolder, 'talvex.webmanifest'), 'utf8'));
  const sizes = manifest.icons.map((i) => `${i.sizes} ${i.purpose}`).sort();
  check(JSON.stringify(sizes) === JSON.stringify(['192x192 any', '512x512 any', '512x512 maskable']),
        `the manifest names the icons at 192 and 512 px and a maskable one (${sizes})`);
  check(manifest.display === 'standalone' && manifest.background_color === '#000000' && manifest.short_name,
        'the manifest asks for a window of its own on black, with a short name');

  const cached = await page.evaluate(async () => {
    const names = await caches.keys();
    const cache = await caches.open(names[0]);
    return { names, files: (await cache.keys()).map((r) => new URL(r.url).pathname.slice(1)) };
  });
  check(cached.names.length === 1 && /^talvex-[0-9a-f]{16}$/.test(cached.names[0]),
        `one cache, named with the page's version (${cached.names})`);
  const code = siteCode(webFolder);
  const served = ['index.html', ...code.scripts, code.wasm, code.data, 'talvex.webmanifest', 'icons/talvex-512.png'];
  const missing = served.filter((f) => !cached.files.includes(f));
  check(missing.length === 0, `the cache holds every file of the page (missing: ${missing.join(', ') || 'none'})`);

  // With the network gone, the page and the embedded page come from the cache and run.
  await page.setOfflineMode(true);
  for (const address of ['index.html', 'index.html?embed', '']) {
    await page.goto(server.url + address, { waitUntil: 'load' });
    await waitForProgram(page);
    const before = await screenText(page);
    await pause(1500);
    const after = await screenText(page);
    check(/U\.S\. NATIONAL DEBT - 1993/.test(after) && before !== after,
          `offline, ${address || 'the folder'} shows the running clock`);
  }
  await page.setOfflineMode(false);
  await page.close();
}

// A new version of the page (here: index.html changed, and so the worker's version) is fetched
// whole into a cache of its own and takes over once the old page is closed; the old cache goes.
async function updateReplacesWhole() {
  const dir = path.join(work, 'versions');
  cpSync(webFolder, dir, { recursive: true });
  const siteServer = await serveFolder(dir);
  const context = defaultContext();
  let page = await context.newPage();
  await page.goto(siteServer.url + 'index.html', { waitUntil: 'load' });
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.reload({ waitUntil: 'load' });  // now the worker serves the page
  const cacheNames = (p) => p.evaluate(() => caches.keys());
  const [first] = await cacheNames(page);

  const worker = readFileSync(path.join(dir, 'service-worker.js'), 'utf8');
  const version = /var VERSION = '([0-9a-f]+)'/.exec(worker)[1];
  writeFileSync(path.join(dir, 'service-worker.js'), worker.replace(version, 'ffffffffffffffff'));
  const index = readFileSync(path.join(dir, 'index.html'), 'utf8');
  writeFileSync(path.join(dir, 'index.html'), index.replace('<title>', '<!-- the new version --><title>'));
  await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
  await page.waitForFunction(() => navigator.serviceWorker.getRegistration().then((r) => r.waiting !== null),
                             { timeout: 15000 });
  const meanwhile = await page.evaluate(() => fetch('index.html').then((r) => r.text()));
  check(!meanwhile.includes('the new version'), 'while the old page is open it keeps its old files');
  await page.close();

  page = await context.newPage();
  await page.goto(siteServer.url + 'index.html', { waitUntil: 'load' });
  await page.waitForFunction(() => caches.keys().then((names) => names.length === 1 && names[0] === 'talvex-ffffffffffffffff'),
                             { timeout: 15000 }).catch(() => {});
  const names = await cacheNames(page);
  const shown = await page.evaluate(() => fetch('index.html').then((r) => r.text()));
  check(first !== 'talvex-ffffffffffffffff' && JSON.stringify(names) === '["talvex-ffffffffffffffff"]' &&
        shown.includes('the new version'),
        `once the old page is closed the new version takes over whole and the old cache is gone (${names})`);
  await page.close();
  await siteServer.close();
}

// The version installed (A) has lost its wasm from the cache, as a browser short of room may
// drop an entry, and the server has a new version (B) by then. The next visit runs A whole or B
// whole, never A's program with B's wasm, and the page says in one line that its kept files were
// incomplete. Offline before that, it says that they cannot be loaded again.
async function lostFileNeverMixesBuilds() {
  const dir = path.join(work, 'lost');
  cpSync(webFolder, dir, { recursive: true });
  const siteServer = await serveFolder(dir);
  const page = await defaultContext().newPage();
  await page.evaluateOnNewDocument(NOTE_WASM_LABEL);
  await page.goto(siteServer.url + 'index.html', { waitUntil: 'load' });
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.reload({ waitUntil: 'load' });  // now the worker serves the page
  await waitForProgram(page);
  const before = await page.evaluate(() => ({ controlled: navigator.serviceWorker.controller !== null,
                                              build: window.__talvexBuild, wasm: window.__talvexWasmLabel() }));
  check(before.controlled && before.build === undefined && before.wasm === '',
        `build A runs under its worker, its own program and wasm (${JSON.stringify(before)})`);

  const loseWasm = (name) => page.evaluate(async (file) => {
    for (const cacheName of await caches.keys()) {
      const cache = await caches.open(cacheName);
      for (const request of await cache.keys()) {
        if (new URL(request.url).pathname.endsWith('/' + file)) await cache.delete(request);
      }
    }
  }, name);
  // Offline, the kept files short of one: the page says that they cannot be loaded again.
  await loseWasm(siteCode(dir).wasm);
  const workerTarget = await defaultContext().browser().waitForTarget((t) => t.type() === 'service_worker' && t.url().startsWith(siteServer.url));
  const workerNetwork = await workerTarget.createCDPSession();
  const goOffline = (offline) => Promise.all([
    page.setOfflineMode(offline),
    workerNetwork.send('Network.emulateNetworkConditions', { offline, latency: 0, downloadThroughput: -1, uploadThroughput: -1 }),
  ]);
  await workerNetwork.send('Network.enable');
  await goOffline(true);
  await page.reload({ waitUntil: 'load' });
  const offline = await page.waitForFunction(() => /try again with a network/.test(document.getElementById('talvex-status').textContent),
                                             { timeout: 10000 }).then(() => true, () => false);
  const offlineWasm = await page.evaluate(() => window.__talvexWasmLabel());
  check(offline && offlineWasm === null, `offline, with a kept file lost, the page says so and runs no wasm (${offlineWasm})`);
  await goOffline(false);

  // Online again, with a new version on the server.
  deployOtherBuild(dir, 'B');
  await page.reload({ waitUntil: 'load' });
  await waitForProgram(page);
  const ran = await page.evaluate(() => ({ build: window.__talvexBuild || 'A', wasm: window.__talvexWasmLabel() || 'A' }));
  check(ran.build === ran.wasm, `the program and the wasm that ran are of one build (program ${ran.build}, wasm ${ran.wasm})`);
  const told = await page.waitForFunction(() => /were lost/.test(document.getElementById('talvex-status').textContent) &&
                                                window.talvexNotice && /were lost/.test(window.talvexNotice.shown()),
                                          { timeout: 5000 }).then(() => true, () => false);
  const line = await page.evaluate(() => document.getElementById('talvex-status').textContent);
  check(ran.build === 'B' && told && /loaded again from the network/.test(line),
        `the whole new build runs, and the page says in one line why ("${line}")`);
  const text = await screenText(page);
  await pause(1500);
  check(/U\.S\. NATIONAL DEBT - 1993/.test(text) && text !== await screenText(page), 'the new build shows the running clock');

  await page.close();
  await siteServer.close();
}

// The single-file page has no manifest and no worker: it runs from disk as it is.
async function singleFileStandsAlone() {
  const single = readFileSync(path.join(webFolder, 'talvex.html'), 'utf8');
  check(!/rel="manifest"|service-worker|src="[^"]+\.js"/.test(single) && /rel="icon"[^>]*href="data:image\/png,/.test(single),
        'talvex.html holds every script inline, its favicon as data, and no manifest or worker');
}

// A slow link: the page says "Loading…" over the black canvas, with the share of the data, until
// the first frame.
async function loadingLine() {
  const context = await newContext();
  const page = await context.newPage();
  const client = await page.createCDPSession();
  await client.send('Network.enable');
  await client.send('Network.emulateNetworkConditions',
                    { offline: false, latency: 200, downloadThroughput: 200 * 1024, uploadThroughput: 100 * 1024 });
  const seen = new Set();
  await page.exposeFunction('noteLoadingLine', (text) => seen.add(text));
  await page.evaluateOnNewDocument(() => {
    const note = () => {
      const line = document.getElementById('talvex-loading');
      if (line && !line.hidden) window.noteLoadingLine(line.textContent);
    };
    new MutationObserver(note).observe(document, { subtree: true, childList: true, characterData: true });
  });
  await page.goto(server.url + 'index.html', { waitUntil: 'domcontentloaded' });
  const early = await boxOf(page, '#talvex-loading');
  const earlyText = await page.evaluate(() => document.getElementById('talvex-loading').textContent);
  check(early !== null && /^Loading/.test(earlyText), `before the first frame the page says "${earlyText}"`);
  await waitForProgram(page);
  check([...seen].some((t) => /^Loading… \d+ %$/.test(t)), `the line shows the download's progress (${[...seen].join(' | ')})`);
  check(await boxOf(page, '#talvex-loading') === null, 'with the first frame the line is gone');
  await context.close();
}

async function fromDisk() {
  const context = await newContext();
  const page = await context.newPage();
  await page.goto(pathToFileURL(path.join(webFolder, 'index.html')).href, { waitUntil: 'load' });
  await page.waitForFunction(() => window.talvexLoading && window.talvexLoading.failure() !== '', { timeout: 10000 });
  const line = await page.evaluate(() => {
    const element = document.getElementById('talvex-loading');
    const link = element.querySelector('a');
    return { text: element.textContent, link: link && link.getAttribute('href'), shown: element.getClientRects().length > 0 };
  });
  check(line.shown && /must be served/.test(line.text) && line.link === 'talvex.html',
        `index.html from disk says it must be served and points at talvex.html ("${line.text}")`);
  await context.close();
}

// Each failure in one line: the page is told what is wrong instead of staying black.
async function failuresInOneLine() {
  const { program, wasm, data } = siteCode(webFolder);
  const broken = [
    { what: 'talvex.wasm missing', change: (dir) => rmSync(path.join(dir, wasm)), says: /could not start/ },
    { what: 'talvex.wasm damaged', change: (dir) => writeFileSync(path.join(dir, wasm), 'not wasm at all'), says: /could not start/ },
    { what: 'talvex.data missing', change: (dir) => rmSync(path.join(dir, data)), says: /could not start/ },
    { what: 'talvex.js missing', change: (dir) => rmSync(path.join(dir, program)), says: /talvex(\.[0-9a-f]+)?\.js did not load/ },
    { what: 'no WebAssembly', change: () => {}, script: () => { delete window.WebAssembly; }, says: /cannot run WebAssembly/ },
  ];
  for (const [i, { what, change, script, says }] of broken.entries()) {
    const dir = path.join(work, `broken-${i}`);
    cpSync(webFolder, dir, { recursive: true });
    rmSync(path.join(dir, 'service-worker.js'));
    change(dir);
    const brokenServer = await serveFolder(dir);
    const context = await newContext();
    const page = await context.newPage();
    if (script) await page.evaluateOnNewDocument(script);
    await page.goto(brokenServer.url + 'index.html', { waitUntil: 'load' });
    const told = await page
      .waitForFunction(() => window.talvexLoading && window.talvexLoading.failure() !== '', { timeout: 10000 })
      .then(() => true, () => false);
    const line = await page.evaluate(() => {
      const element = document.getElementById('talvex-loading');
      return { text: element.textContent, lines: element.getClientRects().length };
    });
    check(told && says.test(line.text) && !line.text.includes('\n'),
          `${what}: the page says so in one line ("${line.text}")`);
    await context.close();
    await brokenServer.close();
  }
}
