// What the program asks of its page (web/page.js, web/ad_bridge.js), linked
// into casolara.js (--js-library). Each call finds the page's object at the
// moment of the call, so the program also runs on a page without it (every
// call then does nothing, every screen is ready and nothing stops the game).
mergeInto(LibraryManager.library, {
  // 1 when every package the screen `key` reads is in.
  casolara_page_screenReady: function (key) {
    var page = globalThis.casolaraPage;
    return page ? (page.screenReady(UTF8ToString(key)) ? 1 : 0) : 1;
  },
  // The share of the screen's bytes that is in, 0 to 1.
  casolara_page_screenProgress: function (key) {
    var page = globalThis.casolaraPage;
    return page ? page.screenProgress(UTF8ToString(key)) : 1;
  },
  // The screen `key` waits for its packages: fetch them before any other.
  casolara_page_awaitScreen: function (key) {
    var page = globalThis.casolaraPage;
    if (page) page.awaitScreen(UTF8ToString(key));
  },
  // The settings file was just saved: copy the saves folder to IndexedDB.
  casolara_page_savedSettings: function () {
    var page = globalThis.casolaraPage;
    if (page) page.savedSettings();
  },
  // 1 once another tab plays the game: this one stands still.
  casolara_page_isStopped: function () {
    var page = globalThis.casolaraPage;
    return page && page.isStopped() ? 1 : 0;
  },
  // One of the game's lines: level 0 log, 1 warning, 2 error.
  casolara_page_console: function (level, line) {
    var text = UTF8ToString(line);
    if (level === 2) console.error(text);
    else if (level === 1) console.warn(text);
    else console.log(text);
  },
  // The first frame is on the canvas.
  casolara_page_firstFrame: function () {
    var page = globalThis.casolaraPage;
    if (page) page.firstFrame();
  },
  // Whether the phone page's prompt asks the player to turn the phone (web/phone.js).
  casolara_page_isTurnedAway: function () {
    var phone = globalThis.casolaraPhone;
    return phone && phone.isTurnedAway() ? 1 : 0;
  },
  // One call of the ad bridge: the method's name and its int argument, if any.
  casolara_page_ad: function (method, argument, hasArgument) {
    var ads = globalThis.casolaraAds;
    if (ads) ads.call(UTF8ToString(method), hasArgument ? argument : undefined);
  },
  // The banner height as the ad service writes it, into buffer (size bytes).
  casolara_page_bannerHeight: function (buffer, size) {
    var ads = globalThis.casolaraAds;
    stringToUTF8(ads ? String(ads.bannerHeight()) : '', buffer, size);
  },
});
