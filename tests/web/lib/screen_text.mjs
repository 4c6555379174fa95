// The text on a surface of colour indices, read back from its pixels: each 8 x 16 cell is matched
// against the glyphs of the console font the program draws with, a glyph's set pixels in any one
// colour on black.
import { readFileSync } from 'node:fs';
import { gunzipSync } from 'node:zlib';
import { HEIGHT, WIDTH } from './palette_image.mjs';

export const ROWS = 30;
export const COLUMNS = 80;

// Code page 437 as Unicode, for the characters a screen of this program can show.
const CP437_HIGH =
  'ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■ ';

export function characterOf(code) {
  if (code >= 32 && code < 127) return String.fromCharCode(code);
  if (code >= 128) return CP437_HIGH[code - 128];
  return ' ';
}

// The 256 glyphs of a PSF1 font (gzip or not) as 16 row bytes each.
export function readGlyphs(psfFile) {
  let bytes = readFileSync(psfFile);
  if (bytes[0] === 0x1f && bytes[1] === 0x8b) bytes = gunzipSync(bytes);
  if (bytes[0] !== 0x36 || bytes[1] !== 0x04 || bytes[3] !== 16) throw new Error(`${psfFile}: not an 8x16 PSF1 font`);
  const glyphs = [];
  for (let g = 0; g < 256; ++g) glyphs.push(bytes.subarray(4 + g * 16, 4 + (g + 1) * 16));
  return glyphs;
}

// A lookup from a cell's pattern of set pixels to the character, printable ASCII preferred where
// glyphs share a pattern.
export function glyphLookup(glyphs) {
  const lookup = new Map();
  const order = [...Array(256).keys()].sort((a, b) => rank(a) - rank(b));
  for (const code of order) {
    // The block glyphs look like the edge of a frame over a cell: no evidence of text.
    if (code >= 219 && code <= 223) continue;
    const key = Buffer.from(glyphs[code]).toString('hex');
    if (!lookup.has(key)) lookup.set(key, characterOf(code));
  }
  return lookup;
}
function rank(code) {
  return code >= 32 && code < 127 ? 0 : code >= 128 ? 1 : 2;
}

// The 30 rows of 80 cells the surface shows: each a character, or null where the cell holds no
// clean glyph (a picture, a frame, a field, a glyph partly drawn over).
export function readScreenCells(indices, lookup) {
  const rows = [];
  for (let row = 0; row < ROWS; ++row) {
    const cells = [];
    for (let column = 0; column < COLUMNS; ++column) cells.push(cellCharacter(indices, lookup, row, column));
    rows.push(cells);
  }
  return rows;
}

// The same as text, a cell without a clean glyph read as a blank.
export function readScreenText(indices, lookup) {
  return readScreenCells(indices, lookup).map((cells) => cells.map((c) => c ?? ' ').join(''));
}

// Whether a line of text agrees with a row of cells: wherever a cell holds a clean glyph it is the
// line's character (the line's missing tail counts as blanks), and the glyphs show at least half
// of the line's visible characters, so that a row hidden under a picture confirms nothing.
export function lineAgrees(line, cells) {
  const characters = [...line];
  if (characters.length > cells.length) return false;
  let visible = 0, shown = 0;
  for (let i = 0; i < cells.length; ++i) {
    const character = characters[i] ?? ' ';
    if (cells[i] !== null && cells[i] !== character) return false;
    if (character !== ' ') {
      visible += 1;
      if (cells[i] === character) shown += 1;
    }
  }
  return shown * 2 >= visible;
}

function cellCharacter(indices, lookup, row, column) {
  const pattern = Buffer.alloc(16);
  let ink = -1;
  for (let y = 0; y < 16; ++y) {
    for (let x = 0; x < 8; ++x) {
      const colour = indices[(row * 16 + y) * WIDTH + column * 8 + x];
      if (colour === 0) continue;
      if (ink === -1) ink = colour;
      if (colour !== ink) return null;  // two colours besides black: a picture, not a glyph
      pattern[y] |= 0x80 >> x;
    }
  }
  // A cell filled in one colour is a field of a panel or picture, not text.
  if (pattern.every((bits) => bits === 0xff)) return null;
  return lookup.get(pattern.toString('hex')) ?? null;
}

export { HEIGHT, WIDTH };
