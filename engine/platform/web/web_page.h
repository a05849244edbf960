#pragma once
// The page around the browser version (web/page.js), as the program sees it:
// the calls of web/page_bridge.js. On a page without its scripts each call
// does nothing, every screen is ready and the game is never stopped.

#include <memory>
#include <string>

#include "engine/services/log.h"
#include "engine/services/screen_files.h"

namespace engine::web {

/// The page's packages as the answers about screen files: a screen is ready
/// once every package that names its key is in; asking fetches those first.
std::unique_ptr<ScreenFilesSource> makePageScreenFiles();
/// Tells the page that the settings file was just saved: it copies the saves
/// folder to IndexedDB (a call made while a copy runs is carried out after it).
void noteSettingsSaved();
/// True once another tab has taken the game over: this one saves nothing more
/// and stands still.
bool isPlayStopped();
/// One of the game's lines on the browser's console, at the level of its kind.
void writeConsoleLine(LogKind kind, const std::string& line);
/// Tells the page that the first frame is on the canvas (its time is a figure).
void reportFirstFrame();

/// Whether the page asks the player to turn the phone (held upright, its
/// prompt over the picture): the game waits in the background meanwhile.
bool isTurnedAway();

}  // namespace engine::web
