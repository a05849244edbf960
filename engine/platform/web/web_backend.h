#pragma once
// The browser run: the page's canvas as the window (SDL2 over WebGL 1, the same
// GLES 2 renderer), SDL2_mixer's audio, the saves in IndexedDB, and the
// browser's animation frames driving the loop at the fixed step.
//
// The canvas fills the page and its drawing buffer is kept in device pixels
// (CSS size × devicePixelRatio, looked at every frame). The frame the game lays
// itself out for is the largest one of the design's shape (--window, 4:3 by
// default) that the canvas holds at start-up, so the picture keeps its shape;
// later sizes (a phone turned over) only change how it is fitted, with black
// bars: the picture is drawn anew at the size the canvas has, never stretched.
//
// Input: the left mouse button and the first finger down are the one finger
// (a second finger makes the two a pinch, the hunt's zoom); Escape is the back
// key. A hidden tab is the background (the game told, sound paused), and so is
// a phone held upright while the page's prompt asks to turn it; shown again or
// turned, the foreground. Input always goes in at once: a screen whose asset
// packages are still coming waits alone (engine/services/screen_files.h, the
// page's packages as its source).
//
// Saves: the data folder (--data-dir, /saves on the page) is IndexedDB
// mounted by the page before the program starts; after each save of the
// settings file the page copies the folder back to IndexedDB. Once another
// tab has taken the game over, this one stops for good: no frame, no sound,
// no save. The game's log lines, warnings and errors reach the console as
// such.

#include "engine/platform/main_entry.h"
#include "run_options.h"

namespace engine {

/// Starts the game and hands its loop to the browser; returns at once (0), or
/// 1 when the canvas gives no WebGL context. The game then runs until the
/// page goes.
int runWeb(const GameHooks& hooks, const RunOptions& options);

}  // namespace engine
