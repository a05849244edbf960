// Redrawing only what changed: each kind of change to what a frame shows
// makes the next frame draw, and the picture it leaves is the one a whole
// redraw makes, pixel for pixel; a frame where nothing changed draws nothing.

#include <GLES2/gl2.h>

#include <filesystem>
#include <functional>

#include "engine/core/actions.h"
#include "engine/render/label.h"
#include "engine/render/particles.h"
#include "engine/render/sprite.h"
#include "frame.h"
#include "gl_objects.h"
#include "render_fixture.h"
#include "renderer_probes.h"

namespace engine::test {
namespace {

// Copied into the asset folder for each test; copy_file throws if the font is not installed, so no
// test here can run without it.
constexpr const char* kLiberation = "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf";

// Eight sparks a second for a long while, drawn additively.
const char* kSparks =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
    "  <key>maxParticles</key><integer>20</integer><key>duration</key><real>-1</real>\n"
    "  <key>emitterType</key><integer>0</integer>\n"
    "  <key>angle</key><real>90</real><key>angleVariance</key><real>30</real>\n"
    "  <key>speed</key><real>20</real><key>speedVariance</key><real>5</real>\n"
    "  <key>particleLifespan</key><real>2</real><key>particleLifespanVariance</key><real>0</real>\n"
    "  <key>startParticleSize</key><real>4</real><key>finishParticleSize</key><real>-1</real>\n"
    "  <key>startColorRed</key><real>1</real><key>startColorAlpha</key><real>1</real>\n"
    "  <key>finishColorRed</key><real>1</real><key>finishColorAlpha</key><real>0</real>\n"
    "  <key>blendFuncSource</key><integer>770</integer><key>blendFuncDestination</key><integer>1</integer>\n"
    "  <key>textureFileName</key><string>spark.png</string>\n"
    "</dict>\n</plist>\n";

// The scene every case starts from: an opaque background, a box of half-clear
// red under a blue one, a label, all in a layer.
struct World {
    RefPtr<Scene> scene;
    // Borrowed from the tree that scene keeps alive; once a case takes a node out, its pointer
    // here must not be used.
    Layer* layer = nullptr;
    Sprite *red = nullptr, *blue = nullptr;
    Label* label = nullptr;
};

struct ChangeCase {
    const char* name;
    std::function<void(World&, Engine&)> change;
    bool small;  // redrawn in a part, not whole
};

class Redraws : public RenderTest, public ::testing::WithParamInterface<ChangeCase> {
protected:
    Redraws() {
        writeSolidPng("bg.png", kWidth, kHeight, {40, 80, 40, 255});
        // Being half clear, it shows up a part redrawn without the background painted first: the
        // red would blend over itself and come out stronger.
        writeSolidPng("red.png", 8, 8, {200, 0, 0, 160});
        writeSolidPng("blue.png", 8, 8, kBlue);
        writeSolidPng("spark.png", 4, 4, kWhite);
        writeFile("sparks.plist", kSparks);
        std::filesystem::copy_file(kLiberation, assets_ / "font.ttf");
        renderer_.setRedrawRule(RedrawRule::ChangedParts);
        world_.scene = makeScene();
        engine_.runWithScene(world_.scene);
    }

    RefPtr<Scene> makeScene() {
        RefPtr<Scene> scene = Scene::create();
        RefPtr<Layer> layer = Layer::create();
        layer->init();
        scene->addChild(layer);
        RefPtr<Sprite> bg = Sprite::create("bg.png");
        bg->setPosition(kWidth / 2.0f, kHeight / 2.0f);
        layer->addChild(bg);
        RefPtr<Sprite> red = Sprite::create("red.png");
        red->setPosition(20, 20);
        layer->addChild(red);
        // The two 8 × 8 boxes overlap: red spans 16 to 24 and blue 20 to 28 on both axes, so a
        // change to either must also repaint the other where they meet.
        RefPtr<Sprite> blue = Sprite::create("blue.png");
        blue->setPosition(24, 24);
        layer->addChild(blue);
        RefPtr<Label> label = Label::createWithTTF("7", "font.ttf", 12);
        label->setPosition(48, 48);
        layer->addChild(label);
        world_.layer = layer.get();
        world_.red = red.get();
        world_.blue = blue.get();
        world_.label = label.get();
        return scene;
    }

    // One step of time, then one frame. The result is what the renderer reports, so a test's first
    // call gives the later ones a frame to be compared with.
    Redraw stepAndDraw() {
        engine_.step(1.0f / 60);
        drawFrame(engine_, renderer_, {kWidth, kHeight});
        return renderer_.getLastRedraw().kind;
    }

    std::vector<std::uint8_t> screen() {
        std::vector<std::uint8_t> pixels(std::size_t(kWidth) * kHeight * 4);
        glBindFramebuffer(GL_FRAMEBUFFER, context_.getFramebuffer());
        Renderer::readPixels(0, 0, kWidth, kHeight, pixels.data());
        return pixels;
    }

    // The picture the frame left, against the same frame drawn whole.
    void expectSameAsWholeRedraw() {
        // Read first, because the whole redraw overwrites the same framebuffer. No time step lies
        // between the two, so both show the same state of the scene.
        const std::vector<std::uint8_t> kept = screen();
        renderer_.setRedrawRule(RedrawRule::EveryFrame);
        drawFrame(engine_, renderer_, {kWidth, kHeight});
        EXPECT_TRUE(kept == screen()) << "the frame differs from a whole redraw";
        renderer_.setRedrawRule(RedrawRule::ChangedParts);
    }

    World world_;
};

// The first two frames settle the scene, so what the third draws is owed to the change alone. The
// change comes before the step, so an action or fade it starts has been stepped once by 1/60 s
// when the frame is drawn.
TEST_P(Redraws, TheFrameAfterAChangeDrawsAndLooksAsDrawnWhole) {
    EXPECT_EQ(stepAndDraw(), Redraw::Whole) << "the first frame";
    EXPECT_EQ(stepAndDraw(), Redraw::Nothing) << "nothing changed";
    GetParam().change(world_, engine_);
    const Redraw redraw = stepAndDraw();
    EXPECT_NE(redraw, Redraw::Nothing);
    if (GetParam().small) {
        EXPECT_EQ(redraw, Redraw::Part);
        int pixels = 0;
        // Areas are summed, so overlapping parts would count twice; the total must stay under half
        // the screen, 64 × 64 / 2 = 2048 pixels.
        for (const PixelRect& part : renderer_.getLastRedraw().parts) pixels += part.width * part.height;
        EXPECT_LT(pixels, kWidth * kHeight / 2);
    }
    expectSameAsWholeRedraw();
}

Sprite* addGreen(World& w) {
    RefPtr<Sprite> green = Sprite::create("blue.png");
    green->setColor({0, 255, 0});
    green->setPosition(40, 12);
    w.layer->addChild(green);
    return green.get();
}

const ChangeCase kChanges[] = {
    {"Moved", [](World& w, Engine&) { w.red->setPosition(21, 19); }, true},
    {"MovedByAFractionOfAPixel", [](World& w, Engine&) { w.blue->setPosition(24.25f, 24); }, true},
    {"Scaled", [](World& w, Engine&) { w.red->setScale(1.5f, 0.75f); }, true},
    {"Rotated", [](World& w, Engine&) { w.blue->setRotation(30); }, true},
    {"Faded", [](World& w, Engine&) { w.blue->setOpacity(100); }, true},
    {"Recoloured",
     [](World& w, Engine&) {
         w.red->setColor({255, 128, 0});
     },
     true},
    {"Retextured", [](World& w, Engine&) { w.red->setTexture("blue.png"); }, true},
    {"Hidden", [](World& w, Engine&) { w.blue->setVisible(false); }, true},
    {"Added", [](World& w, Engine&) { addGreen(w); }, true},
    {"Removed", [](World& w, Engine&) { w.blue->removeFromParent(); }, true},
    {"BroughtForward", [](World& w, Engine&) { w.red->setLocalZOrder(1); }, true},
    {"GloballyOnTop", [](World& w, Engine&) { w.red->setGlobalZOrder(1); }, true},
    {"LabelChanged", [](World& w, Engine&) { w.label->setString("8"); }, true},
    {"LabelRecoloured",
     [](World& w, Engine&) {
         w.label->setTextColor({1, 1, 0, 1});
     },
     true},
    {"ParentFaded",
     [](World& w, Engine&) {
         // Cascading passes the layer's opacity on to its children. The background among them
         // fills the frame, hence no small part.
         w.layer->setCascadeOpacityEnabled(true);
         w.layer->setOpacity(128);
     },
     false},
    {"ParentMoved", [](World& w, Engine&) { w.layer->setPosition(1, 0); }, false},
    {"ParticlesAlive",
     [](World& w, Engine& e) {
         RefPtr<ParticleSystem> sparks = ParticleSystem::create("sparks.plist");
         sparks->setPosition(12, 40);
         w.layer->addChild(sparks);
         for (int frame = 0; frame < 10; ++frame) e.step(1.0f / 60);  // undrawn: the first sparks are out
     },
     true},
    {"AnActionRan",
     [](World& w, Engine&) {
         // 0.1 s is six steps of 1/60 s, about one pixel each, so the single step that follows
         // already shows the box shifted.
         w.red->runAction(MoveBy::create(0.1f, {6, 0}));
     },
     true},
    {"SceneReplaced",
     [](World& w, Engine& e) {
         RefPtr<Scene> next = Scene::create();
         next->addChild(Sprite::create("red.png"));
         e.replaceScene(next);
         // The pointers belong to the scene just replaced; clearing them also drops the reference
         // that would keep it alive.
         w = {};
     },
     false},
    {"FadeRunning", [](World&, Engine& e) { e.replaceScene(Scene::create(), 1.0f); }, false},
    {"FrameFitChanged",
     [](World&, Engine& e) {
         // The fixture fits its 64 × 64 design size exactly to the frame, so halving the frame's
         // height rescales everything shown.
         e.setFrameSize({64, 32});
     },
     false},
};

INSTANTIATE_TEST_SUITE_P(EveryKindOfChange, Redraws, ::testing::ValuesIn(kChanges),
                         [](const ::testing::TestParamInfo<ChangeCase>& info) {
                             // gtest accepts only letters, digits and underscores here, and each
                             // name must be unique within the suite.
                             return std::string(info.param.name);
                         });

// Gives plain TEST_F tests the same world. They have no parameter, so they must not call GetParam.
class RedrawRules : public Redraws {};

// 0.25 s at 60 steps a second is 15 frames, each moving the box 8 / 15, about half a pixel, so
// moves below a pixel must count. The whole redraw made in between must not turn the next frame
// into anything but a part.
TEST_F(RedrawRules, ARunningActionDrawsEveryFrameItMovesAndNothingOnceItIsDone) {
    stepAndDraw();
    world_.red->runAction(MoveBy::create(0.25f, {8, 0}));  // 15 frames from the next
    for (int frame = 0; frame < 15; ++frame) {
        EXPECT_EQ(stepAndDraw(), Redraw::Part) << "frame " << frame;
        expectSameAsWholeRedraw();
    }
    EXPECT_EQ(stepAndDraw(), Redraw::Nothing);
}

// The box moved at the bottom left and the label changed at the top right:
// each redrawn in a part of its own, the picture still a whole redraw's.
TEST_F(RedrawRules, TwoChangesFarApartAreRedrawnInTwoParts) {
    // Sets the frame to compare with. The box then leaves 16 to 24 for 17 to 25 across, far from
    // the label around (48, 48), so one rectangle round both would cover much that is unchanged.
    stepAndDraw();
    world_.red->setPosition(21, 19);
    world_.label->setString("8");
    EXPECT_EQ(stepAndDraw(), Redraw::Part);
    EXPECT_EQ(renderer_.getLastRedraw().parts.size(), 2u);
    expectSameAsWholeRedraw();
}

TEST_F(RedrawRules, AForgottenFrameIsDrawnWholeAgain) {
    stepAndDraw();
    EXPECT_EQ(stepAndDraw(), Redraw::Nothing);
    renderer_.forgetLastFrame();
    EXPECT_EQ(stepAndDraw(), Redraw::Whole);
    EXPECT_EQ(stepAndDraw(), Redraw::Nothing);
}

TEST_F(RedrawRules, AnotherSurfaceSizeIsDrawnWhole) {
    stepAndDraw();
    // Called directly, since stepAndDraw passes the full size. Without a step the scene is the
    // same, so only the halved width can cause the redraw.
    drawFrame(engine_, renderer_, {kWidth / 2, kHeight});
    EXPECT_EQ(renderer_.getLastRedraw().kind, Redraw::Whole);
}

TEST_F(RedrawRules, WhenChangedDrawsChangedFramesWholeAndEveryFrameDrawsAll) {
    renderer_.setRedrawRule(RedrawRule::WhenChanged);
    stepAndDraw();
    EXPECT_EQ(stepAndDraw(), Redraw::Nothing);
    // The same kind of move is redrawn as a part under ChangedParts; here it must give a whole
    // frame.
    world_.red->setPosition(30, 30);
    EXPECT_EQ(stepAndDraw(), Redraw::Whole);
    renderer_.setRedrawRule(RedrawRule::EveryFrame);
    EXPECT_EQ(stepAndDraw(), Redraw::Whole);
    EXPECT_EQ(stepAndDraw(), Redraw::Whole);
}

TEST_F(RedrawRules, PlainDrawingDrawsEveryFrameWhole) {
    RendererProbes::setPlainDrawing(renderer_, true);
    stepAndDraw();
    EXPECT_EQ(stepAndDraw(), Redraw::Whole);
}

// A texture drawn into (a render target's) shows another picture under the same name.
TEST_F(RedrawRules, ATextureDrawnIntoIsAChange) {
    const std::uint8_t yellow[4] = {255, 255, 0, 255};
    world_.red->setTexture(Texture::fromRgba(yellow, 1, 1));
    world_.red->setScale(8);
    stepAndDraw();
    EXPECT_EQ(stepAndDraw(), Redraw::Nothing);
    // Only the note is made; no pixel is altered. The frame before drew nothing, so the texture
    // swap and scaling are already settled, and the part redrawn comes from the note about this
    // texture's name.
    gl::noteTextureDrawnInto(world_.red->getTexture()->getName());
    EXPECT_EQ(stepAndDraw(), Redraw::Part);
}

}  // namespace
}  // namespace engine::test
