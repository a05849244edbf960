#pragma once
// The desktop run: an SDL2 window with a GLES 2.0 context, the SDL2_mixer
// audio player, and the frame loop paced by the display at the fixed step.
//
// The window may be resized: the frame keeps its start-up size and shape and
// is fitted into the window with black bars (FrameFit), for drawing and mouse,
// by the size the window's drawable really has (not the one SDL asked for).
//
// Input: the left mouse button is one finger (MouseFinger); Escape (on release)
// is the back key. Minimising or losing focus sends the app to the background and pauses
// all audio; coming back sends it to the foreground. While in the background
// the last frame is drawn again (the game not advanced) when the window is
// uncovered or resized. F11 and Alt+Enter toggle fullscreen; M mutes and
// unmutes all sound. The window's icon is the pack's casolara-icon.png.
//
// Only a display the player sees will do: SDL's fallbacks that draw nowhere
// (offscreen, dummy) count as no display.

#include "engine/platform/main_entry.h"
#include "run_options.h"

namespace engine {

/// Returns the exit code: 0 when the game ended or the window was closed,
/// 1 when no display or no window could be opened (the message then says to
/// use --headless).
int runDesktop(const GameHooks& hooks, const RunOptions& options);

}  // namespace engine
