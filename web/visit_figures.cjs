// A phone player's visits, measured in headless Chromium on the local server
// with the network throttled to 1 MB/s and 60 ms (CDP's emulation):
//
// - a first visit: the title drawn (the page's first frame), PLAY tapped at
//   once and the time to room select, the way to the first hidden-object level
//   and the time from its PLAY to the level playing, the bytes on the wire
//   before the title and those of the whole game (every package in);
// - a second visit, once the service worker has kept the game: the bytes from
//   the network and the title's time.
//
// Screens are told by the page's picture matching the desktop harness's
// screenshot of that screen (tests/web/scenario.txt played natively): polled,
// so a time is late by up to one screenshot (about 0.1 s).
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const { spawn, spawnSync } = require('child_process');

const THROTTLE = { offline: false, latency: 60, downloadThroughput: 1e6, uploadThroughput: 1e6 };
const SCENARIO_DIR = path.join(__dirname, '..', 'tests', 'web');
// A screen "is" the desktop's when its picture is this close (mean difference
// per channel, 0-255): the title's animations and a level's random objects
// stay well under it, another screen is far above.
const SAME_SCREEN = { 'room-select.png': 6, 'hidden-object.png': 12 };
// The scenario's taps on the way to its first hidden-object level (design
// points, origin bottom left), each with the console line that says it was
// answered and the scenario's wait after it (the screen's animation in).
const TO_THE_LEVEL = [
  [179.38, 518.4, 'Thumb_Counter_No 1', 2600],   // room 1
  [512, 471, 'Total_Coin---0', 2000],            // the offered item
  [278.91, 29, null, 500],                       // the item bar
  [755.75, 89.4, 'Thumb_Counter_No=2', 2000],    // the next item
  [512, 83, 'No Coin', 600],                     // not enough coins: the pop-up offers a level
];
const LEVEL_PLAY = [512, 212];
const ROOM_SELECT_PLAY = [512, 236.8];

// The desktop harness's screenshots of the scenario, in a temporary folder.
function desktopShots(binary, assets) {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'casolara-shots-'));
  const options = fs.readFileSync(path.join(SCENARIO_DIR, 'scenario.args'), 'utf8').split('\n').filter(Boolean);
  const env = { ...process.env };
  delete env.DISPLAY;
  delete env.WAYLAND_DISPLAY;
  const run = spawnSync(binary, ['--headless', '--script', path.join(SCENARIO_DIR, 'scenario.txt'), '--assets', assets,
    '--data-dir', path.join(work, 'data'), ...options], { cwd: work, env, stdio: 'ignore' });
  if (run.status !== 0) throw new Error(`the desktop harness ended with ${run.status}`);
  return work;
}

async function meanDifference(page, png, reference) {
  return page.evaluate(async ({ a, b }) => {
    const decode = async (data) => {
      const image = new Image();
      image.src = 'data:image/png;base64,' + data;
      await image.decode();
      const canvas = new OffscreenCanvas(image.width, image.height);
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      return context.getImageData(0, 0, image.width, image.height).data;
    };
    const [x, y] = [await decode(a), await decode(b)];
    if (x.length !== y.length) return 255;
    let sum = 0;
    for (let i = 0; i < x.length; i += 4) {
      sum += Math.abs(x[i] - y[i]) + Math.abs(x[i + 1] - y[i + 1]) + Math.abs(x[i + 2] - y[i + 2]);
    }
    return sum / (x.length / 4 * 3);
  }, { a: png.toString('base64'), b: reference.toString('base64') });
}

// Milliseconds on the page's clock until its picture is the desktop's `shot`.
async function untilScreen(page, shots, shot, timeout) {
  const reference = fs.readFileSync(path.join(shots, shot));
  const start = Date.now();
  let closest = Infinity;
  for (;;) {
    const png = await page.screenshot();
    const now = await page.evaluate(() => performance.now());
    const difference = await meanDifference(page, png, reference);
    if (difference < SAME_SCREEN[shot]) return now;
    closest = Math.min(closest, difference);
    if (Date.now() - start > timeout) {
      fs.writeFileSync(path.join(os.tmpdir(), 'casolara-figures-' + shot), png);
      throw new Error(`${shot.replace('.png', '')} never showed (closest mean difference ${closest.toFixed(1)})`);
    }
  }
}

async function waitFor(predicate, timeout, what) {
  const start = Date.now();
  while (!(await predicate())) {
    if (Date.now() - start > timeout) throw new Error(`timed out waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 50));
  }
}

async function tapNow(page, [x, y]) {
  const at = await page.evaluate(() => performance.now());
  await page.mouse.click(x, 768 - y);  // a 1024 x 768 page: one CSS pixel a design point
  return at;
}

// A page in `context` with the network throttled; wire bytes counted from CDP.
async function throttledPage(context) {
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', THROTTLE);
  const wire = { bytes: 0 };
  cdp.on('Network.loadingFinished', (e) => { wire.bytes += e.encodedDataLength; });
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  return { page, wire, lines };
}

// Bytes on the wire (headers and bodies as sent) of what finished before the first frame.
function bytesBeforeTitle(page) {
  return page.evaluate(() => {
    const title = globalThis.casolaraFirstFrame;
    const entries = [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')];
    return entries.filter((e) => e.responseEnd <= title).reduce((sum, e) => sum + e.transferSize, 0);
  });
}

async function firstVisit(context, base, shots) {
  const { page, wire, lines } = await throttledPage(context);
  await page.goto(base + 'index.html');
  await waitFor(() => lines.some((l) => l.startsWith('first frame')), 120000, 'the title');
  const title = await page.evaluate(() => globalThis.casolaraFirstFrame);
  const beforeTitle = await bytesBeforeTitle(page);
  // PLAY as soon as the title takes touches (1.5 s after it appears, the
  // game's own rule for every screen), while the later packages are coming.
  await page.waitForTimeout(1800);
  const play = await tapNow(page, ROOM_SELECT_PLAY);
  const roomSelect = (await untilScreen(page, shots, 'room-select.png', 120000)) - play;
  await page.waitForTimeout(2500);
  for (const [x, y, answer, wait] of TO_THE_LEVEL) {
    lines.length = 0;
    await tapNow(page, [x, y]);
    if (answer) await waitFor(() => lines.some((l) => l.includes(answer)), 120000, `"${answer}"`);
    await page.waitForTimeout(wait);
  }
  const levelPlay = await tapNow(page, LEVEL_PLAY);
  const level = (await untilScreen(page, shots, 'hidden-object.png', 120000)) - levelPlay;
  // The whole game: every package in, and the network quiet for a while.
  await waitFor(() => page.evaluate(() => globalThis.casolaraPage.pendingPackages() === 0), 300000, 'every package');
  let last = -1;
  await waitFor(async () => {
    const quiet = wire.bytes === last;
    last = wire.bytes;
    if (!quiet) await page.waitForTimeout(2000);
    return quiet;
  }, 60000, 'the network to go quiet');
  await page.close();
  return { title, roomSelect, level, beforeTitle, whole: wire.bytes };
}

// A first visit unthrottled, until the service worker keeps every file of the listing.
async function visitUntilKept(context, base) {
  const page = await context.newPage();
  await page.goto(base + 'index.html');
  await waitFor(() => page.evaluate(async () => {
    if (!navigator.serviceWorker.controller) return false;
    const site = JSON.parse(document.getElementById('casolara-site').textContent);
    const files = [site.program, site.wasm, ...site.packages.flatMap((p) => [p.script, p.data])];
    for (const file of files) if (!(await caches.match(new URL(file, location.href).href))) return false;
    return true;
  }), 300000, 'the service worker to keep the game');
  await page.close();
}

// The second visit: what the server sent (the worker's own requests included:
// the page, network first, and its own script, both answered 304 while
// unchanged), and the title's time.
async function secondVisit(context, base, served) {
  const { page, lines } = await throttledPage(context);
  served.bytes = 0;
  served.requests = 0;
  await page.goto(base + 'index.html');
  await waitFor(() => lines.some((l) => l.startsWith('first frame')), 60000, 'the title on the second visit');
  const title = await page.evaluate(() => globalThis.casolaraFirstFrame);
  await page.waitForTimeout(5000);  // whatever the page fetches after the title
  await page.close();
  return { title, bytes: served.bytes, requests: served.requests };
}

/// The first visit in a fresh profile with service workers blocked: CDP's
/// throttling reaches only the page's own requests, and a worker fetches the
/// same files over the same link (its first-visit fetches come from the
/// browser's cache). The second in another profile, after a first visit that
/// let the worker keep the game. `served` counts the server's body bytes and requests.
async function visits(browser, base, served, binary, assets) {
  const shots = desktopShots(binary, assets);
  const fresh = await browser.newContext({ viewport: { width: 1024, height: 768 }, serviceWorkers: 'block' });
  const returning = await browser.newContext({ viewport: { width: 1024, height: 768 } });
  try {
    const first = await firstVisit(fresh, base, shots);
    await visitUntilKept(returning, base);
    const second = await secondVisit(returning, base, served);
    return { first, second };
  } finally {
    await fresh.close();
    await returning.close();
    fs.rmSync(shots, { recursive: true, force: true });
  }
}

// Lighthouse (mobile, its own simulated throttling) on the page: {category: score}.
// Run beside this process's event loop, which serves the page.
async function lighthouse(modules, url) {
  const cli = path.join(modules, 'lighthouse', 'cli', 'index.js');
  const out = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'casolara-lighthouse-')), 'report.json');
  const asRoot = process.getuid && process.getuid() === 0;
  const flags = ['--headless=new', '--disable-gpu', '--enable-unsafe-swiftshader', ...(asRoot ? ['--no-sandbox'] : [])];
  const child = spawn(process.execPath, [cli, url, '--quiet', '--output=json', `--output-path=${out}`,
    '--only-categories=performance,accessibility,best-practices,seo', `--chrome-flags=${flags.join(' ')}`],
  { env: { ...process.env, CHROME_PATH: process.env.CHROMIUM || '/usr/bin/chromium' }, stdio: ['ignore', 'ignore', 'pipe'] });
  let errors = '';
  child.stderr.on('data', (chunk) => { errors += chunk; });
  const status = await new Promise((resolve, reject) => {
    child.on('error', reject);
    child.on('close', resolve);
  });
  if (status !== 0) throw new Error('lighthouse failed: ' + errors.trim().split('\n').slice(-3).join(' | '));
  const report = JSON.parse(fs.readFileSync(out, 'utf8'));
  fs.rmSync(path.dirname(out), { recursive: true, force: true });
  const scores = {};
  for (const [key, category] of Object.entries(report.categories)) scores[key] = category.score;
  const audit = (id) => report.audits[id] && report.audits[id].displayValue;
  scores.details = ['largest-contentful-paint', 'total-blocking-time', 'total-byte-weight']
    .map((id) => `${id} ${audit(id)}`).join(', ');
  return scores;
}

module.exports = { visits, lighthouse };
