#include "recorded_scene.h"

#include <GLES2/gl2.h>

#include "gl_objects.h"

namespace bench {

namespace {

// A texture's pixels, read through a framebuffer it is attached to.
RecordedTexture readTexture(unsigned name, int width, int height) {
    RecordedTexture t{width, height, std::vector<std::uint8_t>(std::size_t(width) * std::size_t(height) * 4)};
    // Remembered and bound again below, so that reading a texture leaves the renderer's
    // framebuffer binding as it was.
    const unsigned previous = engine::gl::boundFramebuffer();
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name, 0);
    engine::Renderer::readPixels(0, 0, width, height, t.pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, previous);
    glDeleteFramebuffers(1, &fbo);
    return t;
}

}  // namespace

void RecordedScene::keepFrame(const engine::Renderer& renderer) {
    const std::vector<engine::DrawnQuad>& quads = engine::RendererProbes::getDrawnQuads(renderer);
    // Read again when changed since (a label put onto an atlas sheet's free rows).
    for (const engine::DrawnQuad& q : quads) {
        const std::uint64_t version = engine::gl::textureVersion(q.texture);
        const auto seen = versions.find(q.texture);
        if (textures.count(q.texture) == 0 || seen == versions.end() || seen->second != version) {
            textures[q.texture] = readTexture(q.texture, q.textureWidth, q.textureHeight);
            versions[q.texture] = version;
        }
    }
    frames.push_back(quads);
    const engine::FrameStats& s = engine::RendererProbes::getLastStats(renderer);
    drawCalls.push_back(double(s.drawCalls));
    drawnPixels.push_back(s.drawnPixels);
    blendedPixels.push_back(s.blendedPixels);
    clearedPixels.push_back(s.clearedPixels);
}

}  // namespace bench
