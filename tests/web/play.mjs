// Plays the built web page in Debian's Chromium, as a player would: a phone held sideways, upright
// (and turned sideways mid-level) and with a notch, with real touch events, and a laptop with the
// mouse; then a visit that goes offline and plays on, and a changed build that takes over. The
// page is served from the loopback by a small static server and opened with "?trace", so the
// game's trace (JSON lines) arrives on the console. Every touch is aimed where the page's own
// layout line (Module._tandrelle_trace_layout) says the cell or the control is, in CSS pixels.
//
//   node play.mjs --page BUILD/page --chromium /usr/bin/chromium --out DIR
//                 --cmake CMAKE --page-version apps/web/page_version.cmake
//                 --sw-template apps/web/sw.js.in [--headless PROGRAM] [--only CASE]
//
// Every run fails on a page error, a failed or missing request, a console error or an
// asset-missing event. Screenshots of the title, the first lesson's hand and the board in play,
// upright and sideways, go to DIR.
import { chromium } from 'playwright-core';
import { execFileSync } from 'node:child_process';
import {
  cpSync, existsSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync,
} from 'node:fs';
import { tmpdir } from 'node:os';
import { join, normalize } from 'node:path';
import { parseArgs } from 'node:util';
import { serve } from './static_server.mjs';

const { values: args } = parseArgs({
  options: {
    page: { type: 'string' }, chromium: { type: 'string' }, out: { type: 'string' },
    // The build's own service-worker writer, run on a changed copy of the page.
    cmake: { type: 'string' }, 'page-version': { type: 'string' }, 'sw-template': { type: 'string' },
    only: { type: 'string' },  // runs just the case of that name
    // The native headless program: the day's level the page makes must be the one it makes.
    headless: { type: 'string' },
  },
});

// The screen the pictures are made for: the canvas holds at most twice its pixel count.
const ART = { width: 1024, height: 768 };
// Controls of the layout line, named after their pictures (the options' switches by what they
// switch).
const START = 'start';
const OPTIONS = 'options';
const MUSIC_OFF = 'music-off';
const OPTIONS_BACK = 'options-back';
const PAUSE = 'pause';
// A new player's first level shows a hand over a chain and a Skip, which ends the lessons.
const SKIP = 'skip';
// The title's button for the day's level.
const DAILY = 'daily';
// The page makes and proves a level in at most this long.
const PROOF_BUDGET_MS = 1000;
// The smallest field cell any window may get, in CSS pixels (a 360 x 780 phone held upright).
const SMALLEST_CELL = 28;
const JOKER = 16;
const FALLER = 32;
const PROFILE_ITEM = 'tandrelle.store';

class Failure extends Error {}

function check(condition, message) {
  if (!condition) {
    throw new Failure(message);
  }
}

// Chromium as the platform notes have it: no network of its own, a fresh profile per context.
const CHROMIUM_ARGS = [
  '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync',
  ...(process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : []),
];

// One browser context on the page, with everything it says collected: the trace, console
// errors, page errors and failed requests.
function middle([x, y, width, height]) {
  return { x: x + width / 2, y: y + height / 2 };
}

function inside(point, [x, y, width, height], margin = 0) {
  return point.x >= x - margin && point.y >= y - margin && point.x <= x + width + margin
    && point.y <= y + height + margin;
}

function overlap([ax, ay, aw, ah], [bx, by, bw, bh]) {
  return ax < bx + bw && bx < ax + aw && ay < by + bh && by < ay + ah;
}

// The rectangle around all of them.
function bounds(rects) {
  const left = Math.min(...rects.map((r) => r[0]));
  const top = Math.min(...rects.map((r) => r[1]));
  const right = Math.max(...rects.map((r) => r[0] + r[2]));
  const bottom = Math.max(...rects.map((r) => r[1] + r[3]));
  return { x: left, y: top, width: right - left, height: bottom - top };
}

class Session {
  static async open(url, device, initScript, initArgument) {
    const profile = mkdtempSync(join(tmpdir(), 'tandrelle-web-'));
    const context = await chromium.launchPersistentContext(profile, {
      executablePath: args.chromium, headless: true, args: CHROMIUM_ARGS,
      viewport: device.viewport, deviceScaleFactor: device.scale,
      hasTouch: true, isMobile: device.mobile, serviceWorkers: device.serviceWorkers || 'allow',
    });
    const session = new Session(context, profile, device);
    if (initScript) {
      await context.addInitScript(initScript, initArgument);
    }
    session.page = context.pages()[0] || (await context.newPage());
    session.watch(session.page);
    session.cdp = await context.newCDPSession(session.page);
    session.url = url;
    return session;
  }

  constructor(context, profile, device) {
    this.context = context;
    this.profile = profile;
    this.device = device;
    this.events = [];
    this.problems = [];
    this.consoleErrors = [];
    this.insets = { left: 0, top: 0, right: 0, bottom: 0 };
  }

  watch(page) {
    page.on('console', (message) => {
      const text = message.text();
      if (text.startsWith('{')) {
        try {
          const event = JSON.parse(text);
          this.events.push(event);
          if (event.event === 'asset-missing') {
            this.problems.push(`asset missing: ${event.file}`);
          }
          return;
        } catch {
          // Not a trace line; judged below like any other.
        }
      }
      if (message.type() === 'error') {
        this.consoleErrors.push(text);
      }
    });
    page.on('pageerror', (error) => this.problems.push(`page error: ${error.message}`));
    page.on('requestfailed', (request) => {
      // A page that goes away aborts the sounds it was still reading from memory, the late files
      // it was still fetching and the browser's own fetch of the manifest's icons.
      const aborted = request.failure()?.errorText === 'net::ERR_ABORTED';
      const late = ['/music/', '/sounds/', '/icons/'].some((folder) => request.url().includes(folder));
      if (aborted && (request.url().startsWith('blob:') || late)) {
        return;
      }
      // Offline, the browser cannot look for a newer service worker; the one it has serves on.
      if (this.offline && request.url().endsWith('/sw.js')) {
        return;
      }
      this.problems.push(`request failed: ${request.url()} ${request.failure()?.errorText}`);
    });
    page.on('response', (response) => {
      if (response.status() >= 400) {
        this.problems.push(`HTTP ${response.status()} for ${response.url()}`);
      }
    });
  }

  // Loads the page (or loads it again) and waits for the title screen's first frame; returns the
  // milliseconds from navigation to that frame.
  async load(reload = false) {
    this.events = [];
    if (reload) {
      await this.page.reload();
    } else {
      await this.page.goto(this.url);
    }
    await this.page.waitForFunction(() => window.Module && Module.firstFrameMs > 0, null,
      { timeout: 60000 });
    const menu = await this.waitFor((e) => e.event === 'menu', 'the title menu');
    check(menu.active === 1 && menu.idle === 1,
      `the page did not open on the title: ${JSON.stringify(menu)}`);
    check(await this.page.title() === 'Tandrelle', `the page is called ${await this.page.title()}`);
    await this.checkCanvas();
    return this.page.evaluate(() => Module.firstFrameMs);
  }

  // The canvas covers the viewport and takes every touch; it has a pixel for every device pixel
  // up to 2 per CSS pixel and twice the design's pixel count.
  async checkCanvas() {
    await this.page.waitForTimeout(100);
    const canvas = await this.page.evaluate(() => {
      const element = document.getElementById('canvas');
      return {
        css: [element.clientWidth, element.clientHeight], backing: [element.width, element.height],
        window: [innerWidth, innerHeight], ratio: devicePixelRatio,
        touchAction: getComputedStyle(element).touchAction,
      };
    });
    let ratio = Math.min(canvas.ratio, 2);
    const budget = 2 * ART.width * ART.height;
    const area = canvas.window[0] * canvas.window[1] * ratio * ratio;
    if (area > budget) {
      ratio *= Math.sqrt(budget / area);
    }
    const wanted = canvas.window.map((v) => Math.floor(v * ratio));
    check(canvas.css.join() === canvas.window.join() && canvas.backing.join() === wanted.join()
      && canvas.backing[0] * canvas.backing[1] <= budget && canvas.touchAction === 'none',
    `the canvas does not fit the window: ${JSON.stringify(canvas)}`);
    return canvas;
  }

  // Tells the page it is hidden or shown again, as a browser does when the tab or app goes away.
  async setHidden(hidden) {
    await this.page.evaluate((hide) => {
      for (const [name, value] of [['hidden', hide], ['visibilityState', hide ? 'hidden' : 'visible']]) {
        Object.defineProperty(document, name, { value, configurable: true });
      }
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
  }

  async waitFor(test, what, timeout = 20000) {
    const deadline = Date.now() + timeout;
    for (;;) {
      const found = this.events.find(test);
      if (found) {
        return found;
      }
      check(Date.now() < deadline, `timed out waiting for ${what}; last events:\n${this.tail()}`);
      await this.page.waitForTimeout(50);
    }
  }

  tail() {
    return this.events.slice(-12).map((e) => JSON.stringify(e).slice(0, 200)).join('\n');
  }

  named(name) {
    return this.events.filter((e) => e.event === name);
  }

  // The part of the viewport clear of a notch (the safe area), in CSS pixels.
  safeArea() {
    const { width, height } = this.viewport;
    const { left, top, right, bottom } = this.insets;
    return { x: left, y: top, width: width - left - right, height: height - top - bottom };
  }

  // A rectangle [x, y, w, h] of the layout line lies wholly in the safe area.
  visible([x, y, width, height]) {
    const safe = this.safeArea();
    return x >= safe.x - 0.5 && y >= safe.y - 0.5 && x + width <= safe.x + safe.width + 0.5
      && y + height <= safe.y + safe.height + 0.5;
  }

  // The layout is for the window as it is now: its safe area (CSS pixels) is the layout's window.
  laidOutForWindow(layout) {
    const safe = this.safeArea();
    return Math.abs(layout.window[0] - safe.width) <= 1 && Math.abs(layout.window[1] - safe.height) <= 1;
  }

  // The page's layout now: asks the game for its layout line and waits for it.
  async layout() {
    const before = this.named('layout').length;
    await this.page.evaluate(() => Module._tandrelle_trace_layout());
    await this.waitFor(() => this.named('layout').length > before, 'the layout line');
    return this.named('layout').at(-1);
  }

  // The layout once the latest repaint shows what is wanted of it (a control, a window size).
  async layoutWith(test, what, timeout = 20000) {
    const deadline = Date.now() + timeout;
    for (;;) {
      const layout = await this.layout();
      if (test(layout)) {
        return layout;
      }
      check(Date.now() < deadline, `timed out waiting for ${what}; last layout: ${JSON.stringify(layout).slice(0, 400)}`);
      await this.page.waitForTimeout(100);
    }
  }

  // Taps the control of that name once the screen shows it.
  async tapControl(name) {
    const layout = await this.layoutWith((l) => name in l.controls, `the control "${name}"`);
    await this.tap(middle(layout.controls[name]));
  }

  // A press that dismisses a balloon and reaches nothing else: in the widest gap below, above or
  // left of the field's cells (right of them is the tool bar), clear of every control.
  async tapAside() {
    const layout = await this.layout();
    const cells = bounds(layout.cells.map((cell) => cell.slice(2)));
    const safe = this.safeArea();
    const gaps = [
      { room: safe.y + safe.height - (cells.y + cells.height), at: { x: cells.x + cells.width / 2, y: (cells.y + cells.height + safe.y + safe.height) / 2 } },
      { room: cells.y - safe.y, at: { x: cells.x + cells.width / 2, y: (safe.y + cells.y) / 2 } },
      { room: cells.x - safe.x, at: { x: (safe.x + cells.x) / 2, y: cells.y + cells.height / 2 } },
    ];
    const gap = gaps.reduce((best, g) => (g.room > best.room ? g : best));
    const clear = Object.values(layout.controls).every((rect) => !inside(gap.at, rect, 4));
    check(gap.room >= 8 && clear, `no room beside the field to tap: ${JSON.stringify(layout).slice(0, 400)}`);
    await this.tap(gap.at);
  }

  // Emulates a notch: the browser reports these safe-area insets (CSS pixels) to the page.
  async setInsets(insets) {
    this.insets = insets;
    await this.cdp.send('Emulation.setSafeAreaInsetsOverride', { insets });
  }

  // The window's size now (a phone turned, or full screen, changes it).
  get viewport() {
    return this.page.viewportSize();
  }

  // A tap at a point in CSS pixels of the viewport.
  async tap(css) {
    if (this.device.input === 'touch') {
      await this.page.touchscreen.tap(css.x, css.y);
    } else {
      await this.page.mouse.click(css.x, css.y);
    }
  }

  // A drag through the points (CSS pixels), pausing longer than one 25 ms game cycle at each.
  async drag(css) {
    if (this.device.input === 'touch') {
      const touch = (type, at) => this.cdp.send('Input.dispatchTouchEvent', {
        type, touchPoints: at ? [{ x: at.x, y: at.y, id: 1, radiusX: 4, radiusY: 4, force: 1 }] : [],
      });
      await touch('touchStart', css[0]);
      for (const at of css.slice(1)) {
        await this.page.waitForTimeout(60);
        await touch('touchMove', at);
      }
      await this.page.waitForTimeout(60);
      await touch('touchEnd', null);
    } else {
      await this.page.mouse.move(css[0].x, css[0].y);
      await this.page.mouse.down();
      for (const at of css.slice(1)) {
        await this.page.waitForTimeout(60);
        await this.page.mouse.move(at.x, at.y, { steps: 3 });
      }
      await this.page.waitForTimeout(60);
      await this.page.mouse.up();
    }
  }

  async screenshot(name) {
    const path = join(args.out, `web-${this.device.name}-${name}.png`);
    await this.page.screenshot({ path });
    return path;
  }

  // Problems seen so far, console errors included unless the expected pattern covers them.
  verdict(expectedErrors = null) {
    const errors = this.consoleErrors.filter((text) => !(expectedErrors && expectedErrors.test(text)));
    return [...this.problems, ...errors.map((text) => `console error: ${text}`)];
  }

  async close() {
    await this.context.close();
    rmSync(this.profile, { recursive: true, force: true });
  }
}

// Start, then the first level's lesson skipped; with shots, a screenshot of the hand.
async function startLevel(session, shots = false) {
  const before = session.named('enter-level').length;
  await session.tapControl(START);
  await playTutorial(session, shots, before);
}

// before: the levels entered before this start.
async function playTutorial(session, shots = false, before = 0) {
  await session.waitFor(() => session.named('enter-level').length > before, 'the level after Start');
  const entered = session.named('enter-level').at(-1);
  // A player who has seen the lessons (an earlier visit kept them) gets no hand.
  await session.page.waitForTimeout(400);
  const hand = session.events.find((e) => e.event === 'hint' && e.key === 'PlayHint'
    && e.frame >= entered.frame);
  if (!hand) {
    return;
  }
  if (shots) {
    await session.screenshot('lesson-hand');
  }
  await session.tapControl(SKIP);
  await session.waitFor((e) => e.event === 'lessons-skipped' && e.frame >= hand.frame,
    'the lessons skipped');
}

// The layout of the level for the window as it is now: every field cell of the board in it, in
// the safe area, large enough for a finger and clear of the pause button, which is on screen too.
async function checkBoardOnScreen(session) {
  const board = await settledBoard(session);
  const layout = await session.layoutWith((l) => session.laidOutForWindow(l)
    && l.cells.length > 0 && PAUSE in l.controls, 'the level\'s layout for the window');
  const fieldCells = board.cells.filter((kind) => kind !== -2).length;
  check(layout.cells.length === fieldCells,
    `the layout has ${layout.cells.length} cells, the board ${fieldCells}`);
  const hidden = layout.cells.filter((cell) => !session.visible(cell.slice(2)));
  check(hidden.length === 0, `field cells off screen: ${JSON.stringify(hidden)}`);
  const small = layout.cells.filter(([, , , , w, h]) => Math.min(w, h) < SMALLEST_CELL);
  check(small.length === 0, `field cells smaller than ${SMALLEST_CELL} px: ${JSON.stringify(small)}`);
  const pause = layout.controls[PAUSE];
  check(session.visible(pause), `the pause button is off screen: ${JSON.stringify(pause)}`);
  const covered = layout.cells.filter((cell) => overlap(cell.slice(2), pause));
  check(covered.length === 0, `the pause button covers cells: ${JSON.stringify(covered)}`);
  return layout;
}

// The board once it is full and still: dumps it until no field cell is empty, then waits out the
// items' landing animation.
async function settledBoard(session) {
  for (let tries = 0; tries < 100; tries++) {
    const before = session.named('board').length;
    await session.page.evaluate(() => Module._tandrelle_dump_board());
    await session.waitFor(() => session.named('board').length > before, 'a board dump');
    const board = session.named('board').at(-1);
    if (!board.cells.includes(-1)) {
      await session.page.waitForTimeout(300);
      return board;
    }
    await session.page.waitForTimeout(200);
  }
  throw new Failure('the board never settled');
}

// The longest chain the rules allow (one colour, jokers join any, eight neighbours) among cells
// the player can see, by a bounded depth-first search.
function longestChain(board, usable) {
  const kind = (r, c) => board.cells[r * board.columns + c];
  const joins = (k, chainKind) => {
    if (k < 0 || k === FALLER) return null;
    if (k === JOKER) return chainKind;
    return chainKind === JOKER || chainKind === k ? k : null;
  };
  const lastColumn = board.columns - 1;
  let best = [];
  let steps = 0;
  const walk = (path, seen, chainKind) => {
    steps++;
    if (path.length > best.length) best = path.slice();
    if (steps > 40000) return;
    const [r, c] = path.at(-1);
    for (let dr = -1; dr <= 1; dr++) {
      for (let dc = -1; dc <= 1; dc++) {
        const nr = r + dr;
        const nc = c + dc;
        const key = nr * 100 + nc;
        const inside = nr >= 0 && nr < board.rows && nc >= 0 && nc <= lastColumn;
        if ((dr || dc) && inside && usable(nr, nc) && !seen.has(key)) {
          const next = joins(kind(nr, nc), chainKind);
          if (next !== null) {
            seen.add(key);
            path.push([nr, nc]);
            walk(path, seen, next);
            path.pop();
            seen.delete(key);
          }
        }
      }
    }
  };
  for (let r = 0; r < board.rows; r++) {
    for (let c = 0; c <= lastColumn; c++) {
      const k = kind(r, c);
      if (usable(r, c) && k >= 0 && k !== FALLER) {
        steps = 0;
        walk([[r, c]], new Set([r * 100 + c]), k);
      }
    }
  }
  return best;
}

// Drags the longest chain among the cells the layout shows on screen and returns the chain event
// it scored.
async function scoreChain(session) {
  const board = await settledBoard(session);
  const layout = await checkBoardOnScreen(session);
  const where = new Map(layout.cells.map(([c, r, ...rect]) => [r * 100 + c, rect]));
  const chain = longestChain(board, (r, c) => where.has(r * 100 + c) && session.visible(where.get(r * 100 + c)));
  check(chain.length >= 3, `no chain of three among the visible cells: ${JSON.stringify(board)}`);
  const before = session.named('chain').length;
  await session.drag(chain.map(([r, c]) => middle(where.get(r * 100 + c))));
  const scored = await session.waitFor(() => session.named('chain').length > before, 'the chain to score')
    .then(() => session.named('chain').at(-1));
  check(scored.length === chain.length && scored.score > 0,
    `dragged ${chain.length} cells, the game scored ${JSON.stringify(scored)}`);
  return scored;
}

// A balloon that came up with or after that frame (one praising a chain stops the clock) is
// tapped away.
async function dismissBalloonSince(session, frame) {
  await session.page.waitForTimeout(300);
  const hint = session.named('hint').at(-1);
  if (hint && hint.frame >= frame) {
    await session.tapAside();
  }
}

// The window takes another size mid-level (a phone turned, a browser resized): the canvas follows
// it, a layout for the new size comes, the level goes on (no new level, the clock runs on from
// where it was) and, with play, a chain on the new cells scores.
async function turnMidLevel(session, viewport, play) {
  const levels = session.named('enter-level').length;
  const ticks = session.named('time').length;
  await session.waitFor(() => session.named('time').length > ticks, 'the level clock');
  const leftBefore = session.named('time').at(-1).left;
  await session.page.setViewportSize(viewport);
  await session.checkCanvas();
  const layout = await session.layoutWith((l) => session.laidOutForWindow(l) && l.cells.length > 0,
    `a layout for ${viewport.width} x ${viewport.height}`);
  await session.waitFor(() => session.named('time').some((e, i) => i >= ticks && e.left < leftBefore),
    'the clock going on after the turn');
  check(session.named('enter-level').length === levels, 'turning the window started the level anew');
  const scored = play ? await scoreChain(session) : null;
  check(session.named('enter-level').length === levels, 'the level did not go on after the turn');
  return { layout, scored };
}

async function audioState(session) {
  return session.page.evaluate(() => {
    const audio = Module.webAudio;
    return {
      unlocked: audio.unlocked, started: audio.started, refused: audio.refused, skipped: audio.skipped,
      musicPlaying: !!audio.music && !audio.music.paused,
    };
  });
}

// A stand-in for navigator.vibrate that keeps every call on the page (window.vibrations), installed
// before the page's scripts run; the real one does nothing without a vibration motor.
function stubVibration() {
  window.vibrations = [];
  Object.defineProperty(Navigator.prototype, 'vibrate', {
    configurable: true,
    value(pattern) { window.vibrations.push(pattern); return true; },
  });
}

// The touch and the notes of the chain just scored: a short vibration for each of its links, a
// longer one for its removal; its link notes played faster (higher) from its third link on.
async function checkChainFeedback(session, scored, vibrationsBefore) {
  const { vibrations, rates } = await session.page.evaluate(
    () => ({ vibrations: window.vibrations, rates: Module.webAudio.rates }));
  const calls = vibrations.slice(vibrationsBefore);
  const links = calls.filter((ms) => ms >= 10 && ms <= 15);
  const removals = calls.filter((ms) => ms > 15);
  check(links.length === scored.length && removals.length === 1 && calls.at(-1) === removals[0],
    `a chain of ${scored.length} vibrated ${JSON.stringify(calls)}`);
  const highest = Math.max(...rates);
  check(highest >= Math.pow(2, Math.min(scored.length - 2, 18) / 12) - 0.01,
    `the link notes of a chain of ${scored.length} never rose: rates ${JSON.stringify(rates)}`);
}

async function storedProfile(session) {
  return session.page.evaluate((item) => localStorage.getItem(item), PROFILE_ITEM);
}

// A whole visit: the title, the first tap starting the music, the music switched off in the
// options, Start, the tutorial, a chain that scores, the back key, and a reload that finds the
// profile kept (the music stays off).
async function playVisit(url, device) {
  const session = await Session.open(url, device, stubVibration);
  try {
    const firstFrame = await session.load();
    console.log(`${device.name}: first frame ${firstFrame.toFixed(0)} ms after navigation`);
    const canvas = await session.checkCanvas();
    console.log(`${device.name}: canvas ${canvas.backing.join(' x ')} for ${canvas.window.join(' x ')} CSS pixels at ratio ${canvas.ratio}`);
    const title = await session.screenshot('title');
    const silent = await audioState(session);
    check(!silent.unlocked && silent.started === 0 && silent.refused === 0,
      `sound played before any gesture: ${JSON.stringify(silent)}`);

    // The title's track arrives after the first frame and starts with the first gesture.
    await session.page.waitForFunction(() => Module.webAudio.music !== null, null, { timeout: 20000 });
    await session.tapControl(OPTIONS);
    await session.page.waitForTimeout(300);
    const sound = await audioState(session);
    check(sound.unlocked && sound.musicPlaying && sound.refused === 0,
      `the first gesture did not start the music: ${JSON.stringify(sound)}`);
    // On a touch screen that tap asked for full screen; the canvas still fits whatever came of it.
    if (device.input === 'touch') {
      const asked = await session.page.evaluate(() => Module.fullScreen);
      check(asked === 'asked' || asked === 'entered', `the first tap did not ask for full screen: ${asked}`);
      await session.page.waitForTimeout(300);
      await session.checkCanvas();
    }
    await session.tapControl(MUSIC_OFF);
    const saved = await session.waitFor((e) => e.event === 'profile-saved', 'the music switch saved');
    check(saved.text.startsWith('1,0,'), `switching the music off saved ${saved.text}`);
    check(!(await audioState(session)).musicPlaying, 'the music plays on after switching it off');
    await session.tapControl(OPTIONS_BACK);

    await startLevel(session, true);
    await checkBoardOnScreen(session);
    const vibrationsBefore = await session.page.evaluate(() => window.vibrations.length);
    const scored = await scoreChain(session);
    await checkChainFeedback(session, scored, vibrationsBefore);
    const board = await session.screenshot('board');
    console.log(`${device.name}: chain of ${scored.length} scored ${scored.points}, score ${scored.score}`);
    const effects = await audioState(session);
    check(effects.started > 1 && effects.refused === 0, `no sound effect played: ${JSON.stringify(effects)}`);

    // A hidden page stops the game's clock; shown again, the clock goes on from where it stopped.
    // A balloon praising the chain stops the clock too, until a tap dismisses it.
    await dismissBalloonSince(session, scored.frame);
    await session.waitFor(() => session.named('time').length > 0, 'the level clock');
    const hiddenAt = session.named('time').at(-1).left;
    await session.setHidden(true);
    await session.page.waitForTimeout(2500);
    const whileHidden = session.named('time').filter((e) => e.left < hiddenAt - 1);
    check(whileHidden.length === 0, `the clock ran while the page was hidden: ${JSON.stringify(whileHidden)}`);
    await session.setHidden(false);
    const ticksBefore = session.named('time').length;
    await session.waitFor(() => session.named('time').length > ticksBefore, 'the clock after showing the page');

    // The canvas follows the window (a rotated phone, a resized browser), and back: each shape
    // gets its own layout and the level plays on through both.
    await turnMidLevel(session, { width: device.viewport.height, height: device.viewport.width }, false);
    await session.screenshot('turned');
    await turnMidLevel(session, device.viewport, false);

    // The back key (Escape on a laptop, the browser's back button on a phone) pauses into the menu.
    const menusBefore = session.named('menu').length;
    if (device.input === 'touch') {
      await session.page.goBack({ waitUntil: 'commit' });
    } else {
      await session.page.keyboard.press('Escape');
    }
    const menu = await session.waitFor(
      (e) => e.event === 'menu' && session.named('menu').indexOf(e) >= menusBefore, 'the menu after the back key');
    check(menu.active === 1, `the back key did not open the menu: ${JSON.stringify(menu)}`);
    check(session.page.url().startsWith(url), `the back key left the page for ${session.page.url()}`);

    // The next visit reads the kept profile: the music stays off while the game plays.
    await session.load(true);
    const stored = await storedProfile(session);
    check(stored !== null && stored.includes(`Mosswick=${saved.text}`), `the profile was not kept: ${stored}`);
    await startLevel(session);
    const quiet = await audioState(session);
    check(quiet.unlocked && !quiet.musicPlaying && quiet.refused === 0,
      `the kept profile's music switch was not followed: ${JSON.stringify(quiet)}`);

    // Quitting (the back key in play opens the menu, the back key there quits) saves, and the
    // page says the game is over.
    if (device.input === 'mouse') {
      const savesBefore = session.named('profile-saved').length;
      await session.page.keyboard.press('Escape');
      await session.page.waitForTimeout(300);
      await session.page.keyboard.press('Escape');
      await session.page.waitForSelector('body.stopped #message', { state: 'visible' });
      check(session.named('profile-saved').length > savesBefore, 'quitting did not save the profile');
      await session.screenshot('quit');
    }

    const problems = session.verdict();
    check(problems.length === 0, problems.join('\n'));
    return [title, board];
  } finally {
    await session.close();
  }
}

// Storage the browser refuses: the title says at once that progress cannot be saved, saving the
// music switch fails, is traced as failed and said on the console, and the game goes on: it plays, and it loads again.
async function playWithoutStorage(url, device, name, initScript) {
  const session = await Session.open(url, { ...device, name }, initScript);
  const unsaved = /cannot save .* in localStorage/;
  try {
    await session.load();
    await session.waitFor((e) => e.event === 'notice' && e.text ===
      'Progress cannot be saved: the browser refuses to keep it', 'the title saying so');
    await session.tapControl(OPTIONS);
    await session.tapControl(MUSIC_OFF);
    await session.waitFor((e) => e.event === 'profile-save-failed', 'the music switch refused');
    check(session.named('profile-saved').length === 0, 'a refused save was traced as saved');
    await session.page.waitForTimeout(200);
    check(session.consoleErrors.some((text) => unsaved.test(text)),
      `the failed save went unsaid: ${JSON.stringify(session.consoleErrors)}`);
    await session.tapControl(OPTIONS_BACK);
    await startLevel(session);
    await scoreChain(session);
    await session.load(true);
    const problems = session.verdict(
      new RegExp(`${unsaved.source}|the (profile|level record|seen lessons) (was|were) not saved|progress cannot be saved in`));
    check(problems.length === 0, problems.join('\n'));
  } finally {
    await session.close();
  }
}

const STORAGE_FAILURES = [
  ['storage-full', () => {
    Storage.prototype.setItem = function () {
      throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
    };
  }],
  ['storage-missing', () => {
    Object.defineProperty(window, 'localStorage', {
      get() { throw new DOMException('Access is denied for this document.', 'SecurityError'); },
    });
  }],
];

// The store's text form (header, escaped key=value lines sorted by their UTF-8 bytes, CRC-32
// line), made here so that stored items can hold what the page itself would never write.
function crc32(bytes) {
  let crc = 0xFFFFFFFF;
  for (const byte of bytes) {
    crc ^= byte;
    for (let bit = 0; bit < 8; bit++) {
      crc = crc & 1 ? 0xEDB88320 ^ (crc >>> 1) : crc >>> 1;
    }
  }
  return (crc ^ 0xFFFFFFFF) >>> 0;
}

function storeText(entries) {
  const utf8 = (text) => Buffer.from(text, 'utf8');
  const escape = (text) => text.replace(/[\\\n\r=]/g,
    (c) => ({ '\\': '\\\\', '\n': '\\n', '\r': '\\r', '=': '\\=' })[c]);
  const keys = Object.keys(entries).sort((a, b) => Buffer.compare(utf8(a), utf8(b)));
  const body = `tandrelle-store 1\n${keys.map((k) => `${escape(k)}=${escape(entries[k])}\n`).join('')}`;
  return `${body}crc32 ${crc32(utf8(body)).toString(16).padStart(8, '0')}\n`;
}

// A value no game screen writes: a NUL, a two-byte and a four-byte character.
const PROBE = 'a\u0000b\u00e9\u{1F353}';
const LEVEL_9 = '1,1,9,4321,7,9';
// The per-level record the first save writes beside the profile: the levels a profile of the
// older six fields shows as won count as won with one star.
const levelsWonUpTo = (won) => `1;${Array(won).fill('1:0').join(',')}`;
// Damaged (its checksum is wrong) and not even text: a lone surrogate and a NUL.
const DAMAGED = `tandrelle-store 1\nMosswick=${LEVEL_9}\nprobe=\u0000\uD800x\ncrc32 00000000\n`;

// Items the page finds in localStorage at start, what it must make of them, and what the first
// save (the music switched off) must leave there. `full` refuses every damaged copy as a full
// storage would.
const STORED_ITEMS = [
  {
    name: 'stored-values-exact',
    items: { [PROFILE_ITEM]: storeText({ Mosswick: LEVEL_9, probe: PROBE }) },
    errors: null,
    after: {
      [PROFILE_ITEM]: storeText({
        Mosswick: '1,0,9,4321,7,9',
        'Mosswick.levels': levelsWonUpTo(9),
        probe: PROBE,
      }),
    },
  },
  {
    name: 'damaged-kept-exact',
    items: { [PROFILE_ITEM]: DAMAGED, [`${PROFILE_ITEM}.damaged-1`]: 'an older copy' },
    errors: /is damaged \(not text\); kept it as tandrelle\.store\.damaged-2 and started empty/,
    after: {
      [PROFILE_ITEM]: storeText({ Mosswick: '1,0,1,0,3,1', 'Mosswick.levels': levelsWonUpTo(0) }),
      [`${PROFILE_ITEM}.damaged-1`]: 'an older copy',
      [`${PROFILE_ITEM}.damaged-2`]: DAMAGED,
    },
  },
  {
    name: 'damaged-with-storage-full',
    items: { [PROFILE_ITEM]: DAMAGED },
    full: true,
    errors: /cannot be kept aside .* It is left as it is; the game starts with defaults and saves to tandrelle\.store\.fallback/,
    after: {
      [PROFILE_ITEM]: DAMAGED,
      [`${PROFILE_ITEM}.damaged-1`]: null,
      [`${PROFILE_ITEM}.fallback`]: storeText({
        Mosswick: '1,0,1,0,3,1',
        'Mosswick.levels': levelsWonUpTo(0),
      }),
    },
  },
  {
    // Progress saved beside an item that could not be read, found with the item readable again:
    // it goes back into the item, and the item's older value is kept aside.
    name: 'fallback-moved-back',
    items: {
      [PROFILE_ITEM]: storeText({ Mosswick: LEVEL_9 }),
      [`${PROFILE_ITEM}.fallback`]: storeText({ Mosswick: '1,1,12,1200,5,12' }),
    },
    // Said as a warning, not an error: nothing is wrong once the progress is back.
    errors: null,
    after: {
      [PROFILE_ITEM]: storeText({
        Mosswick: '1,0,12,1200,5,12',
        'Mosswick.levels': levelsWonUpTo(12),
      }),
      [`${PROFILE_ITEM}.fallback`]: null,
      [`${PROFILE_ITEM}.older-1`]: storeText({ Mosswick: LEVEL_9 }),
    },
  },
];

// The page over stored items: loads, the music switched off, and every item as the case says.
async function playOverStoredItems(url, device, stored) {
  const prepare = ({ items, full }) => {
    if (sessionStorage.getItem('prepared')) {
      return;
    }
    sessionStorage.setItem('prepared', '1');
    for (const [key, value] of Object.entries(items)) {
      localStorage.setItem(key, value);
    }
    if (full) {
      const setItem = Storage.prototype.setItem;
      Storage.prototype.setItem = function (key, value) {
        if (key.includes('.damaged-')) {
          throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
        }
        return setItem.call(this, key, value);
      };
    }
  };
  const session = await Session.open(url, { ...device, name: stored.name }, prepare,
    { items: stored.items, full: !!stored.full });
  try {
    await session.load();
    await session.tapControl(OPTIONS);
    await session.tapControl(MUSIC_OFF);
    await session.waitFor((e) => e.event === 'profile-saved', 'the music switch saved');
    const keys = Object.keys(stored.after);
    const found = await session.page.evaluate((names) => names.map((k) => localStorage.getItem(k)), keys);
    keys.forEach((key, i) => check(found[i] === stored.after[key],
      `${key} holds ${JSON.stringify(found[i])}, not ${JSON.stringify(stored.after[key])}`));
    if (stored.errors) {
      check(session.consoleErrors.some((text) => stored.errors.test(text)),
        `the page did not say ${stored.errors}: ${JSON.stringify(session.consoleErrors)}`);
    }
    const problems = session.verdict(stored.errors);
    check(problems.length === 0, problems.join('\n'));
  } finally {
    await session.close();
  }
}

// Held upright the phone plays: a level starts and a chain by touch on the upright layout's cells
// scores; turned sideways mid-level, a new layout comes, the level and its clock go on and a chain
// on the new cells scores.
async function playUpright(url, device) {
  const session = await Session.open(url, device);
  try {
    await session.load();
    const title = await session.layoutWith((l) => START in l.controls, 'the title\'s layout');
    check(session.laidOutForWindow(title), `the upright title is laid out for ${title.window.join(' x ')}`);
    await startLevel(session, true);
    const first = await scoreChain(session);
    const upright = await session.screenshot('board');
    await dismissBalloonSince(session, first.frame);
    const { width, height } = device.viewport;
    const turned = await turnMidLevel(session, { width: height, height: width }, true);
    const sideways = await session.screenshot('turned-sideways');
    check(turned.scored.score > first.score, `the score did not grow after the turn: ${first.score} then ${turned.scored.score}`);
    const problems = session.verdict();
    check(problems.length === 0, problems.join('\n'));
    return [upright, sideways];
  } finally {
    await session.close();
  }
}

// The hash the game traces for a level it made (FNV-1a over the level's text), for bytes read
// back from the native program's dump of the same level.
function levelHash(bytes) {
  let hash = 0xcbf29ce484222325n;
  for (const byte of bytes) {
    hash = BigInt.asUintN(64, (hash ^ BigInt(byte)) * 0x100000001b3n);
  }
  return hash.toString(16).padStart(16, '0');
}

// The day's level on a phone held upright: the title's Daily makes and proves it in the page
// within the budget, it is byte for byte the level the native program makes for that date, and
// chains by touch score on it.
async function playDaily(url, device) {
  const session = await Session.open(url, device);
  try {
    await session.load();
    const today = await session.page.evaluate(() => {
      const now = new Date();
      const two = (n) => String(n).padStart(2, '0');
      return `${now.getFullYear()}-${two(now.getMonth() + 1)}-${two(now.getDate())}`;
    });
    await session.tapControl(DAILY);
    const made = await session.waitFor((e) => e.event === 'level-made', 'the daily level made');
    check(made.name === `daily:${today}`, `the page made ${made.name} on ${today}`);
    check(made.proof_ms <= PROOF_BUDGET_MS,
      `making and proving the daily level took ${made.proof_ms} ms in the page`);
    if (args.headless && existsSync(args.headless)) {
      const dump = join(mkdtempSync(join(tmpdir(), 'tandrelle-daily-')), 'daily.zvt');
      execFileSync(args.headless, ['--dump-level', `daily:${today}`, dump], { stdio: 'ignore' });
      const native = levelHash(readFileSync(dump));
      check(made.hash === native, `the page's daily level ${made.hash}, the native one ${native}`);
    } else {
      console.log('daily: no native headless program built, the level is not compared with its bytes');
    }
    const entered = await session.waitFor((e) => e.event === 'enter-level', 'the daily level');
    const first = await scoreChain(session);
    const shot = await session.screenshot('daily');
    await dismissBalloonSince(session, first.frame);
    const second = await scoreChain(session);
    check(second.score > first.score, `the score did not grow: ${first.score} then ${second.score}`);
    check(session.named('enter-level').length === 1 && entered.level === 0,
      `the daily level was left: ${JSON.stringify(session.named('enter-level'))}`);
    const problems = session.verdict();
    check(problems.length === 0, problems.join('\n'));
    return [shot];
  } finally {
    await session.close();
  }
}

// The effects fetched after the level package, held back: the first level plays its effects from
// the packages and asks for none of the late ones; a late effect asked for is skipped
// without a fault until its file arrives, and then plays.
async function playBeforeLateEffects(url, device) {
  // A service worker fetches the files itself, past the page's hold on them: none here.
  const session = await Session.open(url, { ...device, name: 'late-effects', serviceWorkers: 'block' });
  let release = null;
  const held = new Promise((resolve) => { release = resolve; });
  await session.page.route('**/sounds/*.mp3', async (route) => {
    await held;
    await route.continue();
  });
  try {
    await session.load();
    const late = await session.page.evaluate(() => Module.lateFiles.filter((file) => !file.level)
      .map((file) => file.path).filter((path) => path.startsWith('/assets/sounds/')));
    check(late.length > 0, 'the page fetches no effect after the first frame');
    await startLevel(session);
    await scoreChain(session);
    await session.page.waitForTimeout(500);
    const played = await audioState(session);
    check(played.started > 0 && played.refused === 0 && played.skipped === 0,
      `the first level's effects did not all play from the package: ${JSON.stringify(played)}`);

    const effect = late[0];
    const ask = (path) => session.page.evaluate((p) => {
      Module.webAudio.playEffect(p, false, 1, 1);
      return { state: Module.webAudio.late[p], read: p in Module.webAudio.urls };
    }, path);
    const early = await ask(effect);
    const skipped = await audioState(session);
    check(early.state !== 'arrived' && !early.read && skipped.skipped === 1,
      `${effect} asked for before it arrived: ${JSON.stringify({ ...early, ...skipped })}`);
    release();
    await session.page.waitForFunction((p) => Module.webAudio.late[p] === 'arrived', effect, { timeout: 20000 });
    const arrived = await ask(effect);
    await session.page.waitForTimeout(300);
    const after = await audioState(session);
    check(arrived.read && after.skipped === 1 && after.refused === 0 && after.started > played.started,
      `${effect} did not play once it arrived: ${JSON.stringify({ ...arrived, ...after })}`);
    const problems = session.verdict();
    check(problems.length === 0, problems.join('\n'));
    return null;
  } finally {
    release();
    await session.close();
  }
}

// Start tapped before the level package has arrived: the page shows its wait over the title and
// the level does not begin; once the package is in, the level starts and plays its effects from
// it.
async function startBeforeLevelFiles(url, device) {
  // A service worker fetches the files itself, past the page's hold on them: none here.
  const session = await Session.open(url, { ...device, name: 'level-wait', serviceWorkers: 'block' });
  let release = null;
  const held = new Promise((resolve) => { release = resolve; });
  await session.page.route('**/level.data', async (route) => {
    await held;
    await route.continue();
  });
  try {
    await session.load();
    await session.tapControl(START);
    await session.page.waitForTimeout(1000);
    const wait = await session.page.evaluate(() => ({
      waiting: Module.levelWaiting, shown: getComputedStyle(document.getElementById('loading')).display,
      text: document.getElementById('status').textContent,
    }));
    check(wait.waiting === true && wait.shown !== 'none' && wait.text.includes('level')
      && session.named('enter-level').length === 0,
    `Start tapped before the level's files: ${JSON.stringify(wait)}; last events:\n${session.tail()}`);
    release();
    await playTutorial(session);
    const after = await session.page.evaluate(() => ({
      waiting: Module.levelWaiting, shown: getComputedStyle(document.getElementById('loading')).display,
    }));
    check(after.waiting === false && after.shown === 'none', `the wait stayed: ${JSON.stringify(after)}`);
    await scoreChain(session);
    await session.page.waitForTimeout(500);
    const played = await audioState(session);
    check(played.started > 0 && played.refused === 0 && played.skipped === 0,
      `the level's effects did not all play: ${JSON.stringify(played)}`);
    const shot = await session.screenshot('after-wait');
    const problems = session.verdict();
    check(problems.length === 0, problems.join('\n'));
    return [shot];
  } finally {
    release();
    await session.close();
  }
}

// A phone with a notch on either side and a home bar: the design keeps to the safe area (the
// taps aimed there land on Start, the balloons and the chain), the backdrop fills the rest.
async function playAroundTheNotch(url, device) {
  const session = await Session.open(url, { ...device, name: 'notch' });
  try {
    await session.setInsets({ left: 44, top: 0, right: 44, bottom: 21 });
    await session.load();
    await startLevel(session);
    await checkBoardOnScreen(session);
    await scoreChain(session);
    const shot = await session.screenshot('board');
    const problems = session.verdict();
    check(problems.length === 0, problems.join('\n'));
    return [shot];
  } finally {
    await session.close();
  }
}

// Waits until the page's service worker controls it with every file cached; returns the caches.
async function offlineReady(session) {
  await session.page.waitForFunction(
    () => Module.offlineReady === true && navigator.serviceWorker.controller !== null, null,
    { timeout: 60000 });
  return session.page.evaluate(() => caches.keys());
}

// The page's own files (not their precompressed copies): what a first visit may send at most.
function pageBytes(dir) {
  let total = 0;
  for (const entry of readdirSync(dir, { withFileTypes: true, recursive: true })) {
    if (entry.isFile() && !/\.(br|gz)$/.test(entry.name)) {
      total += statSync(join(entry.parentPath || entry.path, entry.name)).size;
    }
  }
  return total;
}

// A first visit fetches each file once (the service worker copies what the page fetched) and no
// more bytes than the page holds, its text and program files sent compressed; the repeat visit
// starts from the cache while the look for a newer build still hangs (the old start waited up to
// 5 s for its answer).
async function firstVisitOnce(url, server, device) {
  const session = await Session.open(url, { ...device, name: 'first-visit' });
  let release = () => {};
  try {
    server.log = [];
    await session.load();
    await offlineReady(session);
    await session.page.waitForTimeout(500);
    // The browser looks at the page's icon again by itself (a 304, no bytes): not the page's doing.
    const counts = {};
    for (const entry of server.log.filter((e) => !(e.path.startsWith('/icons/') && e.status === 304))) {
      counts[entry.path] = (counts[entry.path] || 0) + 1;
    }
    const again = Object.entries(counts).filter(([, n]) => n > 1).map(([path, n]) => `${path} x${n}`);
    check(again.length === 0, `fetched more than once on a first visit: ${again.join(', ')}`);
    const sent = server.log.reduce((sum, entry) => sum + entry.bytes, 0);
    const size = pageBytes(normalize(args.page));
    check(sent <= size, `a first visit sent ${sent} bytes for a page of ${size}`);
    const plain = server.log.filter((entry) => /(\/|\.html|\.js|\.wasm|\.data)$/.test(entry.path)
      && entry.encoding !== 'br');
    check(plain.length === 0, `sent uncompressed: ${plain.map((entry) => entry.path).join(', ')}`);

    const seen = server.log.length;
    release = server.stall('/sw.js');
    const repeat = await session.load(true);
    check(repeat < 2000, `the repeat visit's first frame came after ${repeat} ms, waiting for the network`);
    const reached = server.log.slice(seen).filter((entry) => entry.path !== '/sw.js');
    check(reached.length === 0, `the repeat visit fetched ${reached.map((entry) => entry.path).join(', ')}`);
    release();
    const problems = session.verdict();
    check(problems.length === 0, problems.join('\n'));
    return null;
  } finally {
    release();
    await session.close();
  }
}

// After one visit the page loads and plays with the network cut: the browser goes offline and
// the server answers nothing; the reloaded page finds the profile kept and scores a chain.
async function playOffline(url, server, device) {
  const session = await Session.open(url, { ...device, name: 'offline' });
  try {
    await session.load();
    const cached = await offlineReady(session);
    check(cached.length === 1 && cached[0].startsWith('tandrelle-'), `caches: ${JSON.stringify(cached)}`);
    await session.tapControl(OPTIONS);
    await session.tapControl(MUSIC_OFF);
    const saved = await session.waitFor((e) => e.event === 'profile-saved', 'the music switch saved');
    await session.tapControl(OPTIONS_BACK);

    session.offline = true;
    await session.context.setOffline(true);
    server.down = true;
    await session.load(true);
    const stored = await storedProfile(session);
    check(stored !== null && stored.includes(`Mosswick=${saved.text}`), `the profile was not kept offline: ${stored}`);
    await startLevel(session);
    await scoreChain(session);
    const shot = await session.screenshot('offline-board');
    // The browser's own look for a newer worker is not held by its offline switch; it finds the
    // server dead and the worker it has serves on. Every file of the page came from the cache.
    const refused = server.refused.filter((path) => path !== '/sw.js');
    check(refused.length === 0, `requests reached the server while offline: ${refused.join(', ')}`);
    const problems = session.verdict(/the page will not work offline/);
    check(problems.length === 0, problems.join('\n'));
    return [shot];
  } finally {
    server.down = false;
    await session.close();
  }
}

// A changed build served after a visit takes over: the old worker serves the visit, finds the new
// one, which caches the new build whole, deletes the old cache and takes over the untouched page.
async function newBuildTakesOver(url, server, device) {
  const changed = mkdtempSync(join(tmpdir(), 'tandrelle-page-'));
  const session = await Session.open(url, { ...device, name: 'update' });
  try {
    cpSync(normalize(args.page), changed, { recursive: true });
    const index = join(changed, 'index.html');
    writeFileSync(index, readFileSync(index, 'utf8').replace('<title>Tandrelle</title>',
      '<title>Tandrelle</title>\n<meta name="tandrelle-build" content="changed">'));

    execFileSync(args.cmake, [`-DPAGE_DIR=${changed}`, `-DTEMPLATE=${args['sw-template']}`, '-P', args['page-version']]);
    // The precompressed copies of the two changed files were of the old ones.
    for (const file of ['index.html', 'sw.js']) {
      for (const suffix of ['.br', '.gz']) {
        rmSync(join(changed, file + suffix), { force: true });
      }
    }

    await session.load();
    const before = await offlineReady(session);
    server.serveFrom(changed);
    await session.page.reload();
    const deadline = Date.now() + 60000;
    let build = null;
    while (build !== 'changed') {
      check(Date.now() < deadline, 'the changed build did not take over the page');
      await session.page.waitForTimeout(200);
      build = await session.page.evaluate(
        () => document.querySelector('meta[name=tandrelle-build]')?.content ?? null).catch(() => null);
    }
    await session.page.waitForFunction(() => window.Module && Module.firstFrameMs > 0, null, { timeout: 60000 });
    const after = await offlineReady(session);
    check(after.length === 1 && after[0] !== before[0],
      `the old cache was not replaced: before ${JSON.stringify(before)}, after ${JSON.stringify(after)}`);
    const problems = session.verdict();
    check(problems.length === 0, problems.join('\n'));
    return null;
  } finally {
    server.serveFrom(normalize(args.page));
    await session.close();
    rmSync(changed, { recursive: true, force: true });
  }
}

const PHONE = { name: 'phone', viewport: { width: 844, height: 390 }, scale: 3, mobile: true, input: 'touch' };
const UPRIGHT = { name: 'upright', viewport: { width: 390, height: 844 }, scale: 3, mobile: true, input: 'touch' };
const LAPTOP = { name: 'laptop', viewport: { width: 1280, height: 800 }, scale: 1, mobile: false, input: 'mouse' };

async function main() {
  const server = await serve(normalize(args.page));
  const url = `http://127.0.0.1:${server.address().port}/index.html?trace`;
  const cases = [
    ...[PHONE, LAPTOP].map((device) => [device.name, () => playVisit(url, device)]),
    [UPRIGHT.name, () => playUpright(url, UPRIGHT)],
    ['daily', () => playDaily(url, UPRIGHT)],
    ['notch', () => playAroundTheNotch(url, PHONE)],
    ['late-effects', () => playBeforeLateEffects(url, LAPTOP)],
    ['level-wait', () => startBeforeLevelFiles(url, PHONE)],
    ...STORAGE_FAILURES.map(([name, script]) => [name, () => playWithoutStorage(url, PHONE, name, script)]),
    ...STORED_ITEMS.map((stored) => [stored.name, () => playOverStoredItems(url, LAPTOP, stored)]),
    ['first-visit', () => firstVisitOnce(url, server, PHONE)],
    ['offline', () => playOffline(url, server, PHONE)],
    ['update', () => newBuildTakesOver(url, server, LAPTOP)],
  ];
  const chosen = cases.filter(([name]) => !args.only || name === args.only);
  let failed = 0;
  for (const [name, run] of chosen) {
    try {
      const shots = await run();
      console.log(`PASS ${name}${shots ? ` (screenshots: ${shots.join(', ')})` : ''}`);
    } catch (error) {
      failed++;
      console.log(`FAIL ${name}: ${error instanceof Failure ? error.message : error.stack}`);
    }
  }
  server.close();
  console.log(`${chosen.length - failed} passed, ${failed} failed`);
  process.exit(failed === 0 ? 0 : 1);
}

await main();
