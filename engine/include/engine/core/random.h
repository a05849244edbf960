#pragma once
// The engine's random source: a uniform integer distribution over a 32-bit
// Mersenne twister. Seeded once by the platform (the harness's --seed); its
// draws are the same on every platform (random_draws.h).

#include <cstdint>
#include <random>

#include "engine/core/random_draws.h"

namespace engine {

class Random {
public:
    explicit Random(std::uint32_t seed = 5489u) : gen_(seed) {}
    void seed(std::uint32_t s) { gen_.seed(s); }
    /// Uniform in [lo, hi], both included.
    int uniformInt(int lo, int hi) { return drawUniformInt(gen_, lo, hi); }
    std::mt19937& generator() { return gen_; }

private:
    std::mt19937 gen_;
};

}  // namespace engine
