#pragma once
// The order in which a sub-level's ten objects enter the panel: two shuffles,
// first with the game's own Mersenne twister (the same permutations in the
// same order in every run of the game), then with the system's rand, seeded
// with the time in seconds when the scene is built, so two scenes built in
// the same second get the same second shuffle.

#include <cstdint>
#include <random>
#include <vector>

/// The twister of the first shuffle: one for the whole process, made on first
/// use with the standard default seed and never reseeded.
std::mt19937& objectOrderTwister();

/// The second shuffle, with rand (seeded by the caller): for each entry i but
/// the last, j = myrandom(n - i), and entries i and i + j swap unless j is 0.
void shuffleWithRand(std::vector<std::int32_t>& objects);
