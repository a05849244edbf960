/*
 * Lays out scenery by weighted random choice, and patches bare spots with the theme's filler. Both
 * row functions run the same loop: choose a piece, draw its size, paint it, then move x on by its
 * width and a random gap. backEveryObject measures what is already painted, so it has to run after
 * the composition.
 */
#include "hunt_layout.h"

namespace assetgen {

namespace {

const ScenePiece& chooseByWeight(SceneCanvas& scene, std::span<const ScenePiece> pieces) {
    double total = 0;
    for (const auto& p : pieces) {
        total += p.weight;
    }
    double at = scene.uniform(0, total);
    for (const auto& p : pieces) {
        if ((at -= p.weight) <= 0) {
            return p;
        }
    }
    return pieces.back();
}

// Paints the theme's filler for `spot` behind the scenery already there, so that
// it shows only through the gap it fills, as something further back would.
void fillBehind(SceneCanvas& scene, Box spot) {
    cairo_t* cr = scene.scenery();
    cairo_push_group(cr);
    scene.theme().fillGap(scene, spot);
    cairo_pop_group_to_source(cr);
    // DEST_OVER paints beneath what the surface already holds. OVER must come back afterwards, or
    // later scenery would slide underneath too.
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OVER);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

}  // namespace

void standInRow(SceneCanvas& scene, std::span<const ScenePiece> pieces, double left, double right,
                double baseline, double jitter, double gap) {
    double x = left;
    while (x < right) {
        const ScenePiece& piece = chooseByWeight(scene, pieces);
        const double w = scene.uniform(piece.minWidth, piece.maxWidth);
        const double h = scene.uniform(piece.minHeight, piece.maxHeight);
        const double bottom = baseline + scene.uniform(-jitter, jitter);
        piece.paint(scene, {x, bottom - h, w, h});
        x += w + scene.uniform(0, gap);
    }
}

void standAlong(SceneCanvas& scene, std::span<const ScenePiece> pieces, double left, double right, double top,
                double bottom, double gap) {
    double x = left;
    while (x < right) {
        const ScenePiece& piece = chooseByWeight(scene, pieces);
        const double w = scene.uniform(piece.minWidth, piece.maxWidth);
        piece.paint(scene, {x, top, w, bottom - top});
        x += w + scene.uniform(0, gap);
    }
}

void backEveryObject(SceneCanvas& scene, Box area, double bare) {
    int filled = 0;
    for (const PlannedObject& o : scene.plan().objects) {
        // A thin filler (a kite, a rail of pans) may not be enough on its own.
        constexpr int kAttempts = 3;
        for (int attempt = 0; attempt < kAttempts && scene.coverage(o.box()) < bare; ++attempt) {
            const double side = o.size * 1.15;
            fillBehind(scene, {o.x - side / 2, o.y - side / 2, side, side});
            ++filled;
        }
    }
    constexpr int kTriesPerFiller = 30;
    // Four fillers allow at most 120 tries, so a crowded area ends the search with some unplaced.
    for (int tries = filled * kTriesPerFiller; filled > 0 && tries > 0; --tries) {
        const double side = scene.uniform(60, 75);
        const Box spot = {scene.uniform(area.x, area.right() - side),
                          scene.uniform(area.y, area.bottom() - side), side, side};
        if (scene.coverage(spot) < bare * 0.6) {
            fillBehind(scene, spot);
            --filled;
        }
    }
}

}  // namespace assetgen
