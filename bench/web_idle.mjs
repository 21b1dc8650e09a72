// Frames the web page draws while nothing moves: serves the built page on the loopback, opens it
// in Debian's Chromium, lets the title screen settle and counts, over 10 s, the animation frames
// in which the page issued a WebGL draw call (every draw call is counted through the context's
// prototype; a frame whose picture did not change must draw nothing). Prints the frames drawn
// per second on the idle title against the goal of 0, after the frames drawn while it settled
// (which must be some: none would mean the count is blind). Exit code 1 when the goal is missed
// or nothing was drawn at all.
//
//   cp bench/web_page.mjs bench/web_idle.mjs build/web/tests/web/  # beside the node_modules
//   node build/web/tests/web/web_idle.mjs build/web/page [/usr/bin/chromium]
import { resolve } from 'node:path';
import { openPage, sleep } from './web_page.mjs';

const pageDir = resolve(process.argv[2] || 'build/web/page');
const executablePath = process.argv[3] || '/usr/bin/chromium';
const SETTLE_MS = 5000;
const WATCHED_MS = 10000;

// In the page, before its scripts: marks each draw call, and a frame callback of its own (asked
// for first, so it runs before the game's) counts the frames after which a draw was marked.
function countDrawnFrames() {
  window.tandrelleDrawn = { frames: 0, animationFrames: 0 };
  let drew = false;
  for (const type of [WebGLRenderingContext, window.WebGL2RenderingContext].filter(Boolean)) {
    for (const name of ['drawElements', 'drawArrays']) {
      const original = type.prototype[name];
      type.prototype[name] = function (...args) {
        drew = true;
        return original.apply(this, args);
      };
    }
  }
  const tick = () => {
    window.tandrelleDrawn.animationFrames += 1;
    if (drew) {
      window.tandrelleDrawn.frames += 1;
      drew = false;
    }
    requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
}

const { page, close } = await openPage(pageDir, executablePath, countDrawnFrames);
await sleep(SETTLE_MS);
const before = await page.evaluate(() => ({ ...window.tandrelleDrawn }));
await sleep(WATCHED_MS);
const after = await page.evaluate(() => ({ ...window.tandrelleDrawn }));
await close();
const seconds = WATCHED_MS / 1000;
const drawn = (after.frames - before.frames) / seconds;
const shown = (after.animationFrames - before.animationFrames) / seconds;
console.log(`web page, launch and title settling (${SETTLE_MS / 1000} s): ${before.frames} frames drawn`);
console.log(`web page, idle title: ${drawn.toFixed(1)} frames drawn per second of ` +
  `${shown.toFixed(1)} animation frames (goal 0 after the title has settled)`);
if (before.frames === 0) {
  console.log('no frame drawn at all: the draw count is blind');
}
process.exitCode = drawn === 0 && before.frames > 0 ? 0 : 1;
