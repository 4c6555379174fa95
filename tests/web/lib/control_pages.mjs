// The control pages the page's CPU is measured against (scripts/measure_web.sh): a canvas of the
// clock's size drawn once, and the same canvas with three small rectangles painted nine times a
// second, as many as the clock's tick changes.
import { writeFileSync } from 'node:fs';
import path from 'node:path';

export const CONTROLS = {
  'idle.html': `<!doctype html><title>idle</title><body style="margin:0;background:#000">
<canvas id="c" width="640" height="480"></canvas><script>
const c = document.getElementById('c').getContext('2d');
c.fillStyle = '#0000aa'; c.fillRect(0, 0, 640, 480);
c.fillStyle = '#ffff55'; c.fillRect(40, 40, 200, 40);
</script>`,
  'paint.html': `<!doctype html><title>paint</title><body style="margin:0;background:#000">
<canvas id="c" width="640" height="480"></canvas><script>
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
