// Every screen of the game, shot through the headless harness on the generated
// pack, looks the same drawn the game's way (atlases, unblended solid parts,
// no clear under a full-screen picture, off-screen quads left out) and drawn
// plain (--plain-render: every picture its own texture, everything blended,
// the whole frame cleared). Blending order may move a channel by a few levels,
// nothing more; and a picture that really differs fails the comparison.
//
// And every frame drawn as the game draws it, only what changed since the
// last one, is the frame drawn whole (--full-redraw), pixel for pixel, over a
// few seconds of each screen drawn every frame.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "game_session.h"

using namespace testing_support;

namespace {

// The most a channel may move between the two ways of drawing.
constexpr int kBlendingTolerance = 3;

struct Difference {
    int largest = 0;        // of any channel
    long pixelsBeyond = 0;  // pixels with a channel beyond the tolerance
    bool sameSize = true;
};

std::vector<std::uint8_t> rgbaOf(const std::string& png, int& w, int& h) {
    SDL_Surface* loaded = IMG_Load(png.c_str());
    if (!loaded) return {};
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    w = rgba->w;
    h = rgba->h;
    std::vector<std::uint8_t> px(std::size_t(w) * std::size_t(h) * 4);
    for (int y = 0; y < h; ++y)
        std::memcpy(
            px.data() + std::size_t(y) * std::size_t(w) * 4,
            static_cast<const std::uint8_t*>(rgba->pixels) + std::size_t(y) * std::size_t(rgba->pitch),
            std::size_t(w) * 4);
    SDL_FreeSurface(rgba);
    return px;
}

Difference compare(const std::string& a, const std::string& b) {
    int wa = 0, ha = 0, wb = 0, hb = 0;
    const auto pa = rgbaOf(a, wa, ha), pb = rgbaOf(b, wb, hb);
    Difference d;
    d.sameSize = !pa.empty() && wa == wb && ha == hb;
    if (!d.sameSize) return d;
    for (std::size_t i = 0; i < pa.size(); i += 4) {
        int pixel = 0;
        for (std::size_t c = 0; c < 4; ++c) pixel = std::max(pixel, std::abs(pa[i + c] - pb[i + c]));
        d.largest = std::max(d.largest, pixel);
        d.pixelsBeyond += pixel > kBlendingTolerance ? 1 : 0;
    }
    return d;
}

// --- the screens -------------------------------------------------------------------

std::vector<std::string> storeOf(std::initializer_list<std::string> keys) {
    std::vector<std::string> args = {"--store", "isFirst=1", "--store", "OpenLevelNo=3"};
    for (const auto& k : keys) args.insert(args.end(), {"--store", k});
    return args;
}

// The living room with all ten items, each in a look of its own.
std::vector<std::string> fullLivingRoom() {
    std::vector<std::string> args = storeOf({"TotalGameCoin=500", "LevelItemComplete1=10"});
    for (int item = 1; item <= 10; ++item)
        args.insert(args.end(), {"--store", "LevelItemApply1_" + std::to_string(item) + "=" +
                                                std::to_string(1 + item % 3)});
    return args;
}

void openRoomSelect(GameSession& game) {
    game.run("wait 1.2\ntap 512 232\nwait 0.6");
}

void openCoinPopup(GameSession& game) {
    game.enterRoom(1);
    game.tap(positionOf(game.state()["thumb1"]));  // too few coins
    game.wait(0.5);
}

void revealALook(GameSession& game) {
    game.enterRoom(1);
    game.tap(positionOf(game.state()["item6"]));  // the panel comes up for item 6
    game.wait(1.0);
    game.tap(game.state()["variant2"]);
    game.wait(0.7);  // the emitters trace its outline
}

struct ScreenCase {
    const char* name;
    std::vector<std::string> store;
    std::function<void(GameSession&)> reach;
};

const std::vector<ScreenCase>& screens() {
    static const std::vector<ScreenCase> cases = {
        {"TitleComingIn", storeOf({}), [](GameSession& g) { g.wait(0.9); }},
        {"Title", storeOf({}), [](GameSession& g) { g.wait(2.0); }},
        // The title and the play button in their idle jumps at once, far apart:
        // frames redrawn in two parts.
        {"TitleJumping", storeOf({}), [](GameSession& g) { g.wait(4.0); }},
        {"RoomSelectComingIn", storeOf({"LevelItemComplete1=10", "LevelItemComplete2=4"}), openRoomSelect},
        {"RoomSelect", storeOf({"LevelItemComplete1=10", "LevelItemComplete2=4"}),
         [](GameSession& g) {
             openRoomSelect(g);
             g.wait(2.0);
         }},
        {"LivingRoomFirstVisit", storeOf({"TotalGameCoin=500"}), [](GameSession& g) { g.enterRoom(1); }},
        {"KitchenFirstVisit", storeOf({"TotalGameCoin=500"}), [](GameSession& g) { g.enterRoom(2); }},
        {"BedroomFirstVisit", storeOf({"TotalGameCoin=500"}), [](GameSession& g) { g.enterRoom(3); }},
        {"DressingRoomFirstVisit", storeOf({"TotalGameCoin=500", "OpenLevelNo=5"}),
         [](GameSession& g) { g.enterRoom(4); }},
        {"StudyRoomFirstVisit", storeOf({"TotalGameCoin=500", "OpenLevelNo=5"}),
         [](GameSession& g) { g.enterRoom(5); }},
        {"LivingRoomComplete", fullLivingRoom(), [](GameSession& g) { g.enterRoom(1); }},
        {"LivingRoomRevealingALook", fullLivingRoom(), revealALook},
        {"CoinPopup", storeOf({"TotalGameCoin=0"}), openCoinPopup},
        {"HiddenObjectLevel", storeOf({"TotalGameCoin=0"}),
         [](GameSession& g) {
             openCoinPopup(g);
             g.tap(g.state()["popup_play"]);
             g.wait(0.5);
         }},
        {"HiddenObjectHint", storeOf({"TotalGameCoin=0"}),
         [](GameSession& g) {
             openCoinPopup(g);
             g.tap(g.state()["popup_play"]);
             g.wait(1.5);
             g.tap(g.state()["hint_btn"]);  // its burst marks the object
             g.wait(0.2);
         }},
        {"ExitPopup", storeOf({"TotalGameCoin=500"}),
         [](GameSession& g) {
             g.enterRoom(1);
             g.run("key back\nwait 0.6");
         }},
        {"LoadingScreen", fullLivingRoom(),
         [](GameSession& g) {
             g.enterRoom(1);
             g.wait(1.0);  // Next comes in
             g.tap(g.state()["next_btn"]);
             g.wait(2.0);  // its bar and More are in
         }},
    };
    return cases;
}

// Plays to the screen and shoots it, drawn the game's way or plain.
std::string shoot(const ScreenCase& c, const TempDir& folder, bool plain) {
    TempDir data;
    std::vector<std::string> args = c.store;
    if (plain) args.push_back("--plain-render");
    GameSession game(data.path(), onGamePack(args));
    c.reach(game);
    const std::string png =
        (folder.path() / (std::string(c.name) + (plain ? "_plain.png" : ".png"))).string();
    game.run("screenshot " + png);
    game.quit();
    return png;
}

class ScreenPictures : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(ScreenPictures, LookTheSameDrawnPlain) {
    TempDir shots;
    const ScreenCase& c = GetParam();
    const Difference d = compare(shoot(c, shots, false), shoot(c, shots, true));
    ASSERT_TRUE(d.sameSize) << "both shots written, of one size";
    EXPECT_EQ(d.pixelsBeyond, 0) << "largest channel difference " << d.largest;
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, ScreenPictures, ::testing::ValuesIn(screens()),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) {
                             return std::string(info.param.name);
                         });

// Plays to the screen drawing every frame, only its changes or whole, and
// shoots it every quarter of a second for two seconds.
std::vector<std::string> shootFrames(const ScreenCase& c, const TempDir& folder, bool whole) {
    TempDir data;
    std::vector<std::string> args = c.store;
    args.push_back("--draw-every-frame");
    if (whole) args.push_back("--full-redraw");
    GameSession game(data.path(), onGamePack(args));
    c.reach(game);
    std::vector<std::string> shots;
    for (int shot = 0; shot < 8; ++shot) {
        shots.push_back(
            (folder.path() / (std::string(c.name) + std::to_string(shot) + (whole ? "_whole.png" : ".png")))
                .string());
        game.run("screenshot " + shots.back() + "\nwait 0.25");
    }
    game.quit();
    return shots;
}

TEST_P(ScreenPictures, LookTheSameRedrawnWhereTheyChangedAsRedrawnWhole) {
    TempDir shots;
    const ScreenCase& c = GetParam();
    const std::vector<std::string> changed = shootFrames(c, shots, false),
                                   whole = shootFrames(c, shots, true);
    for (std::size_t shot = 0; shot < changed.size(); ++shot) {
        const Difference d = compare(changed[shot], whole[shot]);
        ASSERT_TRUE(d.sameSize) << "shot " << shot;
        EXPECT_EQ(d.largest, 0) << "shot " << shot << " at " << 0.25 * double(shot) << " s";
    }
}

// The comparison itself: one item in another look is a different picture.
TEST(ScreenComparison, AnotherLookOfOneItemFailsIt) {
    TempDir shots;
    std::vector<std::string> other = fullLivingRoom();
    other.insert(other.end(), {"--store", "LevelItemApply1_6=3"});  // the full room has look 1 there
    const ScreenCase room{"Room", fullLivingRoom(), [](GameSession& g) { g.enterRoom(1); }};
    const ScreenCase changed{"Changed", other, [](GameSession& g) { g.enterRoom(1); }};
    const Difference d = compare(shoot(room, shots, false), shoot(changed, shots, false));
    ASSERT_TRUE(d.sameSize);
    EXPECT_GT(d.largest, kBlendingTolerance);
    EXPECT_GT(d.pixelsBeyond, 100);
}

}  // namespace
