// Frame animation swaps the sprite's picture by name, one per delay.

#include "engine/render/animate.h"

#include "engine/core/actions.h"
#include "engine/render/sprite.h"
#include "render_fixture.h"

namespace engine::test {
namespace {

using Animations = RenderTest;

TEST_F(Animations, ShowsEachFrameForItsDelay) {
    for (const char* name : {"f1.png", "f2.png", "f3.png"}) writeSolidPng(name, 2, 2, kRed);
    writeSolidPng("big.png", 6, 4, kRed);
    RefPtr<Scene> scene = Scene::create();
    RefPtr<Sprite> sprite = Sprite::create("big.png");
    scene->addChild(sprite);
    engine_.runWithScene(scene);
    engine_.step(1.0f / 60);

    RefPtr<Animate> anim = Animate::create({"f1.png", "f2.png", "f3.png"}, 0.2f);
    EXPECT_FLOAT_EQ(anim->getDuration(), 0.6f);
    sprite->runAction(anim);
    engine_.step(1.0f / 60);  // the frame that starts it adds no time
    // Frame k of the action clock shows picture floor(t / 0.2).
    const std::pair<int, const char*> expected[] = {
        {11, "f1.png"}, {12, "f2.png"}, {23, "f2.png"}, {24, "f3.png"}, {40, "f3.png"}};
    int frame = 1;  // frames of action time stepped so far
    for (const auto& [until, name] : expected) {
        for (; frame < until; ++frame) engine_.step(1.0f / 60);
        EXPECT_EQ(sprite->getFileName(), name) << "after " << frame << " frames";
    }
    EXPECT_EQ(sprite->getContentSize(), Size(2, 2));

    const RefPtr<Action> back = anim->reverse();
    RefPtr<Sprite> other = Sprite::create("big.png");
    scene->addChild(other);
    other->runAction(back);
    engine_.step(1.0f / 60);
    engine_.step(1.0f / 60);
    EXPECT_EQ(other->getFileName(), "f3.png");
}

TEST_F(Animations, AnEasedClockPastEitherEndKeepsTheEndPicture) {
    for (const char* name : {"f1.png", "f2.png", "f3.png"}) writeSolidPng(name, 2, 2, kRed);
    RefPtr<Scene> scene = Scene::create();
    RefPtr<Sprite> sprite = Sprite::create("f2.png");
    scene->addChild(sprite);
    engine_.runWithScene(scene);
    engine_.step(1.0f / 60);

    // Back-in-out pulls the clock below 0 for its first third and past the end
    // in its last third.
    sprite->runAction(ease(Animate::create({"f1.png", "f2.png", "f3.png"}, 0.2f), Easing::BackInOut));
    const std::pair<int, const char*> expected[] = {
        {1, "f1.png"}, {8, "f1.png"}, {30, "f3.png"}, {36, "f3.png"}};
    int frame = 0;
    for (const auto& [until, name] : expected) {
        for (; frame < until; ++frame) engine_.step(1.0f / 60);
        EXPECT_EQ(sprite->getFileName(), name) << "after " << frame << " frames";
    }
}

}  // namespace
}  // namespace engine::test
