// The finished site as hosted: behind the local server (web/serve.cjs) and
// behind Debian's nginx with the documented configuration, in headless Chromium.
//
// 1. Headers, on both servers: the brotli copy for a browser that accepts br,
//    the gzip one for gzip alone, the file itself otherwise, each with Vary and
//    the right type, and the same bytes once decoded; names that carry their
//    hash immutable for a year; the page, the manifest and the service worker
//    asked again (no-cache) and answered 304 with their ETag.
// 2. Installable (behind nginx): Chromium reports no installability error.
// 3. Offline (behind nginx): after a first visit, with the network off and the
//    server gone, the page loads again, the title shows and PLAY leads on.
// 4. An update (the local server switched to a second build with a changed
//    file): the new version installs beside the running game and waits; a
//    reload loads none of the old version's files; the next start (the page
//    closed and opened again) runs it whole, the old cache gone.
//
//   node hosting.cjs SITE UNFINISHED_SITE
//       SITE: scripts/web-build's finished folder; UNFINISHED_SITE: the folder it
//       was made from (a second build is finished from a changed copy of it).
'use strict';

const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const { execFileSync } = require('child_process');
const { chromium } = require('playwright-core');
const { serve } = require('../../web/serve.cjs');
const { startNginx } = require('./nginx_site.cjs');
const { BROWSER_OPTIONS, waitFor } = require('./support.cjs');

const FINISH = path.join(__dirname, '..', '..', 'web', 'finish_site.py');
const IMMUTABLE = 'public, max-age=31536000, immutable';
// Design points of the title's PLAY and room select's first room (origin bottom left).
const PLAY = [512, 236.8];
const ROOM_1 = [179.38, 518.4];

function get(base, rel, headers = {}) {
  return new Promise((resolve, reject) => {
    http.get(base + rel, { headers }, (response) => {
      const chunks = [];
      response.on('data', (c) => chunks.push(c));
      response.on('end', () => resolve({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }));
    }).on('error', reject);
  });
}

function decode(body, encoding) {
  if (encoding === 'br') return zlib.brotliDecompressSync(body);
  if (encoding === 'gzip') return zlib.gunzipSync(body);
  return body;
}

function listingOf(site) {
  const page = fs.readFileSync(path.join(site, 'index.html'), 'utf8');
  const match = /<script id="casolara-site" type="application\/json">(.*?)<\/script>/s.exec(page);
  if (!match) throw new Error(`${site}/index.html holds no listing`);
  return JSON.parse(match[1]);
}

function versionOf(site) {
  return /<meta name="casolara-version" content="([0-9a-f]+)">/.exec(fs.readFileSync(path.join(site, 'index.html'), 'utf8'))[1];
}

function precacheOf(site) {
  const text = fs.readFileSync(path.join(site, 'sw.js'), 'utf8');
  return JSON.parse(/const PRECACHE = (\{.*?\n\});/s.exec(text)[1]);
}

function check(ok, what) {
  if (!ok) throw new Error(what);
}

// --- 1. headers

async function checkHeaders(base, site, server) {
  const listing = listingOf(site);
  const icon = fs.readdirSync(site).find((f) => /^icon-192\.[0-9a-f]{12}\.png$/.test(f));
  check(icon, 'the site has no hashed icon-192');
  // [file, Accept-Encoding, the encoding expected, the Cache-Control expected, the type expected]
  const cases = [
    [listing.wasm, 'gzip, deflate, br', 'br', IMMUTABLE, 'application/wasm'],
    [listing.wasm, 'gzip', 'gzip', IMMUTABLE, 'application/wasm'],
    [listing.wasm, 'br;q=0, gzip', 'gzip', IMMUTABLE, 'application/wasm'],
    [listing.wasm, '', undefined, IMMUTABLE, 'application/wasm'],
    [listing.program, 'br', 'br', IMMUTABLE, 'javascript'],
    [listing.packages[0].data, 'gzip, br', null, IMMUTABLE, 'application/octet-stream'],
    [icon, 'gzip, br', undefined, IMMUTABLE, 'image/png'],
    ['index.html', 'gzip, br', 'br', 'no-cache', 'text/html'],
    ['manifest.webmanifest', 'gzip', 'gzip', 'no-cache', 'application/manifest+json'],
    ['sw.js', '', undefined, 'no-cache', 'javascript'],
  ];
  for (const [rel, accept, encoding, cache, type] of cases) {
    const what = `${server}: ${rel} for Accept-Encoding "${accept}"`;
    const response = await get(base, rel, accept ? { 'Accept-Encoding': accept } : {});
    const h = response.headers;
    check(response.status === 200, `${what}: ${response.status}`);
    // null: the copy is sent when there is one (a package of pictures may not be worth one).
    const expected = encoding === null ? (fs.existsSync(path.join(site, rel + '.br')) ? 'br' : undefined) : encoding;
    check(h['content-encoding'] === expected, `${what}: Content-Encoding ${h['content-encoding']}, not ${expected}`);
    check(h['cache-control'] === cache, `${what}: Cache-Control "${h['cache-control']}", not "${cache}"`);
    check(String(h['content-type']).includes(type), `${what}: Content-Type ${h['content-type']}`);
    if (expected) check(/accept-encoding/i.test(h.vary || ''), `${what}: no Vary: Accept-Encoding`);
    check(decode(response.body, h['content-encoding']).equals(fs.readFileSync(path.join(site, rel))),
      `${what}: the bytes decoded are not the file's`);
    if (cache === 'no-cache') {
      check(h.etag, `${what}: no ETag`);
      const again = await get(base, rel, { ...(accept ? { 'Accept-Encoding': accept } : {}), 'If-None-Match': h.etag });
      check(again.status === 304 && again.body.length === 0, `${what}: asked again with its ETag: ${again.status}`);
    }
  }
  check((await get(base, 'no-such-file.js')).status === 404, `${server}: a missing file is not 404`);
  console.log(`${server}: ${cases.length} files sent compressed as asked, cached or revalidated as they should`);
}

// --- the browser

const launch = () => chromium.launch(BROWSER_OPTIONS);

async function openGame(context, url) {
  const page = await context.newPage();
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  page.on('pageerror', (e) => lines.push('page error: ' + e.message));
  await page.goto(url);
  await waitFor(() => lines.some((l) => l.startsWith('first frame')), 60000, 'the first frame');
  return { page, lines };
}

// The worker in charge of the page, and every listed file of the site's packages in its cache.
async function waitUntilKept(page, urls) {
  await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
  await waitFor(() => page.evaluate(async (list) => {
    if (!navigator.serviceWorker.controller) return false;
    for (const url of list) if (!(await caches.match(url))) return false;
    return true;
  }, urls), 120000, 'the service worker to keep the site\'s files');
}

function tapAt(page, [x, y]) {
  return page.mouse.click(x, 768 - y);  // a 1024 x 768 page: one CSS pixel a design point
}

// In a profile of its own: Chromium installs nothing from a private (incognito) window.
async function checkInstallable(base) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'casolara-profile-'));
  const context = await chromium.launchPersistentContext(profile, { ...BROWSER_OPTIONS, viewport: { width: 1024, height: 768 } });
  const { page } = await openGame(context, base + 'index.html');
  await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
  const cdp = await context.newCDPSession(page);
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  const manifest = await cdp.send('Page.getAppManifest');
  await context.close();
  fs.rmSync(profile, { recursive: true, force: true });
  check(installabilityErrors.length === 0, 'Chromium will not install the page: ' + JSON.stringify(installabilityErrors));
  check(manifest.errors.length === 0, 'the manifest has errors: ' + JSON.stringify(manifest.errors));
  console.log('nginx: the page is installable (no installability error, no manifest error)');
}

async function checkOffline(browser, host, site) {
  const listing = listingOf(site);
  const files = [listing.program, listing.wasm, ...listing.packages.flatMap((p) => [p.script, p.data])];
  const context = await browser.newContext({ viewport: { width: 1024, height: 768 } });
  const { page, lines } = await openGame(context, host.base + 'index.html');
  await waitUntilKept(page, files.map((f) => host.base + f));
  // The network off, and the server gone too (the worker's own fetches are not the page's).
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  await host.stop();
  lines.length = 0;
  await page.reload();
  await waitFor(() => lines.some((l) => l.startsWith('first frame')), 60000, 'the first frame offline');
  await page.waitForTimeout(1500);
  await tapAt(page, PLAY);
  await page.waitForTimeout(2500);
  await tapAt(page, ROOM_1);
  await waitFor(() => lines.some((l) => l.includes('Thumb_Counter_No 1')), 30000, 'room 1 to open offline');
  await context.close();
  console.log('nginx: offline after a first visit, the game starts and PLAY leads to room select and room 1');
}

// A second build: the unfinished site with one file changed, finished as web-build does.
function secondBuild(unfinished, work) {
  const folder = path.join(work, 'second');
  fs.cpSync(unfinished, folder, { recursive: true });
  fs.rmSync(path.join(folder, 'packages', '.pack-stamp'), { force: true });
  fs.appendFileSync(path.join(folder, 'page.js'), '\n// a later build\n');
  execFileSync('python3', [FINISH, folder], { stdio: 'ignore' });
  return folder;
}

async function checkUpdate(browser, site, unfinished) {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'casolara-update-'));
  let current = site;
  const server = await serve(() => current);
  const base = `http://127.0.0.1:${server.address().port}/`;
  const context = await browser.newContext({ viewport: { width: 1024, height: 768 } });
  try {
    const second = secondBuild(unfinished, work);
    const [one, two] = [precacheOf(site), precacheOf(second)];
    check(one.version !== two.version, 'the second build has the first one\'s version');
    const url = (f) => base + f.url;
    const onlyOne = one.files.filter((f) => !two.files.some((g) => g.url === f.url)).map(url);
    const onlyTwo = two.files.filter((f) => !one.files.some((g) => g.url === f.url)).map(url);
    check(onlyOne.length > 0 && onlyTwo.length > 0, 'the second build changed no name');
    const installTwo = two.files.filter((f) => f.install).map(url);

    let { page } = await openGame(context, base + 'index.html');
    await waitUntilKept(page, one.files.filter((f) => f.install).map(url));

    // The site changes while the game runs: the new version installs and waits.
    current = second;
    await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
    await waitFor(() => page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => !!r.waiting)),
      60000, 'the second version to install');
    const waiting = await page.evaluate(async ([a, b]) => {
      const keys = await caches.keys();
      const cache = await caches.open('casolara-' + b);
      const kept = (await cache.keys()).map((r) => r.url);
      return { keys, kept, page: document.querySelector('meta[name="casolara-version"]').content, a };
    }, [one.version, two.version]);
    check(waiting.page === one.version, 'the running page changed version');
    check(waiting.keys.includes('casolara-' + one.version) && waiting.keys.includes('casolara-' + two.version),
      'while the new version waits both caches are not there: ' + waiting.keys.join(', '));
    for (const u of installTwo) check(waiting.kept.includes(u), `the new version did not keep ${u} as it installed`);
    for (const u of waiting.kept) check(!onlyOne.includes(u), `the new version's cache holds the old version's ${u}`);

    // A reload still runs under the old worker, and only the new version's files.
    const lines = [];
    page.on('console', (m) => lines.push(m.text()));
    await page.reload();
    await waitFor(() => lines.some((l) => l.startsWith('first frame')), 60000, 'the first frame after a reload');
    const reloaded = await page.evaluate(async () => ({
      waiting: !!(await navigator.serviceWorker.getRegistration()).waiting,
      loaded: performance.getEntriesByType('resource').map((e) => e.name.split('?')[0]),
    }));
    check(reloaded.waiting, 'the new version took over while the game\'s page stayed open');
    for (const u of reloaded.loaded) check(!onlyOne.includes(u), `the reloaded page loaded the old version's ${u}`);

    // The next start, once the game's page was closed, runs the new version whole.
    await page.close();
    page = await context.newPage();
    lines.length = 0;
    page.on('console', (m) => lines.push(m.text()));
    await page.goto(base + 'index.html');
    await waitFor(() => lines.some((l) => l.startsWith('first frame')), 60000, 'the first frame of the next start');
    await waitFor(() => page.evaluate(async (v) => (await caches.keys()).join() === 'casolara-' + v, two.version),
      60000, 'the new version to take over and drop the old cache')
      .catch(async (error) => {
        throw new Error(`${error.message} (caches ${await page.evaluate(async () => (await caches.keys()).join(', '))})`);
      });
    const after = await page.evaluate(() => ({
      version: document.querySelector('meta[name="casolara-version"]').content,
      loaded: performance.getEntriesByType('resource').map((e) => e.name.split('?')[0]),
    }));
    check(after.version === two.version, 'the next start did not run the new version');
    check(await page.evaluate(() => !!navigator.serviceWorker.controller), 'the next start has no worker in charge');
    for (const u of after.loaded) check(!onlyOne.includes(u), `the new version's page loaded the old version's ${u}`);
    console.log(`an update: ${two.version} installed beside ${one.version} while it ran, waited through a reload, ` +
                'took over at the next start; no page loaded a file of the other version');
  } finally {
    await context.close();
    server.close();
    fs.rmSync(work, { recursive: true, force: true });
  }
}

async function main() {
  const [site, unfinished] = process.argv.slice(2);
  if (!unfinished) throw new Error('usage: node hosting.cjs SITE UNFINISHED_SITE');
  const local = await serve(site);
  try {
    await checkHeaders(`http://127.0.0.1:${local.address().port}/`, site, 'the local server');
  } finally {
    local.close();
  }
  const browser = await launch();
  const host = await startNginx(site);
  try {
    await checkHeaders(host.base, site, 'nginx');
    await checkInstallable(host.base);
    await checkOffline(browser, host, site);
    await checkUpdate(browser, site, unfinished);
  } finally {
    await host.stop();
    await browser.close();
  }
  console.log('hosting test passed');
}

main().catch((error) => {
  console.error('hosting test FAILED: ' + error.message);
  process.exit(1);
});
