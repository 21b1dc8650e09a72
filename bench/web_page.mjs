// The built web page served on the loopback and opened in Debian's Chromium (playwright-core, as
// tests/web does), for the web benchmarks.
import { chromium } from 'playwright-core';
import { createServer } from 'node:http';
import { mkdtempSync, readFileSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { extname, join, normalize, resolve } from 'node:path';

const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
};

export const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// Serves pageDir and opens it in a 1024 x 768 window, with initScript (a function) run in the
// page before its own scripts. Returns { page, context, close }.
export async function openPage(pageDir, executablePath, initScript) {
  const root = resolve(pageDir);
  const server = createServer((request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname));
    const file = join(root, path === '/' ? 'index.html' : path);
    try {
      if (file.startsWith(root) && statSync(file).isFile()) {
        response.writeHead(200, { 'content-type': types[extname(file)] || 'application/octet-stream' });
        response.end(readFileSync(file));
        return;
      }
    } catch {
      // Answered as missing below.
    }
    response.writeHead(404).end();
  });
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  const profile = mkdtempSync(join(tmpdir(), 'tandrelle-web-bench-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath, headless: true, viewport: { width: 1024, height: 768 },
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync',
      ...(process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [])],
  });
  const page = context.pages()[0] || (await context.newPage());
  if (initScript) {
    await page.addInitScript(initScript);
  }
  await page.goto(`http://127.0.0.1:${server.address().port}/`);
  const close = async () => {
    await context.close();
    server.close();
    rmSync(profile, { recursive: true, force: true });
  };
  return { page, context, close };
}
