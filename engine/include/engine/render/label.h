#pragma once
// A TrueType text label (SDL2_ttf), rendered to a texture when its text,
// font or colour changes, and drawn from a copy on the atlas sheet of what is
// drawn before it where that sheet has room. Anchor (0.5, 0.5).

#include <memory>
#include <string>
#include <vector>

#include "engine/core/node.h"

namespace engine {

class Texture;

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

class Label : public Node {
public:
    /// `dimensions` 0 × 0 = no size limit (the label is as big as its text).
    static RefPtr<Label> createWithTTF(const std::string& text, const std::string& fontFile, float size,
                                       Size dimensions = {}, HAlign h = HAlign::Left, VAlign v = VAlign::Top);
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setTextColor(Color4F c);
    /// The rasterised text (null while the text is empty or the font is bad).
    const std::shared_ptr<Texture>& getTexture() const { return texture_; }
    void draw(Renderer& renderer, const Affine& world, std::uint8_t opacity) const override;

protected:
    Label();
    void rebuild();
    std::string text_, font_;
    float size_ = 12;
    Size dimensions_;
    HAlign h_ = HAlign::Left;
    VAlign v_ = VAlign::Top;
    Color4F textColor_;
    std::shared_ptr<Texture> texture_;
    Size textSize_;  // the rasterised text in design units

private:
    // The text's copy on the atlas sheet of the picture drawn before it, so
    // that drawing it changes no texture: made at the first draw that finds
    // such a sheet with room, and kept until the text changes.
    void keepForSheet(std::vector<std::uint8_t> premultiplied, int w, int h);
    const Texture* textureToDraw(const Renderer& renderer) const;
    mutable std::shared_ptr<Texture> onSheet_;
    mutable std::vector<std::uint8_t> sheetPixels_;  // premultiplied, until placed
    int sheetPixelsWidth_ = 0, sheetPixelsHeight_ = 0;
};

}  // namespace engine
