#pragma once
// The screens' pictures: backgrounds, boards, pop-ups, buttons with their words,
// the coin, the loading bar, the hint counter.

#include <cairo.h>

#include <string>
#include <vector>

#include "rgba_image.h"

namespace assetgen {

struct UiPicture {
    const char* name;
    int width;
    int height;
};

/// The size of every single picture that ui art draws (the names of
/// singlePictureNames()).
const std::vector<UiPicture>& uiPictures();

/// Draws the single picture `name` into `folder`.
void writeUiPicture(const std::string& folder, const std::string& name);

/// The single picture `name` as it is written, in straight RGBA.
RgbaImage uiPicturePixels(const std::string& name);
void writeLoadingLabel(const std::string& folder, int frame);
void writeHintNumber(const std::string& folder, int count);

/// The game's gold coin, centred on (cx, cy) with radius r.
void paintCoin(cairo_t* cr, double cx, double cy, double r);

}  // namespace assetgen
