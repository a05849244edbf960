// The settings file parser against any bytes (a file damaged on disk, or
// edited by hand). Besides running clean under the sanitizers:
// - all or nothing: a refused text gives no values and says why;
// - an accepted text holds one entry per line after the header (and before the
//   end line of the second form), each a key the store itself could have written;
// - its entries, written back by the writer, read back to the same entries,
//   and the writer's text is its own fixed point.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_property.h"
#include "settings_format.h"

namespace {

using engine::fuzz::require;

bool sameEntries(const engine::SettingsValues& a, const engine::SettingsValues& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
        return x.first == y.first && x.second.isBool == y.second.isBool && x.second.number == y.second.number;
    });
}

void checkAccepted(std::string_view text, const engine::SettingsValues& values) {
    require(text.size() <= engine::kMaxSettingsFileBytes, "an accepted file is at most 1 MiB");
    require(text.find('\0') == std::string_view::npos, "an accepted file holds no NUL");
    const std::size_t endLines = text.starts_with("casolara-settings 2\n") ? 1 : 0;
    require(std::size_t(std::count(text.begin(), text.end(), '\n')) == values.size() + 1 + endLines,
            "an accepted file is a header line, one line per entry and, in the second form, an end line");
    for (const auto& [key, value] : values) {
        require(engine::SettingsStore::isValidKey(key), "an accepted key is one the store could write");
        require(!value.isBool || value.number == 0 || value.number == 1, "a boolean reads 0 or 1");
    }
    const std::string written = engine::formatSettings(values);
    const engine::SettingsParse reread = engine::parseSettings(written);
    require(reread.error.empty(), "the writer's text is accepted");
    require(sameEntries(reread.values, values), "the writer's text reads back to the same entries");
    require(engine::formatSettings(reread.values) == written, "the writer's text is its own fixed point");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const engine::SettingsParse parsed = engine::parseSettings(text);
    if (parsed.error.empty()) {
        checkAccepted(text, parsed.values);
    } else {
        require(parsed.values.empty(), "a refused file gives no values");
    }
    return 0;
}
