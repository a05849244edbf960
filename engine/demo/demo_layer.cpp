#include "demo_layer.h"

#include <string>

#include "engine/core/actions.h"
#include "engine/core/engine.h"
#include "engine/render/sprite.h"
#include "engine/services/audio.h"
#include "engine/services/log.h"

namespace engine::demo {

RefPtr<Scene> DemoLayer::createScene() {
    RefPtr<Scene> scene = Scene::create();
    // addChild skips a null pointer, and findRunningDemoLayer copes with the empty scene that
    // would leave.
    scene->addChild(create());
    return scene;
}

RefPtr<DemoLayer> DemoLayer::create() {
    return makeRefIf(new DemoLayer, [](DemoLayer& layer) { return layer.init(); });
}

bool DemoLayer::init() {
    if (!Layer::init()) return false;
    addBackground();
    addButton();
    addMovingStar();
    addIdleBob();

    RefPtr<Label> label = Label::createWithTTF("Taps 0", "HO_arialbd.ttf", 32);
    label->setPosition(512, 600);
    label_ = label.get();
    addChild(label, 2);

    schedule(
        [this](float) {
            ++ticks_;
            log("demo tick %d", ticks_);
        },
        1.0f, "demo_tick");
    setKeyboardEnabled(true);
    return true;
}

void DemoLayer::addBackground() {
    // A small picture stretched over the whole window.
    RefPtr<Sprite> background = Sprite::create("demo_bg.png");
    const Size win = Engine::current().getWinSize();
    const Size picture = background->getContentSize();
    background->setPosition(win.width / 2, win.height / 2);
    // Guards the division when the picture has no size. The axes scale separately, so a 256 by 256
    // picture in a 1024 by 768 window gets 4 and 3 and loses its proportions.
    if (picture.width > 0 && picture.height > 0)
        background->setScale(win.width / picture.width, win.height / picture.height);
    addChild(background, 0);
}

void DemoLayer::addButton() {
    RefPtr<Button> button = Button::create("demo_button.png");
    button->setPosition(kButtonCentre);
    button->addTouchEventListener([this](Ref*, ButtonPhase phase) {
        // Only the Ended phase counts, so one press does not add a tap for each phase it passes
        // through.
        if (phase == ButtonPhase::Ended) countTap();
    });
    button_ = button.get();
    addChild(button, 1);
}

void DemoLayer::addMovingStar() {
    RefPtr<Sprite> star = Sprite::create("demo_star.png");
    if (!star->getTexture()) return;  // a pack without the star: nothing on the screen moves
    star->setPosition(100, 400);
    star->runAction(RepeatForever::create(
        Sequence::create({MoveBy::create(2.0f, {800, 0}), MoveBy::create(2.0f, {-800, 0})})));
    addChild(star, 1);
}

void DemoLayer::addIdleBob() {
    RefPtr<Sprite> bob = Sprite::create("demo_idle.png");
    if (!bob->getTexture()) return;
    bob->setPosition(900, 100);
    RefPtr<RepeatForever> loop = RepeatForever::create(
        Sequence::create({MoveBy::create(1.0f, {0, 40}), MoveBy::create(1.0f, {0, -40})}));
    loop->setIdle(true);
    bob->runAction(loop);
    addChild(bob, 1);
}

void DemoLayer::countTap() {
    ++taps_;
    log("demo tap %d", taps_);
    label_->setString("Taps " + std::to_string(taps_));
    // Without audio the tap is still counted and shown; only the sound is left out.
    if (Audio* audio = Audio::current()) audio->playEffect("demo_tap.mp3", false, 1.0f, 0.0f, 1.0f);
}

void DemoLayer::onKeyReleased(int keyCode) {
    log("demo key %d", keyCode);
    // Every key is logged first, so the Back key leaves its line before the engine is told to end.
    if (keyCode == keys::Back) Engine::current().end();
}

Vec2 DemoLayer::getButtonPosition() const {
    return button_->getPosition();
}

DemoLayer* findRunningDemoLayer() {
    Scene* scene = Engine::current().getRunningScene();
    if (!scene || scene->getChildren().empty()) return nullptr;
    // Relies on the layer being first among the scene's children. The cast gives null when another
    // kind of node is there, so callers must check.
    return dynamic_cast<DemoLayer*>(scene->getChildren().front().get());
}

}  // namespace engine::demo
