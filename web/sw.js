// The game's service worker: it keeps one version of the site (its list,
// written into this file by finish_site.py), so that a second visit fetches
// almost nothing and the game starts and plays offline.
//
// - Installing, it opens a cache for its version, copies in every file the
//   list shares with an older cache (a name that carries its content's hash
//   is the same bytes), and fetches the rest of what a start needs: the page
//   and what it links, the program and the first package. The other files are
//   kept as the page fetches them.
// - Files whose names carry their hash come from the cache first; the page
//   from the network first (a new version shows at once when online), from the
//   cache when offline. A page is kept only when it is this version's.
// - A new version installs beside the old one and waits while any page of the
//   site is open (a game may run there: no skipWaiting); it takes over at the
//   next start, once they are all closed, and drops the older caches then. A
//   page only ever asks for the files its own listing names, and each cache
//   holds one version: never an old program with new packages.
'use strict';

const PRECACHE = /* casolara-precache */ null;
const PREFIX = 'casolara-';
const CACHE = PREFIX + PRECACHE.version;
const VERSION_META = /<meta name="casolara-version" content="([0-9a-f]+)">/;
const HASHED = /\.[0-9a-f]{12}\.[A-Za-z0-9]+$/;

const urlOf = (rel) => new URL(rel, self.registration.scope).href;
const PAGE = urlOf('index.html');
const LISTED = new Set(PRECACHE.files.map((f) => urlOf(f.url)));
const withoutSearch = (url) => url.split(/[?#]/)[0];

// Files of this version already in an older version's cache, copied over.
async function copyShared(cache) {
  for (const name of await caches.keys()) {
    if (!name.startsWith(PREFIX) || name === CACHE) continue;
    const older = await caches.open(name);
    for (const file of PRECACHE.files) {
      if (!HASHED.test(file.url)) continue;
      const url = urlOf(file.url);
      if (await cache.match(url)) continue;
      const response = await older.match(url);
      if (response) await cache.put(url, response);
    }
  }
}

// Puts a response in this version's cache, unless a newer version has taken
// over and dropped it (opening it would make it again, beside the new one).
async function keep(url, response) {
  if (await caches.has(CACHE)) await (await caches.open(CACHE)).put(url, response);
}

async function isThisVersionsPage(response) {
  const match = VERSION_META.exec(await response.clone().text());
  return match !== null && match[1] === PRECACHE.version;
}

async function install() {
  const cache = await caches.open(CACHE);
  await copyShared(cache);
  for (const file of PRECACHE.files) {
    const url = urlOf(file.url);
    if (!file.install || (await cache.match(url))) continue;
    // The page and the manifest are asked again of the server; hashed files may come from the browser's cache.
    const response = await fetch(url, { cache: HASHED.test(file.url) ? 'default' : 'no-cache' });
    if (!response.ok) throw new Error(`${file.url}: ${response.status}`);
    // The site changed again since this list: install the newer worker instead.
    if (url === PAGE && !(await isThisVersionsPage(response))) throw new Error('the page is of another version');
    await cache.put(url, response);
  }
}

async function activate() {
  for (const name of await caches.keys()) {
    if (name.startsWith(PREFIX) && name !== CACHE) await caches.delete(name);
  }
  await self.clients.claim();
}

async function fromCacheFirst(request) {
  const url = withoutSearch(request.url);
  const kept = await caches.match(url);
  if (kept) return kept;
  const response = await fetch(request);
  if (response.ok && LISTED.has(url)) await keep(url, response.clone());
  return response;
}

async function pageFromNetworkFirst(request) {
  try {
    const response = await fetch(request);
    if (response.ok && (await isThisVersionsPage(response))) await keep(PAGE, response.clone());
    return response;
  } catch (offline) {
    const kept = await (await caches.open(CACHE)).match(PAGE);
    if (kept) return kept;
    throw offline;
  }
}

async function fromNetworkFirst(request) {
  const url = withoutSearch(request.url);
  try {
    const response = await fetch(request);
    if (response.ok) await keep(url, response.clone());
    return response;
  } catch (offline) {
    const kept = await (await caches.open(CACHE)).match(url);
    if (kept) return kept;
    throw offline;
  }
}

// Files the page fetched before this worker answered for it (a first visit).
async function keepFetched(urls) {
  if (!(await caches.has(CACHE))) return;
  const cache = await caches.open(CACHE);
  for (const url of urls.map(withoutSearch)) {
    if (!LISTED.has(url) || !HASHED.test(url) || (await cache.match(url))) continue;
    try {
      const response = await fetch(url);
      if (response.ok) await keep(url, response);
    } catch (error) {
      // Kept the next time the page asks for it.
    }
  }
}

self.addEventListener('install', (event) => event.waitUntil(install()));
self.addEventListener('activate', (event) => event.waitUntil(activate()));

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || !request.url.startsWith(self.registration.scope)) return;
  const url = withoutSearch(request.url);
  if (request.mode === 'navigate' || url === PAGE || url === self.registration.scope) {
    event.respondWith(pageFromNetworkFirst(request));
  } else if (HASHED.test(url)) {
    event.respondWith(fromCacheFirst(request));
  } else if (LISTED.has(url)) {
    event.respondWith(fromNetworkFirst(request));
  }
  // Anything else (a harness script beside the page) goes to the network as it would without us.
});

self.addEventListener('message', (event) => {
  const message = event.data || {};
  if (message.type === 'fetched' && Array.isArray(message.urls)) {
    event.waitUntil(keepFetched(message.urls));
  }
});
