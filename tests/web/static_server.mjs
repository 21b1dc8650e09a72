// The page's files over HTTP on 127.0.0.1 at a free port, as common static hosts serve them: a
// file with a precompressed copy beside it (FILE.br, FILE.gz) is sent as that copy with its
// Content-Encoding when the request accepts it, with a validator (ETag) so the browser's cache
// keeps it; anything else is a 404. Every request is logged with the bytes sent, so a test can
// tell which files travelled and how often, and a path can be made to hang.
import { createServer } from 'node:http';
import { createHash } from 'node:crypto';
import { readFileSync, statSync } from 'node:fs';
import { extname, join, normalize } from 'node:path';

export const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.mp3': 'audio/mpeg',
  '.webmanifest': 'application/manifest+json', '.svg': 'image/svg+xml',
};
// Best first.
const ENCODINGS = [['br', '.br'], ['gzip', '.gz']];

function readFile(file) {
  try {
    return statSync(file).isFile() ? readFileSync(file) : null;
  } catch {
    return null;
  }
}

// The body for a request: the precompressed copy the client accepts, or the file itself.
function pick(file, accepted) {
  for (const [name, suffix] of ENCODINGS) {
    if (accepted.includes(name)) {
      const body = readFile(file + suffix);
      if (body !== null) {
        return { body, encoding: name };
      }
    }
  }
  const body = readFile(file);
  return body === null ? null : { body, encoding: null };
}

export function serve(dir) {
  const server = createServer((request, response) => {
    if (server.down) {
      server.refused.push(request.url);
      request.socket.destroy();
      return;
    }
    const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname));
    if (server.stalled.has(path)) {
      server.stalled.get(path).then(() => answer(request, response, path));
      return;
    }
    answer(request, response, path);
  });
  const answer = (request, response, path) => {
    const file = join(dir, path === '/' ? 'index.html' : path);
    const accepted = (request.headers['accept-encoding'] || '').split(',').map((e) => e.trim().split(';')[0]);
    const found = file.startsWith(dir) ? pick(file, accepted) : null;
    if (found === null) {
      server.log.push({ path, status: 404, bytes: 0 });
      response.writeHead(404).end();
      return;
    }
    const tag = `"${createHash('sha1').update(found.body).digest('hex').slice(0, 16)}"`;
    const headers = {
      'content-type': TYPES[extname(file)] || 'application/octet-stream',
      'vary': 'Accept-Encoding', 'etag': tag,
      ...(found.encoding ? { 'content-encoding': found.encoding } : {}),
    };
    if (request.headers['if-none-match'] === tag) {
      server.log.push({ path, status: 304, bytes: 0 });
      response.writeHead(304, headers).end();
      return;
    }
    server.log.push({ path, status: 200, bytes: found.body.length, encoding: found.encoding });
    response.writeHead(200, { ...headers, 'content-length': found.body.length });
    response.end(found.body);
  };
  server.refused = [];
  // Requests for the path hang until the returned function is called.
  server.stalled = new Map();
  server.stall = (path) => {
    let release = null;
    server.stalled.set(path, new Promise((resolve) => { release = resolve; }));
    return () => {
      server.stalled.delete(path);
      release();
    };
  };
  server.log = [];
  server.down = false;
  // Serves another folder from now on (a new build of the page).
  server.serveFrom = (other) => { dir = other; };
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => resolve(server));
  });
}
