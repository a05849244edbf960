// The ad service of the browser version: there is none. The game's ad bridge
// (bridges/vistaplex.cpp, through bridges/ad_transport_page.cpp) makes the same calls as on a phone; each is
// logged to the console, nothing is shown, and the top banner is 0 high.
globalThis.casolaraAds = {
  call(method, argument) {
    console.debug('ad bridge: ' + method + (argument === undefined ? '' : ' ' + argument));
  },
  bannerHeight() {
    return '0';
  },
};
