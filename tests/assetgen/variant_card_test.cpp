// The variant panel's cards show each look of an item large enough to tell the
// three apart: the drawing fills most of the card along its longer side, and a
// tall piece (a mirror, a coat stand, a bookcase) gets a tall card instead of
// shrinking to a sliver.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "asset_names.h"
#include "generated_pack.h"
#include "room_art.h"

using namespace assetgen;

namespace {

struct Extent {
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
    void add(int x, int y) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    bool empty() const { return right < left; }
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

// The card: the picture's opaque part.
Extent cardOf(const RgbaImage& p) {
    Extent e;
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            if (p.at(x, y)[3] == 255) e.add(x, y);
        }
    }
    return e;
}

int difference(const std::uint8_t* a, const std::uint8_t* b) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

// The item's drawing: the pixels of the card's inside that differ from the
// card's own colour in that row (read right of the drawing's room, inside the
// rim, below and above the rounded corners), leaving out the look's number
// badge in the top-left corner.
Extent drawingOf(const RgbaImage& p, const Extent& card) {
    constexpr int kInset = int(kCardInset), kCorner = 13, kBadge = 26, kDifferent = 20;
    Extent e;
    for (int y = card.top + kInset; y <= card.bottom - kInset; ++y) {
        const int plainRow = std::clamp(y, card.top + kCorner, card.bottom - kCorner);
        const std::uint8_t* plain = p.at(card.right - kInset + 2, plainRow);
        for (int x = card.left + kInset; x <= card.right - kInset; ++x) {
            const bool badge = x < card.left + kBadge && y < card.top + kBadge;
            if (!badge && difference(p.at(x, y), plain) > kDifferent) e.add(x, y);
        }
    }
    return e;
}

TEST(VariantCards, EachLookFillsItsCardAndNoneIsASliver) {
    constexpr double kFilled = 0.75;  // of the card's inside, along the drawing's longer side
    constexpr int kNarrowest = 32;    // px across the drawing's shorter side
    for (int room = 1; room <= kRoomCount; ++room) {
        for (int item = 1; item <= kItemsPerRoom; ++item) {
            for (int v = 1; v <= kVariantsPerItem; ++v) {
                const std::string name = formatName(kVariantPictureFormat, room, item, v);
                SCOPED_TRACE(name);
                const RgbaImage picture = loadPackPicture(name);
                const Extent card = cardOf(picture);
                ASSERT_FALSE(card.empty());
                const Extent drawing = drawingOf(picture, card);
                ASSERT_FALSE(drawing.empty()) << "no drawing on the card";
                const double insideW = card.width() - 2 * kCardInset,
                             insideH = card.height() - 2 * kCardInset;
                const double fill = std::max(drawing.width() / insideW, drawing.height() / insideH);
                EXPECT_GE(fill, kFilled)
                    << drawing.width() << " x " << drawing.height() << " in " << insideW << " x " << insideH;
                EXPECT_GE(std::min(drawing.width(), drawing.height()), kNarrowest) << "a sliver";
            }
        }
    }
}

TEST(VariantCards, TheCardsFootStaysJustAboveTheScreensEdge) {
    // The panel stands the picture's centre 29 above its foot, the screen's
    // edge: a card of any height ends 3 above it, as the short cards do.
    for (int room = 1; room <= kRoomCount; ++room) {
        for (int item = 1; item <= kItemsPerRoom; ++item) {
            const RgbaImage picture = loadPackPicture(formatName(kVariantPictureFormat, room, item, 1));
            const Extent card = cardOf(picture);
            const double footAboveCentre = picture.height / 2.0 - (card.bottom + 1);
            EXPECT_NEAR(29 + footAboveCentre, 3, 1) << "room " << room << " item " << item;
        }
    }
}

}  // namespace
