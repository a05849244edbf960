#pragma once
// The busiest scenes of the game, as the frame benchmark measures them: each
// sets the game up at its moment and, every `renewEvery` frames, sets that
// moment up again (untimed), so 600 frames stay at it. A new scene is one more
// row of the table.

#include <string>
#include <vector>

#include "bench_world.h"

namespace bench {

struct SceneCase {
    std::string name;
    /// Brings the world to the moment measured; false (with `why`) when the
    /// scene cannot be measured in this build.
    bool (*enter)(BenchWorld& world, std::string& why);
    int renewEvery;  // frames; 0 = never
    void (*renew)(BenchWorld& world);
};

const std::vector<SceneCase>& sceneCases();

}  // namespace bench
