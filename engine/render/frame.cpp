#include "frame.h"

#include <GLES2/gl2.h>
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>
#include <vector>

#include "engine/core/frame_fit.h"
#include "gl_objects.h"
#include "surface.h"

namespace engine {

namespace {

// Black at alpha 51 of 255 leaves 80% of the picture beneath; at 255 nothing shows through.
void drawFadeOverlay(Renderer& renderer, Size design, std::uint8_t opacity) {
    // Flat black: premultiplied, so only alpha is non-zero.
    const Vertex quad[4] = {{0, 0, 0, 1, 0, 0, 0, opacity},
                            {design.width, 0, 1, 1, 0, 0, 0, opacity},
                            {0, design.height, 0, 0, 0, 0, 0, opacity},
                            {design.width, design.height, 1, 0, 0, 0, 0, opacity}};
    renderer.addQuad(nullptr, quad, Blend::Premultiplied);
}

void drawTree(const Node& root, Renderer& renderer) {
    DrawQueue queue;
    root.visit(queue, Affine{}, 255);
    queue.sortByGlobalZ();
    for (const DrawItem& item : queue.items) item.node->draw(renderer, item.world, item.opacity);
}

}  // namespace

void drawFrame(Engine& engine, Renderer& renderer, Size pixels) {
    const Size design = engine.getWinSize();
    renderer.beginFrame(pixels, FrameFit(pixels, engine.getFrameSize()).getViewport(), design);
    if (Scene* scene = engine.getSceneToDraw()) drawTree(*scene, renderer);
    if (const std::uint8_t fade = engine.getFadeOverlayOpacity(); fade > 0)
        drawFadeOverlay(renderer, design, fade);
    drawTree(engine.getOverlay(), renderer);
    renderer.endFrame();
}

bool saveScreenshot(const std::string& path, int widthPixels, int heightPixels) {
    // Checked before the casts below, where a negative size would turn into a huge one.
    if (widthPixels <= 0 || heightPixels <= 0) return false;
    const Renderer* renderer = Renderer::current();
    const std::size_t rowBytes = std::size_t(widthPixels) * 4;
    std::vector<std::uint8_t> pixels(rowBytes * std::size_t(heightPixels));
    // Another framebuffer may be bound at this point; it is put back after the read so that later
    // drawing still lands there.
    const unsigned previous = gl::boundFramebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, renderer ? renderer->getDefaultFramebuffer() : 0);
    Renderer::readPixels(0, 0, widthPixels, heightPixels, pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, previous);

    // GL rows run bottom-up, PNG rows top-down.
    std::vector<std::uint8_t> flipped(pixels.size());
    // With three rows, row 0 takes row 2, row 1 itself and row 2 row 0.
    for (int y = 0; y < heightPixels; ++y)
        std::memcpy(flipped.data() + std::size_t(y) * rowBytes,
                    pixels.data() + std::size_t(heightPixels - 1 - y) * rowBytes, rowBytes);
    // The surface borrows the memory of flipped without copying it, so flipped must outlive it.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(flipped.data(), widthPixels, heightPixels, 32,
                                                          int(rowBytes), SDL_PIXELFORMAT_RGBA32));
    if (!surface) return false;
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "wb");
    if (!file) return false;
    // The 0 leaves the file open, so that the result of closing it can be checked separately.
    const bool written = IMG_SavePNG_RW(surface.get(), file, 0) == 0;
    // The last bytes leave the buffer on closing: a full disk may refuse them only then.
    const bool closed = SDL_RWclose(file) == 0;
    return written && closed;
}

}  // namespace engine
