// Memory of the web page over level restarts: serves the built page on the loopback, opens it in
// Debian's Chromium (playwright-core, as tests/web does), clicks Start, then goes back to the
// title with Escape and clicks Start again, twelve times. Prints the page's WebAssembly memory and
// JavaScript heap in level 1 and every four restarts, and the last figures against the goal:
// within 10 % of level 1. Exit code 1 when the goal is missed.
//
//   cp bench/web_page.mjs bench/web_memory.mjs build/web/tests/web/  # beside the node_modules
//   node build/web/tests/web/web_memory.mjs build/web/page [/usr/bin/chromium]
import { resolve } from 'node:path';
import { openPage, sleep } from './web_page.mjs';

const pageDir = resolve(process.argv[2] || 'build/web/page');
const executablePath = process.argv[3] || '/usr/bin/chromium';
const RESTARTS = 12;
const START = { x: 513, y: 294 };
// A press left of the board takes a tutorial balloon away.
const HINT_TAP = { x: 40, y: 400 };

const { page, context, close } = await openPage(pageDir, executablePath);
const cdp = await context.newCDPSession(page);

// The WebAssembly memory (the game's heap; it only ever grows) and the JavaScript heap, in MB.
async function memory() {
  const wasm = await page.evaluate(() => HEAP8.buffer.byteLength);
  const js = await cdp.send('Runtime.getHeapUsage');
  return { wasm: wasm / 1048576, js: js.usedSize / 1048576 };
}
const show = (m) => `WebAssembly memory ${m.wasm.toFixed(1)} MB, JavaScript heap ${m.js.toFixed(1)} MB`;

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
await close();
const goal = first.wasm * 1.1;
console.log(`web page memory: level 1 ${first.wasm.toFixed(1)} MB, after ${RESTARTS} restarts ` +
  `${last.wasm.toFixed(1)} MB (goal <= ${goal.toFixed(1)} MB)`);
process.exitCode = last.wasm <= goal ? 0 : 1;
