/*
 * Plays the game through its own screens up to a hidden-object scene and works out independently
 * what that scene should contain. The entering helpers tap positions taken from a fresh state and
 * wait out animations between taps, so each relies on the screen the previous one left. The time
 * of the scene's log line then goes through clockSecond into expectedFindOrder, which repeats the
 * twister shuffle and the rand shuffle. The remaining helpers turn state fields, output lines and
 * picture headers into values a test can compare.
 */
#include "hidden_object_play.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include "placement_table.h"

namespace hidden_object_test {

std::vector<std::string> storeArgs(int coins, const std::vector<std::string>& more) {
    std::vector<std::string> args = {"--store", "isFirst=1",
                                     "--store", "TotalGameCoin=" + std::to_string(coins),
                                     "--store", "OpenLevelNo=1"};
    for (const std::string& seed : more) args.insert(args.end(), {"--store", seed});
    return args;
}

double enterHiddenObjectScene(LiveGame& game) {
    game.wait(1.2);  // the title's play button has popped in
    game.tap(game.state().at("play_btn"));
    game.wait(2.5);  // the room-select screen is in and takes touches
    return enterFromRoomSelect(game);
}

double enterFromRoomSelect(LiveGame& game) {
    const State roomSelect = game.state();
    // Checked before any tap, so a wait that was too short is reported here instead of as a
    // missing room1 field.
    if (roomSelect.at("screen") != "level_screen") throw std::runtime_error("not on the room-select screen");
    game.tap(roomSelect.at("room1"));
    game.wait(2.5);  // room 1 is in, its offered marker has popped in, touches are on
    const State room = game.state();
    game.tap(room.at("thumb" + room.at("next_item")));
    game.wait(0.6);  // too few coins: the not-enough-coins pop-up has grown in
    game.tap(game.state().at("popup_play"));
    // The search covers the whole run, so a second entry finds the first scene's line as well; the
    // last one belongs to the scene just built.
    const auto built = linesStarting(game, "log", "which_hidden_level=");
    if (built.empty()) throw std::runtime_error("no hidden-object scene was built");
    game.wait(kFrame);  // the push takes effect
    return built.back().time;
}

void leaveThroughExitPopup(LiveGame& game) {
    game.tap(game.state().at("level_btn"));
    game.wait(0.5);  // its press animation, then the exit pop-up
    game.tap(game.state().at("exit_yes"));
    game.wait(2.0);  // the room-select screen takes touches after 1.5 s
}

// Building the game from data.path() relies on data being declared before game, since members are
// initialised in the order of declaration.
EnteredScene::EnteredScene(const std::vector<std::string>& args) : game(data.path(), args) {
    builtAt = enterHiddenObjectScene(game);
    game.wait(1.5);
    start = game.state();
    // Sub-level 2 gives (2 - 1) * 10 + 1 = 11, so its objects are 11 to 20. The scene number
    // passed below is 1 because the run is fresh.
    const int first = (std::stoi(start.at("sublevel")) - 1) * 10 + 1;
    order = expectedFindOrder(first, 1, clockSecond(kEpoch, builtAt));
}

std::vector<int> listedObjects(const State& state) {
    std::vector<int> slots(6, 0);
    for (int k = 1; k <= 5; ++k) slots[k] = std::stoi(state.at("slot" + std::to_string(k)));
    return slots;
}

int slotOf(const State& state, int n) {
    const auto slots = listedObjects(state);
    // Asking for n = 0 returns the first empty slot, since empty slots are listed as 0.
    for (int k = 1; k <= 5; ++k)
        if (slots[k] == n) return k;
    return 0;
}

std::vector<int> twisterPermutation(int first, int scene) {
    std::mt19937 twister;  // the game's: default seed, fresh at the start of a run
    std::vector<int> order;
    // The earlier scenes are shuffled only to move the generator on. They may use this scene's
    // numbers, because what std::shuffle draws depends on how many entries there are and not on
    // their values. Its algorithm is left to the standard library, so the result matches only a
    // game built with the same one.
    for (int s = 1; s <= scene; ++s) {
        order.clear();
        for (int n = first; n < first + 10; ++n) order.push_back(n);
        std::shuffle(order.begin(), order.end(), twister);
    }
    return order;
}

std::vector<int> expectedFindOrder(int first, int scene, std::time_t seconds) {
    std::vector<int> order = twisterPermutation(first, scene);
    std::srand(static_cast<unsigned>(seconds));
    for (int i = 0; i + 1 < 10; ++i) {
        // Place i swaps with one of the places from i to the end: at i = 0, j is 0 to 9, and at i
        // = 8 it is 0 or 1. A draw of 0 leaves the entry alone but still uses up a rand value, so
        // the number of draws is fixed at nine.
        const int j = std::rand() % (10 - i);
        if (j != 0) std::swap(order[i], order[i + j]);
    }
    return order;
}

std::time_t clockSecond(long long epoch, double t) {
    // The small addition keeps a time that falls a hair short of a whole second in that second:
    // 2.9999995 counts as 3.
    return static_cast<std::time_t>(epoch + static_cast<long long>(std::floor(t + 1e-6)));
}

engine::Size pictureSize(const std::string& file) {
    std::ifstream png(std::string(CASOLARA_GAME_PACK) + "/" + file, std::ios::binary);
    // A PNG begins with an 8-byte signature, then the IHDR chunk's 4-byte length and 4-byte type,
    // so the width is at byte 16 and the height at byte 20, both big-endian.
    unsigned char header[24] = {};
    if (!png.read(reinterpret_cast<char*>(header), sizeof header))
        throw std::runtime_error("no picture " + file);
    auto bigEndian = [&](int at) {
        return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
    };
    return {static_cast<float>(bigEndian(16)), static_cast<float>(bigEndian(20))};
}

bool inObjectBox(int level, int n, engine::Vec2 p) {
    const engine::Size size =
        pictureSize("HO_Use_Obj_" + std::to_string(level) + "_" + std::to_string(n) + ".png");
    const ObjectPlace place = getObjectPosition(level, n);
    // The place is the middle of the picture, so half its size reaches each way, edges included.
    return std::abs(p.x - place.x) <= size.width / 2 && std::abs(p.y - place.y) <= size.height / 2;
}

engine::Vec2 pointOf(const std::string& value) {
    std::istringstream in(value);
    float x = 0, y = 0;
    in >> x >> y;
    return {x, y};
}

std::vector<OutputLine> linesStarting(const LiveGame& game, const std::string& kind,
                                      const std::string& prefix, double from) {
    std::vector<OutputLine> out;
    // The half millisecond of slack keeps a line whose time reads slightly below `from`.
    for (const auto& l : game.output().lines)
        if (l.kind == kind && l.time >= from - 0.0005 && l.text.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
}

std::vector<OutputLine> plays(const LiveGame& game, const std::string& file, double from) {
    // The space after the name stops a file from matching another whose name merely begins with
    // it.
    return linesStarting(game, "sound", "play " + file + " ", from);
}

}  // namespace hidden_object_test
