#include "picture_coverage.h"

#include <algorithm>

namespace engine {

namespace {

// Cell sides tried: finer cells follow a shape's edge more closely, coarser
// ones need fewer quads; the cheapest by the estimate below wins.
constexpr int kCellSides[] = {8, 16, 32};
// What a software rasteriser spends per pixel, relative to a blended one, and
// per quad (its set-up and binning), in blended pixels.
constexpr double kSolidPixelCost = 0.6;
constexpr double kQuadCost = 1500;
// Solid parts beside see-through ones are drawn in a run of their own: one
// more draw call, with its state change.
constexpr double kExtraDrawCost = 30000;

enum class Cell : std::uint8_t { Empty, Solid, Mixed };

// The least and the most alpha of each row's 8-texel blocks, each block with
// one texel beyond either side: what the cells' classes are read from.
class AlphaBlocks {
public:
    static constexpr int kBlock = 8;
    AlphaBlocks(const std::uint8_t* rgba, int width, int height)
        : blocks_((width + kBlock - 1) / kBlock),
          height_(height),
          least_(std::size_t(blocks_) * std::size_t(height)),
          most_(least_.size()) {
        for (int y = 0; y < height; ++y) {
            const std::uint8_t* row = rgba + std::size_t(y) * std::size_t(width) * 4;
            for (int b = 0; b < blocks_; ++b) {
                const int x0 = std::max(b * kBlock - 1, 0), x1 = std::min((b + 1) * kBlock + 1, width);
                std::uint8_t lo = 255, hi = 0;
                for (int x = x0; x < x1; ++x) {
                    const std::uint8_t a = row[std::size_t(x) * 4 + 3];
                    lo = std::min(lo, a);
                    hi = std::max(hi, a);
                }
                least_[index(b, y)] = lo;
                most_[index(b, y)] = hi;
            }
        }
    }
    // The class of the cell of side `cell` (a multiple of the block) at (cx, cy).
    Cell classify(int cell, int cx, int cy) const {
        const int b0 = cx * cell / kBlock, b1 = std::min((cx + 1) * cell / kBlock, blocks_);
        const int y0 = std::max(cy * cell - 1, 0), y1 = std::min((cy + 1) * cell + 1, height_);
        std::uint8_t lo = 255, hi = 0;
        for (int y = y0; y < y1; ++y)
            for (int b = b0; b < b1; ++b) {
                lo = std::min(lo, least_[index(b, y)]);
                hi = std::max(hi, most_[index(b, y)]);
            }
        return hi == 0 ? Cell::Empty : lo == 255 ? Cell::Solid : Cell::Mixed;
    }

private:
    std::size_t index(int b, int y) const { return std::size_t(y) * std::size_t(blocks_) + std::size_t(b); }
    int blocks_, height_;
    std::vector<std::uint8_t> least_, most_;
};

struct Run {
    int firstCell, cellCount;
    Cell kind;
    bool operator==(const Run&) const = default;
};

// The parts for cells of side `cell`.
std::vector<PicturePart> cutIntoParts(const AlphaBlocks& alpha, int width, int height, int cell) {
    const int columns = (width + cell - 1) / cell, rows = (height + cell - 1) / cell;
    std::vector<std::vector<Run>> runsOfRow(static_cast<std::size_t>(rows));
    for (int cy = 0; cy < rows; ++cy) {
        std::vector<Run>& runs = runsOfRow[std::size_t(cy)];
        for (int cx = 0; cx < columns; ++cx) {
            const Cell kind = alpha.classify(cell, cx, cy);
            if (!runs.empty() && runs.back().kind == kind)
                ++runs.back().cellCount;
            else
                runs.push_back({cx, 1, kind});
        }
    }
    std::vector<PicturePart> solid, mixed;
    for (int cy = 0; cy < rows;) {
        int next = cy + 1;  // rows cut the same way make one band
        while (next < rows && runsOfRow[std::size_t(next)] == runsOfRow[std::size_t(cy)]) ++next;
        const int y = cy * cell, h = std::min(next * cell, height) - y;
        for (const Run& run : runsOfRow[std::size_t(cy)]) {
            if (run.kind == Cell::Empty) continue;
            const int x = run.firstCell * cell,
                      w = std::min((run.firstCell + run.cellCount) * cell, width) - x;
            (run.kind == Cell::Solid ? solid : mixed).push_back({x, y, w, h, run.kind == Cell::Solid});
        }
        cy = next;
    }
    solid.insert(solid.end(), mixed.begin(), mixed.end());
    return solid;
}

double estimatedCost(const std::vector<PicturePart>& parts) {
    double cost = 0;
    bool solid = false, mixed = false;
    for (const PicturePart& p : parts) {
        cost += double(p.width) * double(p.height) * (p.opaque ? kSolidPixelCost : 1.0) + kQuadCost;
        (p.opaque ? solid : mixed) = true;
    }
    return cost + (solid && mixed ? kExtraDrawCost : 0);
}

}  // namespace

std::shared_ptr<const PictureCoverage> measureCoverage(const std::uint8_t* rgba, int width, int height) {
    const double whole = double(width) * double(height) + kQuadCost;
    double best = whole;
    std::vector<PicturePart> bestParts;
    if (width < 2 * kCellSides[0] || height < 2 * kCellSides[0]) return nullptr;
    const AlphaBlocks alpha(rgba, width, height);
    for (const int cell : kCellSides) {
        if (width < 2 * cell || height < 2 * cell) continue;
        std::vector<PicturePart> parts = cutIntoParts(alpha, width, height, cell);
        if (const double cost = estimatedCost(parts); cost < best) {
            best = cost;
            bestParts = std::move(parts);
        }
    }
    // Not worth it unless the parts save a tenth of drawing the whole.
    if (bestParts.empty() || best > 0.9 * whole) return nullptr;
    auto coverage = std::make_shared<PictureCoverage>();
    coverage->parts = std::move(bestParts);
    return coverage;
}

}  // namespace engine
