// What the program asks of its page (web/page.js, web/ad_bridge.js), linked
// into casolara.js (--js-library). Each call finds the page's object at the
// moment of the call, so the program also runs on a page without it (every
// call then does nothing, and no package is waiting).
mergeInto(LibraryManager.library, {
  // How many asset packages are still on their way.
  casolara_page_pendingPackages: function () {
    var page = globalThis.casolaraPage;
    return page ? page.pendingPackages() : 0;
  },
  // The saves folder changed: write it to IndexedDB.
  casolara_page_syncSaves: function () {
    var page = globalThis.casolaraPage;
    if (page) page.syncSaves();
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
