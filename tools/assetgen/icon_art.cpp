#include "icon_art.h"

#include <algorithm>
#include <iterator>

#include "asset_names.h"
#include "canvas.h"
#include "room_art.h"
#include "ui_art.h"

namespace assetgen {

namespace {

constexpr int kIconSide = 256;
// The tile leaves a clear rim, so the desktop's rounded corners stay round.
constexpr Box kTile = {8, 8, 240, 240};
constexpr double kTileRadius = 48;

}  // namespace

void writeIcon(const std::string& folder) {
    Canvas canvas(kIconSide, kIconSide);
    cairo_t* cr = canvas.cr();
    fillRounded(cr, {kTile.x + 2, kTile.y + 5, kTile.w - 4, kTile.h - 4}, kTileRadius, rgb(60, 30, 15, 0.4));
    cairo_save(cr);
    roundedRect(cr, kTile, kTileRadius);
    cairo_clip(cr);
    // The living room decorated in its first looks, as high as the tile and cut
    // at the sides: the sofa, the rug and the window stay in sight.
    int looks[kItemsPerRoom];
    std::fill(std::begin(looks), std::end(looks), 1);
    const double roomWidth = kTile.h * 1024.0 / 768.0;
    drawFitted(cr, {kTile.cx() - roomWidth / 2, kTile.y, roomWidth, kTile.h}, 1024, 768,
               [&](cairo_t* c) { paintRoom(c, 1, looks); });
    cairo_restore(cr);
    strokeRounded(cr, kTile.inset(3), kTileRadius - 3, rgb(240, 190, 90), 6);
    paintCoin(cr, kTile.right() - 46, kTile.bottom() - 46, 36);
    canvas.savePng(folder + "/" + kIconName);
}

}  // namespace assetgen
