// The player bot's checks of the money against the settings file as it lies on
// disk, not against the store the game holds in memory: a save that never
// reached the disk must fail the bot. The game here is a stand-in that shows
// a room with a chosen counter; the file is written by the test.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "autoplay/player.h"
#include "harness_run.h"

using namespace testing_support;

namespace {

// A room on screen whose counter and coins in flight the test sets; its store
// in memory always agrees with the counter.
class StandInGame : public engine::HarnessControl {
public:
    int coins = 500, paying = 0, awarding = 0;

    void wait(double seconds) override { now_ += seconds; }
    void tap(engine::Vec2) override {}
    void touchDown(engine::Vec2) override {}
    void touchMove(engine::Vec2) override {}
    void touchUp(engine::Vec2) override {}
    void releaseKey(int) override {}
    void enterBackground() override {}
    void enterForeground() override {}
    engine::StateFields readState() override {
        return {{"screen", "Vel_Living_Room"},
                {"coins", std::to_string(coins)},
                {"coins_paying", std::to_string(paying)},
                {"coins_awarding", std::to_string(awarding)},
                {"room", "1"},
                {"next_item", "1"},
                {"thumb1", "512.00 300.00 -1 0.00"}};
    }
    std::map<std::string, std::string> readStore() override {
        return {{"TotalGameCoin", std::to_string(coins - 100 * paying + 100 * awarding)}};
    }
    void observeLines(std::function<void(std::string_view, std::string_view)>) override {}
    void printLine(std::string_view, std::string_view) override {}
    bool screenshot(const std::string&) override { return false; }
    double now() const override { return now_; }
    bool hasEnded() const override { return false; }

private:
    double now_ = 10;
};

void writeStoreFile(const std::filesystem::path& path, int coins) {
    std::ofstream(path) << "casolara-settings 1\nTotalGameCoin=" << coins << "\nisFirst=true\n";
}

}  // namespace

TEST(PlayerChecks, TheStoredBalanceIsReadFromTheFileOnDisk) {
    const struct {
        const char* name;
        int onDisk, counter, paying, awarding;
        bool holds;
    } cases[] = {
        {"all landed, saved", 500, 500, 0, 0, true},
        {"all landed, the save never reached the disk", 900, 500, 0, 0, false},
        {"a payment of 400 with three coins to land", 100, 400, 3, 0, true},
        {"the same, the payment never saved", 500, 400, 3, 0, false},
        {"an award with two coins to land", 1000, 800, 0, 2, true},
        {"the same, only the landed coins saved", 800, 800, 0, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir data;
        const auto file = data.path() / "settings.txt";
        writeStoreFile(file, c.onDisk);
        StandInGame game;
        game.coins = c.counter;
        game.paying = c.paying;
        game.awarding = c.awarding;
        autoplay::Player player(game, {1, "", 600, file.string()});
        player.step();
        EXPECT_EQ(player.failure().empty(), c.holds) << player.failure();
        if (!c.holds) {
            EXPECT_NE(player.failure().find("settings file holds"), std::string::npos) << player.failure();
        }
    }
}

TEST(PlayerChecks, ASettingsFileThatCannotBeReadFailsTheBot) {
    TempDir data;
    StandInGame game;
    autoplay::Player player(game, {1, "", 600, (data.path() / "settings.txt").string()});
    player.step();
    EXPECT_NE(player.failure().find("cannot be read"), std::string::npos) << player.failure();
}
