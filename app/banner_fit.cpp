#include "app/banner_fit.h"

#include "app/game_state.h"
#include "bridges/vistaplex.h"
#include "engine/core/actions.h"
#include "engine/core/node.h"
#include "engine/services/audio.h"

void startBackgroundMusic() {
    engine::Audio* audio = engine::Audio::current();
    audio->playBackgroundMusic("HO_Bg_Music.mp3", true);
    audio->setBackgroundMusicVolume(0.4f);
    audio->setEffectsVolume(1.2f);
}

void fitBelowTopBanner(engine::Node* node) {
    // Runs every second on every screen, so music the platform stopped while
    // the game was away starts again within about a second.
    if (!engine::Audio::current()->isBackgroundMusicPlaying()) startBackgroundMusic();

    if (node->getScaleY() != 1.0f) return;  // already fitted (or scaled by someone else)
    node->setAnchorPoint({0.5f, 0.0f});
    const int bannerHeight = Vistaplex::getBannerHeight();
    // A window reported with no height gives no share to take off: leave the
    // screen as it is rather than scale it by an infinite or undefined amount.
    if (!(Device_Resosultion_Height > 0.0f)) return;
    node->setScaleY(node->getScaleY() - static_cast<float>(bannerHeight) / Device_Resosultion_Height);
}

void viewScale(engine::Node* node) {
    fitBelowTopBanner(node);
    auto refit = engine::seq({
        engine::DelayTime::create(1.0f),
        engine::CallFunc::create([node] { fitBelowTopBanner(node); }),
    });
    // A check in the background, not something the player watches move.
    engine::RefPtr<engine::RepeatForever> loop = engine::RepeatForever::create(refit);
    loop->setIdle(true);
    node->runAction(loop);
}
