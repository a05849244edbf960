#include "program/game_app.h"

#include "app/banner_fit.h"
#include "app/game_state.h"
#include "app/saved_progress.h"
#include "app/screens.h"
#include "bridges/vistaplex.h"
#include "engine/core/engine.h"
#include "engine/render/texture.h"
#include "engine/services/log.h"
#include "engine/services/message_box.h"
#include "engine/services/settings_store.h"
#include "program/picture_atlases.h"
#include "program/screen_table.h"

Game_App::~Game_App() = default;

void Game_App::initGLContextAttrs() {
    engine::GLContextAttrs attrs;
    attrs.redBits = 8;
    attrs.greenBits = 8;
    attrs.blueBits = 8;
    attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    attrs.multisamplingCount = 0;
    setGLContextAttrs(attrs);
}

bool Game_App::applicationDidFinishLaunching() {
    engine::Engine& director = engine::Engine::current();
    if (!hasView()) createView("Casolara");
    director.setDisplayStats(false);
    director.setAnimationInterval(1.0 / 60.0);

    // Taken before the design frame is set, so these are device pixels.
    ResolutionSize = director.getFrameSize();
    Device_Resosultion_Height = ResolutionSize.height;
    director.setDesignResolutionExactFit({1024.0f, 768.0f});

    // The engine draws the game's message boxes in the game's font.
    engine::MessageBoxLook look;
    look.fontFile = "HO_arialbd.ttf";
    engine::setMessageBoxLook(look);
    if (engine::TextureCache* pictures = engine::TextureCache::current()) declarePictureAtlases(*pictures);
    seedAndLoadProgress(*engine::SettingsStore::current());
    engine::log("Open a1");
    startBackgroundMusic();
    Vistaplex::showBannerAdsTop();
    fillScreenTable();
    director.runWithScene(screens::mainScreen());
    return true;
}

void Game_App::applicationDidEnterBackground() {
    engine::Engine::current().stopAnimation();
}

void Game_App::applicationWillEnterForeground() {
    engine::Engine::current().startAnimation();
}

void Game_App::GetBannerHeight(engine::Node* node) {
    fitBelowTopBanner(node);
}
