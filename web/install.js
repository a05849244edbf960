// Registers the site's service worker (sw.js) once the page has loaded, so
// that it never competes with the game's first files. At a start of the page,
// a newer version that waits (installed on an earlier visit) is told to take
// over when it is this page's version. The files the page fetched before the
// worker answered for it (a first visit) are named to it, to be kept too.
(function () {
  'use strict';
  if (!('serviceWorker' in navigator)) return;
  const meta = document.querySelector('meta[name="casolara-version"]');
  const version = meta ? meta.content : null;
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
    navigator.serviceWorker.register('sw.js').then((registration) => {
      if (registration.waiting && version) registration.waiting.postMessage({ type: 'start', version });
    }).catch((error) => console.warn('warn\tno offline play: the service worker did not register: ' + error.message));
  });
})();
