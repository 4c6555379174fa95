// Screenshots back to colour indices: PNG decoding (8-bit RGB or RGBA, not interlaced) and the
// 16 palette colours, read from the program's own palette header so that there is one table.
import { readFileSync } from 'node:fs';
import { inflateSync } from 'node:zlib';

export const WIDTH = 640;
export const HEIGHT = 480;

// The palette as [r, g, b] triplets, in index order.
export function readPalette(paletteHeader) {
  const text = readFileSync(paletteHeader, 'utf8');
  const table = text.slice(text.indexOf('PALETTE'));
  const colours = [...table.matchAll(/\{\s*(\d+),\s*(\d+),\s*(\d+)\s*\}/g)].map((m) =>
    m.slice(1, 4).map(Number));
  if (colours.length !== 16) throw new Error(`${paletteHeader}: ${colours.length} colours, not 16`);
  return colours;
}

// { width, height, rgba } from the bytes of a PNG file.
export function decodePng(bytes) {
  if (bytes.readUInt32BE(0) !== 0x89504e47) throw new Error('not a PNG file');
  let offset = 8;
  let width = 0, height = 0, channels = 0;
  const data = [];
  while (offset < bytes.length) {
    const length = bytes.readUInt32BE(offset);
    const type = bytes.toString('latin1', offset + 4, offset + 8);
    const body = bytes.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      const [depth, colourType, , , interlace] = body.subarray(8, 13);
      channels = { 2: 3, 6: 4 }[colourType];
      if (depth !== 8 || !channels || interlace !== 0) {
        throw new Error(`unsupported PNG: depth ${depth}, colour type ${colourType}, interlace ${interlace}`);
      }
    } else if (type === 'IDAT') {
      data.push(body);
    }
    offset += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; ++i) {
      const left = i >= channels ? rows[y * stride + i - channels] : 0;
      const up = y > 0 ? rows[(y - 1) * stride + i] : 0;
      const upLeft = y > 0 && i >= channels ? rows[(y - 1) * stride + i - channels] : 0;
      let predictor = 0;
      if (filter === 1) predictor = left;
      else if (filter === 2) predictor = up;
      else if (filter === 3) predictor = (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - upLeft;
        const pa = Math.abs(p - left), pb = Math.abs(p - up), pc = Math.abs(p - upLeft);
        predictor = pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
      }
      rows[y * stride + i] = (line[i] + predictor) & 0xff;
    }
  }
  const rgba = Buffer.alloc(width * height * 4, 255);
  for (let p = 0; p < width * height; ++p) rows.copy(rgba, p * 4, p * channels, p * channels + 3);
  return { width, height, rgba };
}

// The colour index of every pixel of a width x height image drawn at a whole-number scale with its
// top-left corner at (left, top) of the screenshot; -1 where a pixel is no palette colour, or the
// scaled copies of one surface pixel disagree (a blurred or shifted picture).
export function indicesOf(image, palette, { left = 0, top = 0, scale = 1 } = {}) {
  const lookup = new Map(palette.map(([r, g, b], index) => [(r << 16) | (g << 8) | b, index]));
  const indices = new Int8Array(WIDTH * HEIGHT);
  for (let y = 0; y < HEIGHT; ++y) {
    for (let x = 0; x < WIDTH; ++x) {
      let found = null;
      for (let dy = 0; dy < scale && found !== -1; ++dy) {
        for (let dx = 0; dx < scale; ++dx) {
          const p = ((top + y * scale + dy) * image.width + left + x * scale + dx) * 4;
          const colour = (image.rgba[p] << 16) | (image.rgba[p + 1] << 8) | image.rgba[p + 2];
          const index = lookup.has(colour) ? lookup.get(colour) : -1;
          if (found === null) found = index;
          else if (found !== index) found = -1;
        }
      }
      indices[y * WIDTH + x] = found;
    }
  }
  return indices;
}
