// The save folder is chosen from absolute paths only: a relative or missing
// XDG_DATA_HOME or HOME falls through to the next, the password database's
// home last; with none of them there is no folder at all (the start then
// says so and stops), never one under the folder the game was started from.

#include "data_folder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace engine {
namespace {

TEST(DataFolder, IsChosenFromAbsolutePathsOnly) {
    const std::optional<std::string> none;
    const struct {
        const char* xdg;
        const char* home;
        std::optional<std::string> database;
        std::optional<std::string> chosen;
    } cases[] = {
        {"/data", "/home/a", "/home/db", "/data/casolara"},
        {nullptr, "/home/a", "/home/db", "/home/a/.local/share/casolara"},
        {"", "/home/a", "/home/db", "/home/a/.local/share/casolara"},
        {"data", "/home/a", "/home/db", "/home/a/.local/share/casolara"},  // relative: ignored
        {nullptr, nullptr, "/home/db", "/home/db/.local/share/casolara"},
        {nullptr, "", "/home/db", "/home/db/.local/share/casolara"},
        {"./data", "home", "/home/db", "/home/db/.local/share/casolara"},
        {nullptr, nullptr, none, none},
        {"data", "home", none, none},
        {nullptr, "home", "relative/db", none},
        {nullptr, nullptr, "", none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("XDG_DATA_HOME=") + (c.xdg ? c.xdg : "(unset)") +
                     " HOME=" + (c.home ? c.home : "(unset)") + " database " + c.database.value_or("(none)"));
        const auto database = [&] { return c.database; };
        EXPECT_EQ(chooseDataDir(c.xdg, c.home, database), c.chosen);
    }
}

TEST(DataFolder, ThePasswordDatabaseGivesThisUsersAbsoluteHome) {
    const std::optional<std::string> home = homeFromPasswordDatabase();
    ASSERT_TRUE(home) << "the user running the tests has an entry with a home";
    EXPECT_EQ(home->front(), '/');
}

}  // namespace
}  // namespace engine
