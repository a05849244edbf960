/*
 * Packs pictures first-fit: tallest first, each bordered cell goes to the earliest sheet and shelf
 * with room, else to a new shelf, else to a new sheet. Places are written back by original index,
 * so sorting never shows in the result.
 */
#include "atlas_packer.h"

#include <algorithm>
#include <numeric>

namespace engine {

namespace {

struct Shelf {
    int y = 0, height = 0, usedWidth = 0;
};

struct Sheet {
    std::vector<Shelf> shelves;
    int usedHeight() const { return shelves.empty() ? 0 : shelves.back().y + shelves.back().height; }
    int usedWidth() const {
        int w = 0;
        for (const Shelf& s : shelves) w = std::max(w, s.usedWidth);
        return w;
    }
};

// A spot for a w × h cell (border included) on `sheet`, opening a new shelf when needed.
bool placeOn(Sheet& sheet, int w, int h, int& x, int& y) {
    for (Shelf& shelf : sheet.shelves) {
        // The first cell fixes a shelf's height; later cells, sorted no taller, can only run out
        // of width.
        if (h <= shelf.height && shelf.usedWidth + w <= kAtlasSheetSide) {
            x = shelf.usedWidth;
            y = shelf.y;
            shelf.usedWidth += w;
            return true;
        }
    }
    if (sheet.usedHeight() + h > kAtlasSheetSide) return false;
    sheet.shelves.push_back({sheet.usedHeight(), h, w});
    x = 0;
    y = sheet.shelves.back().y;
    return true;
}

}  // namespace

AtlasLayout packAtlas(const std::vector<PictureSize>& pictures) {
    AtlasLayout layout;
    layout.places.resize(pictures.size());
    // Tallest first, so each shelf is filled by pictures of about its height.
    std::vector<std::size_t> order(pictures.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return pictures[a].height > pictures[b].height; });
    std::vector<Sheet> sheets;
    for (const std::size_t i : order) {
        const int w = pictures[i].width + 2 * kAtlasBorder, h = pictures[i].height + 2 * kAtlasBorder;
        // A picture that is empty or too big with its border keeps an empty place.
        if (pictures[i].width <= 0 || pictures[i].height <= 0 || w > kAtlasSheetSide || h > kAtlasSheetSide)
            continue;
        int x = 0, y = 0;
        std::size_t s = 0;
        while (s < sheets.size() && !placeOn(sheets[s], w, h, x, y)) ++s;
        if (s == sheets.size()) {
            sheets.emplace_back();
            // This cannot fail: the size check above ensures the cell fits an empty sheet.
            placeOn(sheets.back(), w, h, x, y);
        }
        // Steps inside the border: two 10 × 20 pictures make 12 × 22 cells at x 0 and 12, so the
        // pictures start at (1, 1) and (13, 1).
        layout.places[i] = AtlasPlace{s, x + kAtlasBorder, y + kAtlasBorder};
    }
    for (const Sheet& sheet : sheets) layout.sheets.push_back({sheet.usedWidth(), sheet.usedHeight()});
    return layout;
}

}  // namespace engine
