// A picture bomb in the pack (a few KB of PNG that decode to a gigabyte):
// as the title's background, or as the picture a particle file names (the
// bursts of the title and of room select). Visiting the title twice, the
// game names the file once, with its size and the cap, never sets aside the
// gigabyte, and goes on to the same screens.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "damaged_pack.h"
#include "game_session.h"
#include "png_bomb.h"

using namespace testing_support;

namespace {

// The peak resident memory of process `pid` (VmHWM), in KiB.
long peakResidentKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:")) return std::atol(line.c_str() + 6);
    return -1;
}

// The game on the intact pack stays near 200 MiB; the bomb decoded is 1 GiB more.
constexpr long kMostPeakKiB = 512 * 1024;

}  // namespace

TEST(PictureBomb, IsRefusedOnceWithItsSizeAndNeverDecoded) {
    const std::string pack = onGamePack().back();
    for (const char* file : {"MS_Bg.png", "LS_Particle_Star.png"}) {
        SCOPED_TRACE(file);
        const DamagedPack bombed(pack, file, Damage::Missing);
        std::ofstream(bombed.path() / file, std::ios::binary) << pngBomb(16384);
        TempDir data;
        GameSession game(data.path(), {"--assets", bombed.path().string()});
        game.wait(1.2);
        for (int visit = 0; visit < 2; ++visit) {
            game.tap(positionOf(game.state()["play_btn"]));
            game.wait(2.5);
            EXPECT_EQ(game.state()["screen"], "level_screen");
            game.run("key back\nwait 2");
            EXPECT_EQ(game.state()["screen"], "Main_Screen");
        }
        const long peak = peakResidentKiB(game.pid());
        EXPECT_EQ(game.quit(), 0);
        std::vector<std::string> warnings;
        for (const OutputLine& line : game.lines())
            if (line.kind == "warn") warnings.push_back(line.text);
        ASSERT_EQ(warnings.size(), 1u) << ::testing::PrintToString(warnings);
        EXPECT_EQ(warnings[0], std::string("bad picture ") + file +
                                   " (16384 x 16384 pixels, more than the 4096 x 4096 a picture may have)");
        EXPECT_GT(peak, 0);
        EXPECT_LT(peak, kMostPeakKiB);
    }
}
