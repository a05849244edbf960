// Pictures put onto an atlas sheet after it was packed, in the rows it keeps
// free: a label lands on the sheet of the picture drawn before it.
#include <GLES2/gl2.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "atlas_packer.h"
#include "engine/render/texture.h"
#include "gl_objects.h"
#include "sheet_space.h"

namespace engine {

namespace {

// `rgba` (w × h) with its edge pixels repeated once around it, as the packed
// pictures are: filtering at its edges reads what a texture of its own gives.
std::vector<std::uint8_t> withBorder(const std::uint8_t* rgba, int w, int h) {
    const int bw = w + 2 * kAtlasBorder, bh = h + 2 * kAtlasBorder;
    std::vector<std::uint8_t> out(std::size_t(bw) * std::size_t(bh) * 4);
    for (int row = 0; row < bh; ++row) {
        const int from = std::clamp(row - kAtlasBorder, 0, h - 1);
        for (int col = 0; col < bw; ++col) {
            const int fromCol = std::clamp(col - kAtlasBorder, 0, w - 1);
            std::memcpy(&out[(std::size_t(row) * std::size_t(bw) + std::size_t(col)) * 4],
                        rgba + (std::size_t(from) * std::size_t(w) + std::size_t(fromCol)) * 4, 4);
        }
    }
    return out;
}

// Writes `rgba` into texture `name` at (x, y), leaving the binding it found.
void upload(unsigned name, int x, int y, int w, int h, const std::uint8_t* rgba) {
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glBindTexture(GL_TEXTURE_2D, GLuint(previous));
    // Frames drawn before show other pixels there: they compare as changed.
    gl::noteTextureDrawnInto(name);
}

bool allOpaque(const std::uint8_t* rgba, int w, int h) {
    for (std::size_t i = 0; i < std::size_t(w) * std::size_t(h); ++i)
        if (rgba[i * 4 + 3] != 255) return false;
    return true;
}

}  // namespace

std::shared_ptr<Texture> Texture::placeBeside(const Texture& neighbour, const std::uint8_t* rgba, int w,
                                              int h) {
    const std::shared_ptr<const Texture>& sheet = neighbour.sheet_;
    if (!sheet || !sheet->space_ || !rgba || w <= 0 || h <= 0) return nullptr;
    const std::optional<SheetSpace::Slot> slot =
        sheet->space_->take(w + 2 * kAtlasBorder, h + 2 * kAtlasBorder);
    if (!slot) return nullptr;
    auto place = std::make_shared<const SheetPlace>(sheet->space_, *slot);
    const std::vector<std::uint8_t> bordered = withBorder(rgba, w, h);
    upload(sheet->getName(), slot->x, slot->y, w + 2 * kAtlasBorder, h + 2 * kAtlasBorder, bordered.data());
    std::shared_ptr<Texture> t =
        inside(sheet, slot->x + kAtlasBorder, slot->y + kAtlasBorder, w, h, allOpaque(rgba, w, h));
    t->place_ = std::move(place);
    return t;
}

const Texture& Texture::drawnAfter(const Texture* neighbour) const {
    if (onSheet_) return *onSheet_;
    if (!neighbour || pixelsForSheet_.empty()) return *this;
    onSheet_ = placeBeside(*neighbour, pixelsForSheet_.data(), width_, height_);
    if (!onSheet_) return *this;
    pixelsForSheet_ = {};
    return *onSheet_;
}

}  // namespace engine
