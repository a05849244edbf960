// The words a player must read stand out from what lies behind them by 4.5:1
// or better, measured on headless screenshots of each screen with the
// generated pack: the luminance (WCAG's relative luminance) of the word's own
// pixels against that of the pixels just around its strokes (for a word with
// an outline, the outline). Dimmed names of locked rooms are dim on purpose
// and are not measured.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "game_session.h"
#include "png_pixels.h"

using namespace testing_support;

namespace {

constexpr double kLeast = 4.5;
// A word's own pixels: within this of its colour in every channel.
constexpr int kColourSlack = 24;
// Where "around its strokes" is: this many pixels off the word's own pixels,
// past the one pixel over which a stroke's edge fades.
constexpr int kAround = 2;
// Fewer of a word's own pixels than this and the word is not there.
constexpr int kLeastWordPixels = 40;

using Picture = testing_support::RgbaPicture;

Picture load(const std::string& png) {
    return testing_support::readPngPixels(png);
}

double channel(std::uint8_t c) {
    const double s = c / 255.0;
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
}

double luminance(const std::uint8_t* p) {
    return 0.2126 * channel(p[0]) + 0.7152 * channel(p[1]) + 0.0722 * channel(p[2]);
}

double median(std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
    return v[v.size() / 2];
}

struct Rgb {
    int r, g, b;
};

// A word on a screen: the box it stands in (design frame, y up) and its colour.
struct Word {
    const char* what;
    double left, bottom, right, top;
    Rgb colour;
};

struct Measure {
    int wordPixels = 0, aroundPixels = 0;
    double ratio = 0;
};

Measure measure(const Picture& shot, const Word& word) {
    const int x0 = int(word.left), x1 = int(word.right);
    const int y0 = shot.height - 1 - int(word.top), y1 = shot.height - 1 - int(word.bottom);
    const int w = x1 - x0 + 1, h = y1 - y0 + 1;
    std::vector<char> own(std::size_t(w) * std::size_t(h), 0);
    std::vector<double> ownLight, aroundLight;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const std::uint8_t* p = shot.at(x0 + x, y0 + y);
            if (std::abs(p[0] - word.colour.r) <= kColourSlack &&
                std::abs(p[1] - word.colour.g) <= kColourSlack &&
                std::abs(p[2] - word.colour.b) <= kColourSlack) {
                own[std::size_t(y) * std::size_t(w) + std::size_t(x)] = 1;
                ownLight.push_back(luminance(p));
            }
        }
    }
    // A pixel is around the word when its nearest own pixel is kAround away
    // (in the larger of the two directions).
    const auto nearest = [&](int x, int y) {
        int best = kAround + 1;
        for (int dy = -kAround; dy <= kAround; ++dy)
            for (int dx = -kAround; dx <= kAround; ++dx) {
                const int nx = x + dx, ny = y + dy;
                if (nx < 0 || ny < 0 || nx >= w || ny >= h ||
                    !own[std::size_t(ny) * std::size_t(w) + std::size_t(nx)])
                    continue;
                best = std::min(best, std::max(std::abs(dx), std::abs(dy)));
            }
        return best;
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (nearest(x, y) == kAround) aroundLight.push_back(luminance(shot.at(x0 + x, y0 + y)));
    Measure m{int(ownLight.size()), int(aroundLight.size()), 0};
    if (ownLight.empty() || aroundLight.empty()) return m;
    const double a = median(ownLight), b = median(aroundLight);
    m.ratio = (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
    return m;
}

// --- the screens ---------------------------------------------------------------

std::vector<std::string> storeOf(std::initializer_list<std::string> keys) {
    std::vector<std::string> args = {"--store", "isFirst=1", "--store", "OpenLevelNo=3"};
    for (const auto& k : keys) args.insert(args.end(), {"--store", k});
    return args;
}

std::vector<std::string> completeLivingRoom() {
    std::vector<std::string> args = storeOf({"TotalGameCoin=500", "LevelItemComplete1=10"});
    for (int item = 1; item <= 10; ++item)
        args.insert(args.end(), {"--store", "LevelItemApply1_" + std::to_string(item) + "=1"});
    return args;
}

void openCoinPopup(GameSession& game) {
    game.enterRoom(1);
    game.tap(positionOf(game.state()["thumb1"]));
    game.wait(0.5);
}

void openHunt(GameSession& game) {
    openCoinPopup(game);
    game.tap(game.state()["popup_play"]);
    game.wait(1.6);
}

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBoardBrown{135, 50, 19};
constexpr Rgb kBoardSoft{120, 70, 35};
constexpr Rgb kCounter{152, 50, 28};
constexpr Rgb kPopupText{155, 24, 0};

struct ScreenCase {
    const char* name;
    std::vector<std::string> store;
    std::function<void(GameSession&)> reach;
    std::vector<Word> words;
};

const std::vector<ScreenCase>& screens() {
    static const std::vector<ScreenCase> cases = {
        {"Title", storeOf({}), [](GameSession& g) { g.wait(2.0); }, {{"PLAY", 430, 210, 594, 264, kWhite}}},
        {"RoomSelect",
         storeOf({"LevelItemComplete1=4"}),
         [](GameSession& g) { g.run("wait 1.2\ntap 512 232\nwait 2.6"); },
         {{"the open room's count", 150, 462, 230, 496, kBoardBrown}}},
        {"Room",
         completeLivingRoom(),
         [](GameSession& g) {
             g.enterRoom(1);
             g.tap(positionOf(g.state()["item6"]));  // the variant panel comes up
             g.wait(1.2);
         },
         {{"the coins", 400, 716, 540, 754, kCounter},
          {"Choose a style", 717, 4, 833, 56, {255, 240, 210}},
          {"DONE", 715, 70, 797, 108, kWhite},
          {"LEVEL", 12, 700, 78, 750, kWhite}}},
        {"CoinPopup",
         storeOf({"TotalGameCoin=0"}),
         openCoinPopup,
         {{"Not enough coins!", 300, 515, 724, 565, kBoardBrown},
          {"Find hidden objects", 330, 352, 694, 386, kBoardSoft},
          {"PLAY", 440, 190, 584, 234, kWhite}}},
        {"HiddenObjectLevel",
         storeOf({"TotalGameCoin=0"}),
         openHunt,
         {{"the found counter", 450, 118, 540, 152, kWhite}, {"HINT", 918, 62, 1008, 100, {255, 220, 80}}}},
        {"Reward",
         storeOf({"TotalGameCoin=0"}),
         [](GameSession& g) {
             openHunt(g);
             ASSERT_TRUE(findObjects(g, 10));
             for (int waits = 0; waits < 20 && g.state()["complete_open"] != "1"; ++waits) g.wait(0.5);
             g.wait(0.5);  // grown to its size
         },
         {{"Level complete", 400, 468, 624, 500, kBoardSoft},
          {"the reward", 395, 280, 505, 325, kPopupText},
          {"NEXT", 615, 190, 705, 222, kWhite}}},
        {"ExitPopup",
         storeOf({"TotalGameCoin=500"}),
         [](GameSession& g) {
             g.enterRoom(1);
             g.run("key back\nwait 0.6");
         },
         {{"Leave now?", 380, 128, 620, 172, kBoardBrown},
          {"Your coins and decorations are saved.", 260, 80, 740, 107, kBoardSoft},
          {"YES", 860, 584, 960, 618, kWhite},
          {"NO", 860, 434, 960, 468, kWhite}}},
        {"LoadingScreen",
         completeLivingRoom(),
         [](GameSession& g) {
             g.enterRoom(1);
             g.wait(1.0);
             g.tap(g.state()["next_btn"]);
             g.wait(3.5);  // the bar has filled a little
         },
         {{"the percentage", 600, 102, 750, 154, kWhite}}},
    };
    return cases;
}

class TextContrast : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(TextContrast, EveryWordAPlayerReadsStandsOutByFourAndAHalfToOne) {
    const ScreenCase& c = GetParam();
    TempDir data, shots;
    GameSession game(data.path(), onGamePack(c.store));
    c.reach(game);
    const std::string png = (shots.path() / (std::string(c.name) + ".png")).string();
    game.run("screenshot " + png);
    game.quit();
    const Picture shot = load(png);
    ASSERT_EQ(shot.width, 1024);
    for (const Word& word : c.words) {
        const Measure m = measure(shot, word);
        EXPECT_GE(m.wordPixels, kLeastWordPixels) << word.what << ": not on the screen where it should be";
        EXPECT_GE(m.ratio, kLeast) << word.what << " (" << m.wordPixels << " pixels of its own, "
                                   << m.aroundPixels << " around)";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, TextContrast, ::testing::ValuesIn(screens()),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) {
                             return std::string(info.param.name);
                         });

// The measure itself: light words on a light ground fail it, the same words
// on a dark ground pass, and a word that is not there is told apart.
TEST(ContrastMeasure, TellsLightOnLightFromLightOnDark) {
    const auto picture = [](Rgb ground) {
        Picture p;
        p.width = 40;
        p.height = 20;
        p.rgba.assign(std::size_t(p.width * p.height) * 4, 255);
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) {
                const bool stroke = y >= 6 && y < 14 && x % 8 < 3;
                std::uint8_t* q = p.rgba.data() + (std::size_t(y) * 40 + std::size_t(x)) * 4;
                q[0] = stroke ? 255 : std::uint8_t(ground.r);
                q[1] = stroke ? 255 : std::uint8_t(ground.g);
                q[2] = stroke ? 255 : std::uint8_t(ground.b);
            }
        return p;
    };
    const Word word{"strokes", 0, 0, 39, 19, kWhite};
    EXPECT_LT(measure(picture({245, 190, 150}), word).ratio, kLeast) << "white on peach";
    EXPECT_GE(measure(picture({90, 40, 10}), word).ratio, kLeast) << "white on dark brown";
    EXPECT_EQ(measure(picture({90, 40, 10}), {"absent", 0, 0, 39, 19, {0, 200, 0}}).wordPixels, 0);
}

}  // namespace
