// The game page's own behaviours in headless Chromium (the machine's own,
// through playwright-core), on the local server:
//
// 1. Taps are answered while packages load: on a slow link the room select's
//    package is held back; PLAY on the title shows the room select's wait, its
//    loading state moving with the bytes, then the room select, and room 1
//    opens while the hidden-object packages are still coming; the level pushed
//    over the room waits for its own packages and then starts. A package that
//    fails to come is said so on the page and asked for again.
// 2. A save reaches IndexedDB with no frame after it; the game's lines reach
//    the console as log lines, its warnings as warnings, and a play with
//    nothing wrong logs no error.
// 3. One tab plays: a second tab says the game is open in another one and
//    offers to play there; once it does, the first stops and writes nothing;
//    a tab that waits plays by itself once the playing one is closed.
// 4. IndexedDB missing, failing to open, or its quota full: the page says that
//    progress cannot be saved and the game plays on; a later save that goes
//    through clears the notice.
// 5. No WebGL or no WebAssembly: the page says so in words.
//
//   node page_safety.cjs SITE
'use strict';

const { chromium } = require('playwright-core');
const { serve } = require('../../web/serve.cjs');
const { BROWSER_OPTIONS, waitFor } = require('./support.cjs');

// The page's own behaviours, without the service worker between it and the
// network (the hosting test has the worker): the test holds, fails and slows
// the page's own requests.
const PAGE_CONTEXT = { viewport: { width: 1024, height: 768 }, serviceWorkers: 'block' };

const PLAY = { x: 512, y: 768 - 236.8 };   // the title's PLAY, in CSS pixels of a 1024 x 768 page
const ROOM1 = { x: 179.38, y: 768 - 518.4 };  // room 1 on the room select
const ITEM = { x: 512, y: 768 - 471 };     // room 1's offered item


function check(condition, message) {
  if (!condition) throw new Error(message);
}

// A page of `context` opened at the game, its console lines collected.
async function openGame(context, base, init, before) {
  const page = await context.newPage();
  if (init) await page.addInitScript(init);
  if (before) await before(page);
  const lines = [];
  const levels = [];  // [type, text] of each console message
  page.on('console', (m) => {
    lines.push(m.text());
    levels.push([m.type(), m.text()]);
  });
  page.on('pageerror', (e) => lines.push('page error: ' + e.message));
  await page.goto(base + 'index.html');
  return { page, lines, levels };
}

// The scenario's taps from a room after a purchase to the hidden-object level:
// the panel, the coin panel's play, the not-enough-coins pop-up's play.
async function tapIntoTheLevel(page) {
  for (const [x, y, pause] of [[278.91, 29, 500], [755.75, 89.4, 2000], [512, 83, 600], [512, 212, 0]]) {
    await page.mouse.click(x, 768 - y);
    await page.waitForTimeout(pause);
  }
}

const firstFrame = (game) => game.lines.some((l) => l.startsWith('first frame'));
const said = (game, text) => game.lines.some((l) => l.includes(text));
const ready = (game, key) => game.page.evaluate((k) => globalThis.casolaraPage.screenReady(k), key);
const noticeOf = (game, id) => game.page.evaluate((i) => {
  const element = document.getElementById(i);
  const shown = element && !element.hidden && getComputedStyle(element).display !== 'none';
  return shown ? element.textContent.trim() : '';
}, id);

// From the title through the room select into room 1, as a player taps.
async function playIntoRoom1(game, timeout = 30000) {
  await waitFor(() => firstFrame(game), 60000, 'the first frame');
  await game.page.waitForTimeout(1500);  // the title's entrance
  await game.page.mouse.click(PLAY.x, PLAY.y);
  await waitFor(() => ready(game, 'room_select'), timeout, 'the room select');
  await game.page.waitForTimeout(2500);  // the fade and the buttons' entrance
  await game.page.mouse.click(ROOM1.x, ROOM1.y);
  await waitFor(() => said(game, 'Thumb_Counter_No 1'), timeout, 'room 1 to open');
}

// The settings file as IndexedDB holds it (IDBFS keeps each file by its path).
function storedSettings(page) {
  return page.evaluate(() => new Promise((resolve) => {
    const request = indexedDB.open('/saves');
    request.onerror = () => resolve('');
    request.onsuccess = () => {
      const db = request.result;
      if (!db.objectStoreNames.contains('FILE_DATA')) return resolve('');
      const get = db.transaction('FILE_DATA').objectStore('FILE_DATA').get('/saves/settings.txt');
      get.onsuccess = () => resolve(get.result && get.result.contents ? new TextDecoder().decode(get.result.contents) : '');
      get.onerror = () => resolve('');
    };
  }));
}

async function tapsAnsweredWhileLoading(browser, base) {
  const context = await browser.newContext(PAGE_CONTEXT);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  // The room select's package and the first level's are held until the player asks for them.
  const held = new Map();  // url -> the paused request
  cdp.on('Fetch.requestPaused', (event) => held.set(event.request.url, event.requestId));
  const release = async (part) => {
    for (const [url, requestId] of held) {
      if (!url.includes(part)) continue;
      held.delete(url);
      await cdp.send('Fetch.continueRequest', { requestId });
    }
  };
  await cdp.send('Fetch.enable', {
    patterns: ['*packages/menus*.data', '*packages/hidden-object*.data', '*packages/hidden1.data', '*packages/hidden1.*.data']
      .map((urlPattern) => ({ urlPattern, requestStage: 'Request' })),
  });
  const game = { page, lines: [] };
  page.on('console', (m) => game.lines.push(m.text()));
  await page.goto(base + 'index.html');
  await waitFor(() => firstFrame(game), 60000, 'the first frame');
  await cdp.send('Network.emulateNetworkConditions',
    { offline: false, latency: 60, downloadThroughput: 150000, uploadThroughput: 150000 });
  await page.waitForTimeout(1500);
  await page.mouse.click(PLAY.x, PLAY.y);
  await waitFor(async () => (await page.textContent('#status')).startsWith('Loading'), 5000, 'the room select\'s wait');
  check(!(await ready(game, 'room_select')), 'the room select\'s package came before it was let through');
  const asked = (part) => [...held.keys()].some((url) => url.includes(part));
  await waitFor(() => asked('menus'), 5000, 'the room select\'s package to be asked for');
  // It fails once: the page says so, asks again, and it comes.
  for (const [url, requestId] of held) {
    if (!url.includes('menus')) continue;
    held.delete(url);
    await cdp.send('Fetch.failRequest', { requestId, errorReason: 'ConnectionRefused' });
  }
  await waitFor(async () => (await page.textContent('#status')).includes('not coming through'), 5000,
    'the page to say that the package did not come');
  await waitFor(() => asked('menus'), 10000, 'the room select\'s package to be asked for again');
  await release('menus');
  const shown = new Set();
  while (!(await ready(game, 'room_select'))) {
    const text = await page.textContent('#status');
    if (text) shown.add(text);
    await page.waitForTimeout(100);
  }
  check(shown.size >= 3, `the loading state did not move with the bytes: ${[...shown].join(', ')}`);
  await page.waitForTimeout(2500);
  await page.mouse.click(ROOM1.x, ROOM1.y);
  await waitFor(() => said(game, 'Thumb_Counter_No 1'), 40000, 'room 1 to open on the slow link');
  check(!(await ready(game, 'hidden1')), 'the hidden-object packages were all in: nothing was shown while they came');
  console.log(`taps answered while packages load: the wait showed ${shown.size} steps, room 1 opened before the levels came`);

  // The level pushed over the room waits for its own packages, then plays.
  await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  await page.waitForTimeout(3000);
  await page.mouse.click(ITEM.x, ITEM.y);
  await waitFor(() => said(game, 'Total_Coin---0'), 20000, 'the purchase');
  await page.waitForTimeout(2000);
  await tapIntoTheLevel(page);
  await waitFor(async () => (await page.textContent('#status')).startsWith('Loading'), 5000, 'the level\'s wait');
  check(!said(game, 'which_hidden_level=1'), 'the level started before its packages were in');
  await release('hidden');
  await waitFor(() => said(game, 'which_hidden_level=1'), 30000, 'the level to start once its packages came');
  await waitFor(async () => (await page.textContent('#status')) === '', 5000, 'the level\'s loading state to go');
  // Every picture the room and the level asked for was there when asked (an
  // atlas split across packages would leave one of its pictures missing for good).
  const missing = game.lines.filter((l) => l.includes('missing asset'));
  check(missing.length === 0, `pictures missing while packages came: ${missing.join('; ')}`);
  console.log('the level pushed over the room waited for its packages alone, then started');
  await context.close();
}

async function aSaveReachesIndexedDBAtOnce(browser, base) {
  const context = await browser.newContext(PAGE_CONTEXT);
  const game = await openGame(context, base);
  await playIntoRoom1(game);
  await game.page.waitForTimeout(3000);
  // Frames stop the moment the purchase is logged: its save still reaches IndexedDB.
  await game.page.evaluate(() => {
    const log = console.log.bind(console);
    console.log = (...args) => {
      if (String(args[0]).includes('Total_Coin---0')) window.requestAnimationFrame = () => 0;
      log(...args);
    };
  });
  await game.page.mouse.click(ITEM.x, ITEM.y);
  await waitFor(() => said(game, 'Total_Coin---0'), 20000, 'the purchase');
  await waitFor(async () => (await storedSettings(game.page)).includes('TotalGameCoin=0\n'), 5000,
    'the purchase in IndexedDB with no frame after it');
  console.log('a save reaches IndexedDB with no frame after it');

  // The game's own lines are ordinary log lines; a play with nothing wrong logs no error and no missing file.
  const levelOf = (text) => (game.levels.find(([, t]) => t === text) || ['none'])[0];
  for (const line of ['Total_Coin=500', 'Thumb_Counter_No 1', 'Total_Coin---0'])
    check(levelOf(line) === 'log', `"${line}" reached the console as ${levelOf(line)}, not as a log line`);
  const errors = game.levels.filter(([type, text]) => type === 'error' || /missing asset|bad picture/.test(text));
  check(errors.length === 0, 'a play with nothing wrong logged: ' + errors.slice(0, 3).map(([, t]) => t).join(' | '));
  console.log('the console: the game\'s lines as log lines, no error');
  await context.close();
}

// A file gone from the pack makes the game warn: the warning is a console warning.
async function aGameWarningIsAConsoleWarning(browser, base) {
  const context = await browser.newContext(PAGE_CONTEXT);
  const game = await openGame(context, base);
  await waitFor(() => firstFrame(game), 60000, 'the first frame');
  await waitFor(() => ready(game, 'room_select'), 30000, 'the room select\'s package');
  await game.page.evaluate(() => FS.unlink('/assets/LS_Bg.png'));
  await game.page.waitForTimeout(1500);
  await game.page.mouse.click(PLAY.x, PLAY.y);
  await waitFor(() => game.levels.some(([, text]) => text.includes('missing asset LS_Bg.png')), 10000, 'the warning');
  const [type] = game.levels.find(([, text]) => text.includes('missing asset LS_Bg.png'));
  check(type === 'warning', `the game's warning reached the console as ${type}`);
  console.log('a game warning is a console warning');
  await context.close();
}

async function oneTabPlays(browser, base) {
  const context = await browser.newContext(PAGE_CONTEXT);
  const first = await openGame(context, base);
  await waitFor(() => firstFrame(first), 60000, 'the first tab\'s first frame');
  const second = await openGame(context, base);
  await waitFor(async () => (await noticeOf(second, 'tab-notice')).includes('open in another tab'), 10000,
    'the second tab\'s notice');
  await second.page.waitForTimeout(1000);
  check(!firstFrame(second), 'the second tab started the game while the first played');
  await second.page.click('#tab-notice-button');
  await waitFor(() => firstFrame(second), 60000, 'the second tab\'s first frame once it plays there');
  await waitFor(async () => (await noticeOf(first, 'tab-notice')).includes('another tab'), 10000,
    'the first tab saying that it stopped');
  check(await first.page.evaluate(() => globalThis.casolaraPage.isStopped()), 'the first tab did not stop');
  check(await noticeOf(second, 'tab-notice') === '', 'the second tab still shows its notice');
  // The stopped tab writes nothing: a change of its folder never reaches the store.
  await first.page.evaluate(() => {
    FS.writeFile('/saves/settings.txt', 'from the stopped tab\n');
    globalThis.casolaraPage.savedSettings();
  });
  await first.page.waitForTimeout(1500);
  const stored = await storedSettings(second.page);
  check(!stored.includes('from the stopped tab'), 'the stopped tab wrote to IndexedDB');
  // A tab that waits plays by itself once the one playing is closed.
  const third = await openGame(context, base);
  await waitFor(async () => (await noticeOf(third, 'tab-notice')).includes('open in another tab'), 10000,
    'the third tab\'s notice');
  await second.page.close();
  await waitFor(() => firstFrame(third), 60000, 'the third tab to play once the second was closed');
  check(await noticeOf(third, 'tab-notice') === '', 'the third tab still shows its notice');
  console.log('one tab plays: the second asks, takes over, the first stops and writes nothing; a waiting tab plays once the other closes');
  await context.close();
}

// Init scripts that take IndexedDB away, or make its open fail.
const WITHOUT_INDEXEDDB = () => {
  Object.defineProperty(window, 'indexedDB', { value: undefined, configurable: true });
};
const FAILING_OPEN = () => {
  IDBFactory.prototype.open = function () {
    const request = { error: new DOMException('refused by the test', 'UnknownError') };
    setTimeout(() => request.onerror && request.onerror.call(request, { preventDefault() {}, target: request }), 0);
    return request;
  };
};

async function storageFailuresAreShown(browser, base) {
  const cases = [
    { what: 'without IndexedDB', init: WITHOUT_INDEXEDDB },
    { what: 'with IndexedDB failing to open', init: FAILING_OPEN },
    { what: 'with the storage quota full', quota: true },
  ];
  for (const c of cases) {
    const context = await browser.newContext(PAGE_CONTEXT);
    let cdp = null;
    const tinyQuota = async (page) => {
      cdp = await context.newCDPSession(page);
      await cdp.send('Storage.overrideQuotaForOrigin', { origin: base.replace(/\/$/, ''), quotaSize: 1 });
    };
    const game = await openGame(context, base, c.init, c.quota ? tinyQuota : null);
    await playIntoRoom1(game);
    await game.page.waitForTimeout(3000);
    await game.page.mouse.click(ITEM.x, ITEM.y);
    await waitFor(() => said(game, 'Total_Coin---0'), 20000, `the purchase ${c.what}`);
    await waitFor(async () => (await noticeOf(game, 'save-notice')).includes('cannot be saved'), 10000,
      `the notice ${c.what}: ` + JSON.stringify(game.lines.filter((l) => /IndexedDB|progress/.test(l))));
    if (c.quota) {
      // Room in the store again: the next save that goes through clears the notice.
      await cdp.send('Storage.overrideQuotaForOrigin', { origin: base.replace(/\/$/, '') });
      await game.page.evaluate(() => globalThis.casolaraPage.savedSettings());
      await waitFor(async () => (await noticeOf(game, 'save-notice')) === '', 10000, 'the notice to go once saves work');
    }
    console.log(`${c.what}: the page says progress cannot be saved, and the game plays on`);
    await context.close();
  }
}

async function aBrowserThatCannotRunItIsTold(browser, base) {
  const cases = [
    {
      what: 'WebGL',
      init: () => {
        const real = HTMLCanvasElement.prototype.getContext;
        HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
          return /webgl/i.test(type) ? null : real.call(this, type, ...rest);
        };
      },
    },
    { what: 'WebAssembly', init: () => { delete window.WebAssembly; } },
  ];
  for (const c of cases) {
    const context = await browser.newContext(PAGE_CONTEXT);
    const game = await openGame(context, base, c.init);
    await waitFor(async () => (await game.page.textContent('#status')).includes('cannot run'), 10000, `the words without ${c.what}`);
    const text = await game.page.textContent('#status');
    check(text.includes(c.what) && /Chrome/.test(text), `the words name neither ${c.what} nor a browser that can: "${text}"`);
    console.log(`without ${c.what}: "${text.slice(0, 60)}…"`);
    await context.close();
  }
}

async function main() {
  const [site] = process.argv.slice(2);
  if (!site) throw new Error('usage: node page_safety.cjs SITE');
  const server = await serve(site);
  const base = `http://127.0.0.1:${server.address().port}/`;
  const browser = await chromium.launch(BROWSER_OPTIONS);
  try {
    await tapsAnsweredWhileLoading(browser, base);
    await aSaveReachesIndexedDBAtOnce(browser, base);
    await aGameWarningIsAConsoleWarning(browser, base);
    await oneTabPlays(browser, base);
    await storageFailuresAreShown(browser, base);
    await aBrowserThatCannotRunItIsTold(browser, base);
  } finally {
    await browser.close();
    server.close();
  }
  console.log('page test passed');
}

main().catch((error) => {
  console.error('page test FAILED: ' + error.message);
  process.exit(1);
});
