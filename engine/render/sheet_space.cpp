#include "sheet_space.h"

#include <algorithm>

namespace engine {

std::optional<SheetSpace::Slot> SheetSpace::take(int width, int height) {
    if (width <= 0 || height <= 0 || width > width_) return std::nullopt;
    // A shelf much taller than the picture would waste its rows: the next one opens instead.
    const auto fits = [&](const Shelf& s) { return s.height >= height && s.height <= height * 2; };
    for (Shelf& shelf : shelves_) {
        if (!fits(shelf)) continue;
        for (auto it = shelf.freed.begin(); it != shelf.freed.end(); ++it) {
            if (it->width < width) continue;
            const Slot slot = *it;
            shelf.freed.erase(it);
            return slot;
        }
        if (shelf.end + width <= width_) {
            const Slot slot{shelf.end, shelf.y, width, shelf.height};
            shelf.end += width;
            return slot;
        }
    }
    const int y = shelves_.empty() ? top_ : shelves_.back().y + shelves_.back().height;
    if (y + height > bottom_) return std::nullopt;
    shelves_.push_back({y, height, width, {}});
    return Slot{0, y, width, height};
}

void SheetSpace::give(const Slot& slot) {
    const auto shelf =
        std::find_if(shelves_.begin(), shelves_.end(), [&](const Shelf& s) { return s.y == slot.y; });
    if (shelf == shelves_.end()) return;
    shelf->freed.push_back(slot);
    // Slots given back at the shelf's end give their columns back to it.
    for (bool shrunk = true; shrunk;) {
        shrunk = false;
        for (auto it = shelf->freed.begin(); it != shelf->freed.end(); ++it) {
            if (it->x + it->width != shelf->end) continue;
            shelf->end = it->x;
            shelf->freed.erase(it);
            shrunk = true;
            break;
        }
    }
}

}  // namespace engine
