#pragma once
// A textured quad node. Anchor (0.5, 0.5) by default; content size = the
// picture's size. A sprite whose picture failed to load has size 0 × 0.

#include <memory>
#include <string>

#include "engine/core/node.h"
#include "engine/render/renderer.h"

namespace engine {

class Texture;
struct PictureCoverage;

class Sprite : public Node {
public:
    static RefPtr<Sprite> create(const std::string& fileName);
    /// Swaps the picture (content size follows the new picture).
    void setTexture(const std::string& fileName);
    void setTexture(std::shared_ptr<Texture> texture);
    const std::shared_ptr<Texture>& getTexture() const { return texture_; }
    const std::string& getFileName() const { return fileName_; }
    void setBlend(Blend blend) { blend_ = blend; }
    void draw(Renderer& renderer, const Affine& world, std::uint8_t opacity) const override;

protected:
    Sprite();
    void drawParts(Renderer& renderer, const Affine& world, std::uint8_t opacity,
                   const PictureCoverage& coverage) const;
    std::shared_ptr<Texture> texture_;
    std::string fileName_;
    Blend blend_ = Blend::Premultiplied;
};

}  // namespace engine
