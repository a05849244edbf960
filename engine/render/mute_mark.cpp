#include "mute_mark.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/texture.h"

namespace engine {

namespace {

constexpr int kSide = 40;          // the sign's picture, in pixels and design units
constexpr float kCornerGap = 4;    // from the frame's edges
constexpr int kSamples = 4;        // per pixel and axis, for smooth edges
constexpr int kOverlayZOrder = 1;  // under a message box

struct Paint {
    float r, g, b, a;
};

// What covers point (x, y) of the sign, y down: a red stroke across a white
// speaker on a dark disc.
Paint paintAt(float x, float y) {
    const float c = kSide / 2.0f;
    // The stroke from bottom left to top right, 2.5 wide on each side.
    const float along = ((x - 8) * 24 + (y - 32) * -24) / (24 * 24 * 2.0f);
    const float px = 8 + along * 24, py = 32 - along * 24;
    if (along >= 0 && along <= 1 && std::hypot(x - px, y - py) <= 2.5f) return {230, 45, 35, 1};
    const bool body = x >= 9 && x <= 15 && y >= 15 && y <= 25;
    const float flare = (x - 15) * 0.75f;
    const bool cone = x >= 15 && x <= 24 && y >= 15 - flare && y <= 25 + flare;
    if (body || cone) return {255, 255, 255, 1};
    if (std::hypot(x - c, y - c) <= c - 1) return {30, 20, 15, 0.7f};
    return {0, 0, 0, 0};
}

std::shared_ptr<Texture> drawSign() {
    std::vector<std::uint8_t> rgba(std::size_t(kSide) * kSide * 4);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            // Premultiplied sums of the samples.
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const Paint p = paintAt(x + (sx + 0.5f) / kSamples, y + (sy + 0.5f) / kSamples);
                    r += p.r * p.a;
                    g += p.g * p.a;
                    b += p.b * p.a;
                    a += p.a;
                }
            }
            std::uint8_t* out = rgba.data() + (std::size_t(y) * kSide + std::size_t(x)) * 4;
            const float n = kSamples * kSamples;
            out[0] = std::uint8_t(std::min(255.0f, r / n + 0.5f));
            out[1] = std::uint8_t(std::min(255.0f, g / n + 0.5f));
            out[2] = std::uint8_t(std::min(255.0f, b / n + 0.5f));
            out[3] = std::uint8_t(std::min(255.0f, a / n * 255.0f + 0.5f));
        }
    }
    return Texture::fromPremultipliedRgba(rgba.data(), kSide, kSide);
}

// A sprite of the picture made here, not of a file of the pack.
class SignSprite final : public Sprite {};

}  // namespace

MuteMark::~MuteMark() {
    show(false);
}

void MuteMark::show(bool muted) {
    if (muted == isShown()) return;
    if (!muted) {
        sign_->removeFromParent();
        sign_ = nullptr;
        return;
    }
    sign_ = RefPtr<Sprite>(new SignSprite);
    sign_->setTexture(drawSign());
    sign_->setPosition({kCornerGap + kSide / 2.0f, kCornerGap + kSide / 2.0f});
    engine_.getOverlay().addChild(sign_, kOverlayZOrder);
}

}  // namespace engine
