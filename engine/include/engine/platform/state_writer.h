#pragma once
// What the harness's `state` command prints of the running screen: one
// "state\tFIELD\tVALUE" line a field. Header-only, so that screens can report
// themselves without linking the platform.

#include <cstdio>
#include <string>

#include "engine/core/types.h"

namespace engine {

/// The harness writes `screen` (the running layer's class) itself, first.
class StateWriter {
public:
    virtual ~StateWriter() = default;
    virtual void field(const std::string& name, const std::string& value) = 0;
    void field(const std::string& name, int value) { field(name, std::to_string(value)); }
    /// A design-frame position as "x y" with two decimals.
    static std::string formatPosition(Vec2 p) {
        char text[64];
        std::snprintf(text, sizeof text, "%.2f %.2f", p.x, p.y);
        return text;
    }
};

}  // namespace engine
