// The page's words to the player and to the console: the status line under
// the picture, a browser that cannot run the game, the notice of a save that
// failed and the notice of the game played in another tab; the program's own
// lines reach the console as console.log, its errors as console.error.
(function () {
  'use strict';
  const parts = (globalThis.casolaraPageParts = globalThis.casolaraPageParts || {});
  const status = document.getElementById('status');
  const saveNotice = document.getElementById('save-notice');
  const tabNotice = document.getElementById('tab-notice');
  const tabNoticeText = document.getElementById('tab-notice-text');
  const tabNoticeButton = document.getElementById('tab-notice-button');

  function setStatus(text) {
    if (status) status.textContent = text || '';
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

  parts.notices = {
    setStatus,
    sayCannotRun,
    describe,
    showSaveNotice,
    clearSaveNotice,
    showTabNotice,
    hideTabNotice,
    // The program's standard output and error.
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
  };
})();
