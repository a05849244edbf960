#pragma once
// The game as the hidden-object tests drive it: a live session on the
// generated pack with --trace, at a chosen --epoch.

#include <filesystem>
#include <string>
#include <vector>

#include "game_session.h"

namespace hidden_object_test {

using testing_support::HarnessResult;
using testing_support::OutputLine;
using testing_support::positionOf;

/// The --epoch a run gets unless it asks for another.
inline constexpr long long kEpoch = 1000000;

class LiveGame : public testing_support::GameSession {
public:
    LiveGame(const std::filesystem::path& dataDir, std::vector<std::string> extra, long long epoch = kEpoch)
        : GameSession(dataDir, withTraceAt(std::move(extra), epoch)) {}

private:
    static std::vector<std::string> withTraceAt(std::vector<std::string> extra, long long epoch) {
        extra.insert(extra.begin(), {"--trace", "--epoch", std::to_string(epoch)});
        return testing_support::onGamePack(std::move(extra));
    }
};

}  // namespace hidden_object_test
