/*
 * Composes four random outdoor pictures, garden, beach, forest and market, each 1024 by 768 with y
 * growing downwards. Each composer reads the canvas's horizon once, paints sky and ground around
 * it, then adds scenery from back to front. The order of calls is the depth order: later pieces
 * cover earlier ones, so rows must come with their baselines moving down the picture. Far and
 * middle rows are offsets from the horizon, while the front row is fixed at 720.
 */
#include "outdoor_scenes.h"

#include "hunt_layout.h"
#include "indoor_scenery.h"
#include "outdoor_scenery.h"

namespace assetgen {

namespace {

using namespace outdoor;

// Stands `paint` every `spacing` (give or take) across the picture, overlapping.
void crowd(SceneCanvas& s, void (*paint)(SceneCanvas&, Box), double spacing, double minW, double maxW,
           double minH, double maxH, double baseline, double jitter) {
    // Starts up to one spacing left of the picture and stops half a spacing past its right edge,
    // so both edges get filled. Neighbouring centres are at most 1.25 spacings apart, so boxes
    // must overlap sideways when minW is at least that: with spacing 170 the widest step is 212.5,
    // under a minW of 260.
    for (double x = s.uniform(-spacing, 0); x < 1024 + spacing * 0.5; x += spacing * s.uniform(0.75, 1.25)) {
        const double w = s.uniform(minW, maxW), h = s.uniform(minH, maxH);
        const double bottom = baseline + s.uniform(-jitter, jitter);
        // x is the centre of the piece and bottom its foot, hence the shift to the box's top left
        // corner.
        paint(s, {x - w / 2, bottom - h, w, h});
    }
}

}  // namespace

void composeGarden(SceneCanvas& s) {
    const double h = s.horizon();
    // The sky runs 20 past the horizon and the ground is painted over that strip, so no gap opens
    // at the seam.
    sky(s, {0, 0, 1024, h + 20});
    hills(s, h);
    ground(s, {0, h, 1024, 768 - h}, Ground::Grass);
    crowd(s, tree, 190, 230, 300, 330, 420, h + 40, 20);
    if (s.chance(0.7)) {
        // The foot lands at h + 80, between the trees around h + 40 and the hedge row at h + 90,
        // which is painted later and can hide its base.
        shed(s, {s.uniform(60, 800), h - 120, 170, 200});
    }
    bunting(s, -10, s.uniform(60, 120), 1034, s.uniform(60, 120));
    static const ScenePiece hedgeRow[] = {{hedge, 200, 320, 90, 120, 3}, {fence, 150, 220, 70, 80, 1}};
    standInRow(s, hedgeRow, -30, 1040, h + 90, 6, 20);
    static const ScenePiece middle[] = {
        {bush, 120, 170, 100, 140, 3},         {flowerBed, 150, 220, 90, 120, 2},
        {wheelbarrow, 130, 160, 90, 110, 0.7}, {indoor::pottedPlant, 70, 90, 120, 150, 1},
        {rock, 70, 110, 50, 80, 0.5},
    };
    standInRow(s, middle, -40, 1040, h + 220, 20, 30);
    static const ScenePiece front[] = {
        {flowerBed, 160, 240, 100, 130, 3},
        {bush, 130, 180, 110, 150, 2},
        {rock, 90, 130, 60, 90, 0.5},
        {indoor::basket, 100, 130, 90, 110, 1},
    };
    // This baseline ignores the horizon, so the middle row at h + 220 stays behind it only while h
    // is under 500.
    standInRow(s, front, -40, 1040, 720, 16, 20);
}

void composeBeach(SceneCanvas& s) {
    // The sea line is high: a strip of sky with its kites, the sea with a pier and
    // boats, then a long beach.
    const double sea = s.horizon();
    // The hut and middle rows hang from this line. The middle one lands at sea + 360, so it stays
    // behind the front row at 720 only while sea is under 360.
    const double sand = sea + 110;
    sky(s, {0, 0, 1024, sea + 10});
    // The local `sea` hides the painter of the same name, so the call needs its namespace.
    outdoor::sea(s, {0, sea, 1024, sand - sea});
    ground(s, {0, sand, 1024, 768 - sand}, Ground::Sand);
    const double lighthouseX = s.chance(0.5) ? s.uniform(60, 200) : s.uniform(820, 960);
    lighthouse(s, {lighthouseX - 70, sea - 200, 140, 260});
    const double pierX = s.uniform(250, 600);
    pier(s, {pierX, sea + 20, s.uniform(260, 380), 80});
    for (int k = 0; k < 2; ++k) {
        rowingBoat(s, {s.uniform(0, 900), sea + s.uniform(40, 70), 120, 50});
    }
    for (int k = 0; k < 5; ++k) {
        const double w = s.uniform(70, 100);
        // The y range needs a sea line of at least 130 to run upwards. A kite 100 wide is 140
        // tall, so the lowest can dip 30 below the sea line.
        kite(s, {s.uniform(20, 940), s.uniform(20, sea - 110), w, w * 1.4});
    }
    static const ScenePiece huts[] = {
        {beachHut, 110, 150, 170, 210, 3},
        {palm, 200, 260, 380, 460, 1.5},
        {windbreak, 150, 200, 80, 100, 1},
    };
    standInRow(s, huts, -30, 1040, sand + 150, 10, 30);
    static const ScenePiece middle[] = {
        {deckChair, 100, 130, 90, 110, 2},  {towel, 150, 200, 60, 80, 2},
        {parasol, 130, 170, 150, 180, 2},   {windbreak, 140, 190, 80, 100, 1.5},
        {sandcastle, 110, 150, 90, 120, 1}, {rowingBoat, 160, 200, 70, 90, 0.7},
    };
    standInRow(s, middle, -40, 1040, sand + 250, 20, 20);
    static const ScenePiece front[] = {
        {towel, 170, 220, 70, 90, 2},       {sandcastle, 130, 170, 100, 130, 1},
        {parasol, 140, 180, 150, 180, 1.5}, {indoor::basket, 100, 130, 90, 110, 1},
        {rock, 100, 140, 70, 100, 0.7},     {deckChair, 110, 140, 100, 120, 1},
    };
    standInRow(s, front, -40, 1040, 720, 16, 20);
}

void composeForest(SceneCanvas& s) {
    const double h = s.horizon();
    sky(s, {0, 0, 1024, h + 20});
    ground(s, {0, h, 1024, 768 - h}, Ground::Woodland);
    crowd(s, tree, 170, 260, 340, 440, 520, h + 30, 20);
    // Branch feet fall between 100 and 160 whatever the horizon, and the nearer trees painted next
    // can cover them.
    crowd(s, overhangingBranch, 200, 200, 260, 120, 160, 130, 30);
    crowd(s, tree, 240, 220, 300, 360, 440, h + 90, 20);
    // Undergrowth in four rows down to the front.
    static const ScenePiece undergrowth[] = {
        {fern, 110, 150, 90, 120, 3}, {stump, 80, 110, 70, 100, 1},    {log, 150, 200, 45, 60, 0.8},
        {rock, 80, 120, 60, 90, 0.6}, {bush, 120, 160, 100, 130, 3.5}, {flowerBed, 120, 160, 70, 90, 1},
    };
    for (double row : {h + 110, h + 180, h + 250}) {
        // The start is drawn afresh for each row, so the rows begin at different offsets.
        standInRow(s, undergrowth, s.uniform(-60, 0), 1040, row, 20, 10);
    }
    static const ScenePiece front[] = {
        {fern, 120, 170, 100, 140, 3}, {log, 170, 220, 50, 65, 1},   {rock, 100, 140, 70, 100, 0.7},
        {bush, 130, 180, 110, 150, 3}, {stump, 90, 120, 80, 110, 1},
    };
    standInRow(s, front, -40, 1040, 720, 16, 10);
}

void composeMarket(SceneCanvas& s) {
    const double h = s.horizon();
    sky(s, {0, 0, 1024, h + 20});
    ground(s, {0, h, 1024, 768 - h}, Ground::Cobbles);
    double x = s.uniform(-60, -10);
    while (x < 1024) {
        const double w = s.uniform(180, 260), top = s.uniform(-40, 50);
        // The height makes up for the random top, so every building ends at h + 20: with h at 300
        // and top at -40 it is 360 tall and ends at 320.
        building(s, {x, top, w, h + 20 - top});
        // Neighbours overlap by up to 6 or leave a gap of up to 4.
        x += w + s.uniform(-6, 4);
    }
    for (int k = 0; k < 3; ++k) {
        const double y = s.uniform(90, 260);
        // Gives bunting, lanterns, bunting; both ends lie 10 outside the picture, so the strings
        // run right across.
        if (k % 2) {
            lanterns(s, -10, y, 1034, y + s.uniform(-30, 30));
        } else {
            bunting(s, -10, y, 1034, y + s.uniform(-30, 30));
        }
    }
    static const ScenePiece stalls[] = {{stall, 200, 280, 230, 270, 3}, {cart, 150, 190, 110, 140, 1}};
    standInRow(s, stalls, -30, 1040, h + 160, 10, 20);
    static const ScenePiece front[] = {
        {indoor::crate, 110, 140, 100, 130, 2}, {indoor::barrel, 90, 110, 120, 150, 1},
        {indoor::basket, 100, 130, 90, 120, 2}, {cart, 160, 200, 110, 140, 1},
        {indoor::sack, 90, 120, 100, 130, 1.5}, {flowerBed, 140, 180, 80, 100, 1},
    };
    standInRow(s, front, -40, 1040, 720, 16, 20);
}

}  // namespace assetgen
