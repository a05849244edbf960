#include "app/screens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/log.h"

namespace {

// The log lines of one test, the default sink back afterwards.
struct LogLines {
    std::vector<std::string> lines;
    LogLines() {
        engine::setLogSink([this](engine::LogKind, const std::string& line) { lines.push_back(line); });
    }
    ~LogLines() { engine::setLogSink(nullptr); }
};

// Builders that say which of them ran, and for which room.
std::vector<std::string> built;
engine::RefPtr<engine::Scene> record(const std::string& what) {
    built.push_back(what);
    return engine::Scene::create();
}
engine::RefPtr<engine::Scene> title() {
    return record("title");
}
engine::RefPtr<engine::Scene> roomSelect() {
    return record("room select");
}
engine::RefPtr<engine::Scene> room(int room) {
    return room == 3 ? record("room 3") : nullptr;
}
engine::RefPtr<engine::Scene> hunt() {
    return record("hunt");
}
engine::RefPtr<engine::Scene> loading() {
    return record("loading");
}

}  // namespace

TEST(Screens, EachBuildsThroughItsOwnEntryOfTheTable) {
    built.clear();
    screens::setTable({title, roomSelect, room, hunt, loading});
    EXPECT_NE(screens::roomLoading(), nullptr);
    EXPECT_NE(screens::hiddenObject(), nullptr);
    EXPECT_NE(screens::room(3), nullptr);
    EXPECT_EQ(screens::room(6), nullptr);  // the table's answer, passed on
    EXPECT_NE(screens::roomSelect(), nullptr);
    EXPECT_NE(screens::mainScreen(), nullptr);
    EXPECT_EQ(built, (std::vector<std::string>{"loading", "hunt", "room 3", "room select", "title"}));
    screens::setTable({});
}

TEST(Screens, BuildNothingAndNameTheScreenWhileTheTableLacksIt) {
    LogLines log;
    screens::setTable({nullptr, roomSelect, nullptr, nullptr, nullptr});
    EXPECT_EQ(screens::mainScreen(), nullptr);
    EXPECT_EQ(screens::room(1), nullptr);
    EXPECT_EQ(screens::hiddenObject(), nullptr);
    EXPECT_EQ(screens::roomLoading(), nullptr);
    EXPECT_EQ(log.lines, (std::vector<std::string>{
                             "screens: no builder for the title screen",
                             "screens: no builder for the rooms",
                             "screens: no builder for the hidden-object scene",
                             "screens: no builder for the loading screen",
                         }));
    built.clear();
    EXPECT_NE(screens::roomSelect(), nullptr);  // the entry it has still builds
    EXPECT_EQ(built, std::vector<std::string>{"room select"});
    screens::setTable({});
}
