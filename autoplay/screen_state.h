#pragma once
// One reading of the harness's `state`: the running screen's fields by name,
// with the small parsers the player bot needs.

#include <map>
#include <optional>
#include <string>

#include "engine/core/types.h"
#include "engine/platform/main_entry.h"

namespace autoplay {

class ScreenState {
public:
    explicit ScreenState(const engine::StateFields& fields);

    const std::string& screen() const { return screen_; }
    bool has(const std::string& field) const { return fields_.count(field) != 0; }
    /// The field's text ("" when there is none).
    const std::string& text(const std::string& field) const;
    /// The field's first number (or `fallback`).
    int number(const std::string& field, int fallback = 0) const;
    /// The `index`-th number of a field such as "512.00 471.00 -1 1.00".
    std::optional<double> part(const std::string& field, int index) const;
    /// A position field's "x y".
    std::optional<engine::Vec2> position(const std::string& field) const;
    bool isRoom() const { return screen_.rfind("Vel_", 0) == 0; }

private:
    std::string screen_;
    std::map<std::string, std::string> fields_;
};

}  // namespace autoplay
