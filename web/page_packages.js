// The asset packages, by need (the site's listing in index.html, written by
// web/package_assets.py): the title's is fetched before the program starts;
// the others after the first frame, one at a time, in the order the player
// will need them (room select, the rooms, the hidden-object levels from the
// player's own, the rest). A package a waiting screen needs starts at once
// (page_screens.js). A package that does not come is tried again later, each
// time after a longer rest.
(function () {
  'use strict';
  const parts = (globalThis.casolaraPageParts = globalThis.casolaraPageParts || {});

  // The site's listing: {program, wasm, packages: [{name, script, data, bytes, files, screens}]}.
  const site = JSON.parse(document.getElementById('casolara-site').textContent);
  const packages = site.packages;
  const LEVELS = 30;

  function addScript(src) {
    return new Promise((resolve, reject) => {
      const element = document.createElement('script');
      element.src = src;
      element.onload = resolve;
      element.onerror = () => reject(new Error('cannot load ' + src));
      document.body.appendChild(element);
    });
  }

  const basename = (path) => path.split('/').pop();
  const showProgress = () => parts.screens.showProgress();

  // name -> {entry, loaded (bytes in), state: 'waiting' | 'fetching' | 'resting' | 'in', failures, trouble}
  const fetches = new Map(packages.map((p) => [p.name, { entry: p, loaded: 0, state: 'waiting', failures: 0, trouble: '' }]));
  const preloaded = new Map();  // a .data file's name -> its bytes, until its script takes them
  let queue = [];               // names, in the order they are fetched
  const firstNames = new Set(); // the packages the program waits for before it starts
  let background = false;       // the first frame is shown: the queue runs

  const packagesOf = (key) => packages.filter((p) => p.screens.includes(key)).map((p) => fetches.get(p.name));
  const isIn = (f) => f.state === 'in';

  function progressOf(list) {
    const total = list.reduce((sum, f) => sum + f.entry.bytes, 0);
    const loaded = list.reduce((sum, f) => sum + (isIn(f) ? f.entry.bytes : Math.min(f.loaded, f.entry.bytes)), 0);
    return total === 0 ? 1 : loaded / total;
  }

  // The package's bytes, counted as they come.
  async function readData(f) {
    const response = await fetch(f.entry.data);
    if (!response.ok) throw new Error(f.entry.data + ': ' + response.status);
    if (!response.body) {
      const bytes = new Uint8Array(await response.arrayBuffer());
      f.loaded = bytes.length;
      return bytes.buffer;
    }
    const reader = response.body.getReader();
    let bytes = new Uint8Array(f.entry.bytes);
    let length = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      if (length + value.length > bytes.length) {
        const larger = new Uint8Array(Math.max(bytes.length * 2, length + value.length));
        larger.set(bytes.subarray(0, length));
        bytes = larger;
      }
      bytes.set(value, length);
      length += value.length;
      f.loaded = length;
      showProgress();
    }
    return length === bytes.length ? bytes.buffer : bytes.slice(0, length).buffer;
  }

  // Fetches one package and mounts it: its script finds the bytes through
  // Module.getPreloadedPackage and makes its files at once.
  async function fetchPackage(f) {
    f.state = 'fetching';
    try {
      preloaded.set(basename(f.entry.data), await readData(f));
      await addScript(f.entry.script);
      f.state = 'in';
      f.trouble = '';
    } catch (error) {
      preloaded.delete(basename(f.entry.data));
      f.loaded = 0;
      f.failures += 1;
      f.state = 'resting';
      const seconds = Math.min(30, 2 ** f.failures);
      console.warn('the package ' + f.entry.name + ' did not come (' + error.message + '); trying again in ' + seconds + ' s');
      f.trouble = error.message;
      setTimeout(() => {
        f.state = 'waiting';
        showProgress();
        pump();
      }, seconds * 1000);
    }
    showProgress();
    pump();
  }

  // One package at a time from the queue; a package an awaited screen needs starts at once.
  function pump() {
    const urgent = new Set(parts.screens.urgentPackages());
    for (const name of firstNames) urgent.add(fetches.get(name));
    let running = [...fetches.values()].filter((f) => f.state === 'fetching').length;
    for (const name of queue) {
      const f = fetches.get(name);
      if (f.state !== 'waiting') continue;
      if (urgent.has(f)) {
        fetchPackage(f);
        ++running;
      } else if (background && running === 0) {
        fetchPackage(f);
        ++running;
      }
    }
  }

  // `names` jump the queue.
  function putFirst(names) {
    queue = [...names, ...queue.filter((name) => !names.includes(name))];
  }

  // Room select, the rooms, the hidden-object levels from the player's own on, then the rest.
  function needOrder() {
    const level = parts.saves.savedHiddenLevel(LEVELS);
    const keys = ['room_select', 'room1', 'room2', 'room3', 'room4', 'room5', 'loading'];
    for (let k = 0; k < LEVELS; ++k) keys.push('hidden' + (((level - 1 + k) % LEVELS) + 1));
    const order = [];
    for (const key of keys) for (const f of packagesOf(key)) if (!order.includes(f.entry.name)) order.push(f.entry.name);
    for (const p of packages) if (!order.includes(p.name)) order.push(p.name);
    return order;
  }

  function startBackgroundFetches() {
    queue = needOrder();
    background = true;
    showProgress();
    pump();
  }

  // Fetches `list` at once and resolves once each one's script has run.
  function fetchFirst(list) {
    for (const p of list) firstNames.add(p.name);
    queue = list.map((p) => p.name);
    pump();
    return new Promise((resolve) => {
      const check = () => (list.every((p) => isIn(fetches.get(p.name))) ? resolve() : setTimeout(check, 20));
      check();
    });
  }

  // A package's bytes, fetched here with their progress shown, for its script (once).
  function takePreloaded(name) {
    const bytes = preloaded.get(basename(name));
    preloaded.delete(basename(name));
    return bytes;
  }

  parts.packages = {
    site,
    list: packages,
    all: () => [...fetches.values()],
    packagesOf,
    isIn,
    progressOf,
    firstWaited: () => [...firstNames].map((name) => fetches.get(name)),
    isBackground: () => background,
    pump,
    putFirst,
    startBackgroundFetches,
    fetchFirst,
    takePreloaded,
    addScript,
  };
})();
