/*
 * Builds the shared menu pieces, adds each to the given screen and returns a plain pointer, valid
 * while the screen keeps the piece as its child.
 */
#include "menus/menu_pieces.h"

engine::Sprite* addBackground(engine::Node& screen, const Layout& layout, const char* picture) {
    auto background = engine::Sprite::create(picture);
    background->setPosition(layout.centre());
    background->setScale(layout.sx, layout.sy);
    screen.addChild(background);
    return background.get();
}

engine::ParticleSystem* addParkedBurst(engine::Node& screen, const Layout& layout) {
    auto burst = engine::ParticleSystem::create("LS_Particle.plist");
    // A thousand times 512 and 384, far beyond the window.
    burst->setPosition(512000.0f, 384000.0f);
    burst->setScale(layout.sx, layout.sy);
    screen.addChild(burst, 40);
    burst->stopSystem();
    return burst.get();
}
