// Where one frame's picture differs from the last one's: the parts a frame
// redraws hold every quad that changed, old place and new, and stay few,
// apart from one another and small beside the surface.
#include "frame_change.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace engine::test {
namespace {

// A surface of 200 x 100 pixels showing a design frame of the same size.
constexpr int kWidth = 200, kHeight = 100;

// An upright quad of texture 1 with its bottom-left corner at (x, y).
RecordedQuad quadAt(float x, float y, float w = 8, float h = 8) {
    RecordedQuad q;
    q.texture = 1;
    q.corners[0] = {x, y, 0, 0, 255, 255, 255, 255};
    q.corners[1] = {x + w, y, 1, 0, 255, 255, 255, 255};
    q.corners[2] = {x, y + h, 0, 1, 255, 255, 255, 255};
    q.corners[3] = {x + w, y + h, 1, 1, 255, 255, 255, 255};
    return q;
}

FrameRecord frameOf(std::vector<RecordedQuad> quads) {
    FrameRecord frame{{kWidth, kHeight}, {0, 0, kWidth, kHeight}, {kWidth, kHeight}, true, std::move(quads)};
    // Under everything, a background that never changes.
    frame.quads.insert(frame.quads.begin(), quadAt(0, 0, kWidth, kHeight));
    return frame;
}

bool holds(const PixelRect& outer, const PixelRect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

struct ChangeCase {
    const char* name;
    std::vector<RecordedQuad> last, next;
    Redraw kind;
    /// The parts expected, in any order; left empty for a whole frame.
    std::vector<PixelRect> parts;
};

void PrintTo(const ChangeCase& c, std::ostream* out) {
    *out << c.name;
}

class FrameChanges : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(FrameChanges, RedrawFewPartsApartThatHoldEveryChangedQuad) {
    const ChangeCase& c = GetParam();
    const FrameRecord last = frameOf(c.last), next = frameOf(c.next);
    const FrameRedraw redraw = findRedraw(last, next);
    ASSERT_EQ(redraw.kind, c.kind);
    if (c.kind == Redraw::Whole) {
        const std::vector<PixelRect> wholeSurface = {{0, 0, kWidth, kHeight}};
        EXPECT_EQ(redraw.parts, wholeSurface);
        return;
    }
    EXPECT_EQ(redraw.parts.size(), c.parts.size());
    for (const PixelRect& expected : c.parts) {
        bool found = false;
        for (const PixelRect& part : redraw.parts) found = found || part == expected;
        EXPECT_TRUE(found) << "no part " << expected.x << "," << expected.y << " " << expected.width << "x"
                           << expected.height;
    }
    for (std::size_t i = 0; i < redraw.parts.size(); ++i)
        for (std::size_t j = i + 1; j < redraw.parts.size(); ++j)
            EXPECT_FALSE(doOverlap(redraw.parts[i], redraw.parts[j])) << "parts " << i << " and " << j;
    // Every quad of either frame that the other does not draw lies in a part.
    for (const FrameRecord* frame : {&last, &next})
        for (const RecordedQuad& q : frame->quads) {
            bool unchanged = false;
            for (const RecordedQuad& other : (frame == &last ? next : last).quads)
                unchanged = unchanged || std::memcmp(q.corners, other.corners, sizeof q.corners) == 0;
            const PixelRect box = pixelsTouched(q.corners, last.surface, last.viewport, last.design);
            if (unchanged || box.width == 0 || box.height == 0) continue;
            bool held = false;
            for (const PixelRect& part : redraw.parts) held = held || holds(part, box);
            EXPECT_TRUE(held) << "a changed quad at " << q.corners[0].x << "," << q.corners[0].y;
        }
}

// Seven small quads: six far apart, and one 20 pixels right of the first.
std::vector<RecordedQuad> sevenAt(float dy) {
    std::vector<RecordedQuad> quads;
    for (const auto& [x, y] : std::vector<std::pair<float, float>>{
             {10, 10}, {38, 10}, {80, 10}, {150, 10}, {10, 70}, {80, 70}, {150, 70}})
        quads.push_back(quadAt(x, y + dy));
    return quads;
}

const ChangeCase kCases[] = {
    {"NothingChanged", {quadAt(10, 10)}, {quadAt(10, 10)}, Redraw::Nothing, {}},
    // Old place and new, a pixel round them.
    {"OneMoved", {quadAt(10, 10)}, {quadAt(12, 10)}, Redraw::Part, {{9, 9, 12, 10}}},
    {"MovedByAFractionOfAPixel", {quadAt(10, 10)}, {quadAt(10.5f, 10)}, Redraw::Part, {{9, 9, 11, 10}}},
    {"TwoFarApart",
     {quadAt(10, 10), quadAt(170, 70)},
     {quadAt(11, 10), quadAt(170, 72)},
     Redraw::Part,
     {{9, 9, 11, 10}, {169, 69, 10, 12}}},
    {"OverlappingChangesMerged",
     {quadAt(10, 10), quadAt(14, 14)},
     {quadAt(10, 11), quadAt(15, 14)},
     Redraw::Part,
     {{9, 9, 15, 14}}},
    // Five pixels between their boxes: cheaper drawn once than in two passes.
    {"NearlyAdjacentMerged",
     {quadAt(10, 10), quadAt(25, 10)},
     {quadAt(10, 11), quadAt(25, 11)},
     Redraw::Part,
     {{9, 9, 25, 11}}},
    // Seven parts are one too many: the two closest go together, wasting least.
    {"ManyCapped",
     sevenAt(0),
     sevenAt(1),
     Redraw::Part,
     {{9, 9, 38, 11},
      {79, 9, 10, 11},
      {149, 9, 10, 11},
      {9, 69, 10, 11},
      {79, 69, 10, 11},
      {149, 69, 10, 11}}},
    {"AddedAndRemoved",
     {quadAt(10, 10)},
     {quadAt(150, 70)},
     Redraw::Part,
     {{9, 9, 10, 10}, {149, 69, 10, 10}}},
    {"OutsideTheSurface", {quadAt(-50, 10)}, {quadAt(-40, 10)}, Redraw::Nothing, {}},
    // Each a third of the surface, apart: together more than half of it.
    {"LargeTotalWhole",
     {quadAt(0, 0, 64, 100), quadAt(136, 0, 64, 100)},
     {quadAt(0, 0, 64, 99), quadAt(136, 0, 64, 99)},
     Redraw::Whole,
     {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, FrameChanges, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ChangeCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(FrameChange, VeryManyChangesStayFewParts) {
    std::vector<RecordedQuad> last, next;
    for (int i = 0; i < 400; ++i) {
        const float x = float(i * 37 % 190), y = float(i * 53 % 90);
        last.push_back(quadAt(x, y, 1, 1));
        next.push_back(quadAt(x, y + 0.5f, 1, 1));
    }
    const FrameRedraw redraw = findRedraw(frameOf(last), frameOf(next));
    EXPECT_LE(redraw.parts.size(), 6u);
    EXPECT_GE(redraw.parts.size(), 1u);
}

TEST(FrameChange, AnotherFitOrAFrameThatCannotBeComparedIsWhole) {
    const FrameRecord last = frameOf({quadAt(10, 10)});
    FrameRecord refitted = last;
    refitted.viewport = {10, 0, kWidth - 20, kHeight};
    EXPECT_EQ(findRedraw(last, refitted).kind, Redraw::Whole);
    FrameRecord unknown = last;
    unknown.comparable = false;
    EXPECT_EQ(findRedraw(last, unknown).kind, Redraw::Whole);
    EXPECT_EQ(findRedraw(unknown, last).kind, Redraw::Whole);
}

}  // namespace
}  // namespace engine::test
