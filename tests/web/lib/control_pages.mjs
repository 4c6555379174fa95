// The control pages the page's CPU is measured against (scripts/measure_web.sh): a canvas of the
// clock's size drawn once, and the same canvas with three small rectangles painted nine times a
// second, as many as the clock's tick changes.
//
// The browser's compositor costs more the more screen the canvas covers, so a control is a floor
// for the page's job only when it shows its 640 x 480 canvas just as the page shows the clock: at
// the same place and size in the same window (in a 1280 x 1024 window, 1280 x 960, two screen
// pixels a pixel) and without smoothing. The measures read that from the page (shownCanvas) and
// hand it to the controls in their address (controlAddress); the rectangles stay in the canvas's
// own pixels.
import { writeFileSync } from 'node:fs';
import path from 'node:path';

// Puts the canvas where the address says, as the page shows its own (see shownCanvas).
const SHOW_AS_ASKED = `const asked = new URLSearchParams(location.search);
const shown = document.getElementById('c').style;
shown.position = 'absolute';
for (const side of ['left', 'top', 'width', 'height']) shown[side] = asked.get(side) + 'px';
shown.imageRendering = asked.get('rendering');`;

export const CONTROLS = {
  'idle.html': `<!doctype html><title>idle</title><body style="margin:0;background:#000">
<canvas id="c" width="640" height="480"></canvas><script>
${SHOW_AS_ASKED}
const c = document.getElementById('c').getContext('2d');
c.fillStyle = '#0000aa'; c.fillRect(0, 0, 640, 480);
c.fillStyle = '#ffff55'; c.fillRect(40, 40, 200, 40);
</script>`,
  'paint.html': `<!doctype html><title>paint</title><body style="margin:0;background:#000">
<canvas id="c" width="640" height="480"></canvas><script>
${SHOW_AS_ASKED}
const c = document.getElementById('c').getContext('2d');
c.fillStyle = '#000'; c.fillRect(0, 0, 640, 480);
let n = 0;
setInterval(() => {
  n += 1;
  const colours = ['#ffff55', '#55ff55', '#ffffff', '#555555'];
  c.fillStyle = colours[n % 4]; c.fillRect(48, 80, 160, 16);
  c.fillStyle = colours[(n + 1) % 4]; c.fillRect(88, 176, 80, 16);
  c.fillStyle = colours[(n + 2) % 4]; c.fillRect(184, 344, 6, 3);
}, 1000 / 9);
</script>`,
};

// Writes the control pages into folder, to be served beside the page.
export function writeControlPages(folder) {
  for (const [name, text] of Object.entries(CONTROLS)) writeFileSync(path.join(folder, name), text);
}

// Where and how puppeteer's page shows its canvas (the element id: the TALVEX page's, or c in a
// control): its box in CSS pixels and its image-rendering.
export function shownCanvas(page, id = 'talvex-screen') {
  return page.evaluate((canvasId) => {
    const canvas = document.getElementById(canvasId);
    const box = canvas.getBoundingClientRect();
    return { left: box.left, top: box.top, width: box.width, height: box.height,
             rendering: getComputedStyle(canvas).imageRendering };
  }, id);
}

// Throws unless the control in page shows its canvas as the TALVEX page showed its own.
export async function checkShownAlike(page, shown) {
  const control = await shownCanvas(page, 'c');
  if (JSON.stringify(control) !== JSON.stringify(shown)) {
    throw new Error(`the control shows its canvas as ${JSON.stringify(control)}, the page as ${JSON.stringify(shown)}`);
  }
}

// The address of a control page (file, under url) showing its canvas as shown says.
export function controlAddress(url, file, shown) {
  if (!shown) throw new Error(`${file} is shown as the page shows its canvas: measure the page first`);
  return `${url}${file}?${new URLSearchParams(Object.entries(shown).map(([k, v]) => [k, String(v)]))}`;
}
