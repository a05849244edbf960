// The screens' table names each screen by the key its files go by, and a
// screen whose files are not in is not built (nothing of it runs, the
// hidden-object place is not advanced) until they are.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/game_state.h"
#include "app/screens.h"
#include "engine/render/screen_wait.h"
#include "engine/services/screen_files.h"
#include "game_render_stage.h"

namespace {

// Files that never come; each key asked for is noted.
class NoFilesYet final : public engine::ScreenFilesSource {
public:
    explicit NoFilesYet(std::vector<std::string>& asked) : asked_(asked) {}
    bool isReady(const std::string&) override { return false; }
    float getProgress(const std::string&) override { return 0.0f; }
    void request(const std::string& key) override { asked_.push_back(key); }

private:
    std::vector<std::string>& asked_;
};

class ScreenKeys : public testing_support::GameRenderStage {
protected:
    ScreenKeys() { engine::setScreenFilesSource(std::make_unique<NoFilesYet>(asked)); }
    ~ScreenKeys() override { engine::setScreenFilesSource(nullptr); }
    std::vector<std::string> asked;
};

TEST_F(ScreenKeys, EachScreenWaitsUnderItsOwnKey) {
    const struct {
        const char* key;
        std::function<engine::RefPtr<engine::Scene>()> make;
    } cases[] = {
        {"title", screens::mainScreen},
        {"room_select", screens::roomSelect},
        {"room1", [] { return screens::room(1); }},
        {"room5", [] { return screens::room(5); }},
        {"loading", screens::roomLoading},
    };
    for (const auto& c : cases) {
        asked.clear();
        engine::RefPtr<engine::Scene> scene = c.make();
        auto* wait = dynamic_cast<engine::ScreenWait*>(scene.get());
        ASSERT_NE(wait, nullptr) << c.key;
        EXPECT_EQ(wait->getKey(), c.key);
        EXPECT_EQ(asked, std::vector<std::string>{c.key});
    }
    asked.clear();
    EXPECT_EQ(screens::room(0), nullptr);
    EXPECT_EQ(screens::room(6), nullptr);
    EXPECT_TRUE(asked.empty()) << "no room, no files asked for";
}

// The level the scene will play once it has advanced from the saved place.
TEST_F(ScreenKeys, TheHiddenObjectSceneWaitsForTheLevelItWillPlay) {
    const struct {
        int level, subLevel;
        const char* key;
    } cases[] = {
        {0, 0, "hidden1"},   // a new player
        {4, 2, "hidden4"},   // the next sub-level of the same level
        {4, 3, "hidden5"},   // the level after
        {30, 1, "hidden1"},  // the cycle starts again
        {31, 1, "hidden1"},  // a place that names no level starts it again too
    };
    for (const auto& c : cases) {
        which_hidden_level = c.level;
        SubLevel_No = c.subLevel;
        asked.clear();
        engine::RefPtr<engine::Scene> scene = screens::hiddenObject();
        auto* wait = dynamic_cast<engine::ScreenWait*>(scene.get());
        ASSERT_NE(wait, nullptr) << c.key;
        EXPECT_EQ(wait->getKey(), c.key) << c.level << "/" << c.subLevel;
        EXPECT_EQ(which_hidden_level, c.level) << "the scene is not built while it waits";
        EXPECT_EQ(SubLevel_No, c.subLevel);
    }
    which_hidden_level = 0;
    SubLevel_No = 0;
}

}  // namespace
