// Particle files: reading the flat plist (XML or binary), the picture they
// name or carry, emission over the engine's frames, stopping (the live ones
// live out their life), and bad files.

#include "engine/render/particles.h"

#include <sys/stat.h>

#include <filesystem>

#include "embedded_picture.h"
#include "encoders.h"
#include "engine/services/asset_file.h"
#include "particle_config.h"
#include "plist_reader.h"
#include "render_fixture.h"
#include "renderer_probes.h"

namespace engine::test {
namespace {

// The entries go in as they are, without escaping: a caller writes &amp; itself, and can pass
// broken markup on purpose.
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

TEST(PlistReader, ReadsTheFlatDictionaryOfXmlAndBinaryFiles) {
    // The awkward forms in one file: spaces around a number, a comment between entries, an entity,
    // booleans, base64 broken by white space, a date and an empty string element.
    const std::string xml = plist(
        "<key>a</key><real> 1.5 </real>\n<!-- note -->\n"
        "<key>b</key><string>x &amp; y.png</string><key>c</key><true/><key>d</key><false/>"
        "<key>e</key><integer>-5</integer><key>f</key><data>aGVs\n\tbG8=</data>"
        "<key>g</key><date>2020-01-02T03:04:05Z</date><key>h</key><string/>");
    // Booleans arrive as the numbers 1 and 0, data as decoded bytes, and the date as a bare
    // PlistOther, which still keeps its key in the dictionary.
    const PlistDict expected{{"a", 1.5},          {"b", "x & y.png"},
                             {"c", 1.0},          {"d", 0.0},
                             {"e", -5.0},         {"f", PlistData{'h', 'e', 'l', 'l', 'o'}},
                             {"g", PlistOther{}}, {"h", ""}};
    EXPECT_EQ(readPlistDict(xml), expected);
    const std::string binary = binaryPlistOf(xml);
    // Makes sure that the second reading really takes the binary path.
    ASSERT_EQ(binary.substr(0, 6), "bplist");
    EXPECT_EQ(readPlistDict(binary), expected);
}

TEST(PlistReader, RejectsWhatIsNoFlatDictionary) {
    const std::string binary = binaryPlistOf(plist("<key>a</key><real>1</real>"));
    // In order: nothing, a wrong closing tag, an array as value, a dictionary as value, an array
    // at the root, tags left open, a binary file one byte short (its trailer is found from the
    // end, so it shifts), and a header followed by text.
    for (const std::string& bad :
         {std::string(""), plist("<key>a</key><real>1</integer>"), plist("<key>a</key><array></array>"),
          plist("<key>a</key><dict><key>b</key><real>1</real></dict>"),
          std::string("<plist version=\"1.0\"><array><real>1</real></array></plist>"),
          std::string("<plist><dict><key>a</key><real>1</real>"), binary.substr(0, binary.size() - 1),
          std::string("bplist00 and then no more")}) {
        EXPECT_FALSE(readPlistDict(bad).has_value()) << bad;
    }
}

TEST(ParticleConfigs, TakesTheEmitterSettingsFromTheFile) {
    for (const std::string& file : {kBurst, binaryPlistOf(kBurst)}) {
        // The first six characters tell the two forms apart in a failure: "<?xml " or "bplist".
        SCOPED_TRACE(file.substr(0, 6));
        const auto c = parseParticleConfig(file);
        ASSERT_TRUE(c.has_value());
        EXPECT_EQ(c->maxParticles, 20);
        EXPECT_EQ(c->duration, -1.0f);
        EXPECT_EQ(c->mode, ParticleConfig::Mode::Gravity);
        EXPECT_EQ(c->angleVariance, 30.0f);
        EXPECT_EQ(c->gravity, Vec2(0, -20.5f));
        EXPECT_EQ(c->posVar, Vec2(7, 3));
        // The -1 is handed on as it stands; parsing does not replace it with the start size of 8.
        EXPECT_EQ(c->endSize, -1.0f);
        // The file's pair of 770 and 1 is what reads as additive here.
        EXPECT_EQ(c->blend, Blend::Additive);
        EXPECT_EQ(c->textureFileName, "spark.png");
        EXPECT_TRUE(c->textureImageData.empty());
        // The pool divided by the lifespan: 20 particles / 1 s = 20 births a second, which keeps
        // the pool just full.
        EXPECT_FLOAT_EQ(c->emissionRate(), 20.0f);
    }
    // One key is enough for a file to parse; the settings it leaves out do not spoil it.
    const auto radial = parseParticleConfig(plist("<key>emitterType</key><true/>"));
    ASSERT_TRUE(radial.has_value());
    EXPECT_EQ(radial->mode, ParticleConfig::Mode::Radial) << "a boolean reads as 1";
}

TEST(ParticleConfigs, TheCarriedPictureIsReadFromTextAndFromData) {
    // The parsed configuration is expected to hold these gzip bytes unchanged: parsing undoes the
    // base64 but does not inflate.
    const Bytes gzipped = compressed(solidPng(2, 2, kRed));
    for (const std::string& entry : {"<key>textureImageData</key><string>" + base64Of(gzipped) + "</string>",
                                     "<key>textureImageData</key><data>" + base64Of(gzipped) + "</data>"}) {
        // Two kinds of entry in two file forms, four files in all, must give the same bytes.
        for (const std::string& file : {plist(entry), binaryPlistOf(plist(entry))}) {
            const auto c = parseParticleConfig(file);
            ASSERT_TRUE(c.has_value()) << entry;
            EXPECT_EQ(c->textureImageData, gzipped) << entry;
        }
    }
}

// A wrong value is not skipped in favour of a default: the whole file is refused. Text that looks
// like a number, such as "12", is still text, and a count of -1 is refused although it is of the
// right kind.
TEST(ParticleConfigs, AKeyHoldingTheWrongKindOfValueSpoilsTheFile) {
    for (const char* entry :
         {"<key>speed</key><string>fast</string>", "<key>speed</key><string>12</string>",
          "<key>speed</key><data>AAAA</data>", "<key>speed</key><date>2020-01-02T03:04:05Z</date>",
          "<key>textureFileName</key><integer>3</integer>",
          "<key>textureImageData</key><string>no base64!</string>",
          "<key>textureImageData</key><real>1</real>", "<key>maxParticles</key><integer>-1</integer>"}) {
        EXPECT_FALSE(parseParticleConfig(plist(entry)).has_value()) << entry;
    }
}

// What no effect has, and the particle system could not run: a setting that
// is no finite number of the settings' range, a pool beyond its limit, a
// lifespan so short that the births per second are no float, a picture name
// that leaves the pack.
TEST(ParticleConfigs, ASettingNoEffectCanHaveSpoilsTheFile) {
    // Some of these fail only after a conversion: -1e39 is beyond a float's range of about 3.4e38,
    // and one particle over a lifespan of 1e-45 s gives a rate beyond it too. The last name enters
    // "up", steps back to the pack's root and then above it, so looking at its start alone would
    // not catch it.
    for (const char* entry :
         {"<key>speed</key><real>nan</real>", "<key>speed</key><real>inf</real>",
          "<key>startParticleSize</key><real>-1e39</real>", "<key>gravityy</key><real>1000001</real>",
          "<key>maxParticles</key><integer>10001</integer>",
          "<key>maxParticles</key><integer>9223372036854775807</integer>",
          "<key>blendFuncSource</key><real>1e300</real>",
          "<key>maxParticles</key><integer>1</integer>"
          "<key>particleLifespan</key><real>1e-45</real>",
          "<key>textureFileName</key><string>../../outside.png</string>",
          "<key>textureFileName</key><string>/etc/outside.png</string>",
          "<key>textureFileName</key><string>up/../../outside.png</string>"}) {
        // A binary file stores its numbers in another form than text, so the limits are tried on
        // both.
        for (const std::string& file : {plist(entry), binaryPlistOf(plist(entry))}) {
            EXPECT_FALSE(parseParticleConfig(file).has_value()) << entry << " (" << file.substr(0, 6) << ")";
        }
    }
    // The other side of the limits: -1000000 and 10000 themselves are allowed, and two dots inside
    // a file name are no step to the parent folder.
    for (const char* entry :
         {"<key>gravityy</key><real>-1000000</real>", "<key>maxParticles</key><integer>10000</integer>",
          "<key>textureFileName</key><string>sparks/star..png</string>"}) {
        EXPECT_TRUE(parseParticleConfig(plist(entry)).has_value()) << entry;
    }
}

// A binary property list of a dictionary {"a": [[[ … ]]]}, `depth` arrays
// deep, each holding the next (four-byte references and offsets).
std::string nestedBinaryPlist(std::uint32_t depth) {
    // The most significant byte comes first, as the binary format wants it.
    const auto word = [](std::uint32_t v) {
        return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    };
    std::string b = "bplist00";
    std::vector<std::uint32_t> offsets;
    // offsets[i] is where object i starts, so each push must come right before that object's
    // bytes; the references count in this same order.
    offsets.push_back(b.size());
    b += char(0xD1) + word(1) + word(2);  // the dictionary: key object 1, value object 2
    offsets.push_back(b.size());
    // Two literals, because in one the "a" would be read as a further hex digit of the escape.
    b += "\x51"
         "a";  // the key: a one-byte ASCII string
    // Array i is object i + 2 and refers to object i + 3; the last one is empty and ends the
    // chain. Depth 2 gives object 2 holding object 3, and object 3 holding nothing.
    for (std::uint32_t i = 0; i < depth; ++i) {
        offsets.push_back(b.size());
        b += i + 1 < depth ? char(0xA1) + word(i + 3) : std::string(1, char(0xA0));
    }
    const std::uint32_t table = b.size();
    for (std::uint32_t offset : offsets) b += word(offset);
    std::string trailer(32, '\0');
    // Offsets and references are four bytes wide. The object count and the table's place are
    // eight-byte numbers of which only the low halves are filled in; the root stays object 0.
    trailer[6] = 4, trailer[7] = 4;
    trailer.replace(12, 4, word(offsets.size()));
    trailer.replace(28, 4, word(table));
    return b + trailer;
}

// libplist reads nested arrays by recursion: deep enough, and the game would
// run out of stack. A particle file is flat, so nesting is refused unread.
TEST(PlistReader, RefusesNestedFilesUnread) {
    // Shows that the reader takes a flat file, so the refusals below are not refusals of
    // everything.
    EXPECT_EQ(readPlistDict(plist("<key>a</key><real>1</real>")), (PlistDict{{"a", 1.0}}));
    // An assertion, so that a reader which lets shallow nesting through is never given the deep
    // files, which could end the whole test program.
    ASSERT_FALSE(readPlistDict(nestedBinaryPlist(2)).has_value()) << "one level: no flat dictionary";
    std::string deepXml;
    // Every array is closed again, so the markup is well formed and only its nesting can be the
    // reason for the refusal.
    for (int i = 0; i < 200000; ++i) deepXml += "<array>";
    for (int i = 0; i < 200000; ++i) deepXml += "</array>";
    EXPECT_FALSE(readPlistDict(plist("<key>a</key>" + deepXml)).has_value());
    EXPECT_FALSE(readPlistDict(nestedBinaryPlist(100000)).has_value());
}

// A binary file's string may hold any bytes: one that is not UTF-8, or holds
// a NUL, is damage. libplist stops the program on a key with a NUL, so such a
// file must be refused before it reads it.
TEST(PlistReader, RefusesTextThatIsNotCleanUtf8) {
    const auto binaryWithKey = [](const std::string& key) {
        // "bplist00", a dictionary of one entry: key object 1, value object 2 (true).
        std::string b = "bplist00";
        b += char(0xD1);
        b += "\x01\x02";
        // The low four bits hold the length, and 15 there has another meaning, so the helper is
        // for keys shorter than 15 bytes.
        b += char(0x50 | key.size());
        b += key;
        b += char(0x09);
        const std::size_t table = b.size();
        // Where the three objects start: the dictionary at 8, right after the header, the key at
        // 11, and the value after the key's marker and text. For "abc" that is 15, with the table
        // at 16.
        b += {char(8), char(11), char(11 + 1 + key.size())};
        std::string trailer(32, '\0');
        // One-byte offsets and references, three objects, and the table's place in the last byte,
        // so the file must stay below 256 bytes.
        trailer[6] = 1, trailer[7] = 1, trailer[15] = 3, trailer[31] = char(table);
        return b + trailer;
    };
    // The helper's file is valid with a plain key, so what is refused next is refused for its
    // text.
    ASSERT_EQ(readPlistDict(binaryWithKey("abc")), (PlistDict{{"abc", 1.0}}));
    // The length is given because a string made from the bare literal would end at the NUL.
    EXPECT_FALSE(readPlistDict(binaryWithKey(std::string("a\0c", 3))).has_value());
    std::string utf16Key = binaryWithKey("abcd");
    utf16Key[11] = char(0x62);  // the same four bytes as two UTF-16 units: "\0a", "bc"...
    // The bytes become 00 00 00 62, that is the units NUL and "b". Still four bytes, so the
    // offsets stay right and the NUL is the only damage.
    utf16Key.replace(12, 4, std::string("\0\0\0b", 4));
    EXPECT_FALSE(readPlistDict(utf16Key).has_value());
    // In order: a continuation byte without a lead, a slash spelled in two bytes instead of one, a
    // surrogate half (U+D800), and U+110000, just past the last code point.
    for (const std::string& text : {std::string("angle\xADnce"), std::string("\xC0\xAF"),
                                    std::string("\xED\xA0\x80"), std::string("\xF4\x90\x80\x80")}) {
        EXPECT_FALSE(readPlistDict(plist("<key>" + text + "</key><real>1</real>")).has_value()) << text;
        EXPECT_FALSE(readPlistDict(plist("<key>a</key><string>" + text + "</string>")).has_value()) << text;
    }
    // Proper sequences of two, three and four bytes pass unchanged, as key and as value.
    EXPECT_EQ(readPlistDict(plist("<key>caf\xC3\xA9</key><string>\xE2\x82\xAC\xF0\x9F\x8E\x88</string>")),
              (PlistDict{{"caf\xC3\xA9", "\xE2\x82\xAC\xF0\x9F\x8E\x88"}}));
}

// Each test starts with a white 4 × 4 spark, the burst file and an empty scene that has already
// had its first frame. Emitters advance only once they are added to scene_.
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
        // The half rounds to the nearest whole frame: 0.5 s is 30 steps even if the division comes
        // out a little below 30.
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
    // 20 births a second for half a second; one more or less is allowed for the frame on which a
    // birth falls.
    EXPECT_NEAR(double(ps->getParticleCount()), 10.0, 1.0);
    ps->stopSystem();
    EXPECT_FALSE(ps->isActive());
    const std::size_t atStop = ps->getParticleCount();
    // At the stop the oldest is at most 0.5 s old, so after 0.4 s more none has reached its life
    // of 1 s. The lifespan's variance of 0 is what makes this exact.
    run(0.4);
    EXPECT_EQ(ps->getParticleCount(), atStop) << "the live ones are not cut short";
    // Now 1.1 s after the stop: even one born in the last frame before it is past its life.
    run(0.7);
    EXPECT_EQ(ps->getParticleCount(), 0u) << "and none were born after the stop";
    ps->resetSystem();
    EXPECT_TRUE(ps->isActive());
    run(0.25);
    EXPECT_GT(ps->getParticleCount(), 0u);
}

// Nobody calls stopSystem here; the emitter must become inactive once its 0.2 s are over, while
// its particles stay.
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
    // The oldest is now about 1.3 s old and lives 2 s, so no death can hide a late birth: an equal
    // count means that none was born.
    run(1.0);
    EXPECT_EQ(ps->getParticleCount(), born);
}

TEST_F(Particles, TheSameSeedGivesTheSameParticles) {
    std::vector<std::uint8_t> pictures[2];
    for (auto& picture : pictures) {
        // The generator belongs to the engine and moves on with use, so it is seeded anew before
        // each emitter is made.
        engine_.getRandom().seed(42);
        RefPtr<ParticleSystem> ps = ParticleSystem::create("burst.plist");
        ps->setPosition(32, 20);
        scene_->addChild(ps);
        run(0.5);
        picture = drawAlone(*ps);
        // Left in the scene, the first emitter would run along with the second and take numbers
        // from the same generator.
        ps->removeFromParent();
    }
    EXPECT_EQ(pictures[0], pictures[1]);
    // Two blank pictures would be equal as well, so some red must show.
    std::size_t lit = 0;
    for (std::size_t i = 0; i < pictures[0].size(); i += 4) lit += pictures[0][i] > 0;
    EXPECT_GT(lit, 0u);
}

TEST_F(Particles, MovingTheEmitterLeavesTheLiveOnesWhereTheyAre) {
    RefPtr<ParticleSystem> ps = ParticleSystem::create("burst.plist");
    ps->setPosition(20, 20);
    scene_->addChild(ps);
    run(0.5);
    // Without births, and with no frame run between the two pictures, the move is the only thing
    // that could change them.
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
    // The emitter is at (40, 30), so the circle's left point is (20, 30). Start and finish colours
    // are equal, so a particle's age does not alter the pixel.
    EXPECT_EQ(pixelAt(px, kWidth, 20, 30), kRed);
    // Nothing at the emitter's own place: the radius was applied, not just the position.
    EXPECT_EQ(pixelAt(px, kWidth, 40, 30), kClear);
}

TEST_F(Particles, ABinaryFileRunsAsItsXmlForm) {
    writeFile("burst.bplist", binaryPlistOf(kBurst));
    std::vector<std::uint8_t> pictures[2];
    const char* files[] = {"burst.plist", "burst.bplist"};
    for (int i = 0; i < 2; ++i) {
        // The same seed for both files, so a difference between the pictures could only come from
        // how the file was read.
        engine_.getRandom().seed(7);
        RefPtr<ParticleSystem> ps = ParticleSystem::create(files[i]);
        ASSERT_TRUE(ps->isLoaded()) << files[i];
        ps->setPosition(32, 20);
        scene_->addChild(ps);
        run(0.5);
        pictures[i] = drawAlone(*ps);
        ps->removeFromParent();
    }
    EXPECT_EQ(pictures[0], pictures[1]);
}

// White, unturning particles on a circle of 20 around (40, 30): the pixel 20
// to the left shows the picture they are drawn with.
std::string whiteRing(const std::string& picture) {
    // White leaves the picture's own colour as it is, at the start and at the end of a life. The
    // argument is the entries that name a picture, carry one, or both.
    return plist(
        "<key>maxParticles</key><integer>10</integer><key>duration</key><real>-1</real>"
        "<key>emitterType</key><integer>1</integer>"
        "<key>maxRadius</key><real>20</real><key>minRadius</key><real>20</real>"
        "<key>particleLifespan</key><real>1</real>"
        "<key>startParticleSize</key><real>4</real><key>finishParticleSize</key><real>-1</real>"
        "<key>startColorRed</key><real>1</real><key>startColorGreen</key><real>1</real>"
        "<key>startColorBlue</key><real>1</real><key>startColorAlpha</key><real>1</real>"
        "<key>finishColorRed</key><real>1</real><key>finishColorGreen</key><real>1</real>"
        "<key>finishColorBlue</key><real>1</real><key>finishColorAlpha</key><real>1</real>" +
        picture);
}

std::string named(const char* fileName) {
    return std::string("<key>textureFileName</key><string>") + fileName + "</string>";
}

// As the editors write it into an XML file: gzip, then base64 text.
std::string carriedAsText(const Bytes& picture) {
    return "<key>textureImageData</key><string>" + base64Of(compressed(picture)) + "</string>";
}

// Here the base64 is the property list's own spelling of bytes, which the plist reader undoes; in
// the text form above it is part of the string and is left to the particle parser.
std::string carriedAsData(const Bytes& picture) {
    return "<key>textureImageData</key><data>" + base64Of(compressed(picture)) + "</data>";
}

TEST_F(Particles, ThePictureIsThePacksFileElseTheOneTheFileCarries) {
    writeSolidPng("blue.png", 4, 4, kBlue);
    const Bytes redPng = solidPng(4, 4, kRed);
    const struct {
        const char* what;
        std::string file;
        // The colour of the pixel on the circle tells which picture was used: blue for the pack's,
        // red for the carried one, clear for none.
        Rgba seen;
        std::vector<std::string> warnings;
    } cases[] = {
        {"the pack's file before the carried one",
         whiteRing(named("blue.png") + carriedAsText(redPng)),
         kBlue,
         {}},
        {"the carried one when the pack lacks the file",
         whiteRing(named("absent.png") + carriedAsText(redPng)),
         kRed,
         {}},
        {"the carried one in a binary file, unnamed",
         binaryPlistOf(whiteRing(carriedAsData(redPng))),
         kRed,
         {}},
        {"a carried TIFF", whiteRing(named("absent.png") + carriedAsText(solidTiff(4, 4, kRed))), kRed, {}},
        {"named, lacking and nothing carried",
         whiteRing(named("absent.png")),
         kClear,
         {"missing asset absent.png"}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string fileName = "ring" + std::to_string(n++) + ".plist";
        writeFile(fileName, c.file);
        const std::size_t before = warnings().size();
        RefPtr<ParticleSystem> ps = ParticleSystem::create(fileName);
        // This holds in the last case too: a picture that is found nowhere costs the drawing, not
        // the emitter, whose particles are still born and counted.
        ASSERT_TRUE(ps->isLoaded());
        ps->setPosition(40, 30);
        scene_->addChild(ps);
        run(0.3);
        ASSERT_GT(ps->getParticleCount(), 0u);
        EXPECT_EQ(pixelAt(drawAlone(*ps), kWidth, 20, 30), c.seen);
        // The new warnings are compared as a whole list, so falling back on the carried picture
        // must happen without a word about the lacking file.
        EXPECT_EQ(std::vector<std::string>(warnings().begin() + std::ptrdiff_t(before), warnings().end()),
                  c.warnings);
        ps->removeFromParent();
        cache_.clear();  // each case reports its missing pictures afresh
    }
}

TEST_F(Particles, BadFilesAreReportedOnceAndDrawNothing) {
    writeFile("broken.plist", "<plist><dict><key>maxParticles</key>");
    const std::string binary = binaryPlistOf(kBurst);
    writeFile("broken.bplist", binary.substr(0, binary.size() / 2));
    const std::string notAPicture = "not a picture";
    writeFile("badpicture.plist",
              whiteRing(named("absent.png") + carriedAsText(Bytes(notAPicture.begin(), notAPicture.end()))));
    struct Case {
        const char* file;
        const char* warning;
    };
    for (const Case& c : {Case{"absent.plist", "missing asset absent.plist"},
                          Case{"broken.plist", "bad particle file broken.plist"},
                          Case{"broken.bplist", "bad particle file broken.bplist"},
                          Case{"badpicture.plist", "bad particle file badpicture.plist"}}) {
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
        EXPECT_EQ(RendererProbes::getLastStats(renderer_).quads, 0u);
    }
}

// A refused file is read (and its picture inflated) once, not at every scene
// that uses it: mended on disk, it stays refused until the cache forgets.
TEST_F(Particles, ARefusedFileIsNotReadAgain) {
    // One pixel past the limit in width and only one high, so the side decides, not the amount of
    // data.
    const Bytes tooWide = solidPng(kMaxCarriedPictureSide + 1, 1, kRed);
    for (const std::string& refused :
         {whiteRing(carriedAsText(tooWide)), std::string("<plist><dict><key>maxParticles</key>")}) {
        const auto before = std::ptrdiff_t(warnings().size());
        writeFile("refused.plist", refused);
        EXPECT_FALSE(ParticleSystem::create("refused.plist")->isLoaded());
        // The file on disk is good from here on; a system that still does not load shows that the
        // refusal was remembered.
        writeFile("refused.plist", kBurst);
        EXPECT_FALSE(ParticleSystem::create("refused.plist")->isLoaded()) << "read again";
        EXPECT_EQ(std::vector<std::string>(warnings().begin() + before, warnings().end()),
                  std::vector<std::string>{"bad particle file refused.plist"});
        // Once the cache is cleared the same name is read from disk again and loads.
        cache_.clear();
        EXPECT_TRUE(ParticleSystem::create("refused.plist")->isLoaded());
        // Otherwise the next round would find this good result under the same name and never read
        // its refused file.
        cache_.clear();
    }
}

// What is no particle file at all is refused unread, with its reason.
TEST_F(Particles, WhatIsNoParticleFileIsABadParticleFileFoundUnread) {
    std::filesystem::create_directory(assets_ / "folder.plist");
    // Opening a pipe for reading waits for a writer, and none comes: a loader that opened it first
    // would hang the test.
    ASSERT_EQ(::mkfifo((assets_ / "pipe.plist").c_str(), 0600), 0);
    // The name is an ordinary one in the pack, so the loader has to judge what the link leads to;
    // reading it would never reach an end.
    std::filesystem::create_symlink("/dev/zero", assets_ / "endless.plist");
    writeFile("huge.plist", "");
    // One byte over the limit, without taking up the space on disk.
    std::filesystem::resize_file(assets_ / "huge.plist", kMaxParticleFileBytes + 1);  // sparse
    const struct {
        const char* file;
        const char* reason;
    } cases[] = {{"folder.plist", "not a regular file"},
                 {"pipe.plist", "not a regular file"},
                 {"endless.plist", "not a regular file"},
                 {"huge.plist", "larger than 16 MB"}};
    for (const auto& c : cases) {
        EXPECT_FALSE(ParticleSystem::create(c.file)->isLoaded()) << c.file;
        // The reason follows in brackets, which the warnings for files that were read and found
        // broken do not have.
        EXPECT_EQ(warnings().back(), std::string("bad particle file ") + c.file + " (" + c.reason + ")");
    }
}

}  // namespace
}  // namespace engine::test
