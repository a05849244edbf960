#pragma once
// The page around the browser version (web/page.js), as the program sees it:
// the calls of web/page_bridge.js. On a page without its scripts each call
// does nothing and no package is waiting.

namespace engine::web {

/// Asset packages still being fetched; while there are any, the game takes no
/// input, so that nothing the player opens lacks its pictures.
int countPendingPackages();
/// Writes the saves folder (mounted from IndexedDB) back to IndexedDB; a call
/// made while a write is running is carried out after it.
void syncSaves();
/// Tells the page that the first frame is on the canvas (its time is a figure).
void reportFirstFrame();

/// Whether the page asks the player to turn the phone (held upright, its
/// prompt over the picture): the game waits in the background meanwhile.
bool isTurnedAway();

}  // namespace engine::web
