#include "frame_change.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

namespace engine {

namespace {

// A part this much of the surface or more is drawn whole: the renderer's
// shortcuts for whole frames then cost about the same.
constexpr double kWholeShare = 0.5;

bool sameQuad(const RecordedQuad& a, const RecordedQuad& b) {
    return a.texture == b.texture && a.textureVersion == b.textureVersion && a.blend == b.blend &&
           a.unblended == b.unblended && std::memcmp(a.corners, b.corners, sizeof a.corners) == 0;
}

std::uint64_t hashOf(const RecordedQuad& q) {
    std::uint64_t h = 1469598103934665603ull;
    const auto mix = [&h](const void* data, std::size_t bytes) {
        for (std::size_t i = 0; i < bytes; ++i)
            h = (h ^ static_cast<const std::uint8_t*>(data)[i]) * 1099511628211ull;
    };
    mix(&q.texture, sizeof q.texture);
    mix(&q.textureVersion, sizeof q.textureVersion);
    mix(q.corners, sizeof q.corners);
    return h ^ (std::uint64_t(q.blend) << 1) ^ std::uint64_t(q.unblended);
}

// The pixels a quad may touch, grown by one on each side for safety.
class Area {
public:
    explicit Area(const FrameRecord& frame) : frame_(frame) {}
    void add(const RecordedQuad& q) {
        const PixelRect& vp = frame_.viewport;
        const double sx = vp.width / double(frame_.design.width),
                     sy = vp.height / double(frame_.design.height);
        for (const Vertex& v : q.corners) {
            const double x = vp.x + v.x * sx, y = vp.y + v.y * sy;
            left_ = std::min(left_, x);
            right_ = std::max(right_, x);
            bottom_ = std::min(bottom_, y);
            top_ = std::max(top_, y);
        }
    }
    bool isEmpty() const { return left_ > right_; }
    PixelRect pixels() const {
        const int l = std::max(0, int(std::floor(left_)) - 1), b = std::max(0, int(std::floor(bottom_)) - 1);
        const int r = std::min(int(frame_.surface.width), int(std::ceil(right_)) + 1);
        const int t = std::min(int(frame_.surface.height), int(std::ceil(top_)) + 1);
        return {l, b, std::max(0, r - l), std::max(0, t - b)};
    }

private:
    const FrameRecord& frame_;
    double left_ = 1e30, right_ = -1e30, bottom_ = 1e30, top_ = -1e30;
};

// Pairs quads of the two middles in order (a common subsequence, found
// greedily): a pixel that no unpaired quad touches sees the same quads in the
// same order in both frames, so it is the same.
void addUnpaired(const std::vector<RecordedQuad>& last, const std::vector<RecordedQuad>& next,
                 std::size_t from, std::size_t lastEnd, std::size_t nextEnd, Area& area) {
    std::unordered_map<std::uint64_t, std::vector<std::size_t>> lastAt;
    for (std::size_t i = from; i < lastEnd; ++i) lastAt[hashOf(last[i])].push_back(i);
    std::vector<bool> paired(lastEnd - from, false);
    std::size_t cursor = from;  // the first quad of `last` still free to pair
    for (std::size_t j = from; j < nextEnd; ++j) {
        bool found = false;
        if (auto it = lastAt.find(hashOf(next[j])); it != lastAt.end()) {
            for (std::size_t i : it->second) {
                if (i < cursor || !sameQuad(last[i], next[j])) continue;
                paired[i - from] = true;
                cursor = i + 1;
                found = true;
                break;
            }
        }
        if (!found) area.add(next[j]);
    }
    for (std::size_t i = from; i < lastEnd; ++i)
        if (!paired[i - from]) area.add(last[i]);
}

}  // namespace

FrameRedraw findRedraw(const FrameRecord& last, const FrameRecord& next) {
    const FrameRedraw whole{Redraw::Whole, {0, 0, int(next.surface.width), int(next.surface.height)}};
    if (!last.comparable || !next.comparable || last.surface != next.surface ||
        last.viewport != next.viewport || last.design != next.design || next.design.width <= 0 ||
        next.design.height <= 0)
        return whole;
    const auto& a = last.quads;
    const auto& b = next.quads;
    std::size_t prefix = 0;
    while (prefix < a.size() && prefix < b.size() && sameQuad(a[prefix], b[prefix])) ++prefix;
    if (prefix == a.size() && prefix == b.size()) return {Redraw::Nothing, {}};
    std::size_t suffix = 0;
    while (suffix < a.size() - prefix && suffix < b.size() - prefix &&
           sameQuad(a[a.size() - 1 - suffix], b[b.size() - 1 - suffix]))
        ++suffix;
    Area area(next);
    addUnpaired(a, b, prefix, a.size() - suffix, b.size() - suffix, area);
    if (area.isEmpty()) return {Redraw::Nothing, {}};
    const PixelRect part = area.pixels();
    if (part.width <= 0 || part.height <= 0) return {Redraw::Nothing, {}};
    if (double(part.width) * part.height >= kWholeShare * next.surface.width * next.surface.height)
        return whole;
    return {Redraw::Part, part};
}

}  // namespace engine
