// The page around the browser version: starts the program with its
// arguments, fetches the asset packages by need (the site's listing in
// index.html, written by web/package_assets.py), keeps the saves folder in
// IndexedDB, lets one tab play at a time, tells the player what goes wrong,
// and runs the harness when the address asks.
//
//   index.html                      the game; progress in IndexedDB (/saves)
//   index.html?script=FILE          the harness runs FILE (a file beside the page) on the
//                                   simulated clock and prints its lines to the console;
//                                   more harness options as parameters: &trace&seed=7&store=isFirst=1
//
// Packages: the title's is fetched before the program starts; the others
// after the first frame, one at a time, in the order the player will need
// them (room select, the rooms, the hidden-object levels from the player's
// own, the rest). A screen whose packages are not in yet waits alone and asks
// for them (awaitScreen): they jump the queue. The harness fetches them all
// first: a script must not outrun them.
(function () {
  'use strict';
  const query = new URLSearchParams(window.location.search);
  const script = query.get('script');
  const harness = script !== null;
  const loadingBar = document.getElementById('loading');
  const status = document.getElementById('status');

  // The site's listing: {program, wasm, packages: [{name, script, data, bytes, files, screens}]}.
  const site = JSON.parse(document.getElementById('casolara-site').textContent);
  const packages = site.packages;

  const SAVES = '/saves';
  const SETTINGS = SAVES + '/settings.txt';
  const LOCK = 'casolara-game';
  const LEVELS = 30;

  function setStatus(text) {
    if (status) status.textContent = text || '';
  }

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

  // --- can this browser run it --------------------------------------------------------

  function missingFeatures() {
    const missing = [];
    if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') missing.push('WebAssembly');
    let gl = null;
    try {
      gl = document.createElement('canvas').getContext('webgl');
    } catch (error) {
      gl = null;
    }
    if (!gl) missing.push('WebGL');
    const lose = gl && gl.getExtension('WEBGL_lose_context');
    if (lose) lose.loseContext();
    return missing;
  }

  function sayCannotRun(missing) {
    setStatus('This browser cannot run Casolara: it needs ' + missing.join(' and ') +
      ', which it does not offer (or has turned off). Casolara plays in a current Chrome, Edge, Firefox or Safari, ' +
      'on a phone or a computer, with hardware acceleration on.');
    if (status) {
      status.style.padding = '0 24px';
      status.style.lineHeight = '1.5';
    }
  }

  // --- the packages, by need --------------------------------------------------------------

  // name -> {entry, loaded (bytes in), state: 'waiting' | 'fetching' | 'resting' | 'in', failures, trouble}
  const fetches = new Map(packages.map((p) => [p.name, { entry: p, loaded: 0, state: 'waiting', failures: 0, trouble: '' }]));
  const preloaded = new Map();  // a .data file's name -> its bytes, until its script takes them
  let queue = [];               // names, in the order they are fetched
  const awaited = new Set();    // screens waiting for their packages
  const firstNames = new Set(); // the packages the program waits for before it starts
  let background = false;       // the first frame is shown: the queue runs

  const packagesOf = (key) => packages.filter((p) => p.screens.includes(key)).map((p) => fetches.get(p.name));
  const isIn = (f) => f.state === 'in';

  function screenReady(key) {
    return packagesOf(key).every(isIn);
  }

  function progressOf(list) {
    const total = list.reduce((sum, f) => sum + f.entry.bytes, 0);
    const loaded = list.reduce((sum, f) => sum + (isIn(f) ? f.entry.bytes : Math.min(f.loaded, f.entry.bytes)), 0);
    return total === 0 ? 1 : loaded / total;
  }

  function screenProgress(key) {
    return progressOf(packagesOf(key));
  }

  function showProgress() {
    const all = [...fetches.values()];
    if (loadingBar) loadingBar.style.width = all.every(isIn) ? '0' : (100 * progressOf(all)).toFixed(1) + '%';
    for (const key of awaited) if (screenReady(key)) awaited.delete(key);
    const waiting = [...new Set([...awaited].flatMap(packagesOf))];
    if (!background) for (const name of firstNames) waiting.push(fetches.get(name));
    const trouble = waiting.find((f) => f.state === 'resting');
    if (trouble) {
      setStatus('The game\'s files are not coming through (' + trouble.trouble + '). Trying again…');
    } else if (awaited.size > 0) {
      setStatus('Loading… ' + Math.floor(100 * progressOf(waiting)) + ' %');
    } else if (background) {
      setStatus('');
    }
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
    const urgent = new Set([...awaited].flatMap(packagesOf));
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

  function awaitScreen(key) {
    if (screenReady(key)) return;
    awaited.add(key);
    const first = packagesOf(key).map((f) => f.entry.name);
    queue = [...first, ...queue.filter((name) => !first.includes(name))];
    showProgress();
    pump();
  }

  // The level the player is at, from the saved settings (1 for a new player).
  function savedHiddenLevel() {
    try {
      const match = /^HiddenLevelNo=(\d+)$/m.exec(FS.readFile(SETTINGS, { encoding: 'utf8' }));
      const level = match ? Number(match[1]) : 0;
      return level >= 1 && level <= LEVELS ? level : 1;
    } catch (error) {
      return 1;
    }
  }

  // Room select, the rooms, the hidden-object levels from the player's own on, then the rest.
  function needOrder() {
    const level = savedHiddenLevel();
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

  // --- saves ------------------------------------------------------------------------------

  const saveNotice = document.getElementById('save-notice');
  const saves = {
    readable: false,   // read from IndexedDB: only then may anything be written back
    syncing: false,
    again: false,
    failing: false,
    retry: null,
  };
  let stopped = false;  // another tab plays: this one writes nothing more

  function describe(error) {
    if (!error) return 'unknown error';
    if (error.name && error.message) return error.name + ': ' + error.message;
    if (error.name) return error.name;
    if (error.errno !== undefined) return 'error ' + error.errno;
    return String(error);
  }

  function showSaveNotice(text) {
    if (!saveNotice) return;
    saveNotice.textContent = text;
    saveNotice.hidden = false;
  }

  function clearSaveNotice() {
    if (saveNotice) saveNotice.hidden = true;
  }

  function saveFailed(reason) {
    saves.failing = true;
    console.error('progress not written to IndexedDB: ' + reason);
    showSaveNotice('Your progress cannot be saved (' + reason + '). The game will try again at your next change.');
    clearTimeout(saves.retry);
    saves.retry = setTimeout(syncSaves, 10000);
  }

  function saveWentThrough() {
    if (saves.failing) console.log('progress written to IndexedDB again');
    saves.failing = false;
    clearTimeout(saves.retry);
    clearSaveNotice();
  }

  let syncNumber = 0;  // the copy running, so that it finishes once

  function finishSync(number, error) {
    if (number !== syncNumber || !saves.syncing) return;
    saves.syncing = false;
    if (stopped) return;
    if (error) saveFailed(describe(error));
    else saveWentThrough();
    if (saves.again) {
      saves.again = false;
      syncSaves();
    }
  }

  // Copies the saves folder to IndexedDB; a call made while a copy runs is carried out after it.
  function syncSaves() {
    if (!saves.readable || stopped) return;
    if (saves.syncing) {
      saves.again = true;
      return;
    }
    saves.syncing = true;
    const number = ++syncNumber;
    FS.syncfs(false, (error) => finishSync(number, error));
  }

  // A write IndexedDB gives up at its commit (a full quota) aborts its
  // transaction with no failed request, which the file system's copy never
  // hears of: the saves store's transactions are watched for it here.
  function watchSaveAborts() {
    if (typeof IDBDatabase === 'undefined') return;
    const transaction = IDBDatabase.prototype.transaction;
    IDBDatabase.prototype.transaction = function (...args) {
      const made = transaction.apply(this, args);
      if (this.name === SAVES) {
        made.addEventListener('abort', () => {
          if (saves.syncing) finishSync(syncNumber, made.error || new Error('the write was given up'));
        });
      }
      return made;
    };
  }

  // The saves come from IndexedDB before the game reads them. Without a store
  // that opens, the game plays on from a fresh start and writes nothing there:
  // what it holds stays as it was.
  function mountSaves() {
    FS.mkdirTree(SAVES);
    let storage = null;
    try {
      storage = typeof indexedDB === 'undefined' ? null : indexedDB;
    } catch (error) {
      storage = null;
    }
    if (!storage) {
      console.error('progress cannot be kept: this browser gives the page no IndexedDB');
      showSaveNotice('Your progress cannot be saved (this browser gives the page no storage). ' +
        'You can play, but nothing is kept once the page is closed.');
      return;
    }
    watchSaveAborts();
    FS.mount(IDBFS, {}, SAVES);
    addRunDependency('saves');
    FS.syncfs(true, (error) => {
      if (error) {
        console.error('progress not read from IndexedDB: ' + describe(error));
        showSaveNotice('Your progress cannot be saved (the browser\'s storage does not open: ' + describe(error) +
          '). You can play; what was saved before is kept, but nothing new is.');
      } else {
        saves.readable = true;
      }
      removeRunDependency('saves');
    });
  }

  function keepSavesOnLeaving() {
    window.addEventListener('pagehide', syncSaves);
    document.addEventListener('visibilitychange', () => {
      if (document.visibilityState === 'hidden') syncSaves();
    });
    if (navigator.storage && navigator.storage.persist) {
      navigator.storage.persist().catch(() => {});
    }
  }

  // --- one tab plays ----------------------------------------------------------------------

  const tabNotice = document.getElementById('tab-notice');
  const tabNoticeText = document.getElementById('tab-notice-text');
  const tabNoticeButton = document.getElementById('tab-notice-button');

  function showTabNotice(text, onPlayHere) {
    if (!tabNotice) return;
    tabNoticeText.textContent = text;
    tabNotice.hidden = false;
    tabNotice.style.display = 'flex';
    tabNoticeButton.onclick = () => {
      tabNoticeButton.onclick = null;
      onPlayHere();
    };
  }

  function hideTabNotice() {
    if (!tabNotice) return;
    tabNotice.hidden = true;
    tabNotice.style.display = 'none';
  }

  // The game's lock, held for as long as the page lives. Resolves true once
  // held, false when another tab holds it (unless `steal`, which takes it from
  // that tab). A lock taken from this tab stops it.
  function takeLock(steal) {
    return new Promise((resolve) => {
      let held = false;
      navigator.locks
        .request(LOCK, steal ? { steal: true } : { ifAvailable: true }, (lock) => {
          if (!lock) {
            resolve(false);
            return undefined;
          }
          held = true;
          resolve(true);
          return new Promise(() => {});
        })
        .catch((error) => {
          if (held) stopPlaying();
          else {
            console.warn('the tab lock failed (' + describe(error) + '); playing without it');
            resolve(true);
          }
        });
    });
  }

  // Another tab took the game: no more saves, the game stands still.
  function stopPlaying() {
    stopped = true;
    clearTimeout(saves.retry);
    console.warn('the game is played in another tab now: this tab has stopped and saves nothing');
    showTabNotice('Casolara is being played in another tab now, so this tab has stopped and saves nothing more.', () => {
      takeLock(true).then(() => window.location.reload());
    });
  }

  // The lock once the other tab lets it go (closed), unless `signal` gives up waiting.
  function takeLockWhenFree(signal) {
    return new Promise((resolve) => {
      let held = false;
      navigator.locks
        .request(LOCK, { signal }, () => {
          held = true;
          resolve();
          return new Promise(() => {});
        })
        .catch(() => {
          if (held) stopPlaying();
        });
    });
  }

  async function playHereOnly() {
    if (!navigator.locks || !navigator.locks.request) return;
    if (await takeLock(false)) return;
    // Either the player takes the game over here, or the other tab closes first.
    const waiting = new AbortController();
    await new Promise((resolve) => {
      showTabNotice('Casolara is open in another tab. Play here instead? The other tab then stops.', () => {
        waiting.abort();
        takeLock(true).then(resolve);
      });
      takeLockWhenFree(waiting.signal).then(resolve);
    });
    hideTabNotice();
  }

  // --- the program ------------------------------------------------------------------------

  // The harness's options from the address: ?script=F&seed=7&trace -> --script /harness/F --seed 7 --trace
  function harnessArguments() {
    const args = ['--headless', '--script', '/harness/' + basename(script), '--assets', '/assets'];
    let dataDir = false;
    for (const [key, value] of query) {
      if (key === 'script') continue;
      if (key === 'data-dir') dataDir = true;
      args.push('--' + key);
      if (value !== '') args.push(value);
    }
    if (!dataDir) args.push('--data-dir', '/harness-data');
    return args;
  }

  function fetchHarnessScript() {
    addRunDependency('harness script');
    fetch(script)
      .then((response) => {
        if (!response.ok) throw new Error(script + ': ' + response.status);
        return response.text();
      })
      .then((text) => {
        FS.mkdirTree('/harness');
        FS.writeFile('/harness/' + basename(script), text);
        removeRunDependency('harness script');
      })
      .catch((error) => {
        console.error('cannot fetch the script ' + error.message);
      });
  }

  globalThis.casolaraPage = {
    // How many packages are still to come (the tests and the figures wait for 0).
    pendingPackages: () => [...fetches.values()].filter((f) => !isIn(f)).length,
    screenReady,
    screenProgress,
    awaitScreen,
    savedSettings: syncSaves,
    isStopped: () => stopped,
    firstFrame() {
      globalThis.casolaraFirstFrame = performance.now();
      console.log('first frame ' + globalThis.casolaraFirstFrame.toFixed(0) + ' ms');
      setStatus('');
      awaited.clear();
      startBackgroundFetches();
    },
  };

  function startProgram() {
    // The harness waits for every package before it starts; the game for the first.
    let firstIn = null;
    // The first packages' files are made before main: the program waits for their scripts.
    const waitForFirstPackages = () => {
      addRunDependency('first packages');
      firstIn.then(() => removeRunDependency('first packages'));
    };
    globalThis.Module = {
      // The harness's run has ended once main returns (the runtime stays up).
      postRun: harness ? [() => {
        globalThis.casolaraExitCode = EXITSTATUS;
        console.log('exit ' + EXITSTATUS);
      }] : [],
      arguments: harness ? harnessArguments() : ['--assets', '/assets', '--data-dir', SAVES],
      canvas: document.getElementById('canvas'),
      preRun: [waitForFirstPackages, harness ? fetchHarnessScript : mountSaves],
      // The packages' .data files are beside their scripts; the wasm is where the listing says.
      locateFile: (path, prefix) => {
        if (path.endsWith('.data')) return 'packages/' + path;
        if (path === 'casolara.wasm') return site.wasm;
        return prefix + path;
      },
      // A package's bytes, fetched here with their progress shown.
      getPreloadedPackage: (name) => {
        const bytes = preloaded.get(basename(name));
        preloaded.delete(basename(name));
        return bytes;
      },
      print: (text) => console.log(text),
      printErr: (text) => console.error(text),
      setStatus: () => {},
    };
    firstIn = fetchFirst(harness ? packages : packages.slice(0, 1));
    if (!harness) keepSavesOnLeaving();
    addScript(site.program).catch((error) => {
      setStatus('The game cannot start: ' + error.message);
      console.error(error.message);
    });
  }

  const missing = missingFeatures();
  if (missing.length > 0) {
    sayCannotRun(missing);
    console.error('this browser cannot run the game: no ' + missing.join(', no '));
  } else if (harness) {
    startProgram();
  } else {
    playHereOnly().then(startProgram);
  }
})();
