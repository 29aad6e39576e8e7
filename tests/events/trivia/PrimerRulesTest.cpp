// The primer's rules: who has it (level, purchases, knobs), the knob reading,
// its clock (started by the first read of the time left, stored as ISO 8601
// UTC and read back the same in any zone), expiry, progress and the restore
// of a finished primer.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/app/App.h"
#include "core/app/NotificationCenter.h"
#include "core/net/KnobsModel.h"
#include "core/net/StorageManager.h"
#include "core/persistence/Player.h"
#include "core/persistence/WordPlayer.h"
#include "core/util/DateTimeCheat.h"
#include "core/persistence/CPlayerPrefs.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/json/JsonHelpers.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/DateTime.h"
#include "events/trivia/ZBLRewardedVideoPrimerManager.h"
#include "social/competition/KVPortraitDataController.h"
#include "tests/trivia/TriviaSceneFixture.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::Json;
using M = ZBLRewardedVideoPrimerManager;

// SetUp pins the wall clock to this moment, so the expected times below can be worked out by hand:
// a 24-hour primer started now runs out at 09:30 UTC on 29 December.
const DateTime kNow(2026, 12, 28, 9, 30, 0, DateTimeKind::Utc);

// Puts one manager in a scene with a real WordPlayer. Tests write the player's level, purchases
// and progress directly, move the time with At(), and change the settings through Sync() or
// M::ApplyKnobs(). The settings are static, so a test that loops over knob values resets them on
// each pass.
class PrimerRules : public trivia_scene::TriviaSceneTest {
protected:
    void SetUp() override {
        TriviaSceneTest::SetUp();
        engine::Log::SetEcho(false);
        // The clock is fixed before the manager exists, so its first step already runs at kNow and
        // not at the machine's date.
        engine::WallClock::SetFixed(kNow);
        // The unlock levels and the duration are static members and would otherwise carry over
        // from the test that ran before.
        M::ResetStatics();
        // The title's own player, whose saves reach the preference store.
        auto player = std::make_shared<WordPlayer>();
        App::player = player;
        player->Load();
        App::storageManager = std::make_unique<harbrook::storage::StorageManager>(dataDir.string());
        App::storageManager->initialize();
        // Created after the player is in place, because a new manager takes its finished state
        // from the player's progress.
        manager = &engine::GameObject::Create("ZBLRewardedVideoPrimerManager")->AddComponent<M>();
        Step(1);
    }
    void TearDown() override {
        // The zone test sets a fixed offset for the whole process, so the system zone has to come
        // back before the next test.
        engine::LocalTimeZone::UseSystem();
        M::ResetStatics();
        // The title's own player, whose saves reach the preference store.
        auto player = std::make_shared<WordPlayer>();
        App::player = player;
        player->Load();
        App::storageManager.reset();
        TriviaSceneTest::TearDown();
    }
    static Player& P() { return *App::player; }
    // Changes the clock without running a frame, so what a test reads next depends on the manager
    // asking for the time at the call.
    void At(DateTime now) { engine::WallClock::SetFixed(now); }
    // The word-gameplay knob section as the user sync stores it, then the sync's message.
    void Sync(const Json& section) {
        // The section has to be stored before the message goes out. The manager reads it while
        // handling the message, and the tests check the result straight after, with no frame in
        // between.
        engine::PlayerPrefs::SetString("zezi_daraplay", engine::Dump(section));
        NotificationCenter::DefaultCenter()->PostNotification(nullptr, "OnServerSync");
    }
    // Belongs to its game object. One test destroys that object and points this at a new manager.
    M* manager = nullptr;
};

// Checks the reward table itself and the lookup by progress. Progress counts the collected
// rewards, so it is also the index of the next one: 0 gives 50 gems, 1 gives 200 coins, 3 gives
// the last 100 gems.
TEST_F(PrimerRules, RewardsAreFourInOrder) {
    ASSERT_EQ(manager->RVPrimerEcon.size(), size_t(M::MAX_REWARD_TIER));
    struct Row {
        const char* type;
        int value;
        bool portrait;
    };
    const Row rows[] = {{"gem", 50, false}, {"coin", 200, false}, {"portrait", 0, true}, {"gem", 100, false}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(manager->RVPrimerEcon[i].rewardType, rows[i].type);
        EXPECT_EQ(manager->RVPrimerEcon[i].rewardValue, rows[i].value);
        EXPECT_EQ(manager->RVPrimerEcon[i].isPortraitReward, rows[i].portrait);
        P().rvp_progress = i;
        EXPECT_EQ(manager->GetCurrentEconData().rewardType, rows[i].type);
        EXPECT_EQ(manager->GetCurrentEconData().rewardValue, rows[i].value);
    }
    // -1 is a primer whose clock has not started and 4 is one with everything collected. Neither
    // is an index into the four rewards, so the lookup answers with an empty type.
    for (int outside : {-1, 4}) {
        P().rvp_progress = outside;
        EXPECT_TRUE(manager->GetCurrentEconData().rewardType.empty()) << outside;
    }
}

// The purchase count picks which unlock level applies, and the level itself is included: 10 passes
// a limit of 10 and 9 does not. A limit of -1 switches that group off, even at level 99999.
TEST_F(PrimerRules, WhoHasThePrimer) {
    struct Case {
        const char* name;
        int level;
        int purchases;
        std::optional<Json> rvp;
        bool active;
    };
    const Case cases[] = {
        {"non-purchaser below the level", 9, 0, std::nullopt, false},
        {"non-purchaser at the level", 10, 0, std::nullopt, true},
        {"purchaser at the non-purchasers' level", 10, 1, std::nullopt, false},
        {"purchaser below 9999", 9998, 2, std::nullopt, false},
        {"purchaser at 9999", 9999, 2, std::nullopt, true},
        {"purchaser with a lowered level", 30, 1, Json{{"pul", 25}, {"ul", 10}, {"t", 24}}, true},
        {"purchasers switched off", 99999, 1, Json{{"pul", -1}, {"ul", 10}, {"t", 24}}, false},
        {"non-purchasers switched off", 50, 0, Json{{"pul", 9999}, {"ul", "-1"}, {"t", 24}}, false},
        {"non-purchaser with a raised level as text", 14, 0, Json{{"pul", 9999}, {"ul", "15"}, {"t", 24}}, false},
        {"a negative count is no purchase", 10, -1, std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this a row would inherit the knobs of the one before. The last row, at level 10,
        // would still face the limit of 15 set just above it and come out inactive.
        M::ResetStatics();
        if (c.rvp) Sync(Json{{"rvp", *c.rvp}});
        P().SetLevel(c.level);
        P().num_purchase = c.purchases;
        EXPECT_EQ(manager->unlocked(), c.active);
        // IsActive() also looks at the clock and at the collected rewards. Here the clock has not
        // started and nothing is collected, so it must agree with unlocked().
        EXPECT_EQ(manager->IsActive(), c.active);
    }
}

// A value that is present but unreadable becomes 0, while a missing key keeps the current setting
// and logs an error. Text may have spaces and a sign, so " 40 " is 40 and "+8" is 8. "3000000000"
// is above 2147483647, the 32-bit maximum, and becomes 0.
TEST_F(PrimerRules, KnobValuesReadAsWholeNumbersOrZero) {
    struct Case {
        const char* name;
        Json rvp;
        int pul, ul, t;
        bool missingLogged;
    };
    const Case cases[] = {
        {"numbers", Json{{"pul", 50}, {"ul", 12}, {"t", 48}}, 50, 12, 48, false},
        {"texts", Json{{"pul", " 40 "}, {"ul", "+8"}, {"t", "-3"}}, 40, 8, -3, false},
        {"not numbers", Json{{"pul", "lots"}, {"ul", 9.5}, {"t", "1d"}}, 0, 0, 0, false},
        {"past the 32-bit range", Json{{"pul", "3000000000"}, {"ul", true}, {"t", nullptr}}, 0, 0, 0, false},
        {"missing keys keep the settings", Json{{"t", 6}}, 9999, 10, 6, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        M::ResetStatics();
        // A new capture per row, so an error logged for one row is not counted for another.
        engine::LogCapture log;
        M::ApplyKnobs(Json{{"rvp", c.rvp}});
        EXPECT_EQ(M::purchaserUnlockLevel, c.pul);
        EXPECT_EQ(M::nonPurchaserUnlockLevel, c.ul);
        EXPECT_EQ(M::primerDuration, c.t);
        EXPECT_EQ(log.Contains(engine::LogLevel::Error, "no knob found for pul"), c.missingLogged);
        EXPECT_EQ(log.Contains(engine::LogLevel::Error, "no knob found for ul"), c.missingLogged);
        EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "no knob found for t"));
    }
}

TEST_F(PrimerRules, AnRvpThatIsNoObjectIsIgnoredWithOneError) {
    for (const Json& rvp : {Json("pul=1"), Json(42), Json::array({1, 2, 3}), Json(nullptr)}) {
        SCOPED_TRACE(engine::Dump(rvp));
        M::ResetStatics();
        // 1, 2 and 3 differ from the defaults 9999, 10 and 24, so the checks below would notice a
        // bad entry that put the defaults back as well as one that wrote zeros.
        M::ApplyKnobs(Json{{"rvp", Json{{"pul", 1}, {"ul", 2}, {"t", 3}}}});
        engine::LogCapture log;
        Sync(Json{{"rvp", rvp}});
        EXPECT_EQ(M::purchaserUnlockLevel, 1);
        EXPECT_EQ(M::nonPurchaserUnlockLevel, 2);
        EXPECT_EQ(M::primerDuration, 3);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    }
    // No entry at all: nothing to say.
    engine::LogCapture log;
    // A section with no "rvp" is normal and logs nothing. The duration is still the 3 from the
    // last pass of the loop.
    Sync(Json{{"q_s", 1}});
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    EXPECT_EQ(M::primerDuration, 3);
}

TEST_F(PrimerRules, FirstReadOfTheTimeLeftStartsTheClockAndStoresIt) {
    P().SetLevel(10);
    ASSERT_EQ(P().rvp_progress, -1);
    EXPECT_TRUE(P().rvp_unlock_time.empty());
    // Has to come before GetRemainingTime(), which starts the clock. Asking expired() does not
    // start it.
    EXPECT_FALSE(manager->expired()) << "an unstarted clock never runs out";

    // This read has a side effect: with progress at -1 it stamps the current time as the start,
    // moves progress to 0 and saves both.
    const engine::TimeSpan left = manager->GetRemainingTime();
    EXPECT_EQ(left, engine::TimeSpan::FromHours(24));
    EXPECT_EQ(left.Days(), 1);
    EXPECT_EQ(left.Hours(), 0);
    EXPECT_EQ(P().rvp_progress, 0);
    EXPECT_EQ(P().rvp_unlock_time, "2026-12-28T09:30:00Z");
    EXPECT_EQ(manager->startTime, kNow);
    // The default -7 is neither the unstarted -1 nor a real progress, so a key that was not
    // written cannot pass for a saved one.
    EXPECT_EQ(CPlayerPrefs::GetInt("rvp_progress", -7), 0) << "the start is saved";
    EXPECT_EQ(CPlayerPrefs::GetString("rvp_unlock_time"), "2026-12-28T09:30:00Z");

    // Later reads count down from the stored start and never move it.
    At(kNow.AddMinutes(61));
    // 24 hours are 1440 minutes, and 1440 - 61 leaves 1379, which is 22 hours and 59 minutes.
    const engine::TimeSpan later = manager->GetRemainingTime();
    EXPECT_EQ(later, engine::TimeSpan::FromMinutes(24 * 60 - 61));
    EXPECT_EQ(later.Days(), 0);
    EXPECT_EQ(later.Hours(), 22);
    EXPECT_EQ(later.Minutes(), 59);
    EXPECT_EQ(P().rvp_unlock_time, "2026-12-28T09:30:00Z");
    EXPECT_EQ(P().rvp_progress, 0);
}

TEST_F(PrimerRules, TheStoredStartReadsTheSameInEveryZone) {
    // A progress of 0 or more marks the clock as started, so the reads below use the stored text
    // and do not stamp a new start.
    P().rvp_progress = 1;
    for (int hours : {0, 9, -8, 14}) {
        SCOPED_TRACE(hours);
        engine::LocalTimeZone::SetFixedOffset(engine::TimeSpan::FromHours(hours));
        P().rvp_unlock_time = "2026-12-28T03:30:00Z";
        // From 03:30 to 09:30 UTC six hours have passed, leaving 18 of 24. Reading the text as
        // local time would shift this by the zone's offset, nine hours in the second pass.
        EXPECT_EQ(manager->GetRemainingTime(), engine::TimeSpan::FromHours(18));
        EXPECT_EQ(manager->startTime, DateTime(2026, 12, 28, 3, 30, 0, DateTimeKind::Utc));
        EXPECT_EQ(M::FormatStartTime(manager->startTime), "2026-12-28T03:30:00Z");
    }
    // A local time is stored as the same moment in UTC.
    engine::LocalTimeZone::SetFixedOffset(engine::TimeSpan::FromHours(2));
    EXPECT_EQ(M::FormatStartTime(DateTime(2026, 12, 28, 11, 0, 0, DateTimeKind::Local)), "2026-12-28T09:00:00Z");
}

// The end itself counts as expired: one second before 24 hours the primer still runs, at exactly
// 24 it is over. The text "soon" reads as a duration of 0, so that primer is over at the moment it
// starts.
TEST_F(PrimerRules, DurationAndExpiry) {
    struct Case {
        const char* name;
        Json t;
        double hoursLater;
        bool expired;
    };
    const Case cases[] = {
        {"a day, just started", 24, 0, false},
        {"a day, a second before the end", 24, 24 - 1.0 / 3600, false},
        {"a day, at the end", 24, 24, true},
        {"two days, after one", 48, 30, false},
        {"two days, after two", 48, 48, true},
        {"not a number expires at once", "soon", 0, true},
    };
    P().SetLevel(10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        M::ResetStatics();
        Sync(Json{{"rvp", {{"pul", 9999}, {"ul", 10}, {"t", c.t}}}});
        At(kNow);
        // The row before left a started clock. With progress back at -1 and the text empty, the
        // read below starts a new one at kNow.
        P().rvp_progress = -1;
        P().rvp_unlock_time.clear();
        // Called for its side effect of starting the clock; the result is not needed.
        manager->GetRemainingTime();
        At(kNow.AddSeconds(c.hoursLater * 3600));
        EXPECT_EQ(manager->expired(), c.expired);
        EXPECT_EQ(manager->IsActive(), !c.expired);
    }
    // "t" 48: the lobby's "{0}d{1}h" reads two days at the start.
    Sync(Json{{"rvp", {{"pul", 9999}, {"ul", 10}, {"t", 48}}}});
    At(kNow);
    P().rvp_progress = -1;
    P().rvp_unlock_time.clear();
    EXPECT_EQ(manager->GetRemainingTime().Days(), 2);
}

TEST_F(PrimerRules, ProgressStepsToFourAndStops) {
    P().SetLevel(10);
    P().rvp_progress = 0;
    // Half an hour old, so the clock is running with plenty left. When the primer turns inactive
    // below, the cause is the progress and not the expiry.
    P().rvp_unlock_time = "2026-12-28T09:00:00Z";
    for (int expected = 1; expected <= 4; ++expected) {
        // Checked before each step, so the flag may turn true at the fourth step and no earlier.
        EXPECT_FALSE(manager->collectedAll);
        manager->UpdateProgress();
        EXPECT_EQ(P().rvp_progress, expected);
        EXPECT_EQ(CPlayerPrefs::GetInt("rvp_progress", -7), expected) << "each step is saved";
    }
    EXPECT_TRUE(manager->collectedAll);
    EXPECT_FALSE(manager->IsActive());
    manager->UpdateProgress();
    EXPECT_EQ(P().rvp_progress, 4) << "never past the last reward";
    EXPECT_FALSE(manager->TryShowRewardedVidPrimerPopup());
}

TEST_F(PrimerRules, AFinishedPrimerComesBackFinishedFromTheServerAnswer) {
    P().SetLevel(10);
    EXPECT_TRUE(manager->IsActive());
    // The server's record says all four were collected on another device.
    P().rvp_progress = 4;
    P().rvp_unlock_time = "2026-12-28T09:00:00Z";
    // Writing the player's fields does not reach the manager. Its flag is brought up to date when
    // the sync message arrives.
    EXPECT_FALSE(manager->collectedAll);
    Sync(Json::object());
    EXPECT_TRUE(manager->collectedAll);
    EXPECT_FALSE(manager->IsActive());
}

TEST_F(PrimerRules, AManagerMadeForAFinishedPrimerKeepsItFinished) {
    P().SetLevel(10);
    P().rvp_progress = 4;
    // The old manager goes first, so the finished state seen below belongs to the new one.
    engine::DestroyImmediate(&manager->gameObject());
    manager = &engine::GameObject::Create("ZBLRewardedVideoPrimerManager2")->AddComponent<M>();
    Step(1);
    EXPECT_TRUE(manager->collectedAll) << "before any server answer";
    EXPECT_FALSE(manager->IsActive());
}

TEST_F(PrimerRules, PortraitCountsAsRewardedPastTheThirdOrWhenCollected) {
    // The portrait is the third reward, so a progress of 3 means it was paid, whatever the
    // portrait collection says.
    P().rvp_progress = 3;
    EXPECT_TRUE(manager->HasRewardedPortrait());
    P().rvp_progress = 2;
    EXPECT_FALSE(manager->HasRewardedPortrait()) << "without the portrait controller";
    engine::GameObject::Create("KVPortraitDataController")->AddComponent<KVPortraitDataController>();
    Step(1);
    EXPECT_FALSE(manager->HasRewardedPortrait());
    // A different portrait in the same special collection must not count; the name has to match.
    KVPortraitDataController::SavePortraitToSpecialRewards("Other_Portrait", "test");
    EXPECT_FALSE(manager->HasRewardedPortrait());
    KVPortraitDataController::SavePortraitToSpecialRewards("RewardVideoPrimer_Portrait", "test");
    EXPECT_TRUE(manager->HasRewardedPortrait());
}

}  // namespace
