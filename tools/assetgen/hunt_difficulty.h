#pragma once
// How hard each hidden-object level is to search. The first levels show their
// objects in strong contrast among few look-alikes on half-empty shelves; the last
// ones paint them close to the colours around them, among many look-alikes on
// crowded shelves, tilted further (and their light dims with the time of day,
// hunt_themes.h). Objects keep their size throughout, so they stay as easy to tap. Every object stays
// findable: its visibility (see object_visibility.h) never drops below `minimumVisibility`.

namespace assetgen {

struct HuntDifficulty {
    double step = 0.0;                 // 0 at level 1, 1 at level 30
    double visibility = 0.0;           // what each object's colours aim at (median CIEDE2000)
    double minimumVisibility = 0.0;    // what every object clears, whatever its spot
    double lookAlikesPerObject = 0.0;  // things of a similar shape and colour around each object
    double clutter = 0.0;              // 0..1: how full the shelves, beds and piles are
    double maxTilt = 0.0;              // degrees either way
    double smallest = 0.0;             // object sizes in the picture, design units
    double largest = 0.0;
};

HuntDifficulty huntDifficulty(int level);

}  // namespace assetgen
