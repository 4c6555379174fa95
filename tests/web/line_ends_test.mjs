// The page's line-end conversion for texts of one's own (src/platform/web/browser/line_ends.js),
// run under Node: every kind of line end comes out CR LF, and nothing else changes.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import test from 'node:test';
import { fileURLToPath } from 'node:url';
import vm from 'node:vm';

const here = path.dirname(fileURLToPath(import.meta.url));
const source = readFileSync(path.join(here, '../../src/platform/web/browser/line_ends.js'), 'utf8');
const window = {};
vm.runInNewContext(source, { window });
const { crlfLineEnds } = window.talvexLineEnds;

const bytes = (text) => new Uint8Array(Buffer.from(text, 'latin1'));
const text = (array) => Buffer.from(array).toString('latin1');

test('every line end becomes CR LF', () => {
  const cases = [
    ['LF alone, as Linux and macOS write', 'one\ntwo\n', 'one\r\ntwo\r\n'],
    ['CR alone, as old Macs wrote', 'one\rtwo\r', 'one\r\ntwo\r\n'],
    ['a mixture', 'a\r\nb\nc\rd', 'a\r\nb\r\nc\r\nd'],
    ['empty lines of LF', '\n\n', '\r\n\r\n'],
    ['empty lines of CR', '\r\r', '\r\n\r\n'],
    ['LF CR is two line ends', 'a\n\rb', 'a\r\n\r\nb'],
    ['a CR at the very end', 'a\r', 'a\r\n'],
    ['a LF at the very start', '\na', '\r\na'],
  ];
  for (const [what, input, expected] of cases) {
    const result = crlfLineEnds(bytes(input));
    assert.equal(text(result.bytes), expected, what);
    assert.equal(result.converted, true, what);
  }
});

test('a text already in CR LF, or without line ends, is left as it is', () => {
  for (const input of ['', 'one line', 'one\r\ntwo\r\n', 'last\r\n\x1a']) {
    const original = bytes(input);
    const result = crlfLineEnds(original);
    assert.equal(result.converted, false, JSON.stringify(input));
    assert.equal(result.bytes, original, JSON.stringify(input));
  }
});

test('bytes other than line ends pass unchanged, code page 437 included', () => {
  const all = new Uint8Array(256).map((_, i) => i);
  const result = crlfLineEnds(all);
  const expected = [...all].flatMap((b) => (b === 10 ? [13, 10] : b === 13 ? [13, 10] : [b]));
  assert.deepEqual([...result.bytes], expected);
});
