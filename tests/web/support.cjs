// What the browser tests share: how they start headless Chromium, how they
// wait, and how they compare two screenshots.
'use strict';

// Debian's chromium (or CHROMIUM), headless, with nothing of its own going to
// the network; its sandbox stays on unless the tests run as root.
const BROWSER_OPTIONS = {
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  chromiumSandbox: !(process.getuid && process.getuid() === 0),
  args: ['--disable-gpu', '--enable-unsafe-swiftshader', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--disable-quic'],
};

// Polls `predicate` (which may return a promise) until it holds; throws after
// `timeout` ms, naming `what` was waited for.
async function waitFor(predicate, timeout, what) {
  const start = Date.now();
  while (!(await predicate())) {
    if (Date.now() - start > timeout) throw new Error(`timed out waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 100));
  }
}

// Two PNGs compared in the page, which decodes them: the mean difference of a
// colour channel, and the share of pixels where one moved by more than 48.
async function comparePictures(page, ours, theirs) {
  return page.evaluate(async ({ a, b }) => {
    const decode = async (data) => {
      const image = new Image();
      image.src = 'data:image/png;base64,' + data;
      await image.decode();
      const canvas = document.createElement('canvas');
      canvas.width = image.width;
      canvas.height = image.height;
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      return context.getImageData(0, 0, image.width, image.height);
    };
    const [x, y] = [await decode(a), await decode(b)];
    if (x.width !== y.width || x.height !== y.height)
      return { sizes: `${x.width}x${x.height} against ${y.width}x${y.height}` };
    let sum = 0, changed = 0;
    for (let i = 0; i < x.data.length; i += 4) {
      let most = 0;
      for (let c = 0; c < 3; ++c) {
        const d = Math.abs(x.data[i + c] - y.data[i + c]);
        sum += d;
        most = Math.max(most, d);
      }
      if (most > 48) ++changed;
    }
    const pixels = x.width * x.height;
    return { mean: sum / (pixels * 3), changed: changed / pixels };
  }, { a: ours.toString('base64'), b: theirs.toString('base64') });
}

module.exports = { BROWSER_OPTIONS, waitFor, comparePictures };
