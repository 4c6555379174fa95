// The served page's code as the tests find it in a built folder: the scripts index.html names and
// the program's wasm and data files, whatever names the build gave them (names made from their
// contents, such as talvex.<digest>.wasm). And a new build made from one: the same page with other
// program bytes, under the names such a build gives them, as a host shows it once updated.
import { createHash } from 'node:crypto';
import { readdirSync, readFileSync, renameSync, writeFileSync } from 'node:fs';
import path from 'node:path';

const DIGESTED = /^([a-z_]+)\.[0-9a-f]{16}\.([a-z]+)$/;

// { scripts: names in the order index.html loads them, program: the program's script, wasm,
// data } of the page in folder.
export function siteCode(folder) {
  const page = readFileSync(path.join(folder, 'index.html'), 'utf8');
  const scripts = [...page.matchAll(/<script src="([^"]+)"/g)].map((m) => m[1]);
  const files = readdirSync(folder);
  const one = (pattern, what) => {
    const found = files.filter((f) => pattern.test(f));
    if (found.length !== 1) throw new Error(`${folder} holds ${found.length} files of the ${what}: ${found}`);
    return found[0];
  };
  return {
    scripts,
    program: one(/^talvex(\.[0-9a-f]{16})?\.js$/, 'program'),
    wasm: one(/^talvex(\.[0-9a-f]{16})?\.wasm$/, 'wasm'),
    data: one(/^talvex(\.[0-9a-f]{16})?\.data$/, 'data'),
  };
}

// The name a build gives the contents of a file now called name: a new digest where the name
// holds one, else the same name.
function nameFor(name, contents) {
  const parts = DIGESTED.exec(name);
  if (!parts) return name;
  return `${parts[1]}.${createHash('sha256').update(contents).digest('hex').slice(0, 16)}.${parts[2]}`;
}

// A custom section (ignored when the wasm runs) holding text, to end a wasm file with.
function customSection(text) {
  const name = Buffer.from('talvex-build');
  const payload = Buffer.from(text);
  const body = Buffer.concat([Buffer.from([name.length]), name, payload]);
  if (body.length > 127) throw new Error('the section must fit a one-byte size');
  return Buffer.concat([Buffer.from([0, body.length]), body]);
}

// Turns the build in folder into another one, as an update of the host does: its program
// script sets window.__talvexBuild to label and its wasm ends with a section saying label, each
// under the name the build would give it, with index.html and the service worker (its file list
// and version) pointing at them. Returns siteCode of the new build.
export function deployOtherBuild(folder, label) {
  const before = siteCode(folder);
  const wasm = Buffer.concat([readFileSync(path.join(folder, before.wasm)), customSection(label)]);
  const wasmName = nameFor(before.wasm, wasm);
  const program = readFileSync(path.join(folder, before.program), 'utf8').split(before.wasm).join(wasmName) +
    `\nwindow.__talvexBuild = ${JSON.stringify(label)};\n`;
  const programName = nameFor(before.program, program);
  renameSync(path.join(folder, before.wasm), path.join(folder, wasmName));
  writeFileSync(path.join(folder, wasmName), wasm);
  renameSync(path.join(folder, before.program), path.join(folder, programName));
  writeFileSync(path.join(folder, programName), program);
  for (const file of ['index.html', 'service-worker.js']) {
    const text = readFileSync(path.join(folder, file), 'utf8');
    let changed = text.split(`"${before.program}"`).join(`"${programName}"`)
      .split(`'${before.program}'`).join(`'${programName}'`).split(`'${before.wasm}'`).join(`'${wasmName}'`);
    if (file === 'service-worker.js') {
      const version = createHash('sha256').update(label + changed).digest('hex').slice(0, 16);
      changed = changed.replace(/var VERSION = '[0-9a-f]+'/, `var VERSION = '${version}'`);
    }
    writeFileSync(path.join(folder, file), changed);
  }
  return siteCode(folder);
}

// Put into a page before its scripts: window.__talvexWasmLabel() says which build's wasm the page
// instantiated (the label deployOtherBuild ended it with, or '' for a wasm without one), and
// null before any.
export const NOTE_WASM_LABEL = `(() => {
  let label = null;
  const instantiate = WebAssembly.instantiate;
  // Without streaming the program hands the bytes themselves to instantiate.
  delete WebAssembly.instantiateStreaming;
  WebAssembly.instantiate = function (bytes, ...rest) {
    if (bytes instanceof ArrayBuffer || ArrayBuffer.isView(bytes)) {
      const view = new Uint8Array(bytes instanceof ArrayBuffer ? bytes : bytes.buffer);
      const text = new TextDecoder('latin1').decode(view.subarray(Math.max(0, view.length - 120)));
      const found = /talvex-build([ -~]*)$/.exec(text);
      label = found ? found[1] : '';
    }
    return instantiate.call(this, bytes, ...rest);
  };
  window.__talvexWasmLabel = () => label;
})();`;
