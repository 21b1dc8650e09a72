// Times the web page's start in Debian's Chromium and prints each figure against its goal: the
// bytes sent before the title's first frame; the title's first frame and the first frame of level 1
// (Start tapped as soon as the title is up) on a phone's network (1.6 Mbit/s, 150 ms round trip,
// the CPU slowed 4x) and at 10 Mbit/s with 40 ms; the bytes a first visit sends against the page's
// size, and whether any file travelled twice; a repeat visit's first frame, the longest gap
// between frames in the 3 s after the first frame and the frame rates of the phone emulation
// (844 x 390 CSS pixels at 3 device pixels each, touch) on the title and in level 1 (all on the
// loopback). Every first visit is a
// fresh profile (nothing cached, no service worker yet). Give several page folders to compare
// builds (a label before each, "before=DIR after=DIR"); their runs take turns.
//
//   node bench_first_frame.mjs --chromium /usr/bin/chromium [--runs 3] LABEL=PAGE_DIR...
import { chromium } from 'playwright-core';
import { mkdtempSync, readdirSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, normalize, resolve } from 'node:path';
import { parseArgs } from 'node:util';
import { serve } from './static_server.mjs';

const { values: args, positionals } = parseArgs({
  options: { chromium: { type: 'string' }, runs: { type: 'string', default: '3' } },
  allowPositionals: true,
});

const MOBILE = { name: '1.6 Mbit/s + 150 ms, CPU 4x', mbits: 1.6, rtt: 150, cpu: 4 };
const FAST = { name: '10 Mbit/s + 40 ms', mbits: 10, rtt: 40, cpu: 1 };
const LOOPBACK = { name: 'loopback', mbits: 0, rtt: 0, cpu: 1 };
const CHROMIUM_ARGS = [
  '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync',
  ...(process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : []),
];
const PHONE = { viewport: { width: 844, height: 390 }, scale: 3, mobile: true };

// Before the page's own scripts: every animation frame's time, and the times the trace says the
// level began (the trace goes to the console, one JSON object a line, with ?trace).
function watchPage() {
  window.benchFrames = [];
  const tick = (time) => {
    window.benchFrames.push(time);
    requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
  const log = console.log.bind(console);
  console.log = (text, ...rest) => {
    if (typeof text === 'string' && text.startsWith('{')) {
      if (text.includes('"event":"layout"')) {
        window.benchLayout = JSON.parse(text);
      } else if (text.includes('"event":"enter-level"') && !window.benchLevelMs) {
        window.benchLevelMs = performance.now();
      }
      return undefined;
    }
    return log(text, ...rest);
  };
}

async function withContext(run) {
  const profile = mkdtempSync(join(tmpdir(), 'tandrelle-bench-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: args.chromium, headless: true, args: CHROMIUM_ARGS,
    viewport: PHONE.viewport, deviceScaleFactor: PHONE.scale, hasTouch: true, isMobile: PHONE.mobile,
  });
  try {
    await context.addInitScript(watchPage);
    const page = context.pages()[0] || (await context.newPage());
    return await run(page, await context.newCDPSession(page), context);
  } finally {
    await context.close();
    rmSync(profile, { recursive: true, force: true });
  }
}

async function throttle(cdp, network) {
  await cdp.send('Network.enable');
  if (network.mbits > 0) {
    const bytes = network.mbits * 1e6 / 8;
    await cdp.send('Network.emulateNetworkConditions', {
      offline: false, latency: network.rtt, downloadThroughput: bytes, uploadThroughput: bytes,
    });
  }
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: network.cpu });
}

const firstFrameUp = (page) => page.waitForFunction(
  () => window.Module && Module.firstFrameMs > 0, null, { timeout: 180000 });

// The bytes (as sent, headers included) of every response complete when the first frame came.
const bytesBeforeFirstFrame = (page) => page.evaluate(() => performance
  .getEntriesByType('navigation').concat(performance.getEntriesByType('resource'))
  .filter((entry) => entry.responseEnd <= Module.firstFrameMs)
  .reduce((sum, entry) => sum + entry.transferSize, 0));

// Taps Start where the layout line puts it, as soon as the title is up; the milliseconds from
// navigation to the level's start.
async function startLevelAtOnce(page) {
  // The layout line has the controls the latest repaint showed: asked for until Start is one.
  await page.waitForFunction(() => {
    if (window.benchLayout && 'start' in window.benchLayout.controls) {
      return true;
    }
    Module._tandrelle_trace_layout();
    return false;
  }, null, { timeout: 60000, polling: 50 });
  const [x, y, width, height] = await page.evaluate(() => window.benchLayout.controls.start);
  await page.touchscreen.tap(x + width / 2, y + height / 2);
  await page.waitForFunction(() => window.benchLevelMs > 0, null, { timeout: 180000 });
  return page.evaluate(() => window.benchLevelMs);
}

async function throttledVisit(url, network) {
  return withContext(async (page, cdp) => {
    await throttle(cdp, network);
    await page.goto(`${url}?trace`);
    await firstFrameUp(page);
    const level = await startLevelAtOnce(page);
    return { title: await page.evaluate(() => Module.firstFrameMs), level };
  });
}

// Animation frames a second over three seconds.
function frameRate(page) {
  return page.evaluate(() => new Promise((resolve) => {
    const start = window.benchFrames.length;
    setTimeout(() => resolve((window.benchFrames.length - start) / 3), 3000);
  }));
}

// On the loopback: the first visit until the service worker has every file, the frames after its
// first frame, then a second visit from the cache.
async function loopbackVisits(url, server) {
  return withContext(async (page) => {
    server.log = [];
    await page.goto(url);
    await firstFrameUp(page);
    const before = await bytesBeforeFirstFrame(page);
    await page.waitForFunction(() => performance.now() > Module.firstFrameMs + 3000);
    const gap = await page.evaluate(() => {
      const frames = window.benchFrames.filter((t) => t >= Module.firstFrameMs
        && t <= Module.firstFrameMs + 3000);
      return Math.max(...frames.slice(1).map((t, i) => t - frames[i]));
    });
    await page.waitForFunction(() => Module.offlineReady === true, null, { timeout: 120000 });
    await page.waitForTimeout(500);
    // The browser looks at the page's icon again by itself (a 304, no bytes): not the page's doing.
    const sent = server.log.filter((e) => !(e.path.startsWith('/icons/') && e.status === 304));
    const counts = {};
    for (const entry of sent) {
      counts[entry.path] = (counts[entry.path] || 0) + 1;
    }
    const twice = Object.entries(counts).filter(([, n]) => n > 1).map(([path, n]) => `${path} x${n}`);
    const visitBytes = sent.reduce((sum, entry) => sum + entry.bytes, 0);
    await page.goto('about:blank');
    await page.goto(`${url}?trace`);
    await firstFrameUp(page);
    const repeat = await page.evaluate(() => Module.firstFrameMs);
    // Once more with the look for a newer build hanging, as on a slow network.
    const release = server.stall('/sw.js');
    await page.goto('about:blank');
    await page.goto(`${url}?trace`);
    await firstFrameUp(page);
    const hanging = await page.evaluate(() => Module.firstFrameMs);
    release();
    await page.waitForTimeout(1000);
    const title = await frameRate(page);
    await startLevelAtOnce(page);
    await page.waitForTimeout(2000);
    const level = await frameRate(page);
    return { before, gap, visitBytes, twice, repeat, hanging, title, level };
  });
}

// The page's own files (not their precompressed copies).
function pageBytes(dir) {
  let total = 0;
  for (const entry of readdirSync(dir, { withFileTypes: true, recursive: true })) {
    const path = join(entry.parentPath || entry.path, entry.name);
    if (entry.isFile() && !/\.(br|gz)$/.test(entry.name)) {
      total += statSync(path).size;
    }
  }
  return total;
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

const MB = (bytes) => `${(bytes / 1e6).toFixed(2)} MB`;
const S = (ms) => `${(ms / 1000).toFixed(2)} s`;

const pages = [];
for (const entry of positionals) {
  const [label, dir] = entry.includes('=') ? entry.split(/=(.*)/s) : [entry, entry];
  const server = await serve(resolve(normalize(dir)));
  pages.push({
    label, dir, server, runs: [],
    url: `http://127.0.0.1:${server.address().port}/index.html`,
  });
}
for (let run = 0; run < Number(args.runs); run++) {
  for (const page of pages) {
    page.runs.push({
      mobile: await throttledVisit(page.url, MOBILE),
      fast: await throttledVisit(page.url, FAST),
      loopback: await loopbackVisits(page.url, page.server),
    });
  }
}
for (const page of pages) {
  const pick = (get) => median(page.runs.map(get));
  const size = pageBytes(page.dir);
  const rows = [
    ['bytes before the title\'s first frame (as sent)', MB(pick((r) => r.loopback.before)), '<= 0.60 MB'],
    [`title's first frame, ${MOBILE.name}`, S(pick((r) => r.mobile.title)), '<= 3.50 s'],
    [`level 1 playable, ${MOBILE.name}, Start at once`, S(pick((r) => r.mobile.level)), '<= 5.00 s'],
    [`title's first frame, ${FAST.name}`, S(pick((r) => r.fast.title)), ''],
    [`level 1 playable, ${FAST.name}, Start at once`, S(pick((r) => r.fast.level)), ''],
    ['bytes of a first visit (as sent)', MB(pick((r) => r.loopback.visitBytes)), `<= ${MB(size)} (the page)`],
    ['files requested more than once', page.runs.at(-1).loopback.twice.join(', ') || 'none', 'none'],
    ['repeat visit, first frame, loopback', S(pick((r) => r.loopback.repeat)), '<= 0.30 s'],
    ['repeat visit, first frame, loopback, update check hanging', S(pick((r) => r.loopback.hanging)), '<= 0.30 s'],
    ['longest frame gap, 3 s after the first frame, loopback', `${pick((r) => r.loopback.gap).toFixed(0)} ms`, '<= 50 ms'],
    ['phone 844 x 390 at DPR 3, frames/s on the title', pick((r) => r.loopback.title).toFixed(1), ''],
    ['phone 844 x 390 at DPR 3, frames/s in level 1', pick((r) => r.loopback.level).toFixed(1), ''],
  ];
  console.log(`== ${page.label} (${page.dir}), median of ${page.runs.length}`);
  for (const [name, value, goal] of rows) {
    console.log(`   ${name.padEnd(58)} ${String(value).padStart(10)}   ${goal}`);
  }
  page.server.close();
}
