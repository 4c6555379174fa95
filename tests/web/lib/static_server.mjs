// A static file server for the browser tests and the cost measurement: files of one folder,
// served on 127.0.0.1 only, on a port the system picks, with no special headers (as any static
// host serves them). It counts the bytes it sends.
import { createReadStream, promises as fs } from 'node:fs';
import { createServer } from 'node:http';
import path from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.mjs': 'text/javascript',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.txt': 'text/plain',
  '.css': 'text/css',
  '.json': 'application/json',
  '.png': 'image/png',
  '.ico': 'image/x-icon',
};

// Serves root; resolves to { url, bytesSent(), close() } once listening.
export async function serveFolder(root) {
  const base = path.resolve(root);
  let sent = 0;
  const server = createServer(async (request, response) => {
    const countWrites = (chunk) => (sent += chunk ? Buffer.byteLength(chunk) : 0);
    const write = response.write.bind(response);
    response.write = (chunk, ...rest) => (countWrites(chunk), write(chunk, ...rest));
    let file = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    if (file.endsWith('/')) file += 'index.html';
    const full = path.join(base, path.normalize(file));
    let stat = null;
    if (full.startsWith(base + path.sep)) stat = await fs.stat(full).catch(() => null);
    if (!stat || !stat.isFile()) {
      response.writeHead(404, { 'Content-Type': 'text/plain' });
      response.end('not found');
      return;
    }
    response.writeHead(200, {
      'Content-Type': TYPES[path.extname(full)] || 'application/octet-stream',
      'Content-Length': stat.size,
      'Cache-Control': 'no-store',
    });
    if (request.method === 'HEAD') return response.end();
    createReadStream(full).pipe(response);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const { port } = server.address();
  return {
    url: `http://127.0.0.1:${port}/`,
    bytesSent: () => sent,
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}
