// The page around the browser version: starts the program with its
// arguments, fetches the asset packages (the site's listing in index.html,
// written by web/package_assets.py), mounts the saves folder from IndexedDB and writes
// it back when the game saves, and runs the harness when the address asks.
//
//   index.html                      the game; progress in IndexedDB (/saves)
//   index.html?script=FILE          the harness runs FILE (a file beside the page) on the
//                                   simulated clock and prints its lines to the console;
//                                   more harness options as parameters: &trace&seed=7&store=isFirst=1
//
// The first package is fetched before the program starts (the first screens
// need it); the others after the first frame, one after the other. The
// harness fetches them all first: a script must not outrun them.
(function () {
  'use strict';
  const query = new URLSearchParams(window.location.search);
  const script = query.get('script');
  const harness = script !== null;
  const loadingBar = document.getElementById('loading');
  const status = document.getElementById('status');

  const SAVES = '/saves';
  // The site's listing: {program, wasm, packages: [{name, script, data, bytes, files, screens}]}.
  const site = JSON.parse(document.getElementById('casolara-site').textContent);
  const packages = site.packages;
  let pending = new Set();  // names of the packages not yet in the file system
  let syncing = false, syncAgain = false;

  function setStatus(text) {
    if (status) status.textContent = text || '';
  }

  function showProgress() {
    if (!loadingBar) return;
    const total = packages.reduce((sum, p) => sum + p.bytes, 0);
    const waiting = packages.filter((p) => pending.has(p.name)).reduce((sum, p) => sum + p.bytes, 0);
    loadingBar.style.width = pending.size === 0 ? '0' : (100 * (total - waiting) / total).toFixed(1) + '%';
  }

  function addScript(src) {
    return new Promise((resolve, reject) => {
      const element = document.createElement('script');
      element.src = src;
      element.async = false;  // in the order they were added
      element.onload = resolve;
      element.onerror = () => reject(new Error('cannot load ' + src));
      document.body.appendChild(element);
    });
  }

  // The harness's options from the address: ?script=F&seed=7&trace -> --script /harness/F --seed 7 --trace
  function harnessArguments() {
    const args = ['--headless', '--script', '/harness/' + script.split('/').pop(), '--assets', '/assets'];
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

  // A package is in once its files are made; the loader says so by removing
  // its run dependency ("datafile_<...>/<its data file>").
  function notePackageArrived(id) {
    for (const p of packages) {
      if (pending.has(p.name) && String(id).endsWith('/' + p.data.split('/').pop())) {
        pending.delete(p.name);
        showProgress();
      }
    }
  }

  function fetchLatePackages() {
    const original = Module['removeRunDependency'];
    Module['removeRunDependency'] = function (id) {
      original(id);
      notePackageArrived(id);
    };
    let chain = Promise.resolve();
    for (const p of packages.slice(1)) chain = chain.then(() => addScript(p.script));
    chain.catch((error) => console.error('warn\t' + error.message));
  }

  function syncSaves() {
    if (syncing) {
      syncAgain = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, (error) => {
      syncing = false;
      if (error) console.error('warn\tprogress not written to IndexedDB: ' + error);
      if (syncAgain) {
        syncAgain = false;
        syncSaves();
      }
    });
  }

  globalThis.casolaraPage = {
    pendingPackages: () => pending.size,
    syncSaves,
    firstFrame() {
      globalThis.casolaraFirstFrame = performance.now();
      console.log('first frame ' + globalThis.casolaraFirstFrame.toFixed(0) + ' ms');
      setStatus('');
      fetchLatePackages();
    },
  };

  const preRun = [];
  if (harness) {
    preRun.push(() => {
      addRunDependency('harness script');
      fetch(script)
        .then((response) => {
          if (!response.ok) throw new Error(script + ': ' + response.status);
          return response.text();
        })
        .then((text) => {
          FS.mkdirTree('/harness');
          FS.writeFile('/harness/' + script.split('/').pop(), text);
          removeRunDependency('harness script');
        })
        .catch((error) => {
          console.error('error\tcannot fetch the script ' + error.message);
        });
    });
  } else {
    // The saves come from IndexedDB before the game reads them.
    preRun.push(() => {
      FS.mkdirTree(SAVES);
      FS.mount(IDBFS, {}, SAVES);
      addRunDependency('saves');
      FS.syncfs(true, (error) => {
        if (error) console.error('warn\tprogress not read from IndexedDB: ' + error);
        removeRunDependency('saves');
      });
    });
  }

  // The harness's run has ended once main returns (the runtime stays up).
  if (harness) {
    globalThis.casolaraPostRun = () => {
      globalThis.casolaraExitCode = EXITSTATUS;
      console.log('exit ' + EXITSTATUS);
    };
  }

  globalThis.Module = {
    postRun: harness ? [() => globalThis.casolaraPostRun()] : [],
    arguments: harness ? harnessArguments() : ['--assets', '/assets', '--data-dir', SAVES],
    canvas: document.getElementById('canvas'),
    preRun,
    // The packages' .data files are beside their scripts; the wasm is where the listing says.
    locateFile: (path, prefix) => {
      if (path.endsWith('.data')) return 'packages/' + path;
      if (path === 'casolara.wasm') return site.wasm;
      return prefix + path;
    },
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
    setStatus: () => {},
  };

  // The harness waits for every package before it starts; the game for the first.
  const first = harness ? packages : packages.slice(0, 1);
  pending = new Set(packages.slice(first.length).map((p) => p.name));
  showProgress();
  Promise.all([...first.map((p) => addScript(p.script)), addScript(site.program)]).catch((error) => {
    setStatus('The game cannot start: ' + error.message);
    console.error('error\t' + error.message);
  });
})();
