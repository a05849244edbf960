#include "program/picture_atlases.h"

#include <string>
#include <vector>

#include "engine/render/texture.h"
#include "rooms/room_table.h"

namespace {

using Names = std::vector<std::string>;

std::string numbered(const char* prefix, int a, const char* suffix = ".png") {
    return prefix + std::to_string(a) + suffix;
}

// The title screen's own pieces.
Names mainScreen() {
    return {"MS_Title.png", "MS_Play_button.png", "LS_Particle_Star.png"};
}

// The room-select screen: the five room buttons with their dark and lock
// badges, the heading and the home button.
Names roomSelect() {
    Names names{"HO_LS_Text.png", "HO_LS_Dark.png", "Vel_LS_lock.png", "Vel_Home.png"};
    for (int k = 1; k <= 5; ++k) names.push_back(numbered("HO_LS_Level_", k));
    return names;
}

// The coin panel every play scene carries: board, coin, top bar, pop-up, and
// the dark backdrop its pop-up (and every other) opens over.
Names coinPanel() {
    return {"HO_Coin_Panel.png", "HO_Coin_Image.png", "HO_Next.png",        "Vel_Level.png",
            "HO_More.png",       "HO_Coin_popup.png", "HO_Play_Button.png", "HO_Black_image.png"};
}

// The exit pop-up's board and buttons (More is the title screen's too).
Names exitPopup() {
    return {"Exit_panel.png", "Exit_PopUp_YES.png", "Exit_PopUp_NO.png", "Exit_PopUp_MORE.png"};
}

// The loading screen's bar, its frame and the label's animation.
Names loadingScreen() {
    Names names{"loading_ani_1.png", "loading_ani_2.png", "HO_More_button.png"};
    for (int k = 1; k <= 4; ++k) names.push_back(numbered("LaodingLabel_Animation_", k));
    return names;
}

// A room's small pieces: the price markers, the variant pictures of its panel,
// the panel and Done, and the reveal's particles. The items themselves are
// large and shown one look at a time, so they keep textures of their own.
Names roomPieces(int room) {
    const std::string r = std::to_string(room);
    Names names{"Vel_panel.png", "Vel_Done_Btn.png", "Vel_Particle_Glow.png", "Vel_Particle_Star.png"};
    for (int i = 1; i <= kItemsPerRoom; ++i) {
        names.push_back("Vel_Thumb_" + r + "_" + std::to_string(i) + ".png");
        for (int v = 1; v <= kVariantsPerItem; ++v)
            names.push_back("Vel_Thumb_" + r + "_" + std::to_string(i) + "_" + std::to_string(v) + ".png");
    }
    return names;
}

// A hidden-object level's thirty objects in the scene and their thirty panel
// pictures: drawn over the level's background, and listed on its panel.
Names hiddenLevel(int level) {
    Names names;
    const std::string l = std::to_string(level);
    for (int object = 1; object <= 30; ++object) {
        names.push_back("HO_Use_Obj_" + l + "_" + std::to_string(object) + ".png");
        names.push_back("HO_Panal_Obj_" + l + "_" + std::to_string(object) + ".png");
    }
    return names;
}

// The hidden-object scene's own pieces: the panel, the hint button and pop-up,
// the reward pop-up and its buttons, and the particles' pictures.
Names hiddenObjectPieces() {
    return {"HO_panel.png",          "HO_Hint_Button.png",
            "HO_HintText.png",       "HO_hint_pop.png",
            "HO_Close.png",          "HO_button.png",
            "HO_Complete_popup.png", "HO_Level_button.png",
            "HO_Nxt_button.png",     "HO_Particle_Confetti.png",
            "HO_Particle_Ring.png",  "HO_Particle_Spark.png"};
}

// Rows a sheet keeps free for the labels and small pictures drawn right after
// its pictures: none where nothing is, one line of text where one-line labels
// are (the room names, the prices, the loading label), two where the coin
// count, the hint count and the pop-ups' texts and pictures come.
constexpr int kNoRows = 0;
constexpr int kOneLine = 48;
constexpr int kTwoLines = engine::TextureCache::kLabelRows;

}  // namespace

void declarePictureAtlases(engine::TextureCache& cache) {
    cache.addAtlas(mainScreen(), kNoRows);
    cache.addAtlas(roomSelect(), kOneLine);
    cache.addAtlas(coinPanel(), kTwoLines);
    cache.addAtlas(exitPopup(), kNoRows);
    cache.addAtlas(loadingScreen(), kOneLine);
    for (int room = 1; room <= 5; ++room) cache.addAtlas(roomPieces(room), kOneLine);
    cache.addAtlas(hiddenObjectPieces(), kTwoLines);
    for (int level = 1; level <= 30; ++level) cache.addAtlas(hiddenLevel(level), kNoRows);
}

std::vector<std::string> firstScreenPictures() {
    // The background is a texture of its own, decoded in the same batch.
    Names names{"MS_Bg.png"};
    for (const Names& atlas : {mainScreen(), exitPopup()})
        names.insert(names.end(), atlas.begin(), atlas.end());
    return names;
}
