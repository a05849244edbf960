#pragma once
// The spare rows of an atlas sheet, for pictures put there after it was packed
// (a label drawn among the sheet's pictures, so that drawing it needs no
// texture change): shelves across the rows; a slot given back serves a later
// picture no larger.

#include <memory>
#include <optional>
#include <vector>

namespace engine {

class SheetSpace {
public:
    /// A place on the sheet, its border included.
    struct Slot {
        int x = 0, y = 0, width = 0, height = 0;
    };
    /// The rows from `top` up to (not including) `bottom` of a sheet `width` pixels wide.
    SheetSpace(int width, int top, int bottom) : width_(width), top_(top), bottom_(bottom) {}

    /// A slot of at least `width` × `height`, or none where the rows are full.
    std::optional<Slot> take(int width, int height);
    /// Gives back a slot that take() gave.
    void give(const Slot& slot);

private:
    struct Shelf {
        int y = 0, height = 0, end = 0;  // end: the first column no slot has reached
        std::vector<Slot> freed;
    };
    int width_, top_, bottom_;
    std::vector<Shelf> shelves_;
};

/// A slot a picture holds on a sheet, given back when the picture goes.
struct SheetPlace {
    std::shared_ptr<SheetSpace> space;
    SheetSpace::Slot slot;
    SheetPlace(std::shared_ptr<SheetSpace> s, SheetSpace::Slot at) : space(std::move(s)), slot(at) {}
    ~SheetPlace() { space->give(slot); }
    SheetPlace(const SheetPlace&) = delete;
    SheetPlace& operator=(const SheetPlace&) = delete;
};

}  // namespace engine
