// The pictures have the sizes and the content the screens' layout relies on.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>

#include "asset_names.h"
#include "generated_pack.h"
#include "room_art.h"

namespace fs = std::filesystem;
using namespace assetgen;

namespace {

using Picture = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

Picture load(const std::string& name) {
    SDL_Surface* raw = IMG_Load((fs::path(generatedPack()) / name).c_str());
    EXPECT_NE(raw, nullptr) << name;
    SDL_Surface* rgba = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (raw) {
        SDL_FreeSurface(raw);
    }
    return Picture(rgba, SDL_FreeSurface);
}

struct Rgba {
    int r, g, b, a;
};

Rgba pixel(const SDL_Surface* s, int x, int y) {
    const auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

int colourDistance(Rgba a, Colour b) {
    return std::abs(a.r - int(std::lround(b.r * 255))) + std::abs(a.g - int(std::lround(b.g * 255))) +
           std::abs(a.b - int(std::lround(b.b * 255)));
}

TEST(PackPictures, FullFramePicturesFillTheDesignFrame) {
    std::vector<std::string> full = {"MS_Bg.png", "LS_Bg.png", "HO_Black_image.png"};
    for (int level = 1; level <= kHiddenLevels; ++level) {
        full.push_back(formatName(kHiddenBackgroundFormat, level));
    }
    // A room overlay the room table stands at the window centre fills the frame.
    for (int room = 1; room <= kRoomCount; ++room) {
        if (!roomTable(room).backgroundY) {
            full.push_back(formatName(kRoomBackgroundFormat, room));
        }
    }
    for (const auto& name : full) {
        const Picture p = load(name);
        ASSERT_TRUE(p) << name;
        EXPECT_EQ(p->w, 1024) << name;
        EXPECT_EQ(p->h, 768) << name;
    }
    // The others stand lower, where the table puts them: as wide as the frame and
    // reaching its bottom.
    for (int room = 1; room <= kRoomCount; ++room) {
        if (const std::optional<double> centreY = roomTable(room).backgroundY) {
            const std::string name = formatName(kRoomBackgroundFormat, room);
            const Picture p = load(name);
            ASSERT_TRUE(p) << name;
            EXPECT_EQ(p->w, 1024) << name;
            EXPECT_LE(*centreY - p->h / 2.0, 0.0) << name;
        }
    }
}

TEST(PackPictures, BackgroundsAreOpaque) {
    // A background drawn with any alpha below 255 is blended, and the clear
    // colour shows through where it is not whole (a sea line smoothed edge to edge).
    std::vector<std::string> backgrounds = {"MS_Bg.png", "LS_Bg.png"};
    for (int level = 1; level <= kHiddenLevels; ++level) {
        backgrounds.push_back(formatName(kHiddenBackgroundFormat, level));
    }
    for (const auto& name : backgrounds) {
        const Picture p = load(name);
        ASSERT_TRUE(p) << name;
        int seeThrough = 0, firstRow = -1;
        for (int y = 0; y < p->h; ++y) {
            for (int x = 0; x < p->w; ++x) {
                if (pixel(p.get(), x, y).a != 255) {
                    ++seeThrough;
                    firstRow = firstRow < 0 ? y : firstRow;
                }
            }
        }
        EXPECT_EQ(seeThrough, 0) << name << " lets the clear through, first in row " << firstRow;
    }
}

TEST(PackPictures, ThePadlockOfALockedRoomLeavesItsNameAndCountReadable) {
    // The badge stands at the room button's centre; the name is drawn on the
    // banner at the button's top, the "%d/10" label on the plaque below it.
    const Picture lock = load("Vel_LS_lock.png");
    ASSERT_TRUE(lock);
    for (int room = 1; room <= kRoomCount; ++room) {
        const Picture button = load(formatName(kRoomButtonFormat, room));
        ASSERT_TRUE(button);
        const int left = int(std::lround((button->w - lock->w) / 2.0));
        const int top = int(std::lround((button->h - lock->h) / 2.0));
        int onName = 0, onPlaque = 0, nameText = 0;
        for (int y = 0; y < button->h; ++y) {
            for (int x = 0; x < button->w; ++x) {
                const Rgba c = pixel(button.get(), x, y);
                const bool text = kRoomNameBanner.contains(x + 0.5, y + 0.5) &&
                                  colourDistance(c, kRoomNameColour) < colourDistance(c, kRoomBannerColour);
                nameText += text;
                const int lx = x - left, ly = y - top;
                if (lx < 0 || ly < 0 || lx >= lock->w || ly >= lock->h || pixel(lock.get(), lx, ly).a == 0) {
                    continue;
                }
                onName += text;
                onPlaque += kRoomCountPlaque.contains(x + 0.5, y + 0.5);
            }
        }
        EXPECT_GT(nameText, 100) << "room " << room << " shows no name";
        EXPECT_EQ(onName, 0) << "the padlock covers " << onName << " pixels of room " << room << "'s name";
        EXPECT_EQ(onPlaque, 0) << "the padlock covers room " << room << "'s count";
    }
}

TEST(PackPictures, TheIconIsASquareOfTheGamesArt) {
    const fs::path path = fs::path(generatedPack()) / kIconName;
    SDL_Surface* raw = IMG_Load(path.c_str());
    ASSERT_NE(raw, nullptr) << kIconName;
    EXPECT_TRUE(SDL_ISPIXELFORMAT_ALPHA(raw->format->format)) << kIconName << " has no alpha";
    SDL_FreeSurface(raw);
    const Picture icon = load(kIconName);
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->w, 256);
    EXPECT_EQ(icon->h, 256);
    // A rounded tile: clear corners, a solid middle, and many colours in it.
    EXPECT_EQ(pixel(icon.get(), 0, 0).a, 0);
    EXPECT_EQ(pixel(icon.get(), 255, 255).a, 0);
    EXPECT_EQ(pixel(icon.get(), 128, 128).a, 255);
    std::set<int> colours;
    for (int y = 0; y < icon->h; y += 4) {
        for (int x = 0; x < icon->w; x += 4) {
            const Rgba c = pixel(icon.get(), x, y);
            colours.insert((c.r / 32) << 6 | (c.g / 32) << 3 | c.b / 32);
        }
    }
    EXPECT_GT(colours.size(), 20u) << "the icon is hardly more than a flat fill";
}

TEST(PackPictures, BackdropIsHalfTransparentBlackEverywhere) {
    const Picture p = load("HO_Black_image.png");
    ASSERT_TRUE(p);
    for (auto [x, y] : {std::pair{0, 0}, {512, 384}, {1023, 767}, {5, 700}}) {
        const Rgba c = pixel(p.get(), x, y);
        EXPECT_EQ(c.r + c.g + c.b, 0);
        EXPECT_NEAR(c.a, 128, 2);
    }
}

TEST(PackPictures, PanelsHaveTheSizesTheirLayoutAssumes) {
    const Picture panel = load("HO_panel.png");
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->w, 1024);
    EXPECT_EQ(panel->h, 160);
    // The variant panel rests with its centre at y -500 (later -449): under 898 high
    // it stays out of sight.
    const Picture variants = load("Vel_panel.png");
    ASSERT_TRUE(variants);
    EXPECT_LT(variants->h, 898);
    // Panel images fit the 100 x 85 slot limit without being shrunk.
    for (int level = 1; level <= kHiddenLevels; ++level) {
        for (int object = 1; object <= kObjectsPerHiddenLevel; object += 7) {
            const Picture p = load(formatName(kPanelObjectFormat, level, object));
            ASSERT_TRUE(p);
            EXPECT_LE(p->w, 100);
            EXPECT_LE(p->h, 85);
        }
    }
}

TEST(PackPictures, LabelsSitInsideTheirPictures) {
    ASSERT_EQ(TTF_Init(), 0);
    TTF_Font* font = TTF_OpenFont((fs::path(generatedPack()) / kFontName).c_str(), 30);
    ASSERT_NE(font, nullptr);
    int priceW = 0, priceH = 0;
    TTF_SizeUTF8(font, "3000", &priceW, &priceH);  // the widest price of the rooms
    // A price label is centred at (48, h / 2 - 40) from the marker's bottom left.
    for (int room = 1; room <= kRoomCount; ++room) {
        for (int item = 1; item <= kItemsPerRoom; ++item) {
            const Picture m = load(formatName(kPriceMarkerFormat, room, item));
            ASSERT_TRUE(m);
            const double cy = m->h / 2.0 - 40;
            EXPECT_GE(48 - priceW / 2.0, 0);
            EXPECT_LE(48 + priceW / 2.0, m->w);
            EXPECT_GE(cy - priceH / 2.0, 0);
            EXPECT_LE(cy + priceH / 2.0, m->h);
        }
    }
    TTF_CloseFont(font);
    // The room buttons carry "10/10" at (159.8, 75) in size 25.
    font = TTF_OpenFont((fs::path(generatedPack()) / kFontName).c_str(), 25);
    int w = 0, h = 0;
    TTF_SizeUTF8(font, "10/10", &w, &h);
    for (int room = 1; room <= kRoomCount; ++room) {
        const Picture b = load(formatName(kRoomButtonFormat, room));
        ASSERT_TRUE(b);
        EXPECT_LE(159.8 + w / 2.0, b->w);
        EXPECT_LE(75 + h / 2.0, b->h);
    }
    TTF_CloseFont(font);
    TTF_Quit();
}

TEST(PackPictures, EveryLookOfAnItemHasOneSizeAndVisiblePixelsHaveRed) {
    // The rooms swap an item's picture between its looks in place, and pick a
    // tapped item by the red channel of its drawn pixels.
    for (int room = 1; room <= kRoomCount; ++room) {
        for (int item = 1; item <= kItemsPerRoom; ++item) {
            const ItemPicture expected = itemPicture(room, item);
            for (int v = hasDefaultLook(roomTable(room), item) ? 0 : 1; v <= kVariantsPerItem; ++v) {
                const std::string name = formatName(kItemFormat, room, item, v);
                const Picture p = load(name);
                ASSERT_TRUE(p) << name;
                EXPECT_EQ(p->w, expected.width) << name;
                EXPECT_EQ(p->h, expected.height) << name;
                int covered = 0, redless = 0;
                for (int y = 0; y < p->h; ++y) {
                    for (int x = 0; x < p->w; ++x) {
                        const Rgba c = pixel(p.get(), x, y);
                        if (c.a >= 8) {
                            ++covered;
                            redless += c.r == 0;
                        }
                    }
                }
                EXPECT_GT(covered, p->w * p->h / 20) << name << " is nearly empty";
                EXPECT_EQ(redless, 0) << name;
            }
        }
    }
}

TEST(PackPictures, ItemArtFillsItsOutline) {
    // A good part of each item's outline rectangle is drawn on, so the reveal runs
    // round something the player can see (the pair of room 5 item 9: both ends).
    for (int room = 1; room <= kRoomCount; ++room) {
        for (int item = 1; item <= kItemsPerRoom; ++item) {
            const ItemPicture geometry = itemPicture(room, item);
            const Picture p = load(formatName(kItemFormat, room, item, 1));
            ASSERT_TRUE(p);
            for (const Box& part : {geometry.outline.first, geometry.outline.second}) {
                int covered = 0;
                for (int y = int(part.y); y < int(part.bottom()); y += 2) {
                    for (int x = int(part.x); x < int(part.right()); x += 2) {
                        covered += pixel(p.get(), x, y).a > 0;
                    }
                }
                const int samples = int(part.w / 2) * int(part.h / 2);
                EXPECT_GT(covered, samples / 5) << "room " << room << " item " << item;
            }
        }
    }
}

}  // namespace
