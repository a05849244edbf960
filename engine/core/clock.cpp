#include "engine/core/clock.h"

#include <utility>

namespace engine {

namespace {
// The installed source; empty means the real clock.
std::function<std::time_t()>& timeSource() {
    static std::function<std::time_t()> source;
    return source;
}
}  // namespace

std::time_t currentTime() {
    const auto& source = timeSource();
    return source ? source() : std::time(nullptr);
}

void setTimeSource(std::function<std::time_t()> source) {
    timeSource() = std::move(source);
}

}  // namespace engine
