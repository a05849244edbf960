#pragma once
// What the render tests share: a headless GL context with an Engine, a
// Renderer drawing into the context's screen, a texture cache over a fresh
// temporary asset folder, captured warnings, and small picture writers.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/render_target.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "headless_context.h"
#include "temp_dir.h"

namespace engine::test {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba&) const = default;
    friend void PrintTo(const Rgba& c, std::ostream* os) {
        *os << "(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
    }
};

inline constexpr Rgba kRed{255, 0, 0, 255};
inline constexpr Rgba kBlue{0, 0, 255, 255};
inline constexpr Rgba kClear{0, 0, 0, 0};
inline constexpr Rgba kWhite{255, 255, 255, 255};

/// The pixel (x, y), origin bottom left, of a read-back of `width` pixels per row.
Rgba pixelAt(const std::vector<std::uint8_t>& rgba, int width, int x, int y);

class RenderTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 64, kHeight = 64;

    RenderTest();
    ~RenderTest() override;

    /// Writes an RGBA picture (rows top-down) as a PNG into the asset folder.
    void writePng(const std::string& name, int w, int h, const std::vector<Rgba>& pixels) const;
    /// A w × h picture of one colour.
    void writeSolidPng(const std::string& name, int w, int h, Rgba color) const;
    void writeFile(const std::string& name, const std::string& bytes) const;

    /// Draws `node` (as the only thing, its parent transform = identity) into a
    /// target of kWidth × kHeight cleared to transparent, and reads it back.
    std::vector<std::uint8_t> drawAlone(const Node& node);
    /// The pixel (x, y) of the headless screen (the default framebuffer).
    Rgba readScreen(int x, int y) const;
    /// Warnings logged since the test began.
    const std::vector<std::string>& warnings() const { return warnings_; }

    ::testing_support::TempDir assetFolder_;
    const std::filesystem::path& assets_ = assetFolder_.path();
    HeadlessContext context_{kWidth, kHeight};
    Engine engine_;
    Renderer renderer_;
    TextureCache cache_;
    RefPtr<RenderTarget> target_;

private:
    std::vector<std::string> warnings_;
};

}  // namespace engine::test
