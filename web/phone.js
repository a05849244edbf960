// The page's part in playing on a phone, beside the game on the canvas:
//
// - the full-screen button: asks the browser for full screen, then for the
//   screen held in landscape where the browser allows it; the button is gone
//   while the page is full screen (or installed to open full screen) and where
//   the browser has no full screen for a page;
// - the "turn your phone" prompt: on a touch screen held upright the 4:3
//   picture would fill a third of it, so the prompt covers the picture and the
//   game waits in the background under it (as in a hidden tab: nothing moves,
//   no sound) until the phone is turned;
// - sound on the first touch: phone browsers let the audio run only once it is
//   resumed inside the handler of a touch's end, a click or a key, so each of
//   those tries until it runs;
// - no pinch or double tap zooms the page (the game has the touches).
//
// The program asks casolaraPhone.isTurnedAway() every frame (web/page_bridge.js).
(function () {
  'use strict';
  const fullscreenButton = document.getElementById('fullscreen');
  const turnPrompt = document.getElementById('turn-phone');

  // --- Full screen and landscape -------------------------------------------

  const installedFullscreen = matchMedia('(display-mode: fullscreen)');

  function isFullscreen() {
    return Boolean(document.fullscreenElement || document.webkitFullscreenElement) || installedFullscreen.matches;
  }

  function canGoFullscreen() {
    const page = document.documentElement;
    return Boolean(page.requestFullscreen || page.webkitRequestFullscreen) &&
      document.fullscreenEnabled !== false && document.webkitFullscreenEnabled !== false;
  }

  // The lock is refused outside full screen and by browsers with no lock at
  // all; either way the prompt still asks the player to turn the phone.
  function holdLandscape() {
    const orientation = screen.orientation;
    if (!orientation || typeof orientation.lock !== 'function') return;
    try {
      Promise.resolve(orientation.lock('landscape')).catch(() => {});
    } catch (error) {
      // An older lock throws instead of refusing.
    }
  }

  function goFullscreen() {
    const page = document.documentElement;
    const ask = page.requestFullscreen || page.webkitRequestFullscreen;
    if (!ask) return;
    try {
      Promise.resolve(ask.call(page, { navigationUI: 'hide' })).then(holdLandscape, () => {});
    } catch (error) {
      // Refused: the page stays as it is, the button with it.
    }
  }

  function showFullscreenButton() {
    if (fullscreenButton) fullscreenButton.hidden = isFullscreen() || !canGoFullscreen();
  }

  // --- The turn-your-phone prompt -----------------------------------------

  // A phone or tablet held upright: its main pointer is a finger and the page
  // is taller than wide. A tall desktop window is not asked to turn.
  const finger = matchMedia('(pointer: coarse)');
  const upright = matchMedia('(orientation: portrait)');
  let turnedAway = false;

  function showTurnPrompt() {
    turnedAway = finger.matches && upright.matches;
    if (turnPrompt) turnPrompt.hidden = !turnedAway;
  }

  // --- Sound on the first touch -------------------------------------------

  // The events a phone browser counts as the player's own go-ahead for sound.
  const GESTURES = ['pointerup', 'touchend', 'click', 'keydown'];

  // SDL's audio keeps its context on the module, once the game opens the audio.
  function audioContext() {
    const sdl = globalThis.Module && globalThis.Module.SDL2;
    return sdl ? sdl.audioContext : undefined;
  }

  function stopUnlocking() {
    for (const type of GESTURES) window.removeEventListener(type, unlockAudio, true);
  }

  function unlockAudio() {
    const context = audioContext();
    if (!context) return;  // not open yet: the next gesture tries
    if (context.state === 'running') {
      stopUnlocking();
      return;
    }
    let resumed;
    try {
      resumed = context.resume();
    } catch (error) {
      return;  // a closed context: the next gesture looks again
    }
    Promise.resolve(resumed).then(() => {
      if (context.state === 'running') stopUnlocking();
    }, () => {});
  }

  // --- Wiring ---------------------------------------------------------------

  function onPageChange() {
    showFullscreenButton();
    showTurnPrompt();
  }

  if (fullscreenButton) fullscreenButton.addEventListener('click', goFullscreen);
  for (const type of ['fullscreenchange', 'webkitfullscreenchange', 'resize', 'orientationchange'])
    window.addEventListener(type, onPageChange);
  document.addEventListener('fullscreenchange', onPageChange);
  document.addEventListener('webkitfullscreenchange', onPageChange);
  for (const query of [installedFullscreen, finger, upright]) {
    if (query.addEventListener) query.addEventListener('change', onPageChange);
  }
  // Captured at the window, before the canvas's own handlers can stop the event.
  for (const type of GESTURES) window.addEventListener(type, unlockAudio, true);
  // Safari zooms on its own gesture events, whatever touch-action says.
  for (const type of ['gesturestart', 'gesturechange', 'gestureend'])
    document.addEventListener(type, (event) => event.preventDefault(), { passive: false });
  onPageChange();

  globalThis.casolaraPhone = {
    isTurnedAway: () => turnedAway,
  };
})();
