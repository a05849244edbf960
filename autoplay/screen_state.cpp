/*
 * Keeps a copy of the fields and parses their text anew on each request, with part() beneath both
 * number() and position().
 */
#include "autoplay/screen_state.h"

#include <sstream>
#include <vector>

namespace autoplay {

ScreenState::ScreenState(const engine::StateFields& fields) {
    for (const auto& [name, value] : fields) fields_[name] = value;
    screen_ = text("screen");
}

const std::string& ScreenState::text(const std::string& field) const {
    // Static because a reference to it is returned and must outlive the call.
    static const std::string none;
    const auto it = fields_.find(field);
    return it == fields_.end() ? none : it->second;
}

std::optional<double> ScreenState::part(const std::string& field, int index) const {
    std::istringstream in(text(field));
    double value = 0;
    // Reads from the start each time: in "512.00 471.00 -1", index 1 gives 471, while index 3 runs
    // out and gives none.
    for (int i = 0; i <= index; ++i) {
        if (!(in >> value)) return std::nullopt;
    }
    return value;
}

int ScreenState::number(const std::string& field, int fallback) const {
    const auto value = part(field, 0);
    // The cast drops the fraction, so "2.9" gives 2.
    return value ? static_cast<int>(*value) : fallback;
}

std::optional<engine::Vec2> ScreenState::position(const std::string& field) const {
    const auto x = part(field, 0), y = part(field, 1);
    if (!x || !y) return std::nullopt;
    return engine::Vec2{static_cast<float>(*x), static_cast<float>(*y)};
}

}  // namespace autoplay
