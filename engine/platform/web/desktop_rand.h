#pragma once
// rand() and srand() as the desktop's C library (glibc) makes them: an
// additive feedback generator over 31 words, seeded by a linear congruence.
// The game draws its hidden-object order from the system's rand(); in the
// browser, whose C library draws other numbers, the program's own rand() is
// this one (rand_override.cpp), so a seed and a clock replay the desktop's game.

#include <array>
#include <cstdint>

namespace engine::web {

class DesktopRand {
public:
    explicit DesktopRand(std::uint32_t seed = 1) { this->seed(seed); }
    /// srand(seed); a seed of 0 is taken as 1, as glibc does.
    void seed(std::uint32_t seed);
    /// rand(): 0 to 2^31 - 1.
    std::int32_t next();

private:
    static constexpr int kWords = 31, kSeparation = 3;
    std::array<std::int32_t, kWords> state_{};
    int front_ = kSeparation, rear_ = 0;
};

}  // namespace engine::web
