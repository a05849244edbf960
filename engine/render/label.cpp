#include "engine/render/label.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/engine.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "font_cache.h"
#include "picture_decoding.h"
#include "quad.h"
#include "surface.h"

namespace engine {

namespace {

// Clamping first keeps the cast in range: 1.2 gives 255, and 0.5 gives 127.5, which rounds up to
// 128.
std::uint8_t toByte(float f) {
    return std::uint8_t(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f));
}

int wrappedAlignOf(HAlign h) {
    switch (h) {
        case HAlign::Left:
            return TTF_WRAPPED_ALIGN_LEFT;
        case HAlign::Center:
            return TTF_WRAPPED_ALIGN_CENTER;
        case HAlign::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
    }
    return TTF_WRAPPED_ALIGN_LEFT;
}

float contentScale() {
    // A label can be built with no engine running; one unit is then one pixel.
    return Engine::exists() ? Engine::current().getContentScaleFactor() : 1.0f;
}

// Whether `text` has a character that leaves ink (anything but blanks).
bool hasInk(const std::string& text) {
    return text.find_first_not_of(" \t\r\n") != std::string::npos;
}

bool isBlank(const std::vector<std::uint8_t>& rgba) {
    // Starts at byte 3 and steps by 4 to visit only alpha. An empty buffer counts as blank.
    for (std::size_t i = 3; i < rgba.size(); i += 4)
        if (rgba[i] != 0) return false;
    return true;
}

void reportBadFont(const std::string& fontFile) {
    if (TextureCache* cache = TextureCache::current()) cache->warnOnce("bad font " + fontFile);
}

// The font of a label, or null (reported once) when the file is missing or bad.
TTF_Font* openFont(const std::string& fontFile, int pixelSize) {
    TextureCache* cache = TextureCache::current();
    // With no cache there is neither a path to resolve nor anywhere to report, so this failure is
    // silent.
    if (!cache) return nullptr;
    const std::string path = cache->pathOf(fontFile);
    std::error_code ec;
    // The error_code form does not throw; a path that cannot be examined is treated as missing.
    if (!std::filesystem::exists(path, ec)) {
        cache->warnOnce("missing asset " + fontFile);
        return nullptr;
    }
    TTF_Font* font = cache->getFonts().get(path, pixelSize);
    if (!font) reportBadFont(fontFile);
    return font;
}

}  // namespace

Label::Label() {
    setAnchorPoint({0.5f, 0.5f});
}

RefPtr<Label> Label::createWithTTF(const std::string& text, const std::string& fontFile, float size,
                                   Size dimensions, HAlign h, VAlign v) {
    RefPtr<Label> label(new Label());
    label->text_ = text;
    label->font_ = fontFile;
    label->size_ = size;
    label->dimensions_ = dimensions;
    label->h_ = h;
    label->v_ = v;
    label->rebuild();
    return label;
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    rebuild();
}

void Label::setTextColor(Color4F c) {
    if (c.r == textColor_.r && c.g == textColor_.g && c.b == textColor_.b && c.a == textColor_.a) return;
    textColor_ = c;
    rebuild();
}

void Label::rebuild() {
    texture_.reset();
    keepForSheet({}, 0, 0);
    textSize_ = {};
    // Rasterise at window pixels so text stays sharp when the frame is stretched.
    const float scale = contentScale();
    TTF_Font* font = openFont(font_, std::max(1, int(std::lround(size_ * scale))));
    if (font && !text_.empty()) {
        TTF_SetFontWrappedAlign(font, wrappedAlignOf(h_));
        const SDL_Color color{toByte(textColor_.r), toByte(textColor_.g), toByte(textColor_.b),
                              toByte(textColor_.a)};
        const auto wrap = std::uint32_t(std::max(0.0f, dimensions_.width * scale));
        SurfacePtr text(TTF_RenderUTF8_Blended_Wrapped(font, text_.c_str(), color, wrap));
        if (SurfacePtr rgba = text ? convertToRgba(text.get()) : nullptr) {
            std::vector<std::uint8_t> pixels = copyPixels(*rgba);
            // A font file cut short opens (its glyphs are read as they are
            // needed) and then draws its text blank: it is as bad as one that
            // does not open.
            if (hasInk(text_) && isBlank(pixels)) {
                reportBadFont(font_);
            } else {
                texture_ = Texture::fromRgba(pixels.data(), rgba->w, rgba->h);
                premultiply(pixels);
                keepForSheet(std::move(pixels), rgba->w, rgba->h);
                textSize_ = {float(rgba->w) / scale, float(rgba->h) / scale};
            }
        }
    }
    setContentSize({dimensions_.width > 0 ? dimensions_.width : textSize_.width,
                    dimensions_.height > 0 ? dimensions_.height : textSize_.height});
}

void Label::keepForSheet(std::vector<std::uint8_t> premultiplied, int w, int h) {
    onSheet_.reset();
    sheetPixels_ = std::move(premultiplied);
    sheetPixelsWidth_ = w;
    sheetPixelsHeight_ = h;
}

const Texture* Label::textureToDraw(const Renderer& renderer) const {
    if (!onSheet_ && !sheetPixels_.empty()) {
        if (const Texture* before = renderer.getLastQueuedTexture())
            onSheet_ =
                Texture::placeBeside(*before, sheetPixels_.data(), sheetPixelsWidth_, sheetPixelsHeight_);
        if (onSheet_) sheetPixels_ = {};
    }
    return onSheet_ ? onSheet_.get() : texture_.get();
}

void Label::draw(Renderer& renderer, const Affine& world, std::uint8_t opacity) const {
    if (!texture_) return;
    const Texture* texture = textureToDraw(renderer);
    const Size box = getContentSize();
    const float x = h_ == HAlign::Left     ? 0.0f
                    : h_ == HAlign::Center ? (box.width - textSize_.width) / 2
                                           : box.width - textSize_.width;
    const float y = v_ == VAlign::Bottom   ? 0.0f
                    : v_ == VAlign::Center ? (box.height - textSize_.height) / 2
                                           : box.height - textSize_.height;
    Vertex quad[4];
    makeQuad(world, {x, y, textSize_.width, textSize_.height}, uvWithin(*texture),
             premultipliedColor(getColor(), opacity), quad);
    renderer.addQuad(texture, quad, Blend::Premultiplied);
}

}  // namespace engine
