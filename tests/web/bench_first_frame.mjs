// Times the web page's start in Debian's Chromium: milliseconds from navigation to the first frame
// on the loopback and through the browser's network throttling at 50 and 10 Mbit/s, each from a
// fresh profile (nothing cached, no service worker yet), and the frame rate of a phone emulation
// (844 x 390 CSS pixels at 3 device pixels each, touch) on the title and in the first level. Give
// several page folders to compare builds (a label before each, "before=DIR after=DIR").
//
//   node bench_first_frame.mjs --chromium /usr/bin/chromium [--runs 3] LABEL=PAGE_DIR...
import { chromium } from 'playwright-core';
import { createServer } from 'node:http';
import { mkdtempSync, readFileSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { extname, join, normalize } from 'node:path';
import { parseArgs } from 'node:util';

const { values: args, positionals } = parseArgs({
  options: { chromium: { type: 'string' }, runs: { type: 'string', default: '3' } },
  allowPositionals: true,
});

const TYPES = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.png': 'image/png', '.mp3': 'audio/mpeg', '.webmanifest': 'application/manifest+json',
};
const NETWORKS = [
  { name: 'loopback', mbits: 0 },
  { name: '50 Mbit/s', mbits: 50 },
  { name: '10 Mbit/s', mbits: 10 },
];
const CHROMIUM_ARGS = [
  '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync',
  ...(process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : []),
];
const START = { x: 513, y: 294 };

function serve(dir) {
  const server = createServer((request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname));
    const file = join(dir, path === '/' ? 'index.html' : path);
    try {
      const body = readFileSync(file);
      response.writeHead(200, { 'content-type': TYPES[extname(file)] || 'application/octet-stream' });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

async function withPage(device, run) {
  const profile = mkdtempSync(join(tmpdir(), 'tandrelle-bench-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: args.chromium, headless: true, args: CHROMIUM_ARGS,
    viewport: device.viewport, deviceScaleFactor: device.scale, hasTouch: true, isMobile: device.mobile,
  });
  try {
    const page = context.pages()[0] || (await context.newPage());
    return await run(page, await context.newCDPSession(page));
  } finally {
    await context.close();
    rmSync(profile, { recursive: true, force: true });
  }
}

const LAPTOP = { viewport: { width: 1280, height: 800 }, scale: 1, mobile: false };
const PHONE = { viewport: { width: 844, height: 390 }, scale: 3, mobile: true };

async function firstFrame(url, network) {
  return withPage(LAPTOP, async (page, cdp) => {
    await cdp.send('Network.enable');
    if (network.mbits > 0) {
      const bytes = network.mbits * 1e6 / 8;
      await cdp.send('Network.emulateNetworkConditions', {
        offline: false, latency: 0, downloadThroughput: bytes, uploadThroughput: bytes,
      });
    }
    await page.goto(url);
    await page.waitForFunction(() => window.Module && Module.firstFrameMs > 0, null, { timeout: 120000 });
    return page.evaluate(() => Module.firstFrameMs);
  });
}

// Animation frames a second over three seconds.
function frameRate(page) {
  return page.evaluate(() => new Promise((resolve) => {
    let frames = 0;
    const start = performance.now();
    const tick = () => {
      frames++;
      const elapsed = performance.now() - start;
      if (elapsed < 3000) {
        requestAnimationFrame(tick);
      } else {
        resolve(frames / (elapsed / 1000));
      }
    };
    requestAnimationFrame(tick);
  }));
}

async function phoneFrameRates(url) {
  return withPage(PHONE, async (page) => {
    await page.goto(url);
    await page.waitForFunction(() => window.Module && Module.firstFrameMs > 0, null, { timeout: 120000 });
    await page.waitForTimeout(1000);
    const title = await frameRate(page);
    const canvas = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    // Start, where the design puts it: both the old crop and the fit centre the design; a backing
    // store of the window's full device resolution is the old page, which cropped.
    const { width, height } = PHONE.viewport;
    const fit = Math.min(width / 1024, height / 768);
    const crop = Math.max(width / 1024, height / 768);
    const scale = canvas[0] === width * PHONE.scale ? crop : fit;
    await page.touchscreen.tap(width / 2 + (START.x - 512) * scale, height / 2 + (START.y - 384) * scale);
    await page.waitForTimeout(2000);
    const level = await frameRate(page);
    return { title, level, canvas };
  });
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

function sizes(dir) {
  const size = (name) => { try { return statSync(join(dir, name)).size; } catch { return 0; } };
  const files = ['index.html', 'index.js', 'index.wasm', 'index.data'];
  return Object.fromEntries([...files.map((f) => [f, size(f)]), ['before first frame', files.reduce((n, f) => n + size(f), 0)]]);
}

// The pages' runs take turns, so that a machine whose load changes meanwhile weighs on each alike.
const pages = [];
for (const entry of positionals) {
  const [label, dir] = entry.includes('=') ? entry.split(/=(.*)/s) : [entry, entry];
  const server = await serve(normalize(dir));
  pages.push({ label, dir, server, url: `http://127.0.0.1:${server.address().port}/index.html`, times: {} });
}
for (const network of NETWORKS) {
  for (let run = 0; run < Number(args.runs); run++) {
    for (const page of pages) {
      (page.times[network.name] ||= []).push(await firstFrame(page.url, network));
    }
  }
}
for (const page of pages) {
  page.rates = await phoneFrameRates(page.url);
}
for (const page of pages) {
  console.log(`== ${page.label} (${page.dir})`);
  for (const [name, bytes] of Object.entries(sizes(page.dir))) {
    console.log(`   ${name}: ${bytes} bytes (${(bytes / 1048576).toFixed(2)} MiB)`);
  }
  for (const network of NETWORKS) {
    const times = page.times[network.name];
    console.log(`   first frame, ${network.name}: median ${(median(times) / 1000).toFixed(2)} s `
      + `(runs: ${times.map((t) => (t / 1000).toFixed(2)).join(', ')})`);
  }
  console.log(`   phone 844 x 390 at DPR 3: canvas ${page.rates.canvas.join(' x ')}, `
    + `${page.rates.title.toFixed(1)} frames/s on the title, ${page.rates.level.toFixed(1)} in level 1`);
  page.server.close();
}
