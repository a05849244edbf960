#include "drawn_message_box.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/events.h"
#include "engine/render/label.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/services/message_box.h"

namespace engine {

namespace {

// The board, in design units: words wrap at kTextWidth inside it.
constexpr float kBoardWidth = 600;
constexpr float kTextWidth = 520;
constexpr float kMargin = 34;
constexpr float kTitleSize = 36;
constexpr float kTextSize = 26;
constexpr float kGap = 18;
constexpr float kOkWidth = 170, kOkHeight = 70;
constexpr float kOkTextSize = 34;
constexpr std::uint8_t kBackdropAlpha = 128;  // the game dimmed under the box
constexpr int kOverlayZOrder = 2;             // over the mute mark

struct Rgb {
    float r, g, b;
};

Rgb rgbOf(unsigned hex) {
    return {float((hex >> 16) & 0xff), float((hex >> 8) & 0xff), float(hex & 0xff)};
}

Rgb shaded(Rgb c, float factor) {
    return {std::min(255.0f, c.r * factor), std::min(255.0f, c.g * factor), std::min(255.0f, c.b * factor)};
}

Rgb mixed(Rgb a, Rgb b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Color4F colourOf(unsigned hex) {
    const Rgb c = rgbOf(hex);
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1.0f};
}

// Signed distance from pixel centre (x, y) to the edge of a w × h rectangle
// with corners of radius r: negative inside.
float roundedDistance(float x, float y, float w, float h, float r) {
    const float qx = std::abs(x - w / 2) - (w / 2 - r);
    const float qy = std::abs(y - h / 2) - (h / 2 - r);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

// A rounded plate: a rim `rimWidth` wide, lit from the top, round an inside of
// its own colour; the edges smoothed over one pixel.
std::shared_ptr<Texture> plate(int w, int h, float radius, float rimWidth, Rgb rim, Rgb inside) {
    std::vector<std::uint8_t> rgba(std::size_t(w) * std::size_t(h) * 4);
    for (int y = 0; y < h; ++y) {
        const float light = 1.2f - 0.4f * float(y) / float(h);
        for (int x = 0; x < w; ++x) {
            const float d = roundedDistance(x + 0.5f, y + 0.5f, float(w), float(h), radius);
            const float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
            const float in = std::clamp(0.5f - (d + rimWidth), 0.0f, 1.0f);
            const Rgb c = mixed(shaded(rim, light), inside, in);
            std::uint8_t* p = rgba.data() + (std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4;
            p[0] = std::uint8_t(c.r + 0.5f);
            p[1] = std::uint8_t(c.g + 0.5f);
            p[2] = std::uint8_t(c.b + 0.5f);
            p[3] = std::uint8_t(cover * 255.0f + 0.5f);
        }
    }
    return Texture::fromRgba(rgba.data(), w, h);
}

// A sprite of a picture made here, not of a file of the pack.
class MadeSprite final : public Sprite {};

RefPtr<Sprite> spriteOf(std::shared_ptr<Texture> texture, Vec2 at) {
    RefPtr<Sprite> sprite(new MadeSprite);
    sprite->setTexture(std::move(texture));
    sprite->setPosition(at);
    return sprite;
}

RefPtr<Label> labelOf(const std::string& text, float size, unsigned colour, Size dimensions) {
    RefPtr<Label> label = Label::createWithTTF(text, getMessageBoxLook().fontFile, size, dimensions,
                                               HAlign::Center, VAlign::Center);
    label->setTextColor(colourOf(colour));
    return label;
}

}  // namespace

DrawnMessageBox::DrawnMessageBox(Engine& engine) : engine_(engine) {
    engine_.setModal(this);
    setMessageBoxPresenter([this](const std::string& text, const std::string& title) { show(text, title); });
}

DrawnMessageBox::~DrawnMessageBox() {
    setMessageBoxPresenter(nullptr);
    engine_.setModal(nullptr);
    if (root_) root_->removeFromParent();
}

void DrawnMessageBox::show(const std::string& text, const std::string& title) {
    if (isOpen())
        waiting_.emplace_back(text, title);
    else
        open(text, title);
}

// From the top of the board: the title, the text, the OK button, each with a
// gap; the board is as tall as they need and stands at the frame's centre.
void DrawnMessageBox::open(const std::string& text, const std::string& title) {
    const MessageBoxLook& look = getMessageBoxLook();
    const Size frame = engine_.getWinSize();
    const Vec2 centre{frame.width / 2, frame.height / 2};
    root_ = Node::create();
    shown_ = {text, title};

    const std::uint8_t dim[4] = {0, 0, 0, kBackdropAlpha};
    RefPtr<Sprite> backdrop = spriteOf(Texture::fromRgba(dim, 1, 1), centre);
    backdrop->setScale(frame.width, frame.height);
    root_->addChild(backdrop);

    RefPtr<Label> heading = labelOf(title, kTitleSize, look.ink, {});
    RefPtr<Label> words = labelOf(text, kTextSize, look.ink, {kTextWidth, 0});
    const float titleHeight = std::max(heading->getContentSize().height, kTitleSize);
    const float textHeight = words->getContentSize().height;
    const float height = kMargin + titleHeight + kGap + textHeight + kGap + kOkHeight + kMargin;

    const Rgb inside = rgbOf(look.inside);
    root_->addChild(
        spriteOf(plate(int(kBoardWidth), int(std::ceil(height)), 30, 16, rgbOf(look.frame), inside), centre));
    const float top = centre.y + height / 2;
    heading->setPosition({centre.x, top - kMargin - titleHeight / 2});
    words->setPosition({centre.x, top - kMargin - titleHeight - kGap - textHeight / 2});
    root_->addChild(heading);
    root_->addChild(words);

    const Rgb button = rgbOf(look.button);
    RefPtr<Sprite> ok = spriteOf(plate(int(kOkWidth), int(kOkHeight), 24, 4, shaded(button, 0.6f), button),
                                 {centre.x, centre.y - height / 2 + kMargin + kOkHeight / 2});
    RefPtr<Label> okWord = labelOf("OK", kOkTextSize, 0xffffff, {});
    okWord->setPosition({kOkWidth / 2, kOkHeight / 2});
    ok->addChild(okWord);
    ok_ = ok.get();
    root_->addChild(ok);

    okPressed_ = false;
    engine_.getOverlay().addChild(root_, kOverlayZOrder);
}

void DrawnMessageBox::close() {
    root_->removeFromParent();
    root_ = nullptr;
    ok_ = nullptr;
    shown_ = {};
    if (waiting_.empty()) return;
    const auto [text, title] = waiting_.front();
    waiting_.pop_front();
    open(text, title);
}

// OK counts when the finger goes down on it and comes up on it.
void DrawnMessageBox::onTouch(TouchPhase phase, Vec2 point) {
    if (!isOpen()) return;
    const bool onOk = getOkBox().containsPoint(point);
    switch (phase) {
        case TouchPhase::Began:
            okPressed_ = onOk;
            break;
        case TouchPhase::Ended:
            if (okPressed_ && onOk) close();
            okPressed_ = false;
            break;
        case TouchPhase::Cancelled:
            okPressed_ = false;
            break;
        case TouchPhase::Moved:
            break;
    }
}

void DrawnMessageBox::onKeyReleased(int keyCode) {
    if (isOpen() && keyCode == keys::Back) close();
}

Rect DrawnMessageBox::getOkBox() const {
    return ok_ ? ok_->getBoundingBox() : Rect{};
}

}  // namespace engine
