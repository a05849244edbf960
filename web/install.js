// Registers the site's service worker (sw.js) once the page has loaded, so
// that it never competes with the game's first files. The files the page
// fetched before the worker answered for it (a first visit) are named to it,
// to be kept too.
(function () {
  'use strict';
  if (!('serviceWorker' in navigator)) return;
  const fetched = new Set();

  function tellWorker(message) {
    navigator.serviceWorker.ready.then((registration) => {
      if (registration.active) registration.active.postMessage(message);
    });
  }

  // Every file the page fetches while no worker answers for it.
  if ('PerformanceObserver' in window) {
    new PerformanceObserver((list) => {
      const urls = list.getEntries().map((e) => e.name).filter((u) => !fetched.has(u));
      urls.forEach((u) => fetched.add(u));
      if (urls.length) tellWorker({ type: 'fetched', urls });
    }).observe({ type: 'resource', buffered: true });
  }

  window.addEventListener('load', () => {
    navigator.serviceWorker.register('sw.js')
      .catch((error) => console.warn('warn\tno offline play: the service worker did not register: ' + error.message));
  });
})();
