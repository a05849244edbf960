// The hunt on an emulated phone held sideways (844 × 390 CSS pixels, three
// device pixels each, touch), in headless Chromium (the machine's own, through
// playwright-core), played with the fingers alone:
//
// 1. A tap just beside the room's small Done button (outside its picture,
//    within 44 CSS pixels about its centre) still presses it.
// 2. In the hidden-object scene two fingers (touch events sent through the
//    browser's own input, as a phone's are) zoom the picture and leave the
//    panel and the counter as they are; closing them again brings the picture
//    back as it was at 1×; a pinch whose first finger lands on an object does
//    not find it.
//
// Run by ctest (label "web") under `scripts/test --web`, which builds the site
// and sets CASOLARA_WEB_SITE and CASOLARA_WEB_NODE_MODULES; skips itself (77)
// otherwise.
'use strict';

const path = require('path');

const site = process.env.CASOLARA_WEB_SITE;
const modules = process.env.CASOLARA_WEB_NODE_MODULES;
if (!site || !modules) {
  console.log('skipped: the browser version is tested by scripts/test --web');
  process.exit(77);
}
const { chromium } = require(path.join(modules, 'playwright-core'));
const { serve } = require('../../web/serve.cjs');
const { BROWSER_OPTIONS, waitFor } = require('./support.cjs');

const VIEW = { width: 844, height: 390 };
// Where objects 1 to 10 of level 1 stand (the first sub-level's).
const LEVEL_1_OBJECTS = [[399.32, 180], [305.58, 590.4], [972.62, 182.4], [343.44, 493.2], [160.45, 484.8],
  [765.3, 604.8], [893.3, 615.6], [555.27, 195.6], [385.8, 334.8], [240.68, 344.4]];
const SAME = 2;      // largest mean difference (0-255) of a region that did not change
const CHANGED = 10;  // smallest mean difference of a region that did

// The 4:3 picture fits the page's height, centred: design points (origin
// bottom left) to CSS pixels.
function cssPoint(x, y) {
  const width = VIEW.height * 4 / 3;
  return { x: (VIEW.width - width) / 2 + (x / 1024) * width, y: ((768 - y) / 768) * VIEW.height };
}


// The mean difference per channel of two screenshots over a design rectangle.
async function meanDifference(page, a, b, [x0, y0, x1, y1]) {
  const corner = cssPoint(x0, y1), far = cssPoint(x1, y0);
  return page.evaluate(async ({ a, b, box }) => {
    const decode = async (data) => {
      const image = new Image();
      image.src = 'data:image/png;base64,' + data;
      await image.decode();
      const canvas = document.createElement('canvas');
      canvas.width = image.width;
      canvas.height = image.height;
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      const scale = image.width / window.innerWidth;
      const [x, y] = [Math.round(box.x * scale), Math.round(box.y * scale)];
      return context.getImageData(x, y, Math.round(box.w * scale), Math.round(box.h * scale)).data;
    };
    const [p, q] = [await decode(a), await decode(b)];
    let sum = 0;
    for (let i = 0; i < p.length; i += 4) for (let c = 0; c < 3; ++c) sum += Math.abs(p[i + c] - q[i + c]);
    return sum / (p.length / 4 * 3);
  }, { a: a.toString('base64'), b: b.toString('base64'), box: { x: corner.x, y: corner.y, w: far.x - corner.x, h: far.y - corner.y } });
}

async function play(browser, base) {
  const context = await browser.newContext({ viewport: VIEW, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  page.on('pageerror', (e) => lines.push('page error: ' + e.message));
  const seen = (text) => lines.some((l) => l.includes(text));
  const tap = async (x, y) => {
    const p = cssPoint(x, y);
    await page.touchscreen.tap(p.x, p.y);
  };
  const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: points.map(([x, y], id) => ({ ...cssPoint(x, y), id })),
  });

  await page.goto(base + 'index.html');
  await waitFor(() => seen('first frame'), 60000, 'the first frame');
  await page.waitForTimeout(1500);
  await tap(512, 236.8);  // Play
  await page.waitForTimeout(3000);
  await tap(179.38, 518.4);  // room 1
  await waitFor(() => seen('Thumb_Counter_No 1'), 20000, 'room 1 to open');
  await page.waitForTimeout(3000);
  await tap(512, 471);  // the offered item, paid with the 500 coins of a first game
  await waitFor(() => seen('Total_Coin---0'), 20000, 'the purchase');
  await page.waitForTimeout(1500);
  await tap(278.91, 29);  // the first look
  await page.waitForTimeout(1500);
  // Done is 96 × 48 units at (755.75, 89.4), 49 × 24 CSS pixels here: 12 units
  // above its top edge is outside its picture and within a finger's reach.
  await tap(755.75, 125.4);
  await waitFor(() => seen('Thumb_Counter_No=2'), 10000, 'Done pressed by a finger beside it');
  console.log('a finger just beside Done pressed it');

  await page.waitForTimeout(1500);
  await tap(512, 83);  // the next item, too dear: the not-enough-coins pop-up
  await page.waitForTimeout(1200);
  await tap(512, 212);  // its Play
  await waitFor(() => seen('which_hidden_level=1'), 20000, 'the hidden-object scene');
  await page.waitForTimeout(2000);  // the slots are in, touches on

  const before = await page.screenshot();
  // A pinch that begins with a finger on an object finds nothing: one on each
  // of the sub-level's ten objects (five of them listed), the other finger
  // spreading and coming back, each after the last's tap guard would be over.
  for (const [x, y] of LEVEL_1_OBJECTS) {
    const side = x > 700 ? -1 : 1;
    await touch('touchStart', [[x, y]]);
    await touch('touchStart', [[x, y], [x + 60 * side, y + 60]]);
    await touch('touchMove', [[x, y], [x + 120 * side, y + 120]]);
    await touch('touchMove', [[x, y], [x + 60 * side, y + 60]]);
    await touch('touchEnd', []);
    await page.waitForTimeout(1300);
  }
  const afterPinches = await page.screenshot();

  // One finger rests on the panel (where it touches nothing), the other
  // spreads to twice the distance and comes back.
  const still = [312, 20];
  await touch('touchStart', [still]);
  await touch('touchStart', [still, [412, 120]]);
  for (let i = 1; i <= 10; ++i) {
    await touch('touchMove', [still, [412 + 10 * i, 120 + 10 * i]]);
    await page.waitForTimeout(30);
  }
  await touch('touchEnd', []);
  await page.waitForTimeout(500);
  const zoomed = await page.screenshot();
  await touch('touchStart', [still]);
  await touch('touchStart', [still, [512, 220]]);
  for (let i = 1; i <= 10; ++i) {
    await touch('touchMove', [still, [512 - 15 * i, 220 - 15 * i]]);
    await page.waitForTimeout(30);
  }
  await touch('touchEnd', []);
  await page.waitForTimeout(500);
  const back = await page.screenshot();
  // A mouse wheel (or a touchpad) zooms the picture about the pointer too.
  const pointer = cssPoint(512, 450);
  await page.mouse.move(pointer.x, pointer.y);
  await page.mouse.wheel(0, -300);
  await page.waitForTimeout(500);
  const wheeled = await page.screenshot();

  const picture = [20, 180, 330, 690], panel = [20, 5, 1000, 105];  // the panel's board ends at 112
  const results = {
    'the panel after pinches begun on objects': await meanDifference(page, before, afterPinches, panel),
    'the picture zoomed': await meanDifference(page, before, zoomed, picture),
    'the panel zoomed': await meanDifference(page, before, zoomed, panel),
    'the picture back at 1x': await meanDifference(page, before, back, picture),
    'the picture zoomed by the wheel': await meanDifference(page, before, wheeled, picture),
    'the panel under the wheel': await meanDifference(page, before, wheeled, panel),
  };
  console.log(JSON.stringify(results));
  await context.close();
  if (results['the panel after pinches begun on objects'] > SAME)
    throw new Error('a pinch begun on an object found it');
  if (results['the picture zoomed'] < CHANGED) throw new Error('two fingers did not zoom the picture');
  if (results['the panel zoomed'] > SAME) throw new Error('the pinch zoomed the panel too');
  if (results['the picture back at 1x'] > SAME) throw new Error('closing the fingers did not bring the picture back');
  if (results['the picture zoomed by the wheel'] < CHANGED) throw new Error('the wheel did not zoom the picture');
  if (results['the panel under the wheel'] > SAME) throw new Error('the wheel zoomed the panel too');
  if (lines.some((l) => l.startsWith('page error'))) throw new Error(lines.find((l) => l.startsWith('page error')));
  console.log('two fingers and the wheel zoom the hunt\'s picture and leave the panel as it is');
}

async function main() {
  const server = await serve(site);
  const base = `http://127.0.0.1:${server.address().port}/`;
  const browser = await chromium.launch(BROWSER_OPTIONS);
  try {
    await play(browser, base);
  } finally {
    await browser.close();
    server.close();
  }
  console.log('phone zoom test passed');
}

main().catch((error) => {
  console.error('phone zoom test FAILED: ' + error.message);
  process.exit(1);
});
