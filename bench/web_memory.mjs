// Memory of the web page over level restarts: serves the built page on the loopback, opens it in
// Debian's Chromium (playwright-core, as tests/web does), clicks Start, then goes back to the
// title with Escape and clicks Start again, twelve times. Prints the page's WebAssembly memory and
// JavaScript heap in level 1 and every four restarts, and the last figures against the goal:
// within 10 % of level 1. Exit code 1 when the goal is missed.
//
//   cp bench/web_memory.mjs build/web/tests/web/    # beside the tests' node_modules
//   node build/web/tests/web/web_memory.mjs build/web/page [/usr/bin/chromium]
import { chromium } from 'playwright-core';
import { createServer } from 'node:http';
import { mkdtempSync, readFileSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { extname, join, normalize, resolve } from 'node:path';

const pageDir = resolve(process.argv[2] || 'build/web/page');
const executablePath = process.argv[3] || '/usr/bin/chromium';
const RESTARTS = 12;
const START = { x: 513, y: 294 };
// A press left of the board takes a tutorial balloon away.
const HINT_TAP = { x: 40, y: 400 };
const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
};

const server = createServer((request, response) => {
  const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname));
  const file = join(pageDir, path === '/' ? 'index.html' : path);
  try {
    if (file.startsWith(pageDir) && statSync(file).isFile()) {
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

const profile = mkdtempSync(join(tmpdir(), 'tandrelle-web-memory-'));
const context = await chromium.launchPersistentContext(profile, {
  executablePath, headless: true, viewport: { width: 1024, height: 768 },
  args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync',
    ...(process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [])],
});
const page = context.pages()[0] || (await context.newPage());
const cdp = await context.newCDPSession(page);
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// The WebAssembly memory (the game's heap; it only ever grows) and the JavaScript heap, in MB.
async function memory() {
  const wasm = await page.evaluate(() => HEAP8.buffer.byteLength);
  const js = await cdp.send('Runtime.getHeapUsage');
  return { wasm: wasm / 1048576, js: js.usedSize / 1048576 };
}
const show = (m) => `WebAssembly memory ${m.wasm.toFixed(1)} MB, JavaScript heap ${m.js.toFixed(1)} MB`;

await page.goto(`http://127.0.0.1:${server.address().port}/`);
await sleep(4000);
await page.mouse.click(START.x, START.y);
await sleep(4000);
await page.mouse.click(HINT_TAP.x, HINT_TAP.y);
await sleep(500);
const first = await memory();
console.log(`level 1: ${show(first)}`);
let last = first;
for (let restart = 1; restart <= RESTARTS; ++restart) {
  await page.keyboard.press('Escape');
  await sleep(1500);
  await page.mouse.click(START.x, START.y);
  await sleep(3500);
  if (restart % 4 === 0) {
    last = await memory();
    console.log(`after ${restart} restarts: ${show(last)}`);
  }
}
await context.close();
server.close();
rmSync(profile, { recursive: true, force: true });
const goal = first.wasm * 1.1;
console.log(`web page memory: level 1 ${first.wasm.toFixed(1)} MB, after ${RESTARTS} restarts ` +
  `${last.wasm.toFixed(1)} MB (goal <= ${goal.toFixed(1)} MB)`);
process.exitCode = last.wasm <= goal ? 0 : 1;
