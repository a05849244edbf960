/*
 * Compares a reading of the running screen and the settings store with fixed limits and with
 * earlier readings, and returns a sentence for each thing that broke. Missing-asset warnings are
 * collected between checks and handed out by the next one. The high marks, the last hidden-object
 * pair and the cycle count live on from check to check, so one object has to follow one run in
 * order.
 */
#include "autoplay/invariants.h"

#include <charconv>
#include <optional>

namespace autoplay {

namespace {

std::optional<int> numberOf(const std::map<std::string, std::string>& store, const std::string& key) {
    const auto it = store.find(key);
    if (it == store.end()) return std::nullopt;
    int value = 0;
    // The whole text must be a number: from_chars stops at the x of "12x", and the end test then
    // rejects it.
    const auto [end, err] = std::from_chars(it->second.data(), it->second.data() + it->second.size(), value);
    if (err != std::errc() || end != it->second.data() + it->second.size()) return std::nullopt;
    return value;
}

struct Range {
    std::string key;
    int lo, hi;
};

std::vector<Range> storedRanges() {
    std::vector<Range> ranges = {{"TotalGameCoin", 0, 1 << 30},
                                 {"OpenLevelNo", 1, 5},
                                 {"HiddenLevelNo", 0, 30},
                                 {"HiddenSubLevelNo", 0, 3}};
    for (int room = 1; room <= 5; ++room) {
        ranges.push_back({"LevelItemComplete" + std::to_string(room), 0, 10});
        for (int item = 1; item <= 10; ++item)
            ranges.push_back({"LevelItemApply" + std::to_string(room) + "_" + std::to_string(item), 0, 3});
    }
    return ranges;
}

}  // namespace

void Invariants::observe(std::string_view kind, std::string_view text) {
    if (kind == "warn" && text.rfind("missing asset", 0) == 0) missing_.emplace_back(text);
}

long long Invariants::hiddenProgress(int level, int sublevel) {
    // The cycle runs (1, 1) … (29, 3), (30, 1): a step from (30, 1) back to
    // (1, 1) starts the next cycle.
    if (lastLevel_ == 30 && level == 1) ++cycles_;
    lastLevel_ = level;
    lastSublevel_ = sublevel;
    // (29, 3) gives 28 * 3 + 3 = 87 and (30, 1) gives 88, the length of a cycle, so the next (1,
    // 1) counts 88 + 1 = 89 and the progress still rises.
    const long long inCycle = level == 0 ? 0 : (level - 1) * 3 + sublevel;
    return cycles_ * 88 + inCycle;
}

std::vector<std::string> Invariants::check(const ScreenState& state,
                                           const std::map<std::string, std::string>& store) {
    std::vector<std::string> broken;
    // Takes the warnings gathered since the last check and leaves missing_ empty, so each is
    // reported once.
    broken.swap(missing_);
    const int coins = state.number("coins", 0);
    if (coins < 0) broken.push_back("the balance is " + std::to_string(coins));
    // A payment or an award is saved whole when it starts, so the store leads
    // the counter by the coins still flying: down by the payments', up by the awards'.
    const auto stored = numberOf(store, "TotalGameCoin");
    // One flying coin stands for 100: with the counter at 500 and three award coins in the air,
    // the store must hold 800.
    const int leads = 100 * (state.number("coins_awarding", 0) - state.number("coins_paying", 0));
    if (state.has("coins") && stored && *stored != coins + leads)
        broken.push_back("the settings file holds " + std::to_string(*stored) + " coins, the counter shows " +
                         std::to_string(coins) + " with " + std::to_string(state.number("coins_paying", 0)) +
                         " coins of payments and " + std::to_string(state.number("coins_awarding", 0)) +
                         " of awards flying");

    // A hidden-object level over the room that pushed it is the deepest the game goes;
    // a scene left below that would never run again.
    if (state.number("scenes", 1) > 2)
        broken.push_back(std::to_string(state.number("scenes", 1)) + " scenes are held");

    for (const Range& r : storedRanges()) {
        const auto value = numberOf(store, r.key);
        // numberOf gives nothing both for an absent key and for bad text; count tells them apart,
        // and an absent key passes.
        if (store.count(r.key) && !value) broken.push_back(r.key + " is no number: " + store.at(r.key));
        if (value && (*value < r.lo || *value > r.hi))
            broken.push_back(r.key + "=" + std::to_string(*value) + " is out of range");
    }
    std::vector<std::string> monotonic = {"OpenLevelNo"};
    for (int room = 1; room <= 5; ++room) monotonic.push_back("LevelItemComplete" + std::to_string(room));
    for (const std::string& key : monotonic) {
        const auto value = numberOf(store, key);
        if (!value) continue;
        // emplace leaves an existing entry alone, so the iterator points to the highest value so
        // far, and fresh marks a first reading, which has nothing to be compared with.
        auto [it, fresh] = highest_.emplace(key, *value);
        if (!fresh && *value < it->second)
            broken.push_back(key + " went back from " + std::to_string(it->second) + " to " +
                             std::to_string(*value));
        // After a drop the mark stays up, so the key is reported at each check until it catches
        // up.
        if (*value > it->second) it->second = *value;
    }
    const auto level = numberOf(store, "HiddenLevelNo"), sublevel = numberOf(store, "HiddenSubLevelNo");
    // The test for a negative lastProgress_ lets in a first reading of (0, 0), which equals the
    // initial pair.
    if (level && sublevel && (*level != lastLevel_ || *sublevel != lastSublevel_ || lastProgress_ < 0)) {
        const long long progress = hiddenProgress(*level, *sublevel);
        if (progress < lastProgress_)
            broken.push_back("the hidden-object progress went back to (" + std::to_string(*level) + ", " +
                             std::to_string(*sublevel) + ")");
        lastProgress_ = progress;
    }
    return broken;
}

}  // namespace autoplay
