// The bundles popup's stored pacing: the older levels key moved once, an
// expired offer reading as zeros, and the saved object.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/util/DateTimeCheat.h"
#include "engine/json/Json.h"
#include "engine/prefs/PlayerPrefs.h"
#include "offers/bundles/LimitedTimeBundlesStatus.h"
#include "tests/support/EngineFixture.h"

using engine::DateTime;
using engine::PlayerPrefs;
using engine::TimeSpan;

namespace {

// Runs LimitedTimeBundlesStatus against a real PlayerPrefs store in a temporary folder. A test
// puts prefs or fields in place, calls LoadFromJSON or SaveToJSON on a fresh object, and compares
// what comes out. The static CurrentWindowEnd hook outlives a single status object, so the fixture
// clears it both before and after the test.
class LimitedTimeBundlesStatusTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        engine::testing::EngineTest::SetUp();
        // The fixture's address goes into the folder name, and the prefs are emptied below in case
        // a folder of that name is left from an earlier run.
        dir_ = std::filesystem::temp_directory_path() /
               ("ltb_status_" + std::to_string(reinterpret_cast<uintptr_t>(this)));
        std::filesystem::create_directories(dir_);
        ASSERT_TRUE(PlayerPrefs::Open(dir_.string()));
        PlayerPrefs::DeleteAll();
        LimitedTimeBundlesStatus::CurrentWindowEnd = nullptr;
    }
    void TearDown() override {
        LimitedTimeBundlesStatus::CurrentWindowEnd = nullptr;
        // The store is closed before its folder is deleted.
        PlayerPrefs::Close();
        std::filesystem::remove_all(dir_);
        engine::testing::EngineTest::TearDown();
    }
    static std::string EndText(DateTime end) { return end.ToString("G"); }
    // Takes the end as text, so that a case can also store one that is no date.
    static void Store(const std::string& end, int lvl, int shown) {
        engine::Json record = engine::Json::object();
        record["end"] = end;
        record["lvl"] = lvl;
        record["shown"] = shown;
        PlayerPrefs::SetString(LimitedTimeBundlesStatus::kPrefKey, engine::Dump(record));
    }
    std::filesystem::path dir_;
};

TEST_F(LimitedTimeBundlesStatusTest, OlderLevelsKeyIsReadOnceThenGone) {
    PlayerPrefs::SetInt(LimitedTimeBundlesStatus::kLegacyLevelsKey, 3);
    LimitedTimeBundlesStatus status;
    status.LoadFromJSON();
    EXPECT_EQ(status.LevelsSincePopupShown, 3);
    EXPECT_EQ(status.TimesPopupShown, 0);
    EXPECT_FALSE(PlayerPrefs::HasKey(LimitedTimeBundlesStatus::kLegacyLevelsKey));
    // The 3 went to the first object only. With the old key gone and no save in between, a second
    // load finds nothing and stays at 0.
    LimitedTimeBundlesStatus again;
    again.LoadFromJSON();
    EXPECT_EQ(again.LevelsSincePopupShown, 0);
}

TEST_F(LimitedTimeBundlesStatusTest, StoredCountersLoadOnlyWhileTheOfferLasts) {
    const DateTime now = DateTimeCheat::Now();
    struct Case {
        const char* what;
        std::string end;
        int lvl, shown;
    };
    // The stored record has 5 and 7 in each case and only the end differs, so zeros can come only
    // from how the end was judged. An unreadable end counts like one that has passed.
    const std::vector<Case> cases = {
        {"offer still on", EndText(now + TimeSpan::FromDays(2)), 5, 7},
        {"offer ended", EndText(now - TimeSpan::FromDays(1)), 0, 0},
        {"end unreadable", "not a date", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Store(c.end, 5, 7);
        LimitedTimeBundlesStatus status;
        status.LoadFromJSON();
        EXPECT_EQ(status.LevelsSincePopupShown, c.lvl);
        EXPECT_EQ(status.TimesPopupShown, c.shown);
    }
}

TEST_F(LimitedTimeBundlesStatusTest, SaveWritesTheCurrentWindowEndElseTheLoadedOne) {
    const DateTime loadedEnd = DateTime(2031, 5, 4, 10, 0, 0);
    const DateTime windowEnd = DateTime(2032, 1, 2, 3, 4, 5);
    struct Case {
        const char* what;
        std::optional<DateTime> current;
        DateTime written;
    };
    const std::vector<Case> cases = {{"a window is current", windowEnd, windowEnd},
                                     {"no window is current", std::nullopt, loadedEnd}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The hook refers to c, so it holds only for this pass; the next pass replaces it and
        // TearDown clears it.
        LimitedTimeBundlesStatus::CurrentWindowEnd = [&c] { return c.current; };
        LimitedTimeBundlesStatus status;
        status.CurrentOfferEndTime = loadedEnd;
        status.LevelsSincePopupShown = 0;
        status.TimesPopupShown = 4;
        status.SaveToJSON();
        const engine::Json saved = engine::ParseJson(PlayerPrefs::GetString(LimitedTimeBundlesStatus::kPrefKey));
        ASSERT_TRUE(saved.is_object());
        EXPECT_EQ(saved["end"].get<std::string>(), EndText(c.written));
        // A zero counter has to be written as a number, not left out.
        EXPECT_EQ(saved["lvl"].get<int>(), 0);
        EXPECT_EQ(saved["shown"].get<int>(), 4);
    }
}

}  // namespace
