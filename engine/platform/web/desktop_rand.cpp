/*
 * An additive generator: seeding fills the word ring and runs it in, then each draw adds two words
 * and moves both indices on.
 */
#include "desktop_rand.h"

namespace engine::web {

void DesktopRand::seed(std::uint32_t seed) {
    if (seed == 0) seed = 1;
    auto word = static_cast<std::int32_t>(seed);
    state_[0] = word;
    // state[i] = 16807 * state[i - 1] % (2^31 - 1), without overflowing 31 bits.
    for (int i = 1; i < kWords; ++i) {
        const std::int64_t hi = word / 127773, lo = word % 127773;
        std::int64_t next = 16807 * lo - 2836 * hi;
        if (next < 0) next += 2147483647;
        word = static_cast<std::int32_t>(next);
        state_[i] = word;
    }
    // Both indices restart too, so the same seed replays the same numbers.
    front_ = kSeparation;
    rear_ = 0;
    for (int i = 0; i < kWords * 10; ++i) next();  // the first 310 are thrown away
}

std::int32_t DesktopRand::next() {
    // Unsigned addition wraps where signed overflow would be undefined; the final shift drops the
    // lowest bit, keeping results non-negative.
    const std::uint32_t value =
        static_cast<std::uint32_t>(state_[front_]) + static_cast<std::uint32_t>(state_[rear_]);
    state_[front_] = static_cast<std::int32_t>(value);
    if (++front_ >= kWords) {
        front_ = 0;
        ++rear_;
    } else if (++rear_ >= kWords) {
        rear_ = 0;
    }
    return static_cast<std::int32_t>(value >> 1);
}

}  // namespace engine::web
