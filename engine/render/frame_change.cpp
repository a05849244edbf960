#include "frame_change.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <span>
#include <unordered_map>

namespace engine {

namespace {

// Parts that cover this much of the surface or more between them are drawn
// whole: the renderer's shortcuts for whole frames then cost about the same.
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

// Boxes closer than this on both axes are redrawn as one part: the pixels
// between them cost less than another pass over the frame's quads.
constexpr int kNearPixels = 8;
// At most this many parts: each is one more pass over the frame's quads.
constexpr std::size_t kMostParts = 6;

// A box of pixels, edges exclusive on the right and top.
struct Box {
    int left, bottom, right, top;
    long long area() const { return (long long)(right - left) * (top - bottom); }
};

Box boxOf(const PixelRect& r) {
    return {r.x, r.y, r.x + r.width, r.y + r.height};
}

PixelRect rectOf(const Box& b) {
    return {b.left, b.bottom, b.right - b.left, b.top - b.bottom};
}

Box unionOf(const Box& a, const Box& b) {
    return {std::min(a.left, b.left), std::min(a.bottom, b.bottom), std::max(a.right, b.right),
            std::max(a.top, b.top)};
}

// Whether the gap between two boxes is at most `gap` pixels on both axes.
bool areNear(const Box& a, const Box& b, int gap) {
    return std::max(a.left, b.left) - std::min(a.right, b.right) <= gap &&
           std::max(a.bottom, b.bottom) - std::min(a.top, b.top) <= gap;
}

// The parts a frame redraws, kept apart from one another: a box added takes
// in every part near it (and grows, so may reach more).
class Parts {
public:
    void add(Box box) {
        for (std::size_t i = 0; i < boxes_.size();) {
            if (areNear(boxes_[i], box, gap_)) {
                box = unionOf(box, boxes_[i]);
                boxes_.erase(boxes_.begin() + std::ptrdiff_t(i));
                i = 0;
            } else {
                ++i;
            }
        }
        boxes_.push_back(box);
    }

    // Merges parts until no more than kMostParts remain. Very many first
    // merge over wider gaps, so that choosing pairs stays cheap.
    void cap() {
        while (boxes_.size() > 4 * kMostParts) {
            gap_ *= 2;
            std::vector<Box> boxes = std::move(boxes_);
            boxes_.clear();
            for (const Box& b : boxes) add(b);
        }
        while (boxes_.size() > kMostParts) mergeLeastWasteful();
    }

    long long area() const {
        long long total = 0;
        for (const Box& b : boxes_) total += b.area();
        return total;
    }

    std::vector<PixelRect> rects() const {
        std::vector<PixelRect> rects;
        for (const Box& b : boxes_) rects.push_back(rectOf(b));
        return rects;
    }

private:
    // The two parts whose union adds the fewest pixels that neither holds.
    void mergeLeastWasteful() {
        std::size_t first = 0, second = 1;
        long long least = std::numeric_limits<long long>::max();
        for (std::size_t i = 0; i < boxes_.size(); ++i)
            for (std::size_t j = i + 1; j < boxes_.size(); ++j) {
                const long long waste =
                    unionOf(boxes_[i], boxes_[j]).area() - boxes_[i].area() - boxes_[j].area();
                if (waste < least) {
                    least = waste;
                    first = i;
                    second = j;
                }
            }
        const Box merged = unionOf(boxes_[first], boxes_[second]);
        boxes_.erase(boxes_.begin() + std::ptrdiff_t(second));
        boxes_.erase(boxes_.begin() + std::ptrdiff_t(first));
        add(merged);
    }

    std::vector<Box> boxes_;
    int gap_ = kNearPixels;
};

// The parts round the quads of one frame or the other, on `frame`'s surface.
class Area {
public:
    explicit Area(const FrameRecord& frame) : frame_(frame) {}
    void add(const RecordedQuad& q) {
        const PixelRect touched = pixelsTouched(q.corners, frame_.surface, frame_.viewport, frame_.design);
        if (touched.width > 0 && touched.height > 0) parts_.add(boxOf(touched));
    }
    Parts& getParts() { return parts_; }

private:
    const FrameRecord& frame_;
    Parts parts_;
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
    const FrameRedraw whole{Redraw::Whole, {{0, 0, int(next.surface.width), int(next.surface.height)}}};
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
    Parts& parts = area.getParts();
    parts.cap();
    if (parts.area() == 0) return {Redraw::Nothing, {}};
    if (double(parts.area()) >= kWholeShare * double(next.surface.width) * double(next.surface.height))
        return whole;
    return {Redraw::Part, parts.rects()};
}

PixelRect pixelsTouched(const Vertex* corners, Size surface, const PixelRect& viewport, Size design) {
    const double sx = viewport.width / double(design.width), sy = viewport.height / double(design.height);
    double left = 1e30, right = -1e30, bottom = 1e30, top = -1e30;
    for (const Vertex& v : std::span(corners, 4)) {
        const double x = viewport.x + v.x * sx, y = viewport.y + v.y * sy;
        left = std::min(left, x);
        right = std::max(right, x);
        bottom = std::min(bottom, y);
        top = std::max(top, y);
    }
    // Far outside the surface, the sums below stay inside an int.
    const auto clampTo = [](double v, double limit) { return std::clamp(v, -1.0, limit + 1.0); };
    const int l = std::max(0, int(std::floor(clampTo(left, surface.width))) - 1);
    const int b = std::max(0, int(std::floor(clampTo(bottom, surface.height))) - 1);
    const int r = std::min(int(surface.width), int(std::ceil(clampTo(right, surface.width))) + 1);
    const int t = std::min(int(surface.height), int(std::ceil(clampTo(top, surface.height))) + 1);
    return {l, b, std::max(0, r - l), std::max(0, t - b)};
}

bool doOverlap(const PixelRect& a, const PixelRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

}  // namespace engine
