// The screen gate: a screen whose packages are not in yet waits alone and asks
// for them (awaitScreen): they jump the queue, the page says how far they are
// ("Loading… N %") and the game opens the screen once they are in. A thin bar
// at the top shows all the bytes coming.
(function () {
  'use strict';
  const parts = (globalThis.casolaraPageParts = globalThis.casolaraPageParts || {});
  const loadingBar = document.getElementById('loading');
  const awaited = new Set();  // screens waiting for their packages

  const packages = () => parts.packages;

  function screenReady(key) {
    return packages().packagesOf(key).every(packages().isIn);
  }

  function screenProgress(key) {
    return packages().progressOf(packages().packagesOf(key));
  }

  // The packages a waiting screen needs.
  function urgentPackages() {
    return [...awaited].flatMap(packages().packagesOf);
  }

  function showProgress() {
    const { all, isIn, progressOf } = packages();
    const every = all();
    if (loadingBar) loadingBar.style.width = every.every(isIn) ? '0' : (100 * progressOf(every)).toFixed(1) + '%';
    for (const key of awaited) if (screenReady(key)) awaited.delete(key);
    const waiting = [...new Set(urgentPackages())];
    const background = packages().isBackground();
    if (!background) waiting.push(...packages().firstWaited());
    const trouble = waiting.find((f) => f.state === 'resting');
    const { setStatus } = parts.notices;
    if (trouble) {
      setStatus('The game\'s files are not coming through (' + trouble.trouble + '). Trying again…');
    } else if (awaited.size > 0) {
      setStatus('Loading… ' + Math.floor(100 * progressOf(waiting)) + ' %');
    } else if (background) {
      setStatus('');
    }
  }

  function awaitScreen(key) {
    if (screenReady(key)) return;
    awaited.add(key);
    packages().putFirst(packages().packagesOf(key).map((f) => f.entry.name));
    showProgress();
    packages().pump();
  }

  parts.screens = {
    screenReady,
    screenProgress,
    awaitScreen,
    urgentPackages,
    showProgress,
    // The first frame is on: nothing waits any more.
    forgetWaiting: () => awaited.clear(),
  };
})();
