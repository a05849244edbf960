// Pictures of their own moved onto one sheet after they were loaded: a
// screen's large pictures that no atlas can declare, because which of them it
// shows is known only when it comes in (a room's items in the looks picked).
#include <GLES2/gl2.h>

#include <algorithm>
#include <unordered_set>

#include "atlas_packer.h"
#include "engine/render/texture.h"
#include "gl_objects.h"

namespace engine {

namespace {

// A texel copy on the GL side (the pictures' pixels are no longer kept in
// memory), from the texture attached to the bound framebuffer into the sheet.
struct Copy {
    int fromX, fromY, toX, toY, width, height;
};

// The picture whole at (x, y) on the sheet, and its edge pixels once around it,
// as the atlases' pictures have them: filtering there reads what it read in
// the picture's own texture, whose edges are clamped.
std::vector<Copy> copiesWithBorder(int w, int h, int x, int y) {
    const int b = kAtlasBorder;
    std::vector<Copy> copies{{0, 0, x, y, w, h}};
    for (int k = 1; k <= b; ++k) {
        copies.push_back({0, 0, x - k, y, 1, h});              // left edge
        copies.push_back({w - 1, 0, x + w - 1 + k, y, 1, h});  // right edge
        copies.push_back({0, 0, x, y - k, w, 1});              // first row
        copies.push_back({0, h - 1, x, y + h - 1 + k, w, 1});  // last row
    }
    for (int kx = 1; kx <= b; ++kx)
        for (int ky = 1; ky <= b; ++ky) {
            copies.push_back({0, 0, x - kx, y - ky, 1, 1});
            copies.push_back({w - 1, 0, x + w - 1 + kx, y - ky, 1, 1});
            copies.push_back({0, h - 1, x - kx, y + h - 1 + ky, 1, 1});
            copies.push_back({w - 1, h - 1, x + w - 1 + kx, y + h - 1 + ky, 1, 1});
        }
    return copies;
}

// Copies texture `from` (w × h) onto `sheet` at (x, y) with its border, through
// framebuffer `fbo`; the caller puts the bindings back.
void copyOnto(unsigned sheet, unsigned fbo, unsigned from, int w, int h, int x, int y) {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, from, 0);
    glBindTexture(GL_TEXTURE_2D, sheet);
    for (const Copy& c : copiesWithBorder(w, h, x, y))
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, c.toX, c.toY, c.fromX, c.fromY, c.width, c.height);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
}

}  // namespace

void Texture::moveInto(std::shared_ptr<const Texture> sheet, int x, int y) {
    gl::deleteObject(gl::ObjectKind::Texture, name_);
    name_ = 0;
    const auto sw = float(sheet->width_), sh = float(sheet->height_);
    uv_ = {float(x) / sw, float(y) / sh, float(x + width_) / sw, float(y + height_) / sh};
    sheet_ = std::move(sheet);
    pixelsForSheet_ = {};  // on a sheet already
}

void TextureCache::gatherOntoOneSheet(const std::vector<const Texture*>& pictures) {
    if (!atlasesEnabled_) return;
    // The cache's own pictures among them that have a texture of their own.
    const std::unordered_set<const Texture*> asked(pictures.begin(), pictures.end());
    std::vector<Texture*> alone;
    for (auto& [name, entry] : textures_) {
        Texture* t = entry.texture.get();
        if (t && asked.count(t) && !t->sheet_ && t->name_ != 0 && !t->place_) alone.push_back(t);
    }
    if (alone.size() < 2) return;  // nothing to save a texture change on
    // The same sheets for the same pictures, whatever order the map lists them in.
    std::sort(alone.begin(), alone.end(),
              [](const Texture* a, const Texture* b) { return a->name_ < b->name_; });
    std::vector<PictureSize> sizes;
    for (const Texture* t : alone) sizes.push_back({t->width_, t->height_});
    const AtlasLayout layout = packAtlas(sizes);

    const unsigned previousFbo = gl::boundFramebuffer();
    GLint previousTexture = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previousTexture);
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    std::vector<std::shared_ptr<Texture>> sheets;
    for (const AtlasLayout::SheetSize& size : layout.sheets) {
        std::shared_ptr<Texture> sheet(new Texture());
        sheet->width_ = size.width;
        sheet->height_ = size.height;
        sheet->name_ = gl::createTexture(size.width, size.height, nullptr);
        sheets.push_back(std::move(sheet));
    }
    for (std::size_t i = 0; i < alone.size(); ++i) {
        const std::optional<AtlasPlace>& place = layout.places[i];
        if (!place) continue;  // too large for a sheet: it keeps its own texture
        Texture& t = *alone[i];
        copyOnto(sheets[place->sheet]->name_, fbo, t.name_, t.width_, t.height_, place->x, place->y);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, previousFbo);
    glBindTexture(GL_TEXTURE_2D, GLuint(previousTexture));
    gl::deleteObject(gl::ObjectKind::Framebuffer, fbo);
    for (const std::shared_ptr<Texture>& sheet : sheets) gl::noteTextureDrawnInto(sheet->name_);
    for (std::size_t i = 0; i < alone.size(); ++i)
        if (const std::optional<AtlasPlace>& place = layout.places[i])
            alone[i]->moveInto(sheets[place->sheet], place->x, place->y);
}

}  // namespace engine
