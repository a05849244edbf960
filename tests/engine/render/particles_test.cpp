// Particle files: parsing the flat plist, emission over the engine's frames,
// stopping (the live ones live out their life), and bad files.

#include "engine/render/particles.h"

#include "particle_config.h"
#include "plist_reader.h"
#include "render_fixture.h"

namespace engine::test {
namespace {

std::string plist(const std::string& entries) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n<dict>\n" +
           entries + "</dict>\n</plist>\n";
}

// 20 particles living 1 s: 20 born per second, emitting for 0.5 s.
const std::string kBurst = plist(
    "  <key>maxParticles</key><integer>20</integer>\n"
    "  <key>duration</key><real>-1</real>\n"
    "  <key>emitterType</key><integer>0</integer>\n"
    "  <key>angle</key><real>90</real><key>angleVariance</key><real>30</real>\n"
    "  <key>speed</key><real>50</real><key>speedVariance</key><real>10</real>\n"
    "  <key>gravityx</key><real>0</real><key>gravityy</key><real>-20.5</real>\n"
    "  <key>particleLifespan</key><real>1</real><key>particleLifespanVariance</key><real>0</real>\n"
    "  <key>startParticleSize</key><real>8</real><key>finishParticleSize</key><real>-1</real>\n"
    "  <key>startColorRed</key><real>1</real><key>startColorAlpha</key><real>1</real>\n"
    "  <key>finishColorRed</key><real>1</real><key>finishColorAlpha</key><real>0</real>\n"
    "  <key>sourcePositionVariancex</key><real>7</real><key>sourcePositionVariancey</key><real>3</real>\n"
    "  <key>blendFuncSource</key><integer>770</integer><key>blendFuncDestination</key><integer>1</integer>\n"
    "  <key>textureFileName</key><string>spark.png</string>\n");

TEST(PlistReader, ReadsTheFlatDictionaryAndRejectsBrokenOnes) {
    const auto dict =
        readPlistDict(plist("<key>a</key><real> 1.5 </real>\n<!-- note -->\n"
                            "<key>b</key><string>x &amp; y.png</string><key>c</key><true/>"));
    ASSERT_TRUE(dict.has_value());
    EXPECT_EQ(dict->at("a"), "1.5");
    EXPECT_EQ(dict->at("b"), "x & y.png");
    EXPECT_EQ(dict->at("c"), "1");
    for (const std::string& bad :
         {std::string(""), std::string("<dict></dict>"), plist("<key>a</key>"),
          plist("<key>a</key><real>1</integer>"), plist("<key>a</key><array></array>"),
          std::string("<plist><dict><key>a</key><real>1</real>")}) {
        EXPECT_FALSE(readPlistDict(bad).has_value()) << bad;
    }
}

TEST(ParticleConfigs, TakesTheEmitterSettingsFromTheFile) {
    const auto c = parseParticleConfig(kBurst);
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(c->maxParticles, 20);
    EXPECT_EQ(c->duration, -1.0f);
    EXPECT_EQ(c->mode, ParticleConfig::Mode::Gravity);
    EXPECT_EQ(c->angleVariance, 30.0f);
    EXPECT_EQ(c->gravity, Vec2(0, -20.5f));
    EXPECT_EQ(c->posVar, Vec2(7, 3));
    EXPECT_EQ(c->endSize, -1.0f);
    EXPECT_EQ(c->blend, Blend::Additive);
    EXPECT_EQ(c->textureFileName, "spark.png");
    EXPECT_FLOAT_EQ(c->emissionRate(), 20.0f);
    EXPECT_FALSE(parseParticleConfig(plist("<key>speed</key><real>fast</real>")).has_value());
}

class Particles : public RenderTest {
protected:
    Particles() {
        writeSolidPng("spark.png", 4, 4, kWhite);
        writeFile("burst.plist", kBurst);
        scene_ = Scene::create();
        engine_.runWithScene(scene_);
        engine_.step(kDt);
    }
    void run(double seconds) {
        for (int i = 0, n = int(seconds / kDt + 0.5); i < n; ++i) engine_.step(kDt);
    }
    static constexpr float kDt = 1.0f / 60;
    RefPtr<Scene> scene_;
};

TEST_F(Particles, EmitWhileRunningAndLiveOutTheirLifeAfterAStop) {
    RefPtr<ParticleSystem> ps = ParticleSystem::create("burst.plist");
    ASSERT_TRUE(ps->isLoaded());
    EXPECT_EQ(ps->getPosVar(), Vec2(7, 3));
    run(0.5);
    EXPECT_EQ(ps->getParticleCount(), 0u) << "not in the scene: nothing advances";
    scene_->addChild(ps);
    run(0.5);
    EXPECT_NEAR(double(ps->getParticleCount()), 10.0, 1.0);
    ps->stopSystem();
    EXPECT_FALSE(ps->isActive());
    const std::size_t atStop = ps->getParticleCount();
    run(0.4);
    EXPECT_EQ(ps->getParticleCount(), atStop) << "the live ones are not cut short";
    run(0.7);
    EXPECT_EQ(ps->getParticleCount(), 0u) << "and none were born after the stop";
    ps->resetSystem();
    EXPECT_TRUE(ps->isActive());
    run(0.25);
    EXPECT_GT(ps->getParticleCount(), 0u);
}

TEST_F(Particles, ALimitedDurationStopsEmissionByItself) {
    writeFile("short.plist", plist("<key>maxParticles</key><integer>100</integer>"
                                   "<key>duration</key><real>0.2</real>"
                                   "<key>particleLifespan</key><real>2</real>"
                                   "<key>startParticleSize</key><real>4</real>"));
    RefPtr<ParticleSystem> ps = ParticleSystem::create("short.plist");
    scene_->addChild(ps);
    run(0.3);
    EXPECT_FALSE(ps->isActive());
    const std::size_t born = ps->getParticleCount();
    EXPECT_NEAR(double(born), 10.0, 1.0);  // 50 a second for 0.2 s
    run(1.0);
    EXPECT_EQ(ps->getParticleCount(), born);
}

TEST_F(Particles, TheSameSeedGivesTheSameParticles) {
    std::vector<std::uint8_t> pictures[2];
    for (auto& picture : pictures) {
        engine_.getRandom().seed(42);
        RefPtr<ParticleSystem> ps = ParticleSystem::create("burst.plist");
        ps->setPosition(32, 20);
        scene_->addChild(ps);
        run(0.5);
        picture = drawAlone(*ps);
        ps->removeFromParent();
    }
    EXPECT_EQ(pictures[0], pictures[1]);
    std::size_t lit = 0;
    for (std::size_t i = 0; i < pictures[0].size(); i += 4) lit += pictures[0][i] > 0;
    EXPECT_GT(lit, 0u);
}

TEST_F(Particles, MovingTheEmitterLeavesTheLiveOnesWhereTheyAre) {
    RefPtr<ParticleSystem> ps = ParticleSystem::create("burst.plist");
    ps->setPosition(20, 20);
    scene_->addChild(ps);
    run(0.5);
    ps->stopSystem();
    ASSERT_GT(ps->getParticleCount(), 0u);
    const std::vector<std::uint8_t> before = drawAlone(*ps);
    ps->setPosition(50, 40);
    EXPECT_EQ(drawAlone(*ps), before);
    // A particle born after the move starts at the new place.
    ps->resetSystem();
    run(0.1);
    EXPECT_NE(drawAlone(*ps), before);
}

TEST_F(Particles, RadialEmittersPlaceParticlesOnTheirCircle) {
    // Born at radius 20 at angle 0, and not turning: each one sits 20 units to the left.
    writeFile("ring.plist",
              plist("<key>maxParticles</key><integer>10</integer>"
                    "<key>duration</key><real>-1</real>"
                    "<key>emitterType</key><integer>1</integer>"
                    "<key>maxRadius</key><real>20</real><key>minRadius</key><real>20</real>"
                    "<key>particleLifespan</key><real>1</real>"
                    "<key>startParticleSize</key><real>2</real>"
                    "<key>finishParticleSize</key><real>-1</real>"
                    "<key>startColorRed</key><real>1</real><key>startColorAlpha</key><real>1</real>"
                    "<key>finishColorRed</key><real>1</real><key>finishColorAlpha</key><real>1</real>"));
    RefPtr<ParticleSystem> ps = ParticleSystem::create("ring.plist");
    ps->setPosition(40, 30);
    scene_->addChild(ps);
    run(0.3);
    ASSERT_GT(ps->getParticleCount(), 0u);
    const std::vector<std::uint8_t> px = drawAlone(*ps);
    EXPECT_EQ(pixelAt(px, kWidth, 20, 30), kRed);
    EXPECT_EQ(pixelAt(px, kWidth, 40, 30), kClear);
}

TEST_F(Particles, BadFilesAreReportedOnceAndDrawNothing) {
    writeFile("broken.plist", "<plist><dict><key>maxParticles</key>");
    struct Case {
        const char* file;
        const char* warning;
    };
    for (const Case& c : {Case{"absent.plist", "missing asset absent.plist"},
                          Case{"broken.plist", "bad particle file broken.plist"}}) {
        const std::size_t before = warnings().size();
        RefPtr<ParticleSystem> a = ParticleSystem::create(c.file);
        RefPtr<ParticleSystem> b = ParticleSystem::create(c.file);
        ASSERT_EQ(warnings().size(), before + 1) << c.file;
        EXPECT_EQ(warnings().back(), c.warning);
        EXPECT_FALSE(a->isLoaded());
        scene_->addChild(a);
        a->resetSystem();
        run(0.5);
        EXPECT_EQ(a->getParticleCount(), 0u);
        renderer_.beginFrame({kWidth, kHeight}, {kWidth, kHeight});
        RenderTarget::visitInto(renderer_, *a, Affine{});
        renderer_.endFrame();
        EXPECT_EQ(renderer_.getLastQuadCount(), 0u);
    }
}

}  // namespace
}  // namespace engine::test
