// Opens the smoke page in headless Chromium, prints the page's console, waits
// for the program's "smoke ok" line, takes a screenshot of the canvas and checks
// two of its pixels: the clear colour in a corner and the picture's colour in
// the middle. Exits non-zero when any of that is not seen.
//
//   node check.cjs SITE_FOLDER PAGE SCREENSHOT_PNG
//
// The page is served from SITE_FOLDER on a port of 127.0.0.1 that this script
// opens and closes itself. CHROMIUM names the browser (the machine's own:
// Playwright's downloads are never used); CASOLARA_SMOKE_TIMEOUT_MS bounds the
// wait (default 30000).
'use strict';

const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const { chromium } = require('playwright-core');

// Colours the program draws (smoke.cpp's clear colour, make_assets.py's picture).
const CLEAR = [32, 96, 160];
const PICTURE = [230, 120, 30];
const TOLERANCE = 3;

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
};

function serve(folder) {
  const root = path.resolve(folder);
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    const file = path.join(root, path.normalize(name));
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// The screenshot's pixel at (x, y), decoded by the page itself.
async function pixelsOf(page, png, points) {
  return page.evaluate(async ({ data, points }) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + data;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    return points.map(([x, y]) => Array.from(context.getImageData(x, y, 1, 1).data.slice(0, 3)));
  }, { data: png.toString('base64'), points });
}

const near = (a, b) => a.every((v, i) => Math.abs(v - b[i]) <= TOLERANCE);

async function main() {
  const [folder, pageName, screenshot] = process.argv.slice(2);
  if (!screenshot) throw new Error('usage: node check.cjs SITE_FOLDER PAGE SCREENSHOT_PNG');
  const executablePath = process.env.CHROMIUM;
  if (!executablePath) throw new Error('CHROMIUM is not set');
  const timeout = Number(process.env.CASOLARA_SMOKE_TIMEOUT_MS || 30000);

  const server = await serve(folder);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'smoke-profile-'));
  const asRoot = process.getuid && process.getuid() === 0;
  const context = await chromium.launchPersistentContext(profile, {
    executablePath,
    headless: true,
    chromiumSandbox: !asRoot,
    viewport: { width: 320, height: 240 },
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--enable-unsafe-swiftshader'],
  });
  let failure = null;
  try {
    const page = context.pages()[0] || (await context.newPage());
    let resolveLine;
    const line = new Promise((resolve) => (resolveLine = resolve));
    page.on('console', (message) => {
      const text = message.text();
      console.log(`console.${message.type()}: ${text}`);
      if (text.startsWith('smoke ')) resolveLine(text);
    });
    page.on('pageerror', (error) => console.log(`page error: ${error.message}`));
    const started = Date.now();
    const url = `http://127.0.0.1:${server.address().port}/${pageName}`;
    await page.goto(url);
    let timer;
    const seen = await Promise.race([line, new Promise((resolve) => (timer = setTimeout(() => resolve(null), timeout)))]);
    clearTimeout(timer);
    if (!seen) throw new Error(`no "smoke" line on the console within ${timeout} ms`);
    console.log(`line after ${Date.now() - started} ms`);
    if (!seen.startsWith('smoke ok')) throw new Error(`the program failed: ${seen}`);

    // Two frames more, so the screenshot shows the main loop's drawing.
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
    const png = await page.locator('#canvas').screenshot({ path: screenshot });
    const [corner, middle] = await pixelsOf(page, png, [[4, 235], [160, 120]]);
    console.log(`screenshot ${screenshot}: corner ${corner} middle ${middle}`);
    if (!near(corner, CLEAR)) throw new Error(`corner pixel ${corner} is not the clear colour ${CLEAR}`);
    if (!near(middle, PICTURE)) throw new Error(`middle pixel ${middle} is not the picture's colour ${PICTURE}`);
  } catch (error) {
    failure = error;
  } finally {
    await context.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  if (failure) throw failure;
  console.log('smoke check passed');
}

main().catch((error) => {
  console.error(`smoke check FAILED: ${error.message}`);
  process.exit(1);
});
