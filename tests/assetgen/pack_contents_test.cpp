// Every file the game can ask for is in the pack and opens the way the game
// opens it: pictures through SDL_image, particle files as property lists, the
// font through SDL_ttf.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "asset_names.h"
#include "generated_pack.h"
#include "required_tools.h"

namespace fs = std::filesystem;
using namespace assetgen;

namespace {

// The length test comes first because the subtraction is unsigned: for "a" and ".png" it would
// wrap round instead of going negative. A name shorter than the tail is simply false.
bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Binary mode keeps the bytes as they are on disk, which the licence comparison needs. A file that
// cannot be opened gives an empty string and no error, so callers have to notice emptiness
// themselves.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The flat dictionary of a particle file, or an empty map with `error` set.
std::map<std::string, std::string> parsePlist(const std::string& text, std::string& error) {
    // `error` is set on failure but never cleared, so callers pass a fresh string and test it
    // rather than the map: a dictionary without entries also gives an empty map, with no error.
    std::map<std::string, std::string> values;
    const std::regex document(
        R"(^\s*(<\?xml[^>]*\?>)?\s*<plist version="1.0">\s*<dict>([\s\S]*)</dict>\s*</plist>\s*$)");
    std::smatch whole;
    if (!std::regex_match(text, whole, document)) {
        error = "not a property list with one dictionary";
        return {};
    }
    // This has to be a named copy, because the iterator below keeps pointing into the string for
    // the whole loop.
    const std::string body = whole[2];
    // The back reference makes the closing tag match the opening one. White space on both sides
    // belongs to the match, so well-formed entries lie end to end with nothing between them.
    const std::regex entry(R"(\s*<key>([^<]+)</key>\s*<(real|integer|string)>([^<]*)</\2>\s*)");
    // Where the previous entry ended, and so where the next one must begin.
    size_t at = 0;
    for (std::sregex_iterator it(body.begin(), body.end(), entry), end; it != end; ++it) {
        // The iterator searches, so it would silently skip text that is no entry. A skip shows as
        // a gap: if the first match is 40 characters long, the second must start at 40.
        if (size_t(it->position()) != at) {
            error = "unexpected text in the dictionary";
            return {};
        }
        at += size_t(it->length());
        // A key given twice keeps its last value and raises no error.
        values[(*it)[1]] = (*it)[3];
        // Both number tags share one pattern, so an integer may have a fraction. "-1.5e-3" passes;
        // ".5", "+1" and an empty value do not, while a string may be empty.
        if ((*it)[2] != "string" &&
            !std::regex_match((*it)[3].str(), std::regex(R"(-?[0-9]+(\.[0-9]+)?(e-?[0-9]+)?)"))) {
            error = "not a number for " + (*it)[1].str();
            return {};
        }
    }
    // The loop sees only gaps before a match, so whatever follows the last entry is checked here.
    // With no match at all, `at` is still 0 and the whole body is checked.
    if (at != body.size() && body.find_first_not_of(" \n\t\r", at) != std::string::npos) {
        error = "unexpected text at the end of the dictionary";
        return {};
    }
    return values;
}

// The keys a particle file may use, built on the first call and shared afterwards. The test below
// looks up each key of a file here, so an unknown key fails but an absent one does not.
const std::set<std::string>& particleKeys() {
    static const std::set<std::string> keys = {
        "maxParticles",
        "duration",
        "emitterType",
        "angle",
        "angleVariance",
        "speed",
        "speedVariance",
        "gravityx",
        "gravityy",
        "radialAcceleration",
        "radialAccelVariance",
        "tangentialAcceleration",
        "tangentialAccelVariance",
        "maxRadius",
        "maxRadiusVariance",
        "minRadius",
        "rotatePerSecond",
        "rotatePerSecondVariance",
        "sourcePositionx",
        "sourcePositiony",
        "sourcePositionVariancex",
        "sourcePositionVariancey",
        "particleLifespan",
        "particleLifespanVariance",
        "startParticleSize",
        "startParticleSizeVariance",
        "finishParticleSize",
        "finishParticleSizeVariance",
        "rotationStart",
        "rotationStartVariance",
        "rotationEnd",
        "rotationEndVariance",
        "startColorRed",
        "startColorGreen",
        "startColorBlue",
        "startColorAlpha",
        "startColorVarianceRed",
        "startColorVarianceGreen",
        "startColorVarianceBlue",
        "startColorVarianceAlpha",
        "finishColorRed",
        "finishColorGreen",
        "finishColorBlue",
        "finishColorAlpha",
        "finishColorVarianceRed",
        "finishColorVarianceGreen",
        "finishColorVarianceBlue",
        "finishColorVarianceAlpha",
        "blendFuncSource",
        "blendFuncDestination",
        "textureFileName",
    };
    return keys;
}

TEST(AssetNames, ListEveryNumberedPictureOnceWithTheGamesSpelling) {
    const auto names = listAssetNames();
    const std::set<std::string> unique(names.begin(), names.end());
    EXPECT_EQ(unique.size(), names.size()) << "a name is listed twice";
    // 5 rooms: 10 markers, 30 variant pictures, 30 item looks and the default looks.
    const size_t rooms = 5 * (1 + 1 + 10 + 30 + 30) + 9;
    // Each level has one background and two pictures for each of 30 objects: 61 names, 1830 for
    // all levels.
    const size_t levels = 30 * (1 + 30 + 30);
    // The groups with their own list are counted through it and may grow freely. The counts
    // written as numbers must be changed here when the numbered pictures change.
    EXPECT_EQ(names.size(), singlePictureNames().size() + particleTextureNames().size() +
                                particleFileNames().size() + soundNames().size() + 3 + 4 + 1000 + levels +
                                rooms);
    // Samples from the ends of the numbered ranges and the irregular names. Spellings such as
    // "Laoding" and "Panal" are compared as they stand, so correcting one in the list fails here.
    for (const char* name :
         {"HO_Coin Collect.mp3", "Coin collect.mp3", "LaodingLabel_Animation_4.png", "HO_Hint_Number_0.png",
          "HO_Hint_Number_999.png", "HO_bg_30.png", "HO_Use_Obj_30_30.png", "HO_Panal_Obj_1_1.png",
          "Vel_Use_4_5_0.png", "Vel_Use_3_2_0.png", "Vel_Thumb_5_10_3.png", "Vel_Thumb_2_1.png",
          "HO_LS_Level_5.png", "Vel_1_Bg_Up.png", "HO_arialbd.ttf", "HO_arialbd.LICENSE.txt",
          "casolara-icon.png"}) {
        EXPECT_TRUE(unique.count(name)) << name;
    }
    // Only the items that stand in a room before decoration have a look 0.
    EXPECT_FALSE(unique.count("Vel_Use_4_1_0.png"));
    EXPECT_FALSE(unique.count("Vel_Use_1_3_0.png"));
}

TEST(AssetPack, HoldsEveryFileTheGameCanAskFor) {
    const std::string& pack = generatedPack();
    for (const auto& name : listAssetNames()) {
        const fs::path path = fs::path(pack) / name;
        // Stops the test at a missing file, because file_size would throw on it.
        ASSERT_TRUE(fs::exists(path)) << name;
        EXPECT_GT(fs::file_size(path), 0u) << name;
    }
}

TEST(AssetPack, EveryPictureLoads) {
    const std::string& pack = generatedPack();
    // IMG_Init returns the set of formats that are ready, so the PNG bit is picked out of the
    // result.
    ASSERT_NE(IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG, 0);
    for (const auto& name : listAssetNames()) {
        if (!endsWith(name, ".png")) {
            continue;
        }
        SDL_Surface* picture = IMG_Load((fs::path(pack) / name).c_str());
        // A null picture must end the test here, since the next lines read its size.
        ASSERT_NE(picture, nullptr) << name << ": " << IMG_GetError();
        EXPECT_GT(picture->w, 0);
        EXPECT_GT(picture->h, 0);
        SDL_FreeSurface(picture);
    }
}

TEST(AssetPack, ParticleFilesParseAndNameTexturesOfThePack) {
    const std::string& pack = generatedPack();
    // Without this count an empty list would pass the loop below without checking a file.
    ASSERT_EQ(particleFileNames().size(), 6u);
    for (const auto& name : particleFileNames()) {
        std::string error;
        const auto values = parsePlist(readFile(fs::path(pack) / name), error);
        // An unreadable file ends up here too: its text is empty, which parsePlist rejects.
        ASSERT_TRUE(error.empty()) << name << ": " << error;
        for (const auto& [key, value] : values) {
            EXPECT_TRUE(particleKeys().count(key)) << name << " has an unknown key " << key;
        }
        ASSERT_TRUE(values.count("textureFileName")) << name;
        const std::string texture = values.at("textureFileName");
        EXPECT_TRUE(fs::exists(fs::path(pack) / texture)) << name << " names " << texture;
        // at() throws when the key is absent, so a file lacking either key fails as well.
        EXPECT_GT(std::stod(values.at("maxParticles")), 0) << name;
        EXPECT_GT(std::stod(values.at("particleLifespan")), 0) << name;
    }
}

TEST(AssetPack, TheFontShipsWithItsLicence) {
    // The font is the system's Liberation Sans Bold, copied: its licence and
    // copyright notice go beside it, word for word.
    const std::string licence = readFile(fs::path(generatedPack()) / kFontLicenceName);
    // Compared inside EXPECT_TRUE so that a mismatch prints the short message and not two whole
    // licences.
    EXPECT_TRUE(licence == readFile(kFontLicenceSource))
        << kFontLicenceName << " is not the package's copyright file";
    // Two unreadable files would both be empty and compare equal above; these searches fail in
    // that case.
    EXPECT_NE(licence.find("LIBERATION"), std::string::npos);
    EXPECT_NE(licence.find("Copyright"), std::string::npos);
    EXPECT_NE(licence.find("GNU General Public License"), std::string::npos);
}

TEST(AssetPack, FontOpensAndDrawsTheLabels) {
    ASSERT_EQ(TTF_Init(), 0);
    TTF_Font* font = TTF_OpenFont((fs::path(generatedPack()) / kFontName).c_str(), 25);
    ASSERT_NE(font, nullptr) << TTF_GetError();
    SDL_Surface* text = TTF_RenderUTF8_Blended(font, "7/10", SDL_Color{135, 50, 19, 255});
    ASSERT_NE(text, nullptr);
    // A font that opens but has no usable glyphs for the label would draw next to nothing.
    EXPECT_GT(text->w, 20);
    SDL_FreeSurface(text);
    // The font has to be closed before TTF_Quit shuts the library down.
    TTF_CloseFont(font);
    TTF_Quit();
}

}  // namespace
