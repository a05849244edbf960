// The game page on a phone in headless Chromium (three device pixels to the
// CSS pixel, touch), and in a desktop window for contrast:
//
// 1. Held upright, a phone shows the turn-your-phone prompt over the picture
//    and the game waits under it; turned sideways, the prompt goes and the
//    game runs; turned back, it waits again. A tall desktop window is no phone.
//    The full-screen button stays above the prompt.
//    The full-screen button sits in the bar beside the picture, asks for full
//    screen and then for landscape (a refusal stays quiet), and is gone while
//    the page is full screen or installed to open full screen.
// 2. Turned from upright to sideways, the canvas is in device pixels of its
//    new size and the picture matches a fresh start sideways at the same
//    moment of the game (both held from their first frame on), within the
//    tolerance the scenario's screenshots are held to; taps still land.
// 3. With the phones' rule for sound (a resume counts only inside the handler
//    of a touch's end or a click), the sound runs after the first tap, or the
//    first click, and nothing tries again after that.
// 4. The page itself: the page and the canvas leave every touch to the game
//    (no pinch zoom), the viewport still allows zooming, the page neither
//    scrolls nor selects, and the canvas fills the viewport but the safe
//    area (a notch, a home bar), its drawing buffer following.
//
//   node phone_page.cjs [SITE]
// SITE defaults to CASOLARA_WEB_SITE; playwright-core comes from
// CASOLARA_WEB_NODE_MODULES (both set by `scripts/test --web`). Without them
// the test skips itself (77).
'use strict';

const fs = require('fs');
const path = require('path');
const { serve } = require('../../web/serve.cjs');

const SITE = process.argv[2] || process.env.CASOLARA_WEB_SITE;
const MODULES = process.env.CASOLARA_WEB_NODE_MODULES;
if (!SITE || !fs.existsSync(path.join(SITE, 'index.html')) || !MODULES) {
  console.log('skipped: the browser version is tested by scripts/test --web');
  process.exit(77);
}
const { chromium } = require(require.resolve('playwright-core', { paths: [MODULES] }));
const { BROWSER_OPTIONS, waitFor, comparePictures } = require('./support.cjs');

const MEAN_LIMIT = 2;        // as the scenario's screenshots: mean difference per channel, 0-255
const CHANGED_LIMIT = 0.005; // and the share of pixels differing by more than 48 in a channel
const UPRIGHT = { width: 390, height: 844 };
const SIDEWAYS = { width: 844, height: 390 };
const PHONE = { deviceScaleFactor: 3, isMobile: true, hasTouch: true };

// Holds the game in the background while globalThis.testHold is true, through
// the page's own question (web/phone.js), from before the program starts.
function holdTheGame() {
  globalThis.testHold = true;
  let phone;
  Object.defineProperty(globalThis, 'casolaraPhone', {
    configurable: true,
    get: () => phone && { ...phone, isTurnedAway: () => globalThis.testHold || phone.isTurnedAway() },
    set: (value) => { phone = value; },
  });
}

// The phones' rule for sound: a context starts suspended, and resume() counts
// only while the handler of a touchend or a click runs; outside, it is
// counted and left pending, as a phone leaves it.
function phonesAudioRule() {
  let inGesture = false;
  for (const type of ['touchend', 'click']) {
    window.addEventListener(type, () => {
      inGesture = true;
      setTimeout(() => { inGesture = false; }, 0);
    }, true);
    window.addEventListener(type, () => { inGesture = false; }, false);
  }
  globalThis.audioRule = { granted: 0, refused: 0 };
  const resume = AudioContext.prototype.resume;
  AudioContext.prototype.resume = function () {
    if (!inGesture) {
      ++globalThis.audioRule.refused;
      return new Promise(() => {});
    }
    ++globalThis.audioRule.granted;
    return resume.call(this);
  };
  const Original = AudioContext;
  globalThis.AudioContext = class extends Original {
    constructor(...args) {
      super(...args);
      this.suspend();
    }
  };
}

// Full screen and the orientation lock, counted; the lock refused, as most
// browsers refuse it.
function countFullscreenAsks() {
  globalThis.locks = [];
  if (screen.orientation) {
    screen.orientation.lock = (orientation) => {
      globalThis.locks.push(orientation);
      return Promise.reject(new DOMException('no lock here', 'NotSupportedError'));
    };
  }
}

// The page as an installed app that opens full screen (display-mode: fullscreen).
function installedFullscreen() {
  const matchMedia = window.matchMedia.bind(window);
  window.matchMedia = (query) => {
    const list = matchMedia(query);
    if (!/display-mode:\s*fullscreen/.test(query)) return list;
    return Object.assign(Object.create(list), { matches: true, media: query });
  };
}


function check(condition, message) {
  if (!condition) throw new Error(message);
}

// Design-frame points (origin bottom left) to CSS pixels: the 4:3 picture is
// fitted whole into the page and centred.
function pagePoint(view, x, y) {
  const scale = Math.min(view.width / 1024, view.height / 768);
  return {
    x: (view.width - 1024 * scale) / 2 + x * scale,
    y: (view.height - 768 * scale) / 2 + (768 - y) * scale,
  };
}

async function openGame(browser, base, contextOptions, initScripts = []) {
  const context = await browser.newContext(contextOptions);
  for (const script of initScripts) await context.addInitScript(script);
  const page = await context.newPage();
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  page.on('pageerror', (e) => lines.push('page error: ' + e.message));
  await page.goto(base + 'index.html');
  await waitFor(() => lines.some((l) => l.startsWith('first frame')), 60000, 'the first frame');
  // Every package in, so that the bar that shows them coming rests too.
  await waitFor(() => page.evaluate(() => casolaraPage.pendingPackages() === 0), 60000, 'the packages');
  return { context, page, lines };
}

function pageErrors(lines) {
  return lines.filter((l) => l.startsWith('page error') || l.includes('Uncaught'));
}

const isShown = (page, id) => page.evaluate((which) => !document.getElementById(which).hidden, id);

// The canvas as the page shows it, with the prompt (if any) out of the way.
async function canvasPicture(page) {
  await page.evaluate(() => { document.getElementById('turn-phone').style.visibility = 'hidden'; });
  const png = await page.screenshot();
  await page.evaluate(() => { document.getElementById('turn-phone').style.visibility = ''; });
  return png;
}

// Whether the game moves: a picture over the next five seconds differs from
// the first. (On the title everything may rest for up to three seconds
// between its little jumps.)
async function isMoving(page) {
  const first = await canvasPicture(page);
  for (let second = 0; second < 5; ++second) {
    await page.waitForTimeout(1000);
    if (!first.equals(await canvasPicture(page))) return true;
  }
  return false;
}


async function turnPhoneAndWaitUnderThePrompt(browser, base) {
  const phone = await openGame(browser, base, { viewport: UPRIGHT, ...PHONE });
  const { page } = phone;
  const turns = [
    { view: UPRIGHT, prompt: true, moving: false, name: 'upright' },
    { view: SIDEWAYS, prompt: false, moving: true, name: 'turned sideways' },
    { view: UPRIGHT, prompt: true, moving: false, name: 'turned upright again' },
  ];
  for (const turn of turns) {
    await page.setViewportSize(turn.view);
    await page.waitForTimeout(500);
    const prompt = await isShown(page, 'turn-phone');
    check(prompt === turn.prompt, `${turn.name}: the prompt is ${prompt ? 'shown' : 'not shown'}`);
    if (prompt) {
      const covering = await page.evaluate(() => {
        const on = (x, y, id) => Boolean(document.elementFromPoint(x, y)?.closest(id));
        const button = document.getElementById('fullscreen').getBoundingClientRect();
        return { picture: on(innerWidth / 2, innerHeight / 2, '#turn-phone'),
          button: on(button.x + button.width / 2, button.y + button.height / 2, '#fullscreen') };
      });
      check(covering.picture, `${turn.name}: the prompt does not cover the picture`);
      check(covering.button, `${turn.name}: the full-screen button is not above the prompt`);
    }
    const moving = await isMoving(page);
    check(moving === turn.moving, `${turn.name}: the game ${moving ? 'runs' : 'waits'}`);
  }
  check(pageErrors(phone.lines).length === 0, pageErrors(phone.lines).join('; '));
  await phone.context.close();

  const desktop = await openGame(browser, base, { viewport: { width: 600, height: 1000 } });
  check(!(await isShown(desktop.page, 'turn-phone')), 'a tall desktop window shows the prompt');
  check(await isMoving(desktop.page), 'the game waits in a tall desktop window');
  await desktop.context.close();
  console.log('turning the phone: the prompt and the game waiting under it, upright only');
}

async function goFullscreen(browser, base) {
  const { context, page, lines } = await openGame(browser, base, { viewport: SIDEWAYS, ...PHONE },
    [countFullscreenAsks]);
  check(await isShown(page, 'fullscreen'), 'no full-screen button');
  const box = await page.locator('#fullscreen').boundingBox();
  const pictureRight = pagePoint(SIDEWAYS, 1024, 0).x;
  check(box.x >= pictureRight && box.x + box.width <= SIDEWAYS.width && box.width >= 44 && box.height >= 44,
    `the full-screen button ${JSON.stringify(box)} is not a finger's size in the bar right of the picture (x >= ${pictureRight})`);

  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
  await waitFor(() => page.evaluate(() => document.fullscreenElement !== null), 5000, 'full screen');
  await page.waitForTimeout(300);
  check(!(await isShown(page, 'fullscreen')), 'the full-screen button stays in full screen');
  const locks = await page.evaluate(() => globalThis.locks);
  check(locks.length === 1 && locks[0] === 'landscape', `the orientation locks asked for: ${JSON.stringify(locks)}`);
  check(pageErrors(lines).length === 0, 'the refused lock was not quiet: ' + pageErrors(lines).join('; '));

  await page.evaluate(() => document.exitFullscreen());
  await waitFor(() => isShown(page, 'fullscreen'), 5000, 'the button back after full screen');
  await context.close();

  const installed = await openGame(browser, base, { viewport: SIDEWAYS, ...PHONE }, [installedFullscreen]);
  check(!(await isShown(installed.page, 'fullscreen')), 'a full-screen button in an app installed full screen');
  await installed.context.close();
  console.log('full screen: the button in the bar, full screen then landscape asked for, the button gone meanwhile and when installed full screen');
}

async function turnedPictureIsSharp(browser, base) {
  // Upright, then turned; and a fresh start sideways. Each is held from its
  // first frame on, so both show the game at the same moment.
  const turned = await openGame(browser, base, { viewport: UPRIGHT, ...PHONE }, [holdTheGame]);
  const fresh = await openGame(browser, base, { viewport: SIDEWAYS, ...PHONE }, [holdTheGame]);
  await turned.page.setViewportSize(SIDEWAYS);
  const pictures = [];
  for (const { page } of [turned, fresh]) {
    await page.waitForTimeout(1000);
    const canvas = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      return [c.width, c.height];
    });
    check(canvas[0] === SIDEWAYS.width * 3 && canvas[1] === SIDEWAYS.height * 3,
      `the canvas is ${canvas.join('x')}, not the page sideways in device pixels`);
    pictures.push(await page.screenshot());
  }
  const result = await comparePictures(fresh.page, pictures[0], pictures[1]);
  const line = result.sizes || `mean ${result.mean.toFixed(2)}, changed ${(100 * result.changed).toFixed(2)}%`;
  console.log('turned against a fresh start sideways: ' + line);
  check(!result.sizes && result.mean <= MEAN_LIMIT && result.changed <= CHANGED_LIMIT,
    'the turned picture is unlike a fresh start sideways: ' + line);
  await fresh.context.close();

  // Let go, the turned game plays by touch: Play, then room 1.
  const { page, lines } = turned;
  await page.evaluate(() => { globalThis.testHold = false; });
  await page.waitForTimeout(2500);  // Play has popped up and taken its place
  const tap = (x, y) => {
    const p = pagePoint(SIDEWAYS, x, y);
    return page.touchscreen.tap(p.x, p.y);
  };
  await tap(512, 236.8);  // Play
  await page.waitForTimeout(3000);
  await tap(179.38, 518.4);  // room 1
  await waitFor(() => lines.some((l) => l.includes('Thumb_Counter_No 1')), 20000, 'room 1 to open by touch after the turn');
  await turned.context.close();
  console.log('turned sideways: drawn at the new size, and taps land');
}

async function soundOnTheFirstGesture(browser, base) {
  const cases = [
    { name: 'a tap', options: { viewport: SIDEWAYS, ...PHONE }, touch: true },
    { name: 'a click', options: { viewport: { width: 1024, height: 768 } }, touch: false },
  ];
  for (const c of cases) {
    const { context, page } = await openGame(browser, base, c.options, [phonesAudioRule]);
    const state = () => page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));
    await page.waitForTimeout(1000);
    const before = await state();
    check(before === 'suspended', `${c.name}: the sound is "${before}" before any gesture`);
    // A press on the bar beside the picture, which the game ignores.
    const gesture = () => (c.touch ? page.touchscreen.tap(20, 200) : page.mouse.click(4, 4));
    await gesture();
    await waitFor(async () => (await state()) === 'running', 5000, `the sound to run after ${c.name}`);
    const after = await page.evaluate(() => ({ ...globalThis.audioRule }));
    check(after.granted >= 1, `${c.name}: no resume inside the gesture`);
    await gesture();
    await page.waitForTimeout(500);
    const later = await page.evaluate(() => ({ ...globalThis.audioRule }));
    check(later.granted === after.granted && later.refused === after.refused,
      `${c.name}: resumes went on once the sound ran: ${JSON.stringify(after)} then ${JSON.stringify(later)}`);
    console.log(`sound after ${c.name}: running (resumes refused outside the gesture: ${after.refused})`);
    await context.close();
  }
}

async function pageStaysPut(browser, base) {
  const { context, page } = await openGame(browser, base, { viewport: SIDEWAYS, ...PHONE });
  const viewport = await page.evaluate(() => document.querySelector('meta[name=viewport]').content);
  check(!/user-scalable\s*=\s*no/.test(viewport) && !/maximum-scale/.test(viewport) && /viewport-fit=cover/.test(viewport),
    `the viewport meta: "${viewport}"`);
  const styles = await page.evaluate(() => {
    const of = (element) => getComputedStyle(element);
    const html = of(document.documentElement), canvas = of(document.getElementById('canvas'));
    return {
      overscroll: html.overscrollBehaviorY, select: html.userSelect || html.webkitUserSelect,
      pageTouch: of(document.body).touchAction, canvasTouch: canvas.touchAction,
      canvasBottom: document.getElementById('canvas').getBoundingClientRect().bottom, height: innerHeight,
    };
  });
  check(styles.overscroll === 'none' && styles.select === 'none' && styles.pageTouch === 'none' &&
    styles.canvasTouch === 'none', `the page's styles: ${JSON.stringify(styles)}`);
  check(Math.abs(styles.canvasBottom - styles.height) < 1, `the canvas ends at ${styles.canvasBottom}, the page at ${styles.height}`);

  // A notch on either side and a home bar: the canvas and the button keep clear.
  const session = await context.newCDPSession(page);
  await session.send('Emulation.setSafeAreaInsetsOverride', { insets: { left: 47, right: 47, top: 0, bottom: 21 } });
  await page.waitForTimeout(500);
  const clear = await page.evaluate(() => {
    const c = document.getElementById('canvas'), r = c.getBoundingClientRect();
    return { box: [r.left, r.top, r.width, r.height], buffer: [c.width, c.height],
      button: document.getElementById('fullscreen').getBoundingClientRect().right };
  });
  const wanted = [47, 0, SIDEWAYS.width - 94, SIDEWAYS.height - 21];
  check(clear.box.join() === wanted.join() && clear.buffer.join() === wanted.slice(2).map((v) => v * 3).join() &&
    clear.button <= SIDEWAYS.width - 47, `inside the safe area: ${JSON.stringify(clear)}`);

  await context.close();
  console.log('the page: touches are the game\'s, zoom allowed by the viewport, no scroll or selection, the safe area kept clear');
}

async function main() {
  const server = await serve(SITE);
  const base = `http://127.0.0.1:${server.address().port}/`;
  const browser = await chromium.launch(BROWSER_OPTIONS);
  try {
    for (const part of [turnPhoneAndWaitUnderThePrompt, goFullscreen, turnedPictureIsSharp, soundOnTheFirstGesture,
      pageStaysPut])
      await part(browser, base);
  } finally {
    await browser.close();
    server.close();
  }
  console.log('phone page test passed');
}

main().catch((error) => {
  console.error('phone page test FAILED: ' + error.message);
  process.exit(1);
});
