// A headless browser through puppeteer-core, and what the tests and the measurement share: the
// browser's process tree and its CPU time, a browser that went away told from a test that failed,
// and a note of the first canvas drawing of a page. TALVEX_BROWSER picks the engine: chromium
// (Debian's, over the DevTools protocol, the default) or firefox (Debian's firefox-esr, over
// WebDriver BiDi).
import { readdirSync, readFileSync } from 'node:fs';
import puppeteer from 'puppeteer-core';

export const CHROMIUM = process.env.TALVEX_CHROMIUM || '/usr/lib/chromium/chromium';
export const FIREFOX = process.env.TALVEX_FIREFOX || '/usr/bin/firefox-esr';
export const ENGINE = process.env.TALVEX_BROWSER || 'chromium';
if (ENGINE !== 'chromium' && ENGINE !== 'firefox') {
  throw new Error(`TALVEX_BROWSER is "${ENGINE}": chromium or firefox`);
}
const VIEWPORT = { width: 640, height: 480, deviceScaleFactor: 1 };

export async function launchBrowser(extraArgs = [], engine = ENGINE) {
  if (engine === 'firefox') {
    return puppeteer.launch({ browser: 'firefox', executablePath: FIREFOX, headless: true,
                              args: extraArgs, defaultViewport: VIEWPORT });
  }
  return puppeteer.launch({
    executablePath: CHROMIUM,
    headless: true,
    // root needs --no-sandbox; the rest keeps a CI machine's Chromium quiet and alike run to run.
    args: ['--headless=new', '--no-sandbox', '--no-first-run', '--no-default-browser-check',
           '--disable-background-networking', '--disable-component-update', '--mute-audio',
           '--hide-scrollbars', ...extraArgs],
    defaultViewport: VIEWPORT,
  });
}

// What puppeteer throws when the page's renderer or the whole browser is gone (crashed, killed)
// under a call: a frame detached, a target, session or connection closed, a browsing context
// discarded. A wrong pixel or text is a failed check, never one of these.
const GONE = [/detached Frame/i, /Target closed/i, /Session closed/i, /Connection closed/i,
              /Page crashed/i, /browser has disconnected/i, /Navigating frame was detached/i,
              /has been discarded/i, /no such frame/i, /Protocol error.*(closed|crashed)/i,
              // Firefox: the tab of a content process that died shows the browser's own page.
              /not supported for parent process browsing contexts/i];

export function wentAway(error) {
  const text = String((error && (error.stack || error.message)) || error);
  return GONE.some((pattern) => pattern.test(text));
}

// The last lines the browser wrote to its standard error, kept for a failure's report (a renderer
// that crashed or was killed says so there).
export function keepBrowserOutput(browser, lines = 40) {
  const kept = [];
  const stderr = browser.process() && browser.process().stderr;
  if (stderr) {
    stderr.setEncoding('utf8');
    stderr.on('data', (text) => {
      kept.push(...text.split('\n').filter((line) => line.trim() !== ''));
      kept.splice(0, Math.max(0, kept.length - lines));
    });
  }
  return () => kept.join('\n');
}

// The pids of a process and all its descendants, from /proc.
export function processTree(rootPid) {
  const children = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      const ppid = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      if (!children.has(ppid)) children.set(ppid, []);
      children.get(ppid).push(Number(entry));
    } catch {
      // the process ended meanwhile
    }
  }
  const tree = [];
  const pending = [rootPid];
  while (pending.length) {
    const pid = pending.pop();
    tree.push(pid);
    pending.push(...(children.get(pid) || []));
  }
  return tree;
}

// utime + stime of every process in the tree, in clock ticks (usually 1/100 s), by pid.
export function cpuTicksByPid(rootPid) {
  const ticks = new Map();
  for (const pid of processTree(rootPid)) {
    try {
      const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      ticks.set(pid, Number(fields[11]) + Number(fields[12]));  // fields 14 and 15 of stat
    } catch {
      // the process ended meanwhile
    }
  }
  return ticks;
}

// CPU ticks the tree spent between two readings: processes that started meanwhile count whole.
export function ticksBetween(before, after) {
  let sum = 0;
  for (const [pid, t] of after) sum += t - (before.get(pid) || 0);
  return sum;
}

// Put into a page before its scripts: notes the moment of the first drawing on any 2D canvas (in
// window.__firstCanvasDraw, milliseconds from navigation start).
export const NOTE_FIRST_CANVAS_DRAW = `(() => {
  const contexts = [window.CanvasRenderingContext2D, window.OffscreenCanvasRenderingContext2D];
  for (const proto of contexts.filter(Boolean).map((context) => context.prototype)) {
    for (const name of ['putImageData', 'drawImage', 'fillRect']) {
      const original = proto[name];
      proto[name] = function (...args) {
        if (window.__firstCanvasDraw === undefined) window.__firstCanvasDraw = performance.now();
        return original.apply(this, args);
      };
    }
  }
})();`;
