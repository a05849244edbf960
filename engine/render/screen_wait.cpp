#include "engine/render/screen_wait.h"

#include <array>
#include <cstdint>
#include <utility>

#include "engine/core/engine.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/services/screen_files.h"

namespace engine {
namespace {

// The bar in the page's own colours: a dim track, the gold of its loading bar.
constexpr Color3B kTrack{60, 60, 60};
constexpr Color3B kFill{245, 197, 66};
constexpr float kBarShare = 0.5f;    // of the window's width
constexpr float kBarHeight = 0.02f;  // of the window's height

// A bar of one colour, `size` big, its left edge at `left`: a 1 × 1 picture
// made here (no file of the pack may be in yet), scaled.
class SolidBar : public Sprite {
public:
    static RefPtr<Sprite> create(Color3B color, Size size, Vec2 left) {
        const std::array<std::uint8_t, 4> pixel{color.r, color.g, color.b, 255};
        RefPtr<Sprite> bar(new SolidBar());
        bar->setTexture(Texture::fromRgba(pixel.data(), 1, 1));
        bar->setAnchorPoint({0.0f, 0.5f});
        bar->setPosition(left);
        bar->setScale(size.width, size.height);
        return bar;
    }
};

}  // namespace

RefPtr<Scene> makeSceneWhenFilesReady(const std::string& key, std::function<RefPtr<Scene>()> make) {
    if (areScreenFilesReady(key)) return make();
    return ScreenWait::create(key, std::move(make));
}

RefPtr<ScreenWait> ScreenWait::create(std::string key, std::function<RefPtr<Scene>()> make) {
    return RefPtr<ScreenWait>(new ScreenWait(std::move(key), std::move(make)));
}

ScreenWait::ScreenWait(std::string key, std::function<RefPtr<Scene>()> make)
    : key_(std::move(key)), make_(std::move(make)) {
    addBar();
    requestScreenFiles(key_);
}

void ScreenWait::addBar() {
    const Size win = Engine::current().getWinSize();
    setContentSize(win);
    barWidth_ = win.width * kBarShare;
    const Size size{barWidth_, win.height * kBarHeight};
    const Vec2 left{(win.width - barWidth_) / 2, win.height * 0.4f};
    addChild(SolidBar::create(kTrack, size, left));
    RefPtr<Sprite> fill = SolidBar::create(kFill, size, left);
    fill_ = fill.get();
    addChild(fill);
    fill_->setScaleX(0.0f);
}

void ScreenWait::onEnter() {
    Scene::onEnter();
    schedule([this](float) { update(); }, 0.0f, "screen files");
}

void ScreenWait::update() {
    if (replaced_) return;
    shown_ = getScreenFilesProgress(key_);
    fill_->setScaleX(barWidth_ * shown_);
    Engine& engine = Engine::current();
    // A change asked for during a fade would cut it short: the real scene comes after it.
    if (!areScreenFilesReady(key_) || engine.isInTransition() || engine.getRunningScene() != this) return;
    replaced_ = true;
    unschedule("screen files");
    if (RefPtr<Scene> scene = make_()) engine.replaceScene(scene);
}

}  // namespace engine
