#pragma once
// Draws from a 32-bit generator (std::mt19937) that come out the same on every
// platform: the standard library's distributions and std::shuffle may draw
// differently from one library to the next (the browser's is not the
// desktop's), so a seed would not replay the same game there. These are the
// draws the desktop's library (GCC's) makes, written out: a run on the desktop
// is unchanged, and the browser replays it number for number.

#include <cstdint>
#include <iterator>
#include <utility>

namespace engine {

/// Uniform in [0, range) for 0 < range, by multiply-and-shift with rejection
/// (Lemire's method), one draw or more. A range of 2^32 takes one draw as it is.
template <class Generator>
std::uint64_t drawBelow(Generator& g, std::uint64_t range) {
    if (range > 0xFFFFFFFFull) return static_cast<std::uint32_t>(g());
    const auto range32 = static_cast<std::uint32_t>(range);
    std::uint64_t product = std::uint64_t(static_cast<std::uint32_t>(g())) * range32;
    auto low = static_cast<std::uint32_t>(product);
    if (low < range32) {
        const std::uint32_t threshold = static_cast<std::uint32_t>(-range32) % range32;
        while (low < threshold) {
            product = std::uint64_t(static_cast<std::uint32_t>(g())) * range32;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return product >> 32;
}

/// Uniform in [lo, hi], both included (lo <= hi).
template <class Generator>
int drawUniformInt(Generator& g, int lo, int hi) {
    const std::uint64_t span = std::uint64_t(std::int64_t(hi) - std::int64_t(lo)) + 1;
    return static_cast<int>(std::int64_t(lo) + std::int64_t(drawBelow(g, span)));
}

/// Uniform in [lo, hi): one draw scaled to [0, 1) in float, as the desktop's
/// uniform_real_distribution<float> makes it.
template <class Generator>
float drawUniformFloat(Generator& g, float lo, float hi) {
    float unit = float(static_cast<std::uint32_t>(g())) / 4294967296.0f;
    if (unit >= 1.0f) unit = 0.99999994f;  // the float just below 1
    return unit * (hi - lo) + lo;
}

/// Shuffles [first, last) as the desktop's std::shuffle does: for ranges whose
/// square fits the generator, two swap positions come from one draw.
template <class RandomIt, class Generator>
void shuffleRange(RandomIt first, RandomIt last, Generator& g) {
    if (first == last) return;
    const auto size = static_cast<std::uint64_t>(last - first);
    constexpr std::uint64_t kGeneratorSpan = 0xFFFFFFFFull;
    RandomIt i = first + 1;
    if (kGeneratorSpan / size >= size) {
        if (size % 2 == 0) std::iter_swap(i++, first + drawBelow(g, 2));
        while (i != last) {
            const std::uint64_t swapRange = std::uint64_t(i - first) + 1;
            const std::uint64_t both = drawBelow(g, swapRange * (swapRange + 1));
            std::iter_swap(i++, first + both / (swapRange + 1));
            std::iter_swap(i++, first + both % (swapRange + 1));
        }
        return;
    }
    for (; i != last; ++i) std::iter_swap(i, first + drawBelow(g, std::uint64_t(i - first) + 1));
}

}  // namespace engine
