#include "app/screen_animations.h"

#include "bridges/sound_action.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/services/audio.h"

using engine::RefPtr;

namespace {

constexpr float kPressStep = 0.2f;
// The idle jump runs "for the life of the screen".
constexpr unsigned kIdleRepeats = 4294967295u;

float scaled(double factor, float layoutScale) {
    return static_cast<float>(factor * static_cast<double>(layoutScale));
}

}  // namespace

// Every action on the node counts, so a guard that also ran an idleJump would never come free.
bool isGuardFree(const engine::Node* guard) {
    return guard->getNumberOfRunningActions() == 0;
}

void occupyGuard(engine::Node* guard, float seconds) {
    guard->runAction(engine::DelayTime::create(seconds));
}

// The scales are absolute: with sx = 0.5 the node goes to 0.45 and ends at 0.5, whatever it
// started from. `then` runs 0.4 s after the start.
RefPtr<engine::Sequence> pressAnimation(const Layout& layout, std::function<void()> then) {
    return engine::seq({
        engine::ScaleTo::create(kPressStep, scaled(0.9, layout.sx), scaled(0.9, layout.sy)),
        engine::ScaleTo::create(kPressStep, layout.sx, layout.sy),
        engine::CallFunc::create(std::move(then)),
    });
}

RefPtr<engine::Sequence> popPressAnimation(const Layout& layout, std::function<void()> then) {
    std::vector<RefPtr<engine::FiniteTimeAction>> steps{
        engine::ease(engine::ScaleTo::create(kPressStep, scaled(1.1, layout.sx), scaled(1.1, layout.sy)),
                     engine::Easing::BackOut),
        engine::ease(engine::ScaleTo::create(kPressStep, layout.sx, layout.sy), engine::Easing::BackOut),
    };
    // An empty function must not become a step, as it would be called at the end.
    if (then) steps.push_back(engine::CallFunc::create(std::move(then)));
    return engine::seq(std::move(steps));
}

// Sets no starting scale, so the caller must have put the node at 0.
RefPtr<engine::Spawn> entranceGrow(float seconds, bool backOut) {
    RefPtr<engine::ActionInterval> grow = engine::ScaleTo::create(seconds, 1.0f);
    if (backOut) grow = engine::ease(grow, engine::Easing::BackOut);
    return engine::spawn({grow, SoundAction::create("Entry_SFX.mp3", 0.26f)});
}

RefPtr<engine::Repeat> idleJump(IdleOrder order) {
    const int pauseSeconds = engine::Engine::current().getRandom().uniformInt(2, 3);
    RefPtr<engine::FiniteTimeAction> pause = engine::DelayTime::create(static_cast<float>(pauseSeconds));
    RefPtr<engine::FiniteTimeAction> jump = engine::JumpBy::create(1.0f, {0.0f, 0.0f}, 5.0f, 3);
    auto pair = order == IdleOrder::PauseFirst ? engine::seq({pause, jump}) : engine::seq({jump, pause});
    RefPtr<engine::Repeat> loop = engine::Repeat::create(pair, kIdleRepeats);
    loop->setIdle(true);  // the window may show it at a lower rate
    return loop;
}

void playEffect(const char* fileName) {
    engine::Audio::current()->playEffect(fileName, false, 1.0f, 0.0f, 1.0f);
}
