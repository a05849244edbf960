/*
 * Composes six indoor rooms on a 1024 by 768 scene and supplies the small things that go on their
 * bare spots. Each compose function holds four weighted lists of pieces, one for the wall and
 * three for the floor rows, and passes them as a recipe to paintRoom, which paints the shell first
 * and then the furniture from back to front. Each fill function serves the room of the same name
 * and leaves the choice to roomFiller. A spot is bare only in a finished room, so filling follows
 * composing. The canvas is the only state they share.
 */
#include "indoor_scenes.h"

#include "hunt_layout.h"
#include "indoor_scenery.h"

namespace assetgen {

namespace {

using namespace indoor;

// What stands along the wall and in the three rows of the floor of one room.
struct RoomRecipe {
    // The spans own nothing: they view the static arrays in the compose functions. All four have
    // the same type and are filled by position, so swapping two in a braced recipe still compiles
    // and puts furniture in the wrong row.
    std::span<const ScenePiece> wall;
    std::span<const ScenePiece> back;
    std::span<const ScenePiece> middle;
    std::span<const ScenePiece> front;
    // Left out of a recipe, this stays false; the attic alone sets it.
    bool beams = false;
};

// A wall unit's height is the wall's; only its width varies.
constexpr ScenePiece unit(void (*paint)(SceneCanvas&, Box), double minWidth, double maxWidth, double weight) {
    // The two zeros sit where floor pieces give their height range, because standAlong gets the
    // top and bottom of the wall directly.
    return {paint, minWidth, maxWidth, 0, 0, weight};
}

// Steps run from far to near, so shell, wall units and rows overlap in the right order. Moving a
// step also changes which random draws it receives, and with them the look of the room.
void paintRoom(SceneCanvas& s, const RoomRecipe& recipe) {
    const double h = s.horizon();
    // The paper runs 12 past the floor line and the boards laid next start at that line, so no gap
    // shows at the join. With h at 400, paper ends at 412 and boards cover 400 to 768.
    wallpaper(s, {0, 0, 1024, h + 12});
    if (recipe.beams) {
        roofBeams(s, {0, 0, 1024, h});
    }
    floorboards(s, {0, h, 1024, 768 - h});
    // Braces evaluate left to right, so x, y, width and height are drawn in that order. The right
    // edge falls between 660 and 960, inside the picture.
    rug(s, {s.uniform(60, 200), h + s.uniform(120, 160), s.uniform(600, 760), s.uniform(150, 200)});
    // Starting left of 0 and running past 1024 lets the picture edges cut through units instead of
    // leaving bare strips. The bottom at h + 12 sets their feet on the boards.
    standAlong(s, recipe.wall, s.uniform(-40, -10), 1030, 0, h + 12, 8);
    // Back and middle lines cannot cross: the back one is at most h + 90 and the middle one at
    // least h + 160.
    standInRow(s, recipe.back, s.uniform(-60, 0), 1040, h + s.uniform(70, 90), 12, 30);
    standInRow(s, recipe.middle, s.uniform(-40, 20), 1040, h + s.uniform(160, 190), 14, 60);
    // This line is fixed, not tied to h, so it stays in front of the middle row only while h + 190
    // is below 720, meaning a horizon above y = 530.
    standInRow(s, recipe.front, s.uniform(-40, 20), 1040, 720, 16, 50);
    if (s.time() == TimeOfDay::Evening) {
        // Drawn last, so the extra random number in the evening shifts none of the draws above.
        s.addLamp(s.uniform(300, 700), 60, 420);
    }
}

}  // namespace

void composeParlour(SceneCanvas& s) {
    // Weights count relative to their own list and need not add up to 1. Here they total 10.2, so
    // a pick by weight alone gives a bookcase 3 / 10.2, about 29% of the time.
    static const ScenePiece wall[] = {
        unit(bookcase, 180, 240, 3),      unit(windowBay, 220, 270, 2),     unit(fireplace, 260, 300, 1.5),
        unit(pictureWall, 170, 230, 1.2), unit(openShelves, 160, 220, 2.5),
    };
    static const ScenePiece back[] = {
        {sofa, 300, 380, 170, 200, 2},       {armchair, 150, 180, 150, 180, 2},
        {lampTable, 90, 120, 170, 210, 1.5}, {pottedPlant, 90, 120, 200, 260, 1},
        {trunk, 150, 190, 110, 140, 1},
    };
    // Low pieces keep the back row in view. By the row lines alone, the tallest globe, 150,
    // reaches at most 80 above the back line, while the lowest trunk there is 110.
    static const ScenePiece middle[] = {
        {lowTable, 160, 240, 100, 130, 2}, {bookPile, 70, 100, 70, 110, 1.5}, {basket, 90, 120, 80, 110, 1.5},
        {cushions, 80, 110, 70, 100, 1},   {stool, 70, 90, 90, 120, 1},       {globe, 70, 90, 120, 150, 0.7},
    };
    static const ScenePiece front[] = {
        {basket, 100, 140, 90, 120, 2},        {bookPile, 80, 110, 80, 120, 2},
        {cushions, 90, 120, 80, 110, 1.5},     {toyChest, 130, 170, 110, 140, 1},
        {cardboardBox, 110, 140, 100, 130, 1},
    };
    paintRoom(s, {wall, back, middle, front});
}

void composeKitchen(SceneCanvas& s) {
    static const ScenePiece wall[] = {
        unit(kitchenRun, 260, 340, 3),
        unit(dresser, 200, 260, 2.5),
        unit(windowBay, 200, 240, 1.5),
        unit(openShelves, 160, 200, 1.5),
    };
    static const ScenePiece back[] = {
        {diningTable, 260, 340, 150, 180, 2},
        {chair, 80, 100, 150, 180, 1.5},
        {sack, 90, 110, 110, 140, 1},
        {pottedPlant, 80, 100, 170, 220, 0.7},
    };
    static const ScenePiece middle[] = {
        {basket, 100, 130, 90, 120, 2},       {chair, 80, 100, 140, 170, 1.5}, {sack, 90, 110, 100, 130, 1.5},
        {diningTable, 220, 280, 130, 160, 1}, {crate, 100, 130, 90, 120, 1},
    };
    static const ScenePiece front[] = {
        {basket, 110, 140, 90, 120, 2},
        {crate, 110, 140, 100, 130, 1},
        {sack, 100, 130, 110, 140, 1.5},
        {stool, 80, 100, 110, 140, 1},
    };
    paintRoom(s, {wall, back, middle, front});
}

void composeAttic(SceneCanvas& s) {
    static const ScenePiece wall[] = {
        unit(crateStack, 200, 280, 2.5), unit(wardrobe, 160, 200, 1.5), unit(roundWindow, 160, 200, 1),
        unit(openShelves, 160, 220, 2),  unit(bookcase, 160, 200, 1),
    };
    static const ScenePiece back[] = {
        {trunk, 160, 200, 120, 150, 2},    {cardboardBox, 120, 150, 110, 140, 2},
        {armchair, 150, 180, 150, 180, 1}, {lampTable, 90, 110, 170, 200, 1},
        {barrel, 90, 110, 130, 160, 1},
    };
    static const ScenePiece middle[] = {
        {cardboardBox, 110, 140, 100, 130, 2}, {bookPile, 70, 100, 80, 120, 1.5},
        {trunk, 140, 170, 110, 130, 1},        {globe, 70, 90, 120, 150, 1},
        {basket, 90, 120, 80, 110, 1},
    };
    static const ScenePiece front[] = {
        {cardboardBox, 120, 150, 100, 130, 2}, {trunk, 150, 180, 110, 140, 1.5},
        {bookPile, 80, 110, 80, 120, 1.5},     {chair, 80, 100, 140, 170, 1},
        {sack, 90, 110, 100, 130, 1},
    };
    // The trailing true turns on the roof beams, which are painted before the wall units and so
    // pass behind them.
    paintRoom(s, {wall, back, middle, front, true});
}

void composeToyRoom(SceneCanvas& s) {
    static const ScenePiece wall[] = {
        unit(cubbyShelves, 200, 280, 3),
        unit(windowBay, 200, 240, 1.5),
        unit(pictureWall, 160, 200, 1.5),
        unit(openShelves, 160, 200, 2),
    };
    static const ScenePiece back[] = {
        {toyChest, 150, 190, 120, 150, 2},
        {armchair, 140, 170, 140, 170, 1},
        {lowTable, 160, 220, 110, 140, 1.5},
        {cushions, 90, 120, 80, 110, 1},
    };
    static const ScenePiece middle[] = {
        {cushions, 90, 120, 80, 110, 2},
        {basket, 90, 120, 80, 110, 2},
        {toyChest, 130, 160, 110, 130, 1},
        {stool, 70, 90, 90, 120, 1},
    };
    static const ScenePiece front[] = {
        {toyChest, 140, 180, 110, 140, 2},
        {basket, 100, 140, 90, 120, 2},
        {cardboardBox, 110, 140, 100, 130, 1},
        {cushions, 90, 120, 80, 110, 1},
    };
    paintRoom(s, {wall, back, middle, front});
}

void composeWorkshop(SceneCanvas& s) {
    static const ScenePiece wall[] = {
        unit(pegboard, 200, 260, 3),
        unit(openShelves, 160, 220, 2),
        unit(crateStack, 200, 260, 1.5),
        unit(windowBay, 200, 240, 1),
    };
    // The workbench takes 3 of 5 by weight and is also by far the widest piece, so it dominates
    // this row.
    static const ScenePiece back[] = {
        {workbench, 300, 400, 150, 180, 3},
        {barrel, 90, 110, 130, 160, 1},
        {crate, 100, 130, 90, 120, 1},
    };
    static const ScenePiece middle[] = {
        {crate, 100, 130, 90, 120, 1.5},       {barrel, 90, 110, 120, 150, 1}, {stool, 70, 90, 100, 130, 1.5},
        {cardboardBox, 110, 140, 100, 130, 1}, {sack, 90, 110, 100, 130, 1},   {chair, 80, 100, 140, 170, 1},
    };
    static const ScenePiece front[] = {
        {crate, 110, 140, 100, 130, 1.5}, {cardboardBox, 120, 150, 100, 130, 1},
        {basket, 100, 130, 90, 120, 1},   {sack, 100, 130, 110, 140, 1},
        {stool, 80, 100, 110, 140, 1},
    };
    paintRoom(s, {wall, back, middle, front});
}

void composeLibrary(SceneCanvas& s) {
    // Bookcases hold 8 of 9.5, about 84%, so windows and pictures only break up the run of
    // shelves.
    static const ScenePiece wall[] = {
        unit(bookcase, 200, 260, 8),
        unit(windowBay, 200, 240, 1),
        unit(pictureWall, 160, 200, 0.5),
    };
    static const ScenePiece back[] = {
        {armchair, 150, 180, 150, 180, 2},
        {lampTable, 90, 120, 170, 210, 1.5},
        {lowTable, 200, 260, 110, 140, 1.5},
        {globe, 80, 100, 140, 170, 0.4},
    };
    static const ScenePiece middle[] = {
        {bookPile, 80, 110, 90, 130, 3},
        {lowTable, 180, 240, 100, 130, 1},
        {stool, 70, 90, 100, 130, 1},
        {globe, 70, 90, 120, 150, 0.4},
    };
    static const ScenePiece front[] = {
        {bookPile, 90, 120, 90, 130, 3},
        {trunk, 150, 180, 110, 140, 1},
        {basket, 100, 130, 90, 120, 1},
    };
    paintRoom(s, {wall, back, middle, front});
}

void fillParlour(SceneCanvas& s, Box spot) {
    // Fillers carry no size, unlike the pieces above; the spot decides that. Both lists have the
    // same type, so wall must be passed before floor.
    static const Filler wall[] = {
        {frame, 1.2}, {smallShelf, 5}, {clock, 0.4}, {hangingPlant, 1}, {pegRail, 1}};
    static const Filler floor[] = {{bookPile, 2}, {basket, 2}, {cushions, 2}, {pottedPlant, 1}, {stool, 1}};
    roomFiller(s, spot, wall, floor);
}

void fillKitchen(SceneCanvas& s, Box spot) {
    static const Filler wall[] = {
        {smallShelf, 4}, {hangingPans, 3}, {wallPlates, 2}, {hangingPlant, 1}, {clock, 0.4}};
    static const Filler floor[] = {{basket, 3}, {crate, 3}, {stool, 1}, {barrel, 1}};
    roomFiller(s, spot, wall, floor);
}

void fillAttic(SceneCanvas& s, Box spot) {
    static const Filler wall[] = {{smallShelf, 4}, {pegRail, 3}, {frame, 1}, {clock, 0.4}};
    static const Filler floor[] = {{cardboardBox, 3}, {bookPile, 2}, {crate, 2}, {basket, 1}};
    roomFiller(s, spot, wall, floor);
}

void fillToyRoom(SceneCanvas& s, Box spot) {
    static const Filler wall[] = {{smallShelf, 5}, {frame, 1}, {pegRail, 2}, {hangingPlant, 0.5}};
    static const Filler floor[] = {{toyChest, 2}, {basket, 2}, {cushions, 2}, {cardboardBox, 1}};
    roomFiller(s, spot, wall, floor);
}

void fillWorkshop(SceneCanvas& s, Box spot) {
    static const Filler wall[] = {{smallShelf, 4}, {pegRail, 3}, {hangingPans, 0.5}, {clock, 0.3}};
    static const Filler floor[] = {{crate, 3}, {cardboardBox, 2}, {barrel, 1}, {basket, 1}};
    roomFiller(s, spot, wall, floor);
}

void fillLibrary(SceneCanvas& s, Box spot) {
    static const Filler wall[] = {{smallShelf, 5}, {frame, 1.5}, {clock, 0.3}};
    // Small weights make rarities: a globe comes up 0.2 / 6.2, about 3% of floor picks.
    static const Filler floor[] = {{bookPile, 4}, {basket, 1}, {stool, 1}, {globe, 0.2}};
    roomFiller(s, spot, wall, floor);
}

}  // namespace assetgen
