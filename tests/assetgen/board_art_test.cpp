// The pop-up boards of the pack fit the places the game gives their pieces:
// the reward pop-up's plate is centred on its board, and the exit pop-up's
// board lies under each of its three answers.

#include <gtest/gtest.h>

#include <cstdlib>

#include "generated_pack.h"

using assetgen::RgbaImage;

namespace {

int colourDistance(const std::uint8_t* a, const std::uint8_t* b) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

}  // namespace

// The reward label stands at design (448.9, 302.4), the board at the frame's
// centre: along the label's row the plate differs from the board's inside, and
// its span is centred on the board.
TEST(BoardArt, TheRewardPlateIsCentredOnItsBoard) {
    const RgbaImage board = loadPackPicture("HO_Complete_popup.png");
    ASSERT_GT(board.width, 0);
    const int row = int(board.height / 2.0 - (302.4 - 384));
    const std::uint8_t* inside = board.at(board.width / 8, row);
    int left = -1, right = -1;
    for (int x = board.width / 8; x < board.width * 7 / 8; ++x) {
        if (colourDistance(board.at(x, row), inside) < 12) continue;
        if (left < 0) left = x;
        right = x;
    }
    ASSERT_GE(left, 0) << "no plate on the label's row";
    EXPECT_NEAR((left + right) / 2.0, board.width / 2.0, 4.0) << "plate from " << left << " to " << right;
}

// The board's centre is at design (512, 130), the 160 x 80 answers at x 910
// and y 600, 450 and 300: the board is solid under every corner of each.
TEST(BoardArt, TheExitAnswersStandOnTheExitBoard) {
    const RgbaImage board = loadPackPicture("Exit_panel.png");
    ASSERT_GT(board.width, 0);
    const auto alphaAt = [&](double designX, double designY) {
        const int x = int(designX - 512 + board.width / 2.0);
        const int y = int(board.height / 2.0 - (designY - 130));
        return board.contains(x, y) ? int(board.at(x, y)[3]) : 0;
    };
    for (double y : {600.0, 450.0, 300.0}) {
        for (double dx : {-76.0, 76.0}) {
            for (double dy : {-36.0, 36.0})
                EXPECT_EQ(alphaAt(910 + dx, y + dy), 255)
                    << "the answer at y " << y << ", corner " << dx << " " << dy;
        }
    }
    EXPECT_EQ(alphaAt(512, 130), 255) << "the question's place";
}
