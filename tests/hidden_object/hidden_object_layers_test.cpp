// What the hunt's picture may cover, seen on screenshots: none of its objects
// is ever drawn over the panel's counter, and a hint's bubbles stay under the
// hint-pack pop-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "hidden_object_play.h"
#include "png_pixels.h"

using namespace hidden_object_test;

namespace {

using Shot = testing_support::RgbaPicture;

Shot load(const std::string& png) {
    return testing_support::readPngPixels(png);
}

Shot screenshot(LiveGame& game, const testing_support::TempDir& dir, const std::string& name) {
    const std::string path = dir.file(name);
    game.run("screenshot " + path);
    return load(path);
}

// The largest move of any channel between two 1024 × 768 shots over the design
// rectangle [x0, x1) × [y0, y1) (origin bottom left, y up).
int largestDifference(const Shot& a, const Shot& b, int x0, int y0, int x1, int y1) {
    if (a.rgba.empty() || a.width != b.width || a.height != b.height) return 256;
    int largest = 0;
    for (int y = std::max(y0, 0); y < std::min(y1, a.height); ++y) {
        const int row = a.height - 1 - y;
        for (int x = std::max(x0, 0); x < std::min(x1, a.width); ++x) {
            const std::size_t i = (std::size_t(row) * std::size_t(a.width) + std::size_t(x)) * 4;
            for (std::size_t c = 0; c < 4; ++c)
                largest = std::max(largest, std::abs(a.rgba[i + c] - b.rgba[i + c]));
        }
    }
    return largest;
}

// 2.5 s into the first sub-level of `level`, as the player enters it.
Shot levelShot(int level, const testing_support::TempDir& dir) {
    EnteredScene scene(storeArgs(0, {"HiddenLevelNo=" + std::to_string(level - 1), "HiddenSubLevelNo=3"}));
    EXPECT_EQ(scene.start.at("level"), std::to_string(level));
    scene.game.wait(1.0);
    return screenshot(scene.game, dir, "level" + std::to_string(level) + ".png");
}

constexpr int kSameDrawing = 3;  // what blending may move a channel by

}  // namespace

// The counter's plate ("0/10") inside, clear of its rounded ends, against
// level 1's, where nothing of the picture lies near it: the same pixels in the levels whose objects stand
// partly under it (level 8's crown right on "0/10").
TEST(HiddenObjectLayers, NoObjectIsDrawnOverTheCounter) {
    const testing_support::TempDir dir;
    const Shot reference = levelShot(1, dir);
    for (int level : {5, 6, 8, 11, 14}) {
        const Shot shot = levelShot(level, dir);
        EXPECT_LE(largestDifference(reference, shot, 454, 120, 534, 148), kSameDrawing) << "level " << level;
    }
}

// With every hint used on one object, the bubbles still rise there when the
// next hint tap opens the pack pop-up: over the picture beside the board they
// change from one moment to the next, on the board not at all.
TEST(HiddenObjectLayers, HintBubblesStayUnderTheHintPackPopup) {
    const testing_support::TempDir dir;
    EnteredScene scene;
    LiveGame& game = scene.game;
    const std::string hint = scene.start.at("hint_btn");
    for (int i = 0; i < 10; ++i) {
        game.tap(hint);
        game.wait(1.05);
    }
    game.tap(hint);
    game.wait(0.4);
    const State open = game.state();
    ASSERT_EQ(open.at("hint_popup_open"), "1");
    const engine::Vec2 mark = pointOf(open.at("hint_mark"));
    const engine::Size board = pictureSize("HO_hint_pop.png");
    const int left = int(512 - board.width / 2) + 12, right = int(512 + board.width / 2) - 12;
    const int bottom = int(384 - board.height / 2) + 12, top = int(384 + board.height / 2) - 12;
    ASSERT_TRUE(mark.x > left && mark.x < right && std::abs(mark.y - top) < 40)
        << "the hinted object stands at the board's top edge";

    const Shot first = screenshot(game, dir, "first.png");
    game.wait(0.25);
    const Shot later = screenshot(game, dir, "later.png");
    const int mx = int(mark.x);
    EXPECT_GT(largestDifference(first, later, mx - 40, top + 14, mx + 40, top + 60), kSameDrawing)
        << "the bubbles rise over the picture above the board";
    EXPECT_LE(largestDifference(first, later, left, bottom, right, top), kSameDrawing)
        << "nothing of them shows on the board";
}
