#include "engine/render/sprite.h"

#include "asset_lookup.h"
#include "engine/render/texture.h"
#include "picture_coverage.h"
#include "quad.h"
#include "renderer_probes.h"

namespace engine {

Sprite::Sprite() {
    setAnchorPoint({0.5f, 0.5f});
}

RefPtr<Sprite> Sprite::create(const std::string& fileName) {
    RefPtr<Sprite> sprite(new Sprite());
    sprite->setTexture(fileName);
    return sprite;
}

void Sprite::setTexture(const std::string& fileName) {
    setTexture(findTexture(fileName));
    // Set after the call above, because that overload clears fileName_; the other order would lose
    // the name.
    fileName_ = fileName;
}

void Sprite::setTexture(std::shared_ptr<Texture> texture) {
    texture_ = std::move(texture);
    fileName_.clear();
    setContentSize(texture_ ? texture_->getSize() : Size{});
}

void Sprite::draw(Renderer& renderer, const Affine& world, std::uint8_t opacity) const {
    if (!texture_) return;
    const Size size = getContentSize();
    // Upright, a picture with empty or solid parts is drawn part by part: the
    // parts' edges then line up exactly, and no pixel is drawn twice.
    const PictureCoverage* coverage = texture_->getCoverage();
    if (coverage && world.b == 0 && world.c == 0 && !RendererProbes::isPlainDrawing(renderer)) {
        drawParts(renderer, world, opacity, *coverage);
        return;
    }
    const Texture& texture = texture_->drawnAfter(renderer.getLastQueuedTexture());
    Vertex quad[4];
    makeQuad(world, {0, 0, size.width, size.height}, uvWithin(texture),
             colorForBlend(blend_, getColor(), opacity), quad);
    renderer.addQuad(&texture, quad, blend_);
}

void Sprite::drawParts(Renderer& renderer, const Affine& world, std::uint8_t opacity,
                       const PictureCoverage& coverage) const {
    const Size size = getContentSize();
    const float pw = float(texture_->getWidth()), ph = float(texture_->getHeight());
    const QuadColor color = colorForBlend(blend_, getColor(), opacity);
    for (const PicturePart& part : coverage.parts) {
        // Picture rows count from the top, content space from the bottom.
        const float left = float(part.x) / pw, right = float(part.x + part.width) / pw;
        const float top = float(part.y) / ph, bottom = float(part.y + part.height) / ph;
        // A part at y 20, 30 pixels high, in a picture 100 high has top 0.2 and bottom 0.5. At
        // content height 100 the rectangle starts at 50 and spans 50 to 80, counted from the
        // bottom.
        const Rect local{left * size.width, (1 - bottom) * size.height, (right - left) * size.width,
                         (bottom - top) * size.height};
        Vertex quad[4];
        makeQuad(world, local, uvWithin(*texture_, {left, bottom, right, top}), color, quad);
        if (part.opaque)
            renderer.addSolidQuad(texture_.get(), quad, blend_);
        else
            renderer.addQuad(texture_.get(), quad, blend_);
    }
}

}  // namespace engine
