// A screen whose files are not in waits alone: the real scene is built at once
// when they are there, else a waiting scene stands in, asks for them, fills
// its bar as they come and then puts the real scene in its own place.

#include "engine/render/screen_wait.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/screen_files.h"
#include "render_fixture.h"

namespace engine::test {
namespace {

// The files of each screen as a test sets them; what was asked for.
struct FakeFiles {
    std::map<std::string, float> progress;  // a key not named is ready
    std::vector<std::string> requests;
};

class FakeSource final : public ScreenFilesSource {
public:
    explicit FakeSource(FakeFiles& files) : files_(files) {}
    bool isReady(const std::string& key) override {
        return !files_.progress.contains(key) || files_.progress[key] >= 1.0f;
    }
    float getProgress(const std::string& key) override { return files_.progress[key]; }
    void request(const std::string& key) override { files_.requests.push_back(key); }

private:
    FakeFiles& files_;
};

class ScreenWaits : public RenderTest {
protected:
    ScreenWaits() { setScreenFilesSource(std::make_unique<FakeSource>(files_)); }
    ~ScreenWaits() override { setScreenFilesSource(nullptr); }
    void step(int frames) {
        for (int i = 0; i < frames; ++i) engine_.step(1.0f / 60);
    }
    // The screen's scene, counting how often it was built.
    RefPtr<Scene> makeScreen() {
        ++built_;
        made_ = Scene::create();
        return made_;
    }
    std::function<RefPtr<Scene>()> maker() {
        return [this] { return makeScreen(); };
    }

    FakeFiles files_;
    int built_ = 0;
    RefPtr<Scene> made_;
};

TEST_F(ScreenWaits, AScreenWhoseFilesAreThereIsBuiltAtOnceAndNothingIsAskedFor) {
    setScreenFilesSource(nullptr);  // as on the desktop: no source, every screen ready
    RefPtr<Scene> desktop = makeSceneWhenFilesReady("room1", maker());
    EXPECT_EQ(desktop, made_);
    setScreenFilesSource(std::make_unique<FakeSource>(files_));
    RefPtr<Scene> ready = makeSceneWhenFilesReady("room1", maker());
    EXPECT_EQ(ready, made_);
    EXPECT_EQ(built_, 2);
    EXPECT_TRUE(files_.requests.empty());
}

TEST_F(ScreenWaits, AWaitingScreenAsksForItsFilesFillsItsBarAndThenBecomesTheScreen) {
    files_.progress["room_select"] = 0.0f;
    engine_.runWithScene(Scene::create());
    step(1);
    RefPtr<Scene> scene = makeSceneWhenFilesReady("room_select", maker());
    auto* wait = dynamic_cast<ScreenWait*>(scene.get());
    ASSERT_NE(wait, nullptr);
    EXPECT_EQ(built_, 0) << "the real screen waits for its files";
    EXPECT_EQ(files_.requests, std::vector<std::string>{"room_select"});
    engine_.replaceScene(scene);
    step(2);  // in, then its timer runs
    for (float share : {0.25f, 0.6f, 0.99f}) {
        files_.progress["room_select"] = share;
        step(1);
        EXPECT_EQ(engine_.getRunningScene(), wait);
        EXPECT_FLOAT_EQ(wait->getShownProgress(), share);
    }
    files_.progress["room_select"] = 1.0f;
    step(2);  // seen in, then the change takes effect
    EXPECT_EQ(built_, 1);
    EXPECT_EQ(engine_.getRunningScene(), made_.get());
    step(5);
    EXPECT_EQ(built_, 1) << "built once";
}

TEST_F(ScreenWaits, APushedWaitingScreenLeavesARealScreenThatPopsBackToTheOneBelow) {
    RefPtr<Scene> room = Scene::create();
    engine_.runWithScene(room);
    step(1);
    files_.progress["hidden4"] = 0.5f;
    engine_.pushScene(makeSceneWhenFilesReady("hidden4", maker()));
    step(3);
    ASSERT_EQ(engine_.getSceneCount(), 2u);
    files_.progress["hidden4"] = 1.0f;
    step(2);
    EXPECT_EQ(engine_.getRunningScene(), made_.get());
    EXPECT_EQ(engine_.getSceneCount(), 2u) << "the waiting scene gave its place, it pushed nothing more";
    engine_.popScene();
    step(1);
    EXPECT_EQ(engine_.getRunningScene(), room.get());
}

TEST_F(ScreenWaits, FilesThatComeDuringTheFadeInWaitForItsEnd) {
    engine_.runWithScene(Scene::create());
    step(1);
    files_.progress["loading"] = 0.1f;
    RefPtr<Scene> wait = makeSceneWhenFilesReady("loading", maker());
    engine_.replaceScene(wait, 0.5f);
    step(2);
    files_.progress["loading"] = 1.0f;
    step(10);
    EXPECT_TRUE(engine_.isInTransition());
    EXPECT_EQ(built_, 0) << "a change now would cut the fade short";
    step(30);
    EXPECT_EQ(engine_.getRunningScene(), made_.get());
    EXPECT_FALSE(engine_.isInTransition());
}

}  // namespace
}  // namespace engine::test
