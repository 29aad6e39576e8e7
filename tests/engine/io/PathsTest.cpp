/*
 * Checks the rules for building paths: which single names may be joined to a folder, how the data
 * and temp folders are overridden, and how the default data folder is found from the environment.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/io/Paths.h"

using namespace engine;
namespace fs = std::filesystem;

TEST(Paths, JoinRefusesNamesThatCouldLeaveTheFolder) {
    const fs::path base = "/data/app";
    // A backslash is refused although POSIX allows it in names. The name with an embedded NUL
    // needs its explicit length, or it would shrink to a harmless "a".
    const std::string refused[] = {"", ".", "..", "../x", "a/b", "/etc/passwd", "a\\b", "..\\x",
                                   "x/", "/", std::string("a\0b", 3)};
    for (const auto& name : refused) {
        EXPECT_FALSE(Paths::Join(base, name).has_value()) << "'" << name << "'";
        EXPECT_FALSE(Paths::IsSafeName(name));
    }
    // Dots are a problem only when they form the whole name, so "..hidden" and "a..b" pass.
    const std::string accepted[] = {"prefs.sqlite", "..hidden", "a..b", ".profile", "name with spaces", "é.json"};
    for (const auto& name : accepted) {
        auto p = Paths::Join(base, name);
        ASSERT_TRUE(p.has_value()) << name;
        EXPECT_EQ(p->parent_path(), base);
        EXPECT_EQ(p->filename().string(), name);
    }
}

TEST(Paths, FoldersAreSettableAndResettable) {
    // The folders are static state shared by the whole process, so the test starts from a known
    // setting.
    Paths::Reset();
    Paths::SetDataFolder("/tmp/hb-a");
    Paths::SetTempFolder("/tmp/hb-b");
    EXPECT_EQ(Paths::DataFolder(), fs::path("/tmp/hb-a"));
    EXPECT_EQ(Paths::TempFolder(), fs::path("/tmp/hb-b"));
    Paths::Reset();
    // The defaults depend on the machine, so the test only asks that the overrides are gone.
    EXPECT_NE(Paths::DataFolder(), fs::path("/tmp/hb-a"));
    EXPECT_NE(Paths::TempFolder(), fs::path("/tmp/hb-b"));
}

TEST(Paths, DefaultDataFolderFollowsTheEnvironment) {
    ::setenv("XDG_DATA_HOME", "/srv/xdg", 1);
    EXPECT_EQ(Paths::DefaultDataFolder("game"), fs::path("/srv/xdg/game"));
    ::setenv("XDG_DATA_HOME", "relative/not/used", 1);
    ::setenv("HOME", "/home/p", 1);
    // A relative XDG_DATA_HOME is ignored and treated like an unset one, which leads to
    // .local/share under HOME.
    EXPECT_EQ(Paths::DefaultDataFolder("game"), fs::path("/home/p/.local/share/game"));
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(Paths::DefaultDataFolder("game"), fs::path("/home/p/.local/share/game"));
}
