// The browser version's figures: time from opening the page to its first
// frame on a local server, the bytes fetched before that frame, and the
// program's size (wasm + JavaScript). Headless Chromium on a software GL; the
// bytes are the files as sent, uncompressed (a server that gzips sends fewer).
//
//   node figures.cjs SITE [RUNS]     prints one line per figure (the median of RUNS, default 5)
'use strict';

const fs = require('fs');
const path = require('path');
const { chromium } = require('playwright-core');
const { serve } = require('./serve.cjs');

async function firstFrame(browser, base, sent) {
  const page = await browser.newPage({ viewport: { width: 1024, height: 768 } });
  let seen = false;
  page.on('console', (m) => { if (m.text().startsWith('first frame')) seen = true; });
  sent.length = 0;
  await page.goto(base + 'index.html');
  const start = Date.now();
  while (!seen && Date.now() - start < 60000) await new Promise((r) => setTimeout(r, 20));
  // The page's own clock: from navigation start to the first frame on the canvas.
  const ms = await page.evaluate(() => globalThis.casolaraFirstFrame);
  const before = await page.evaluate(() => performance.getEntriesByType('resource')
    .filter((e) => e.startTime <= globalThis.casolaraFirstFrame).map((e) => new URL(e.name).pathname));
  await page.close();
  const fetchedBefore = sent.filter((s) => before.includes(s.name) || s.name === '/index.html')
    .reduce((sum, s) => sum + s.bytes, 0);
  return { ms, bytes: fetchedBefore };
}

const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function main() {
  const [site, runs = '5'] = process.argv.slice(2);
  if (!site) throw new Error('usage: node figures.cjs SITE [RUNS]');
  const sent = [];
  const server = await serve(site, 0, (name, bytes) => sent.push({ name, bytes }));
  const base = `http://127.0.0.1:${server.address().port}/`;
  const asRoot = process.getuid && process.getuid() === 0;
  const browser = await chromium.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true,
    chromiumSandbox: !asRoot, args: ['--disable-gpu', '--enable-unsafe-swiftshader', '--disable-background-networking'] });
  const results = [];
  try {
    for (let i = 0; i < Number(runs); ++i) results.push(await firstFrame(browser, base, sent));
  } finally {
    await browser.close();
    server.close();
  }
  const size = (name) => fs.statSync(path.join(site, name)).size;
  console.log(`time to the first frame: ${median(results.map((r) => r.ms)).toFixed(0)} ms (median of ${runs}, goal 1500)`);
  console.log(`bytes fetched before it: ${median(results.map((r) => r.bytes))} (goal 3000000)`);
  console.log(`wasm + JavaScript: ${size('casolara.wasm') + size('casolara.js')} bytes ` +
              `(${size('casolara.wasm')} + ${size('casolara.js')})`);
}

main().catch((error) => {
  console.error('figures FAILED: ' + error.message);
  process.exit(1);
});
