#pragma once
// Drawing one frame of the engine's current scene state (with the fade
// overlay of a running transition) and taking a screenshot.

#include <string>

#include "engine/core/engine.h"
#include "engine/render/renderer.h"

namespace engine {

/// Visits the scene to draw, sorts by global z-order, draws it, the fade
/// overlay and the engine's overlay over both, and flushes. The platform swaps buffers afterwards. `pixels`
/// is the surface drawn on; the engine's frame keeps its shape in it (FrameFit), with black bars where the
/// shapes differ.
void drawFrame(Engine& engine, Renderer& renderer, Size pixels);
/// Reads the default framebuffer (the last frame drawn) and writes it as PNG;
/// false when the file cannot be written whole (a full disk, say).
bool saveScreenshot(const std::string& path, int widthPixels, int heightPixels);

}  // namespace engine
