// The browser version in headless Chromium (the machine's own, through
// playwright-core), against the desktop harness:
//
// 1. The harness page (?script=scenario.txt with scenario.args) plays the
//    scenario; its lines must be the desktop run's, line for line, and each
//    screenshot it takes must look like the desktop's (a mean difference and a
//    share of clearly different pixels small enough to catch a wrong picture
//    or layout, loose enough for two software GLs' rounding).
// 2. The game page on an emulated phone held sideways (upright, the page asks
//    to turn it: tests/web/phone_page.cjs): the canvas is in device pixels, the
//    4:3 picture fits the height with bars left and right, taps of one finger
//    play (title -> room select -> room 1 -> a purchase), and the purchase is
//    still in IndexedDB after the page is loaded again.
//
//   node browser_play.cjs SITE NATIVE_OUTPUT NATIVE_SHOTS OUT_DIR
'use strict';

const fs = require('fs');
const path = require('path');
const { chromium } = require('playwright-core');
const { serve } = require('../../web/serve.cjs');
const { startNginx } = require('./nginx_site.cjs');
const { BROWSER_OPTIONS, waitFor, comparePictures } = require('./support.cjs');

const HERE = __dirname;
const MEAN_LIMIT = 2;        // mean difference per channel, 0-255
const CHANGED_LIMIT = 0.005; // share of pixels differing by more than 48 in a channel

function scenarioQuery() {
  const args = fs.readFileSync(path.join(HERE, 'scenario.args'), 'utf8').split('\n').filter(Boolean);
  const query = new URLSearchParams({ script: 'scenario.txt' });
  for (let i = 0; i < args.length; ++i) {
    const name = args[i].replace(/^--/, '');
    const value = args[i + 1] && !args[i + 1].startsWith('--') ? args[++i] : '';
    query.append(name, value);
  }
  return '?' + query.toString();
}


function timeLines(lines) {
  return lines.filter((line) => /^\d+\.\d{3}\t/.test(line));
}


async function playScenario(browser, base, nativeOutput, nativeShots, outDir) {
  const page = await browser.newPage({ viewport: { width: 1024, height: 768 } });
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  page.on('pageerror', (e) => lines.push('page error: ' + e.message));
  await page.goto(base + 'index.html' + scenarioQuery());
  await waitFor(() => lines.some((l) => /^exit \d+$/.test(l) || l.startsWith('page error')), 300000, 'the scenario');
  const exit = lines.find((l) => /^exit \d+$/.test(l));
  if (exit !== 'exit 0') throw new Error(`the harness ended with "${exit}": ${lines.slice(-5).join(' | ')}`);

  const ours = timeLines(lines);
  const theirs = timeLines(fs.readFileSync(nativeOutput, 'utf8').split('\n'));
  fs.writeFileSync(path.join(outDir, 'browser-output.txt'), ours.join('\n') + '\n');
  for (let i = 0; i < Math.max(ours.length, theirs.length); ++i) {
    if (ours[i] !== theirs[i])
      throw new Error(`line ${i + 1} differs: browser "${ours[i]}", desktop "${theirs[i]}"`);
  }
  console.log(`the browser printed the desktop's ${ours.length} lines`);

  const shots = fs.readFileSync(path.join(HERE, 'scenario.txt'), 'utf8').split('\n')
    .filter((l) => l.startsWith('screenshot ')).map((l) => l.slice('screenshot '.length).trim());
  const failures = [];
  for (const shot of shots) {
    const data = Buffer.from(await page.evaluate((name) => Array.from(FS.readFile('/' + name)), shot));
    fs.writeFileSync(path.join(outDir, shot), data);
    const result = await comparePictures(page, data, fs.readFileSync(path.join(nativeShots, shot)));
    const line = `${shot}: ` + (result.sizes || `mean ${result.mean.toFixed(2)}, changed ${(100 * result.changed).toFixed(2)}%`);
    console.log(line);
    if (result.sizes || result.mean > MEAN_LIMIT || result.changed > CHANGED_LIMIT) failures.push(line);
  }
  await page.close();
  if (failures.length) throw new Error('screenshots unlike the desktop\'s: ' + failures.join('; '));
}

// Design-frame points (origin bottom left) to CSS pixels of a landscape page
// whose 4:3 picture fits the height.
function landscapePoint(view, x, y) {
  const width = view.height * 4 / 3;
  const left = (view.width - width) / 2;
  return { x: left + (x / 1024) * width, y: ((768 - y) / 768) * view.height };
}

async function playOnAPhone(browser, base) {
  const view = { width: 844, height: 390 };
  const context = await browser.newContext({ viewport: view, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  const page = await context.newPage();
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  page.on('pageerror', (e) => lines.push('page error: ' + e.message));
  await page.goto(base + 'index.html');
  await waitFor(() => lines.some((l) => l.startsWith('first frame')), 60000, 'the first frame');

  const canvas = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    return { width: c.width, height: c.height, css: [c.clientWidth, c.clientHeight] };
  });
  if (canvas.width !== view.width * 3 || canvas.height !== view.height * 3)
    throw new Error(`the canvas is ${canvas.width}x${canvas.height}, not the page in device pixels`);
  const png = await page.screenshot();
  const bars = await page.evaluate(async (data) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + data;
    await image.decode();
    const c = document.createElement('canvas');
    c.width = image.width;
    c.height = image.height;
    const g = c.getContext('2d');
    g.drawImage(image, 0, 0);
    const at = (x, y) => Array.from(g.getImageData(x, y, 1, 1).data.slice(0, 3));
    return { left: at(20, image.height / 2), middle: at(image.width / 2, image.height / 2), right: at(image.width - 20, image.height / 2) };
  }, png.toString('base64'));
  const black = (p) => p.every((v) => v < 8);
  if (!black(bars.left) || !black(bars.right) || black(bars.middle))
    throw new Error(`no bars left and right of the picture: ${JSON.stringify(bars)}`);

  // Taps go in at once; the purchase saves the coins as they land.
  const tap = async (x, y) => {
    const p = landscapePoint(view, x, y);
    await page.touchscreen.tap(p.x, p.y);
  };
  // The phone's taps below start once every package is in, so that none waits on the slow machine.
  for (const start = Date.now(); await page.evaluate(() => globalThis.casolaraPage.pendingPackages()) > 0;) {
    if (Date.now() - start > 60000) throw new Error('timed out waiting for every package');
    await page.waitForTimeout(100);
  }
  await page.waitForTimeout(1500);
  await tap(512, 236.8);  // Play
  await page.waitForTimeout(3000);
  await tap(179.38, 518.4);  // room 1
  await waitFor(() => lines.some((l) => l.includes('Thumb_Counter_No 1')), 20000, 'room 1 to open');
  await page.waitForTimeout(3000);
  await tap(512, 471);  // the offered item, with enough coins
  await waitFor(() => lines.some((l) => l.includes('Total_Coin---0')), 20000, 'the purchase');
  await page.waitForTimeout(1000);  // IndexedDB written after the save

  lines.length = 0;
  await page.reload();
  await waitFor(() => lines.some((l) => l.startsWith('first frame')), 60000, 'the first frame after the reload');
  const coins = lines.find((l) => l.includes('Total_Coin='));
  await context.close();
  if (!coins || !coins.endsWith('Total_Coin=0'))
    throw new Error(`after the reload the game starts with "${coins}", not the coins the purchase left`);
  console.log('on a phone: device pixels, bars, touch, and the purchase kept in IndexedDB');
}

async function main() {
  const [site, nativeOutput, nativeShots, outDir] = process.argv.slice(2);
  if (!outDir) throw new Error('usage: node browser_play.cjs SITE NATIVE_OUTPUT NATIVE_SHOTS OUT_DIR');
  fs.mkdirSync(outDir, { recursive: true });
  fs.copyFileSync(path.join(HERE, 'scenario.txt'), path.join(site, 'scenario.txt'));
  // CASOLARA_WEB_NGINX=1: behind Debian's nginx with the documented configuration instead.
  const behindNginx = process.env.CASOLARA_WEB_NGINX === '1';
  const server = behindNginx ? await startNginx(site) : await serve(site);
  const base = behindNginx ? server.base : `http://127.0.0.1:${server.address().port}/`;
  const browser = await chromium.launch(BROWSER_OPTIONS);
  try {
    await playScenario(browser, base, nativeOutput, nativeShots, outDir);
    await playOnAPhone(browser, base);
  } finally {
    await browser.close();
    await (behindNginx ? server.stop() : server.close());
  }
  console.log('browser test passed' + (behindNginx ? ' behind nginx' : ''));
}

main().catch((error) => {
  console.error('browser test FAILED: ' + error.message);
  process.exit(1);
});
