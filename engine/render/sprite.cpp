#include "engine/render/sprite.h"

#include "asset_lookup.h"
#include "engine/render/texture.h"
#include "quad.h"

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
    Vertex quad[4];
    makeQuad(world, {0, 0, size.width, size.height}, uvWithin(*texture_),
             colorForBlend(blend_, getColor(), opacity), quad);
    renderer.addQuad(texture_.get(), quad, blend_);
}

}  // namespace engine
