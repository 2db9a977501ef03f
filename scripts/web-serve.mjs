// A plain static file server for build-web/site/, as common static hosts are: no special headers,
// gzip when the browser takes it, an ETag so a file fetched again unchanged costs a 304. For
// trying the game and for its tests; not for production.
//
//   node scripts/web-serve.mjs DIR PORT      prints the address it serves
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve } from 'node:path';
import { createHash } from 'node:crypto';
import { gzipSync } from 'node:zlib';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.mjs': 'text/javascript',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.json': 'application/json',
  '.webmanifest': 'application/manifest+json', '.svg': 'image/svg+xml', '.png': 'image/png',
};

/// `onSend(path, bytes)`, when given, hears of every body sent (for measurements). With
/// `lastModifiedOnly` the server sends what many simple hosts send instead: a Last-Modified date
/// and no Cache-Control or ETag, which lets a browser keep a file for a while without asking.
export function serve(dir, port, host = '127.0.0.1', onSend = null, { lastModifiedOnly = false } = {}) {
  const root = resolve(dir);
  const zipped = new Map();  // path -> gzip bytes, made once
  const server = createServer(async (req, res) => {
    let path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    if (path.endsWith('/')) path += 'index.html';
    const file = normalize(join(root, path));
    if (!file.startsWith(root)) { res.writeHead(403).end(); return; }
    let body, modified;
    try {
      body = await readFile(file);
      modified = (await stat(file)).mtime;
    } catch {
      res.writeHead(404).end('not found');
      return;
    }
    if (lastModifiedOnly) {
      const headers = { 'Content-Type': types[extname(file)] || 'application/octet-stream', 'Last-Modified': modified.toUTCString() };
      const since = Date.parse(req.headers['if-modified-since'] || '');
      if (since && Math.floor(modified.getTime() / 1000) <= Math.floor(since / 1000)) {
        res.writeHead(304, headers).end();
        return;
      }
      res.writeHead(200, { ...headers, 'Content-Length': body.length });
      res.end(req.method === 'HEAD' ? undefined : body);
      return;
    }
    const etag = `"${createHash('sha1').update(body).digest('hex').slice(0, 16)}"`;
    const headers = { 'Content-Type': types[extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache', ETag: etag };
    if (req.headers['if-none-match'] === etag) {
      res.writeHead(304, headers).end();
      if (onSend) onSend(path, 0);
      return;
    }
    if (/\bgzip\b/.test(req.headers['accept-encoding'] || '') && extname(file) !== '.png') {
      if (!zipped.has(file)) zipped.set(file, gzipSync(body, { level: 9 }));
      body = zipped.get(file);
      headers['Content-Encoding'] = 'gzip';
    }
    headers['Content-Length'] = body.length;
    if (onSend) onSend(path, body.length);
    res.writeHead(200, headers);
    res.end(req.method === 'HEAD' ? undefined : body);
  });
  return new Promise((ok, fail) => {
    server.once('error', fail);
    server.listen(port, host, () => ok(server));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [dir = 'build-web/site', port = '8160'] = process.argv.slice(2);
  serve(dir, Number(port)).then(() => console.log(`web: serving ${dir} at http://127.0.0.1:${port}/ (Ctrl+C stops)`));
}
