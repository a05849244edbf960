// The page around the browser version: starts the program with its
// arguments, or the harness when the address asks, once the browser is found
// able to run it. Its other parts, each a file of its own loaded before this
// one: the page's words (page_notices.js), the asset packages by need
// (page_packages.js), the screen gate (page_screens.js), and the saves in
// IndexedDB with one tab playing at a time (page_saves.js).
//
//   index.html                      the game; progress in IndexedDB (/saves)
//   index.html?script=FILE          the harness runs FILE (a file beside the page) on the
//                                   simulated clock and prints its lines to the console;
//                                   more harness options as parameters: &trace&seed=7&store=isFirst=1
//
// The title's package is fetched before the program starts, the others after
// its first frame; the harness fetches them all first: a script must not
// outrun them.
(function () {
  'use strict';
  const { notices, packages, screens, saves } = globalThis.casolaraPageParts;
  const query = new URLSearchParams(window.location.search);
  const script = query.get('script');
  const harness = script !== null;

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

  // The page as the program (web/page_bridge.js), the tests and the figures see it.
  globalThis.casolaraPage = {
    // How many packages are still to come (the tests and the figures wait for 0).
    pendingPackages: () => packages.all().filter((f) => !packages.isIn(f)).length,
    screenReady: screens.screenReady,
    screenProgress: screens.screenProgress,
    awaitScreen: screens.awaitScreen,
    savedSettings: saves.syncSaves,
    isStopped: saves.isStopped,
    firstFrame() {
      globalThis.casolaraFirstFrame = performance.now();
      console.log('first frame ' + globalThis.casolaraFirstFrame.toFixed(0) + ' ms');
      notices.setStatus('');
      screens.forgetWaiting();
      packages.startBackgroundFetches();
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
      arguments: harness ? harnessArguments() : ['--assets', '/assets', '--data-dir', saves.SAVES],
      canvas: document.getElementById('canvas'),
      preRun: [waitForFirstPackages, harness ? fetchHarnessScript : saves.mountSaves],
      // The packages' .data files are beside their scripts; the wasm is where the listing says.
      locateFile: (path, prefix) => {
        if (path.endsWith('.data')) return 'packages/' + path;
        if (path === 'casolara.wasm') return packages.site.wasm;
        return prefix + path;
      },
      // A package's bytes, fetched here with their progress shown.
      getPreloadedPackage: packages.takePreloaded,
      print: notices.print,
      printErr: notices.printErr,
      setStatus: () => {},
    };
    firstIn = packages.fetchFirst(harness ? packages.list : packages.list.slice(0, 1));
    if (!harness) saves.keepSavesOnLeaving();
    packages.addScript(packages.site.program).catch((error) => {
      notices.setStatus('The game cannot start: ' + error.message);
      console.error(error.message);
    });
  }

  const missing = missingFeatures();
  if (missing.length > 0) {
    notices.sayCannotRun(missing);
    console.error('this browser cannot run the game: no ' + missing.join(', no '));
  } else if (harness) {
    startProgram();
  } else {
    saves.playHereOnly().then(startProgram);
  }
})();
