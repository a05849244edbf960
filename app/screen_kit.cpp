/*
 * Builds the pieces that screens are made of, and reports where they lie. Each add function
 * creates a node, sets it up and hands it to its parent; the plain pointer it returns is borrowed
 * and holds only while the node lives. A Popup is hidden by scale and by place together, and
 * isShowing tests the same two things.
 */
#include "app/screen_kit.h"

#include <cstdio>

#include "app/screen_animations.h"
#include "engine/platform/state_writer.h"

using engine::RefPtr;

bool isShowing(const engine::Node* piece) {
    return piece->getScale() > 0.0f && piece->getPosition().x < kParked.x * 0.5f;
}

RefPtr<engine::FiniteTimeAction> call(std::function<void()> fn) {
    return engine::CallFunc::create(std::move(fn));
}

RefPtr<engine::FiniteTimeAction> playing(const char* file) {
    // The lambda keeps the pointer, not the text, so `file` must outlive the action; a string
    // literal does.
    return call([file] { playEffect(file); });
}

// Numbers the format has no place for are ignored: "Vel_Thumb_%d_%d.png" with 2, 10 and any c
// gives "Vel_Thumb_2_10.png". A name longer than 63 characters is cut off.
std::string numberedPicture(const char* format, int a, int b, int c) {
    char name[64];
    std::snprintf(name, sizeof name, format, a, b, c);
    return name;
}

engine::Sprite* addSprite(engine::Node& parent, const std::string& picture, engine::Vec2 at,
                          engine::Vec2 scale, int z) {
    auto sprite = engine::Sprite::create(picture);
    sprite->setPosition(at);
    sprite->setScale(scale.x, scale.y);
    parent.addChild(sprite, z);
    return sprite.get();
}

engine::Sprite* addBackground(engine::Node& parent, const Layout& layout, const std::string& picture, int z) {
    return addSprite(parent, picture, layout.centre(), layout.scale(), z);
}

engine::Label* addLabel(engine::Node& parent, const std::string& text, float fontSize, engine::Vec2 at,
                        engine::Color4F colour) {
    auto label = engine::Label::createWithTTF(text, "HO_arialbd.ttf", fontSize);
    label->setPosition(at);
    label->setTextColor(colour);
    parent.addChild(label);
    return label.get();
}

engine::Button* addButton(engine::Node& parent, const std::string& picture, engine::Vec2 at,
                          engine::Vec2 scale, engine::Button::Callback onTouch) {
    auto button = engine::Button::create(picture);
    button->setPosition(at);
    button->setScale(scale.x, scale.y);
    if (onTouch) button->addTouchEventListener(std::move(onTouch));
    parent.addChild(button);
    return button.get();
}

engine::Button* addBackdrop(engine::Node& popup, const Layout& layout) {
    engine::Button* backdrop = addButton(popup, "HO_Black_image.png", layout.centre(), layout.scale());
    backdrop->setZoomScale(0.0f);
    return backdrop;
}

engine::ParticleSystem* addParticles(engine::Node& parent, const Layout& layout, const char* file,
                                     engine::Vec2 at, int z, Emission emission) {
    auto particles = engine::ParticleSystem::create(file);
    particles->setPosition(at);
    particles->setScale(layout.sx, layout.sy);
    parent.addChild(particles, z);
    if (emission == Emission::Stopped) particles->stopSystem();
    return particles.get();
}

// --- the pop-up --------------------------------------------------------------------

Popup* Popup::addTo(engine::Node& parent, int z, Options options) {
    auto popup = engine::makeRefIf(new Popup(options), [](Popup& layer) { return layer.init(); });
    // When init fails, the caller gets null and the parent is left unchanged.
    if (!popup) return nullptr;
    popup->setScale(0.0f);
    if (options.startsParked) popup->setPosition(kParked);
    parent.addChild(popup, z);
    return popup.get();
}

// Place comes first, so that the growth is seen at the origin and not at the parking spot.
void Popup::open() {
    start(engine::seq({
        engine::Place::create({0, 0}),
        engine::spawn({engine::ScaleTo::create(0.2f, 1.0f), playing("Entry_SFX.mp3")}),
    }));
}

// The reverse order of open: parking waits until the shrinking has ended, or the pop-up would
// vanish at once.
void Popup::close() {
    start(engine::seq({
        engine::spawn({engine::ScaleTo::create(0.2f, 0.0f), playing("Entry_SFX.mp3")}),
        engine::Place::create(kParked),
    }));
}

void Popup::start(RefPtr<engine::Sequence> steps) {
    // With this option, a close 0.1 s after an open replaces it; without it, both sequences run on
    // and set the same scale. It ends every other action on the pop-up too.
    if (options_.stopsRunningFirst) stopAllActions();
    runAction(std::move(steps));
}

// --- what the harness sees ---------------------------------------------------------

engine::Vec2 designCentre(const engine::Node* node) {
    // The box is in the parent's coordinates, so the parent does the conversion. A box at (100,
    // 50) of size 40 × 20 has its centre at (120, 60) before it.
    const engine::Rect box = node->getBoundingBox();
    const engine::Vec2 centre{box.origin.x + box.size.width * 0.5f, box.origin.y + box.size.height * 0.5f};
    const engine::Node* parent = node->getParent();
    return parent ? parent->convertToWorldSpace(centre) : centre;
}

std::string positionText(const engine::Node* node) {
    return engine::StateWriter::formatPosition(designCentre(node));
}

void positionField(engine::StateWriter& out, const std::string& name, const engine::Node* node) {
    out.field(name, positionText(node));
}
