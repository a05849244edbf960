// The saves: the folder /saves is IndexedDB, read before the game starts and
// copied back after each save (one copy at a time; a copy asked for meanwhile
// follows it), with a notice while that fails; and one tab plays at a time
// (the browser's Web Locks): a second tab offers to take the game over, and a
// tab the game was taken from stops and saves nothing more.
(function () {
  'use strict';
  const parts = (globalThis.casolaraPageParts = globalThis.casolaraPageParts || {});
  const { describe, showSaveNotice, clearSaveNotice, showTabNotice, hideTabNotice } = parts.notices;

  const SAVES = '/saves';
  const SETTINGS = SAVES + '/settings.txt';
  const LOCK = 'casolara-game';

  const saves = {
    readable: false,   // read from IndexedDB: only then may anything be written back
    syncing: false,
    again: false,
    failing: false,
    retry: null,
  };
  let stopped = false;  // another tab plays: this one writes nothing more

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

  // The level the player is at, from the saved settings (1 for a new player, or for
  // a level outside 1 to `levels`).
  function savedHiddenLevel(levels) {
    try {
      const match = /^HiddenLevelNo=(\d+)$/m.exec(FS.readFile(SETTINGS, { encoding: 'utf8' }));
      const level = match ? Number(match[1]) : 0;
      return level >= 1 && level <= levels ? level : 1;
    } catch (error) {
      return 1;
    }
  }

  // --- one tab plays ----------------------------------------------------------------------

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

  parts.saves = {
    SAVES,
    mountSaves,
    keepSavesOnLeaving,
    syncSaves,
    savedHiddenLevel,
    isStopped: () => stopped,
    playHereOnly,
  };
})();
