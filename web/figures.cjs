// The browser version's figures: time from opening the page to its first
// frame on a local server, the bytes fetched before that frame, the program's
// size (wasm + JavaScript), and a busy frame's cost in the browser against the
// native headless build playing the same harness script. Headless Chromium on
// its software GL (SwiftShader); the native build on Mesa's (llvmpipe). The
// bytes are the files as the local server sends them (brotli where the
// browser accepts it). With the native binary, also a phone player's visits
// at 1 MB/s (visit_figures.cjs); with CASOLARA_LIGHTHOUSE_MODULES (the
// node_modules holding lighthouse), Lighthouse's four scores.
//
//   node figures.cjs SITE [RUNS [NATIVE_BINARY ASSET_DIR]]
//       prints one line per figure (medians of RUNS, default 5); the busy frame
//       is measured only with the native binary and its asset pack to compare with.
//       With CASOLARA_BENCH_FIGURES set, also appends the figures to that file as
//       scripts/bench's rows (tab-separated: figure, median, unit, peer, peer's
//       name, target, spread).
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const { spawn } = require('child_process');
const { chromium } = require('playwright-core');
const { serve } = require('./serve.cjs');
const { visits, lighthouse } = require('./visit_figures.cjs');

const SCENARIO_DIR = path.join(__dirname, '..', 'tests', 'web');
const BUSY_SCRIPT = 'busy-frame.txt';
const BUSY_BLOCKS = 10;            // timed stretches of the level, a `sync` line after each
const BUSY_BLOCK_SECONDS = 0.5;    // 30 frames each: 300 frames a run
const FRAME_SECONDS = 1 / 60;      // the harness's frame on the simulated clock
// Every frame drawn, and drawn whole: the frame the native frame benchmark times.
const BUSY_FLAGS = ['--draw-every-frame', '--full-redraw'];

async function firstFrame(browser, base, sent) {
  const page = await browser.newPage({ viewport: { width: 1024, height: 768 } });
  let seen = false;
  const missing = [];
  page.on('console', (m) => {
    if (m.text().startsWith('first frame')) seen = true;
    if (/missing asset/.test(m.text())) missing.push(m.text());
  });
  sent.length = 0;
  await page.goto(base + 'index.html');
  const start = Date.now();
  while (!seen && Date.now() - start < 60000) await new Promise((r) => setTimeout(r, 20));
  // The page's own clock: from navigation start to the first frame on the canvas.
  const ms = await page.evaluate(() => globalThis.casolaraFirstFrame);
  const before = await page.evaluate(() => performance.getEntriesByType('resource')
    .filter((e) => e.startTime <= globalThis.casolaraFirstFrame).map((e) => new URL(e.name).pathname));
  // The title reads only the first package: it must not have asked for a file of a later one.
  await page.waitForTimeout(300);
  await page.close();
  if (missing.length) throw new Error('the first screen asked for files not in the first package: ' + missing.join(' | '));
  const fetchedBefore = sent.filter((s) => before.includes(s.name) || s.name === '/index.html')
    .reduce((sum, s) => sum + s.bytes, 0);
  return { ms, bytes: fetchedBefore };
}

// --- a busy frame: the browser test's scenario up to its hidden-object level
// (thirty objects, the panel, the counter), then the level timed for a while.

// The harness options the scenario is recorded with (tests/web/scenario.args).
function scenarioOptions() {
  return fs.readFileSync(path.join(SCENARIO_DIR, 'scenario.args'), 'utf8').split('\n').filter(Boolean);
}

function busyScript() {
  const lines = fs.readFileSync(path.join(SCENARIO_DIR, 'scenario.txt'), 'utf8').split('\n');
  const level = lines.findIndex((l) => l.trim() === 'screenshot hidden-object.png');
  if (level < 0) throw new Error('the scenario has no "screenshot hidden-object.png" to time the level from');
  const toLevel = lines.slice(0, level).filter((l) => !l.startsWith('screenshot'));
  const timed = ['sync'];
  for (let i = 0; i < BUSY_BLOCKS; ++i) timed.push(`wait ${BUSY_BLOCK_SECONDS}`, 'sync');
  return [...toLevel, 'state', ...timed, 'quit', ''].join('\n');
}

// Milliseconds per frame between each pair of `sync` lines: [{simulated, wall}] -> [ms].
function msPerFrame(syncs) {
  const result = [];
  for (let i = 1; i < syncs.length; ++i) {
    const frames = Math.round((syncs[i].simulated - syncs[i - 1].simulated) / FRAME_SECONDS);
    if (frames > 0) result.push((syncs[i].wall - syncs[i - 1].wall) / frames);
  }
  return result;
}

// The screen the level's stretch ran on, from the `state` line before it.
function checkOnLevel(lines) {
  const screen = lines.find((l) => /\tstate\tscreen\t/.test(l));
  if (!screen || !/HO|Hidden/i.test(screen)) throw new Error('the busy frame ran on ' + (screen || 'no screen'));
}

// Runs in the page before its scripts. Chromium's WebGL finish() only flushes
// and returns at once; glFinish natively waits for the picture. A one-pixel
// readPixels waits as glFinish does, so each frame is timed to its last pixel
// as the native one is. And the page's clock notes each `sync` line as the
// program prints it (the console's messages reach us later).
function timeFramesAsNatively() {
  const pixel = new Uint8Array(4);
  WebGLRenderingContext.prototype.finish = function () {
    this.readPixels(0, 0, 1, 1, this.RGBA, this.UNSIGNED_BYTE, pixel);
  };
  globalThis.casolaraSyncTimes = [];
  const log = console.log;
  console.log = (...args) => {
    if (String(args[0]).endsWith('\tsync')) globalThis.casolaraSyncTimes.push(performance.now());
    log(...args);
  };
}

async function browserBusyFrames(browser, base) {
  const page = await browser.newPage({ viewport: { width: 1024, height: 768 } });
  await page.addInitScript(timeFramesAsNatively);
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  page.on('pageerror', (e) => lines.push('page error ' + e.message));
  const query = new URLSearchParams({ script: BUSY_SCRIPT });
  const options = [...scenarioOptions(), ...BUSY_FLAGS];
  for (let i = 0; i < options.length; ++i) {
    const name = options[i].replace(/^--/, '');
    query.append(name, options[i + 1] && !options[i + 1].startsWith('--') ? options[++i] : '');
  }
  await page.goto(base + 'index.html?' + query);
  const start = Date.now();
  while (!lines.some((l) => /^exit \d+$/.test(l) || l.startsWith('page error')) && Date.now() - start < 300000)
    await new Promise((r) => setTimeout(r, 100));
  const walls = await page.evaluate(() => globalThis.casolaraSyncTimes);
  await page.close();
  if (!lines.includes('exit 0')) throw new Error('the busy frame script in the browser: ' + lines.slice(-3).join(' | '));
  checkOnLevel(lines);
  const simulated = lines.filter((l) => l.endsWith('\tsync')).map((l) => Number(l.split('\t')[0]));
  if (simulated.length !== walls.length) throw new Error('the page timed other sync lines than it printed');
  return msPerFrame(simulated.map((s, i) => ({ simulated: s, wall: walls[i] })));
}

function nativeBusyFrames(binary, assets) {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'casolara-busy-'));
  const script = path.join(work, BUSY_SCRIPT);
  fs.writeFileSync(script, busyScript());
  const args = ['--headless', '--script', script, '--assets', assets, '--data-dir', path.join(work, 'data'),
    ...scenarioOptions(), ...BUSY_FLAGS];
  return new Promise((resolve, reject) => {
    const env = { ...process.env };
    delete env.DISPLAY;
    delete env.WAYLAND_DISPLAY;
    const child = spawn(binary, args, { env, stdio: ['ignore', 'pipe', 'inherit'] });
    const lines = [], syncs = [];
    let partial = '';
    child.stdout.on('data', (chunk) => {
      const wall = Number(process.hrtime.bigint()) / 1e6;
      const got = (partial + chunk).split('\n');
      partial = got.pop();
      for (const line of got) {
        lines.push(line);
        if (line.endsWith('\tsync')) syncs.push({ simulated: Number(line.split('\t')[0]), wall });
      }
    });
    child.on('error', reject);
    child.on('close', (code) => {
      fs.rmSync(work, { recursive: true, force: true });
      if (code !== 0) return reject(new Error(`the native busy frame run ended with ${code}`));
      try {
        checkOnLevel(lines);
        resolve(msPerFrame(syncs));
      } catch (error) {
        reject(error);
      }
    });
  });
}

// --- figures

const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];
const spread = (values, digits, unit, what) =>
  `${Math.min(...values).toFixed(digits)}–${Math.max(...values).toFixed(digits)} ${unit}, ${what}`;

function launch() {
  const asRoot = process.getuid && process.getuid() === 0;
  return chromium.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true,
    chromiumSandbox: !asRoot, args: ['--disable-gpu', '--enable-unsafe-swiftshader', '--disable-background-networking'] });
}

function listingOf(site) {
  const page = fs.readFileSync(path.join(site, 'index.html'), 'utf8');
  return JSON.parse(/<script id="casolara-site" type="application\/json">(.*?)<\/script>/s.exec(page)[1]);
}

async function main() {
  const [site, runsText = '5', nativeBinary, assets] = process.argv.slice(2);
  if (!site) throw new Error('usage: node figures.cjs SITE [RUNS [NATIVE_BINARY ASSET_DIR]]');
  const runs = Number(runsText);
  const sent = [], served = { bytes: 0, requests: 0 };
  fs.writeFileSync(path.join(site, BUSY_SCRIPT), busyScript());
  const server = await serve(site, 0, (name, bytes) => {
    sent.push({ name, bytes });
    served.bytes += bytes;
    served.requests += 1;
  });
  const base = `http://127.0.0.1:${server.address().port}/`;
  const browser = await launch();
  const loads = [], browserFrames = [], nativeFrames = [];
  let phone = null, scores = null;
  try {
    for (let i = 0; i < runs; ++i) loads.push(await firstFrame(browser, base, sent));
    if (nativeBinary) phone = await visits(browser, base, served, nativeBinary, assets);
    if (process.env.CASOLARA_LIGHTHOUSE_MODULES) scores = await lighthouse(process.env.CASOLARA_LIGHTHOUSE_MODULES, base + 'index.html');
    // The two ways in turns (native, browser, native, ...): a machine that is busier
    // for a while slows both.
    if (nativeBinary) {
      for (let i = 0; i < runs; ++i) {
        nativeFrames.push(...await nativeBusyFrames(nativeBinary, assets));
        browserFrames.push(...await browserBusyFrames(browser, base));
      }
    }
  } finally {
    await browser.close();
    server.close();
  }

  const size = (name) => fs.statSync(path.join(site, name)).size;
  const listing = listingOf(site);
  const wasm = size(listing.wasm), js = size(listing.program);
  const ms = loads.map((r) => r.ms), bytes = loads.map((r) => r.bytes);
  const rows = [
    ['time to first frame, browser (headless Chromium, local server)', median(ms), 'ms', '', '', '<= 1500 ms',
      spread(ms, 0, 'ms', `${runs} page loads`)],
    ['bytes fetched before the first frame, browser', median(bytes) / 1e6, 'MB', '', '', '<= 3 MB',
      spread(bytes.map((b) => b / 1e6), 3, 'MB', `${runs} page loads`)],
    ['wasm + JavaScript, browser', (wasm + js) / 1e6, 'MB', '', '', '', `${(wasm / 1e6).toFixed(3)} + ${(js / 1e6).toFixed(3)} MB`],
  ];
  console.log(`time to the first frame: ${median(ms).toFixed(0)} ms (${spread(ms, 0, 'ms', `median of ${runs}`)}; goal 1500)`);
  console.log(`bytes fetched before it: ${median(bytes)} (goal 3000000)`);
  console.log(`wasm + JavaScript: ${wasm + js} bytes (${wasm} + ${js})`);
  if (nativeBinary) {
    const what = `${browserFrames.length / runs} stretches of ${BUSY_BLOCK_SECONDS * 60} frames × ${runs} runs in turns`;
    const b = median(browserFrames), n = median(nativeFrames);
    rows.push(['busy frame, hidden-object level, browser (SwiftShader)', b, 'ms', n,
      'native headless, Mesa llvmpipe, same script', '', spread(browserFrames, 2, 'ms', what)]);
    rows.push(['busy frame, hidden-object level, native headless', n, 'ms', '', '', '', spread(nativeFrames, 2, 'ms', what)]);
    console.log(`busy frame, hidden-object level: browser ${b.toFixed(2)} ms (${spread(browserFrames, 2, 'ms', what)}), ` +
                `native headless ${n.toFixed(2)} ms (${spread(nativeFrames, 2, 'ms', what)}), ${(b / n).toFixed(2)}x`);
  }
  if (phone) {
    const { first, second } = phone;
    const throttled = '1 MB/s, 60 ms, one run';
    rows.push(
      ['first visit at 1 MB/s: the title drawn', first.title, 'ms', '', '', '<= 3000 ms', throttled],
      ['first visit at 1 MB/s: PLAY tapped at once -> room select', first.roomSelect, 'ms', '', '', '<= 1000 ms', throttled],
      ['first visit at 1 MB/s: the first hidden-object level playing after its PLAY', first.level, 'ms', '', '', '<= 5000 ms', throttled],
      ['first visit: bytes on the wire before the title', first.beforeTitle / 1e6, 'MB', '', '', '<= 1.2 MB', throttled],
      ['first visit: bytes on the wire of the whole game', first.whole / 1e6, 'MB', '', '', '<= 12 MB', throttled],
      ['second visit: bytes from the network', second.bytes / 1e3, 'KB', '', '', '<= 100 KB', `${second.requests} requests (bodies; 304s send none), ${throttled}`],
      ['second visit at 1 MB/s: the title drawn', second.title, 'ms', '', '', '<= 500 ms', throttled]);
    console.log(`first visit at 1 MB/s, 60 ms: the title at ${first.title.toFixed(0)} ms (goal 3000), room select ` +
                `${first.roomSelect.toFixed(0)} ms after PLAY (goal 1000), the first level playing ` +
                `${first.level.toFixed(0)} ms after its PLAY (goal 5000); ${first.beforeTitle} bytes before the title ` +
                `(goal 1200000), ${first.whole} for the whole game (goal 12000000)`);
    console.log(`second visit: ${second.bytes} bytes from the network in ${second.requests} requests (goal 100000), the title at ${second.title.toFixed(0)} ms (goal 500)`);
  }
  if (scores) {
    const goals = { performance: '>= 0.95', accessibility: '>= 0.95', 'best-practices': '>= 1.0', seo: '>= 0.95' };
    for (const [key, goal] of Object.entries(goals))
      rows.push([`Lighthouse 12.2.3 (mobile): ${key}`, scores[key], 'score', '', '', goal, scores.details]);
    console.log('Lighthouse 12.2.3, mobile: ' + Object.keys(goals).map((k) => `${k} ${scores[k]}`).join(', ') +
                ` (${scores.details})`);
  }
  if (process.env.CASOLARA_BENCH_FIGURES) {
    fs.appendFileSync(process.env.CASOLARA_BENCH_FIGURES, rows.map((r) => r.join('\t') + '\n').join(''));
  }
}

main().catch((error) => {
  console.error('figures FAILED: ' + error.message);
  process.exit(1);
});
