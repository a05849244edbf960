// The game killed (SIGKILL) at chosen moments of a payment, an award and a hint
// purchase, on the simulated clock, and what the settings file then holds: the
// state before the operation or after it, whole, never one between. The coins
// still flying on the counter are no part of what is stored. Some moments are
// followed by a restart on the same folder, to see what the player gets back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "autoplay/store_file.h"
#include "game_session.h"
#include "room_table.h"

using namespace testing_support;

namespace {

using Store = std::map<std::string, std::string>;

constexpr double kCoinGap = 0.15;  // between two coins, and the flight of one
constexpr double kFrame = 1.0 / 60.0;

std::vector<std::string> seeded(const std::vector<std::string>& keys) {
    std::vector<std::string> args = {"--store", "isFirst=1", "--store", "OpenLevelNo=5"};
    for (const auto& k : keys) args.insert(args.end(), {"--store", k});
    return onGamePack(args);
}

Store fileOnDisk(const std::filesystem::path& file) {
    auto entries = autoplay::readStoreFile(file.string());
    EXPECT_TRUE(entries) << file << " cannot be read";
    return entries.value_or(Store{});
}

// The keys of `expected` as `actual` holds them (a missing key reads 0).
Store keysOf(const Store& actual, const Store& expected) {
    Store seen;
    for (const auto& [key, value] : expected) seen[key] = actual.count(key) ? actual.at(key) : "0";
    return seen;
}

double lastTimeOf(const GameSession& game, const std::string& logLine) {
    const auto found = linesStarting(game.lines(), "log", logLine);
    return found.empty() ? -1 : found.back().time;
}

// Waits until simulated time `t` (the next whole frame).
void waitUntil(GameSession& game, double t) {
    if (t > game.now() + kFrame / 2) game.wait(t - game.now());
}

std::string variantAfterPayment(int room, int item) {
    return hasDefaultLook(*findRoomTable(room), item) ? "0" : "1";
}

// The balance left after paying for an item.
std::string afterPaying(int coins, int room, int item) {
    return std::to_string(coins - findRoomTable(room)->items[item - 1].price);
}

// --- the way to each operation ------------------------------------------------------

// Each road below plays up to the moment the operation is decided and returns
// that time; or, `shortOf` it, stops a moment before and returns the time it
// stopped.

// A room's item bought: the purchase is decided 0.2 s after the tap on its
// marker ("You Have Enough Coin").
double buyItem(GameSession& game, int room, int item, bool shortOf = false) {
    game.enterRoom(room);
    game.tap(positionOf(game.state()["thumb" + std::to_string(item)]));
    game.wait(shortOf ? 0.1 : 0.25);
    return shortOf ? game.now() : lastTimeOf(game, "You Have Enough Coin");
}

// The living room's third item (400), from 5,000 coins.
double buyLivingRoomItemThree(GameSession& game, bool shortOf) {
    return buyItem(game, 1, 3, shortOf);
}

// Too few coins for the living room's first item: its pop-up's Play, and on
// into the level until its touches are on.
void enterTheLevel(GameSession& game) {
    game.enterRoom(1);
    game.tap(positionOf(game.state()["thumb1"]));
    game.wait(0.5);
    game.tap(game.state()["popup_play"]);
    game.wait(1.6);
}

// The level's tenth find: the level is complete ("Level Complete"), and its
// award decided, 0.8 s later.
double completeTheLevel(GameSession& game, bool shortOf) {
    enterTheLevel(game);
    if (!findObjects(game, 10)) return -1;
    game.wait(shortOf ? 0.5 : 0.85);
    return shortOf ? game.now() : lastTimeOf(game, "Level Complete");
}

// The ten hints of every start used, the purchase pop-up opened by the next
// hint tap, and pack 1 (2 hints, 200 coins) bought: the purchase is decided on
// the button's release.
double buyAHintPack(GameSession& game, bool shortOf) {
    enterTheLevel(game);
    for (int hint = 0; hint <= 10; ++hint) {
        game.tap(game.state()["hint_btn"]);
        game.wait(1.05);
    }
    if (game.state()["hint_popup_open"] != "1") return -1;
    const std::string buy = positionOf(game.state()["buy1"]);
    game.run("down " + buy + "\nwait 0.1");
    if (shortOf) return game.now();
    game.run("up " + buy + "\nwait " + std::to_string(kFrame));  // the release reaches the game in this frame
    const double released = game.now();
    EXPECT_EQ(game.state()["hints"], "2") << "the pack is bought";
    return released;
}

// The study room's fifth item (3,000).
double buyStudyRoomItemFive(GameSession& game) {
    return buyItem(game, 5, 5);
}

// --- kills over every coin step ---------------------------------------------------------

struct Operation {
    const char* name;
    std::vector<std::string> seeds;
    std::function<double(GameSession&, bool shortOf)> decide;  // the road to it (above)
    double firstLanding;                                       // of its first coin, after the decision
    int coins;
    Store before, after;
};

const Operation kOperations[] = {
    {"Payment",
     {"TotalGameCoin=5000", "LevelItemComplete1=2"},
     buyLivingRoomItemThree,
     2 * kCoinGap,
     4,
     {{"TotalGameCoin", "5000"}, {"LevelItemComplete1", "2"}, {"LevelItemApply1_3", "0"}},
     {{"TotalGameCoin", afterPaying(5000, 1, 3)},
      {"LevelItemComplete1", "3"},
      {"LevelItemApply1_3", variantAfterPayment(1, 3)}}},
    {"Award",
     {"TotalGameCoin=0"},
     completeTheLevel,
     2 * kCoinGap,
     5,
     {{"TotalGameCoin", "0"}, {"LevelItemComplete1", "0"}},
     {{"TotalGameCoin", "500"}, {"LevelItemComplete1", "0"}}},
    {"HintPack",
     {"TotalGameCoin=300"},
     buyAHintPack,
     2 * kCoinGap,
     2,
     {{"TotalGameCoin", "300"}},
     {{"TotalGameCoin", "100"}}},
};

// A kill point: the operation (index into kOperations) and the coins landed
// on the counter when the game is killed; -1 for a kill a moment before it is decided.
struct KillPoint {
    int operation;
    int landed;
};

std::vector<KillPoint> everyCoinStep() {
    std::vector<KillPoint> points;
    for (int op = 0; op < static_cast<int>(std::size(kOperations)); ++op)
        for (int landed = -1; landed <= kOperations[op].coins; ++landed) points.push_back({op, landed});
    return points;
}

std::string killPointName(const KillPoint& point) {
    return std::string(kOperations[point.operation].name) + "_" +
           (point.landed < 0 ? std::string("JustBefore") : std::to_string(point.landed) + "Landed");
}

void PrintTo(const KillPoint& point, std::ostream* out) {
    *out << killPointName(point);
}

class KilledDuring : public ::testing::TestWithParam<KillPoint> {};

TEST_P(KilledDuring, AnOperationIsStoredWholeOrNotAtAll) {
    const Operation& op = kOperations[GetParam().operation];
    const int landed = GetParam().landed;
    TempDir data;
    {
        GameSession game(data.path(), seeded(op.seeds));
        const double decided = op.decide(game, landed < 0);
        ASSERT_GT(decided, 0) << "the road to the operation is blocked";
        if (landed >= 0) {
            // Halfway between the landing of coin `landed` and the next one.
            waitUntil(game, decided + op.firstLanding + kCoinGap * (landed - 1) + kCoinGap / 2);
            EXPECT_EQ(std::atoi(game.state()["coins_flying"].c_str()), op.coins - landed);
        }
        game.kill();
    }
    const Store stored = fileOnDisk(data.path() / "settings.txt");
    if (landed < 0) {
        EXPECT_EQ(keysOf(stored, op.before), op.before) << "killed a moment before it was decided";
        return;
    }
    EXPECT_EQ(keysOf(stored, op.after), op.after) << "killed with " << landed << " coins landed";
    // The previous generation is the state just before the operation's one save.
    EXPECT_EQ(keysOf(fileOnDisk(data.path() / "settings.txt.prev"), op.before), op.before);
}

INSTANTIATE_TEST_SUITE_P(EveryCoinStep, KilledDuring, ::testing::ValuesIn(everyCoinStep()),
                         [](const ::testing::TestParamInfo<KillPoint>& info) {
                             return killPointName(info.param);
                         });

// --- the moments players lost coins at, and what a restart gives back ---------------------

struct Moment {
    const char* name;
    std::vector<std::string> seeds;
    std::function<void(GameSession&)> play;  // up to the kill
    Store stored;                            // what the settings file holds then
    int room;                                // entered after the restart
    std::string nextItem;                    // the item it offers
    int item;                                // one whose look is seen
    std::string variant;                     // its variant ("0": its default look)
};

const Moment kMoments[] = {
    {"TheVariantPanelOpenBeforeAnyPick",
     {"TotalGameCoin=5000", "LevelItemComplete1=2"},
     [](GameSession& game) {
         buyLivingRoomItemThree(game, false);
         game.wait(1.3);
         EXPECT_EQ(game.state()["panel_open"], "1");
     },
     {{"TotalGameCoin", afterPaying(5000, 1, 3)},
      {"LevelItemComplete1", "3"},
      {"LevelItemApply1_3", variantAfterPayment(1, 3)}},
     1,
     "4",
     3,
     variantAfterPayment(1, 3)},
    {"TwoSecondsIntoAThreeThousandPayment",
     {"TotalGameCoin=3400", "LevelItemComplete5=4"},
     [](GameSession& game) { waitUntil(game, buyStudyRoomItemFive(game) + 2.0); },
     {{"TotalGameCoin", afterPaying(3400, 5, 5)},
      {"LevelItemComplete5", "5"},
      {"LevelItemApply5_5", variantAfterPayment(5, 5)}},
     5,
     "6",
     5,
     variantAfterPayment(5, 5)},
    {"AVariantPickedBeforeDone",
     {"TotalGameCoin=5000", "LevelItemComplete1=2"},
     [](GameSession& game) {
         buyLivingRoomItemThree(game, false);
         game.wait(1.9);  // the living room takes no pick while the purchase keeps it busy (2.0 s)
         game.tap(game.state()["variant2"]);
         game.wait(0.3);
         EXPECT_EQ(fieldsOf(game.state()["item3"])[2], "2") << "the pick is taken";
     },
     {{"TotalGameCoin", afterPaying(5000, 1, 3)}, {"LevelItemComplete1", "3"}, {"LevelItemApply1_3", "2"}},
     1,
     "4",
     3,
     "2"},
    {"DoneWhileThePaymentsCoinsStillFly",
     {"TotalGameCoin=3200", "LevelItemComplete5=4"},
     [](GameSession& game) {
         const double decided = buyStudyRoomItemFive(game);
         waitUntil(game, decided + 1.45);
         game.tap(game.state()["done_btn"]);
         waitUntil(game, decided + 1.6);
         EXPECT_GT(std::atoi(game.state()["coins_flying"].c_str()), 0);
     },
     {{"TotalGameCoin", afterPaying(3200, 5, 5)}, {"LevelItemComplete5", "5"}},
     5,
     "6",
     5,
     variantAfterPayment(5, 5)},
    {"AThirdOfASecondAfterTheCoinsStartToFly",
     {"TotalGameCoin=5000", "LevelItemComplete1=2"},
     [](GameSession& game) { waitUntil(game, buyLivingRoomItemThree(game, false) + 0.35); },
     {{"TotalGameCoin", afterPaying(5000, 1, 3)}, {"LevelItemComplete1", "3"}},
     1,
     "4",
     3,
     variantAfterPayment(1, 3)},
    {"TheTenthItemsPanelOpen",
     {"OpenLevelNo=1", "TotalGameCoin=1300", "LevelItemComplete1=9"},
     [](GameSession& game) {
         buyItem(game, 1, 10);
         game.wait(1.3);
         EXPECT_EQ(game.state()["panel_open"], "1");
     },
     {{"TotalGameCoin", afterPaying(1300, 1, 10)},
      {"LevelItemComplete1", "10"},
      {"LevelItemApply1_10", variantAfterPayment(1, 10)},
      {"OpenLevelNo", "2"}},
     2,
     "1",
     1,
     "0"},
    {"ThePurchaseMadeByItselfBackFromALevel",
     {"TotalGameCoin=0"},
     [](GameSession& game) {
         enterTheLevel(game);
         ASSERT_TRUE(playHiddenObjectLevel(game));
         game.wait(0.1);  // back in the room, which pays for its first item (500) by itself
         EXPECT_GT(std::atoi(game.state()["coins_flying"].c_str()), 0);
     },
     {{"TotalGameCoin", "0"}, {"LevelItemComplete1", "1"}, {"LevelItemApply1_1", variantAfterPayment(1, 1)}},
     1,
     "2",
     1,
     "0"},
    {"HalfASecondAfterALevelIsComplete",
     {"TotalGameCoin=0"},
     [](GameSession& game) { waitUntil(game, completeTheLevel(game, false) + 0.5); },
     {{"TotalGameCoin", "500"},
      {"LevelItemComplete1", "0"},
      {"HiddenLevelNo", "1"},
      {"HiddenSubLevelNo", "1"}},
     1,
     "1",
     1,
     "0"},
};

void PrintTo(const Moment& moment, std::ostream* out) {
    *out << moment.name;
}

class KilledAt : public ::testing::TestWithParam<Moment> {};

TEST_P(KilledAt, TheRestartHasTheOperationWhole) {
    const Moment& m = GetParam();
    TempDir data;
    {
        GameSession game(data.path(), seeded(m.seeds));
        m.play(game);
        game.kill();
    }
    EXPECT_EQ(keysOf(fileOnDisk(data.path() / "settings.txt"), m.stored), m.stored);
    GameSession again(data.path(), onGamePack());
    again.enterRoom(m.room);
    auto s = again.state();
    EXPECT_EQ(s["coins"], m.stored.at("TotalGameCoin"));
    EXPECT_EQ(s["next_item"], m.nextItem) << "the item offered";
    const auto look = fieldsOf(s["item" + std::to_string(m.item)]);
    ASSERT_EQ(look.size(), 4u);
    EXPECT_EQ(look[2], m.variant) << "item " << m.item << "'s variant";
    EXPECT_EQ(look[3], "1") << "item " << m.item << " is shown";
    for (const auto& l : again.lines())
        if (l.kind == "warn") ADD_FAILURE() << "the restart warned: " << l.text;
}

INSTANTIATE_TEST_SUITE_P(IssueMoments, KilledAt, ::testing::ValuesIn(kMoments),
                         [](const ::testing::TestParamInfo<Moment>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
