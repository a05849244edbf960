/*
 * Replays recorded quads through SDL's renderer as a yardstick for frame timing. The constructor
 * does the slow work once: it opens SDL, uploads the textures and turns each recorded frame into a
 * ready list of quads plus a flag for clearing. drawFrame then only submits a list and waits for
 * the GL. It uses whichever context is current, so makeCurrent has to come first when other GL
 * code has run in between.
 */
#include "sdl_peer.h"

#include <GLES2/gl2.h>
#include <SDL2/SDL.h>

#include <map>
#include <stdexcept>
#include <string>
#include <tuple>

namespace bench {

namespace {

SDL_BlendMode blendModeOf(engine::Blend blend) {
    switch (blend) {
        case engine::Blend::Additive:
            return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDFACTOR_ONE,
                                              SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_SRC_ALPHA,
                                              SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
        case engine::Blend::Alpha:
            return SDL_BLENDMODE_BLEND;
        case engine::Blend::Premultiplied:
            break;
    }
    // Premultiplied colour already carries its alpha, so the source factor is one: 0.5 at alpha
    // 0.5 over 1.0 gives 0.5 + 1.0 * 0.5 = 1.0.
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                      SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                      SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

[[noreturn]] void fail(const char* what) {
    throw std::runtime_error(std::string(what) + ": " + SDL_GetError());
}

}  // namespace

struct SdlPeer::Impl {
    struct Quad {
        SDL_Texture* texture;
        SDL_Vertex corners[4];
    };
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_GLContext context = nullptr;
    // One SDL texture per (GL texture, blend, blended): SDL keeps the blend mode on the texture.
    std::map<std::tuple<unsigned, engine::Blend, bool>, SDL_Texture*> textures;
    std::vector<std::vector<Quad>> frames;
    std::vector<bool> clears;

    // Creates a texture on the first request for its key and returns the cached one afterwards. An
    // unknown name makes at() throw.
    SDL_Texture* textureFor(const RecordedScene& scene, unsigned name, engine::Blend blend, bool blended) {
        auto& slot = textures[{name, blend, blended}];
        if (slot) return slot;
        const RecordedTexture& t = scene.textures.at(name);
        slot = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, t.width,
                                 t.height);
        if (!slot) fail("SDL_CreateTexture");
        // The pitch is in bytes, four per pixel: a 256-pixel row takes 1024.
        SDL_UpdateTexture(slot, nullptr, t.pixels.data(), t.width * 4);
        SDL_SetTextureScaleMode(slot, SDL_ScaleModeLinear);
        SDL_SetTextureBlendMode(slot, blended ? blendModeOf(blend) : SDL_BLENDMODE_NONE);
        return slot;
    }
};

SdlPeer::SdlPeer(const RecordedScene& scene, int width, int height, bool culled)
    : impl_(std::make_unique<Impl>()) {
    // The hints come first because SDL reads the video driver at init and the render driver when
    // the renderer is created.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) fail("SDL_InitSubSystem");
    impl_->window = SDL_CreateWindow("peer", 0, 0, width, height, SDL_WINDOW_OPENGL);
    if (!impl_->window) fail("SDL_CreateWindow");
    impl_->renderer = SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_ACCELERATED);
    if (!impl_->renderer) fail("SDL_CreateRenderer");
    // The renderer made this context and owns it, so the destructor doesn't delete it separately.
    impl_->context = SDL_GL_GetCurrentContext();
    for (std::size_t f = 0; f < scene.frames.size(); ++f) {
        std::vector<Impl::Quad> frame;
        for (const engine::DrawnQuad& q : scene.frames[f]) {
            const bool blended = !culled || !q.unblended;
            Impl::Quad out{impl_->textureFor(scene, q.texture, q.blend, blended), {}};
            for (int i = 0; i < 4; ++i) {
                const engine::Vertex& c = q.corners[i];
                // SDL counts y from the top.
                out.corners[i] = {{c.x, float(height) - c.y}, {c.r, c.g, c.b, c.a}, {c.u, c.v}};
            }
            frame.push_back(out);
        }
        impl_->frames.push_back(std::move(frame));
        impl_->clears.push_back(!culled || scene.clearedPixels.at(f) > 0);
    }
}

SdlPeer::~SdlPeer() {
    // Textures go before the renderer, which would free them itself and leave these pointers
    // dangling.
    for (auto& [key, texture] : impl_->textures) SDL_DestroyTexture(texture);
    if (impl_->renderer) SDL_DestroyRenderer(impl_->renderer);
    if (impl_->window) SDL_DestroyWindow(impl_->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlPeer::makeCurrent() {
    // SDL skips the switch when it thinks its context is current already.
    SDL_GL_MakeCurrent(impl_->window, nullptr);
    SDL_GL_MakeCurrent(impl_->window, impl_->context);
}

void SdlPeer::drawFrame(std::size_t index) {
    // Two triangles share the edge between corners 1 and 2, so corners must come in strip order.
    static const int kIndices[6] = {0, 1, 2, 2, 1, 3};
    // Indices wrap: with 10 frames, 23 draws frame 3. The scene needs at least one frame.
    const std::size_t i = index % impl_->frames.size();
    if (impl_->clears[i]) {
        SDL_SetRenderDrawColor(impl_->renderer, 0, 0, 0, 255);
        SDL_RenderClear(impl_->renderer);
    }
    for (const Impl::Quad& q : impl_->frames[i])
        SDL_RenderGeometry(impl_->renderer, q.texture, q.corners, 4, kIndices, 6);
    // Batching holds draws back in SDL's queue; without this flush glFinish would not wait for
    // them.
    SDL_RenderFlush(impl_->renderer);
    glFinish();
}

}  // namespace bench
