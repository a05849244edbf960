#include "frame_runner.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/actions.h"
#include "engine/core/node.h"
#include "engine/render/sprite.h"
#include "frontend_surface.h"
#include "headless_context.h"
#include "run_services.h"
#include "temp_dir.h"

namespace engine {
namespace {

constexpr int kWidth = 1024, kHeight = 768;

HeadlessContext& glContext() {
    static HeadlessContext context{kWidth, kHeight};
    return context;
}

// The headless context's screen as a surface that keeps its picture, counting presents.
class CountingSurface final : public FrontendSurface {
public:
    void setViewName(const std::string&) override {}
    Size getPixelSize() const override { return {float(kWidth), float(kHeight)}; }
    Vec2 pointerToPixels(int x, int y) const override { return {float(x), float(y)}; }
    bool keepsBackBuffer() const override { return true; }
    void present() override { ++presents; }

    int presents = 0;
};

enum class Motion { Still, Idle, Busy };

constexpr int kPictureLost = -1;  // in a case's frames: the surface loses its picture there

struct FrameCase {
    const char* what;
    FrameRules rules;
    Motion motion;
    std::vector<int> frames;  // frames due at each call, or kPictureLost
    // Per call: P drawn and presented, D drawn with nothing to present, H neither.
    const char* expected;
};

void PrintTo(const FrameCase& c, std::ostream* os) {
    *os << c.what;
}

class FrameRunnerTest : public ::testing::TestWithParam<FrameCase> {
protected:
    FrameRunnerTest() {
        SDL_Surface* box = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(box, nullptr, SDL_MapRGBA(box->format, 200, 40, 40, 255));
        IMG_SavePNG(box, data_.file("box.png").c_str());
        SDL_FreeSurface(box);
        services_.renderer.setDefaultFramebuffer(gl_.getFramebuffer());
        services_.engine.setDesignResolutionExactFit({float(kWidth), float(kHeight)});
    }

    void runScene(Motion motion) {
        RefPtr<Scene> scene = Scene::create();
        RefPtr<Sprite> sprite = Sprite::create("box.png");
        sprite->setPosition({100, 100});
        scene->addChild(sprite);
        if (motion != Motion::Still) {
            RefPtr<RepeatForever> loop = RepeatForever::create(MoveBy::create(1.0f, {60, 0}));
            loop->setIdle(motion == Motion::Idle);
            sprite->runAction(loop);
        }
        services_.engine.runWithScene(scene);
        for (int i = 0; i < 3; ++i) services_.engine.step(1.0f / 60.0f);  // past the scene's start
    }

    HeadlessContext& gl_ = glContext();  // first: current before the renderer compiles its shaders
    testing_support::TempDir data_;
    RunServices services_{
        data_.str(), data_.str(), {float(kWidth), float(kHeight)}, createSilentAudio(data_.str())};
    CountingSurface surface_;
};

TEST_P(FrameRunnerTest, ShowsPresentsOrHoldsBackEachFrame) {
    const FrameCase& c = GetParam();
    runScene(c.motion);
    FrameRunner runner(services_, surface_, c.rules);
    std::string got;
    for (int due : c.frames) {
        if (due == kPictureLost) {
            runner.notePictureLost();
            continue;
        }
        const int before = surface_.presents;
        const bool shown = runner.runFrame(due);
        got += !shown ? 'H' : surface_.presents > before ? 'P' : 'D';
    }
    EXPECT_EQ(got, c.expected) << c.what;
}

const FrameRules kInPart{};
const FrameRules kWhole{/*fullRedraw=*/true};
const FrameRules kWholeLostAtOnce{/*fullRedraw=*/true, false, false, /*redrawLostAtOnce=*/true};

INSTANTIATE_TEST_SUITE_P(
    Frames, FrameRunnerTest,
    ::testing::Values(
        FrameCase{"while only idle animations move, every second frame is held back",
                  kInPart,
                  Motion::Idle,
                  {1, 1, 1, 1, 1, 1},
                  "PHPHPH"},
        FrameCase{"anything else moving shows every frame", kInPart, Motion::Busy, {1, 1, 1, 1}, "PPPP"},
        FrameCase{"a full redraw shows every frame, idle or not", kWhole, Motion::Idle, {1, 1, 1, 1}, "PPPP"},
        FrameCase{"a frame that changed nothing is drawn but not presented",
                  kInPart,
                  Motion::Still,
                  {1, 1, 1, 1},
                  "PHDD"},
        FrameCase{"a lost picture is never held back, and presented though nothing changed",
                  kInPart,
                  Motion::Still,
                  {1, kPictureLost, 1},
                  "PP"},
        FrameCase{"several frames due are stepped and shown as one", kInPart, Motion::Idle, {3, 3}, "PP"},
        FrameCase{"no frame due shows nothing", kWhole, Motion::Busy, {1, 0, kPictureLost, 0}, "PHH"},
        FrameCase{"in the browser a lost picture is drawn without a frame due",
                  kWholeLostAtOnce,
                  Motion::Still,
                  {1, 0, kPictureLost, 0},
                  "PHP"}),
    [](const ::testing::TestParamInfo<FrameCase>& info) { return "Case" + std::to_string(info.index); });

}  // namespace
}  // namespace engine
