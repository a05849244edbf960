// Writes the small picture pack the game's tests run on: plain coloured
// rectangles with the asset names and sizes the screens need, the particle
// file, and the font. Usage: make_fixture_pack OUT_DIR FONT_FILE
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The colour has no alpha field: writePicture makes each picture fully opaque.
struct Picture {
    const char* name;
    int width, height;
    Uint8 r, g, b;
};

// main writes one file per row, so a new picture needs only a new row here.
constexpr Picture kPictures[] = {
    {"MS_Bg.png", 1024, 768, 40, 90, 160},          {"MS_Title.png", 600, 180, 230, 200, 60},
    {"MS_Play_button.png", 260, 110, 60, 180, 60},  {"Exit_PopUp_MORE.png", 150, 80, 200, 80, 40},
    {"LS_Bg.png", 1024, 768, 90, 60, 40},           {"HO_LS_Text.png", 560, 90, 240, 220, 180},
    {"HO_LS_Level_1.png", 300, 220, 180, 120, 80},  {"HO_LS_Level_2.png", 300, 220, 170, 130, 90},
    {"HO_LS_Level_3.png", 300, 220, 160, 140, 100}, {"HO_LS_Level_4.png", 300, 220, 150, 150, 110},
    {"HO_LS_Level_5.png", 300, 220, 140, 160, 120}, {"HO_LS_Dark.png", 300, 220, 0, 0, 0},
    {"Vel_LS_lock.png", 70, 90, 220, 190, 40},      {"Vel_Home.png", 90, 90, 80, 160, 220},
    {"LS_Particle.png", 16, 16, 255, 255, 255},
};

// The text starts right after the opening parenthesis because an XML declaration must be the very
// first thing in its file. Its textureFileName refers to LS_Particle.png, which kPictures must
// therefore keep providing.
const char* const kParticleFile = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict>
<key>maxParticles</key><real>40</real>
<key>duration</key><real>0.3</real>
<key>emitterType</key><real>0</real>
<key>angle</key><real>90</real><key>angleVariance</key><real>180</real>
<key>speed</key><real>200</real><key>speedVariance</key><real>50</real>
<key>particleLifespan</key><real>0.6</real><key>particleLifespanVariance</key><real>0.2</real>
<key>startParticleSize</key><real>20</real><key>finishParticleSize</key><real>4</real>
<key>startColorRed</key><real>1</real><key>startColorGreen</key><real>0.9</real>
<key>startColorBlue</key><real>0.3</real><key>startColorAlpha</key><real>1</real>
<key>finishColorAlpha</key><real>0</real>
<key>blendFuncSource</key><integer>770</integer><key>blendFuncDestination</key><integer>1</integer>
<key>textureFileName</key><string>LS_Particle.png</string>
</dict></plist>
)";

// Returns false when the surface cannot be made or the PNG cannot be saved; the surface is freed
// in both outcomes of the save. Surfaces live in plain memory, so no SDL_Init or window is needed.
bool writePicture(const std::filesystem::path& dir, const Picture& p) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, p.width, p.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    // SDL_FillRect stores the mapped value without blending, so the alpha of 255 lands in each
    // pixel as given.
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, p.r, p.g, p.b, 255));
    const bool ok = IMG_SavePNG(surface, (dir / p.name).c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace

// Exits with 2 on wrong usage and with 1 at the first picture that cannot be written, leaving the
// earlier ones in place.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_fixture_pack OUT_DIR FONT_FILE\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    // Creates missing parent folders too, and accepts a folder that already exists, so the program
    // can run again over its own output.
    std::filesystem::create_directories(dir);
    for (const Picture& p : kPictures) {
        if (!writePicture(dir, p)) {
            // SDL_image reports its errors through SDL's own error string, so this covers a failed
            // surface as well as a failed save.
            std::fprintf(stderr, "cannot write %s: %s\n", p.name, SDL_GetError());
            return 1;
        }
    }
    std::ofstream(dir / "LS_Particle.plist") << kParticleFile;
    // Without overwrite_existing, copy_file would throw on a second run into the same folder.
    std::filesystem::copy_file(argv[2], dir / "HO_arialbd.ttf",
                               std::filesystem::copy_options::overwrite_existing);
    return 0;
}
