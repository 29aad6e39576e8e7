// The missions manager: counting, the day change, draws, rewards, the save,
// the reminders and the new-mission popup, on the scripted game clock.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/random/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "services/LocalNotificationsPlugin.h"
#include "social/competition/KVPortraitDataController.h"
#include "social/competition/OMBPortraitCollectionController.h"
#include "tests/social/competition/PortraitAssets.h"
#include "tests/trivia/MissionsSetup.h"
#include "tests/trivia/controller/QuizFlowFixture.h"
#include "trivia/progression/ZBLNewMissionPopup.h"
#include "tests/support/NotificationRecords.h"

namespace {

using trivia_test::Mission;
using trivia_test::SetMission;

// 2026-03-04 00:00 UTC in whole seconds since 1970.
constexpr const char* kMarch4Midnight = "1772582400";

// Tests start a manager on a short mission list, put it in a known state with SetMission, send
// events or move the clock, and then read the manager's fields and its saved text. Level 10 is
// high enough for missions to be open; tests that need them locked go down to 4 or 1.
class MissionsTest : public controller_test::QuizClockTest {
protected:
    void SetUp() override {
        QuizClockTest::SetUp();
        // A zero offset makes local time equal to UTC, so the day change does not depend on the
        // machine's time zone. The base set-up runs first, and the reminder tests set an offset of
        // their own afterwards.
        engine::LocalTimeZone::SetFixedOffset(engine::TimeSpan());
        SetLevel(10);
        // Only errors are collected. The sink captures this, so it must be removed before the
        // fixture goes away.
        sink = engine::Log::AddSink([this](const engine::LogEntry& e) {
            if (e.level == engine::LogLevel::Error) errors.push_back(e.message);
        });
    }
    // Undoes the set-up in reverse order, with the base class last.
    void TearDown() override {
        engine::Log::RemoveSink(sink);
        engine::LocalTimeZone::UseSystem();
        QuizClockTest::TearDown();
    }
    // A manager started on `list` (the save, if any, is read at its start).
    ZBLMissionsManager& Start(std::vector<MissionDefinition> list) {
        engine::GameObject* go = engine::GameObject::Create("ZBLMissionsManager");
        // The component is added to an inactive object, so that the mission list and the generator
        // are in place when the start reads the save or draws a first mission.
        go->SetActive(false);
        ZBLMissionsManager& m = go->AddComponent<ZBLMissionsManager>();
        m.missions = std::move(list);
        // The manager keeps a plain pointer to the fixture's generator, whose constant seed makes
        // the draws repeatable.
        m.random = &rng;
        go->SetActive(true);
        return m;
    }
    // Parses the text in the preferences afresh on each call, so a test sees what was really
    // written and not the manager's fields.
    static engine::Json Saved() {
        return engine::ParseJson(engine::PlayerPrefs::GetString(ZBLMissionsManager::PP_MISSIONS_KEY));
    }
    // Moves the clock by exactly 24 hours, so the time of day stays the same and just the date
    // changes.
    static void NextDay() { engine::WallClock::Advance(engine::TimeSpan::FromSeconds(86400)); }
    // A part of the message is enough, and it is looked for in all errors since the list was last
    // cleared.
    bool Logged(const std::string& part) const {
        for (const auto& e : errors)
            if (e.find(part) != std::string::npos) return true;
        return false;
    }

    engine::Random rng{5};
    std::vector<std::string> errors;
    int sink = -1;
};

// The third argument is the gem reward: the reward test sees 5 gems become 7 for the first
// mission. With two missions a draw that leaves out the current one has a single possible result,
// so tests can name the next index without knowing the generator.
std::vector<MissionDefinition> TwoMissions() {
    return {Mission(GoalType::ANSWER_QUESTION, 10, 2, 25), Mission(GoalType::COMPLETE_LEVEL, 3, 3, 30)};
}

// ---- counting ----

TEST_F(MissionsTest, EachGoalTypeCountsItsOwnEvents) {
    using Event = std::function<void()>;
    // The tracking calls are static and take no manager, so these events need to capture nothing.
    const Event right = [] { ZBLMissionsManager::TrackAnswerQuestion(true); };
    const Event wrong = [] { ZBLMissionsManager::TrackAnswerQuestion(false); };
    const Event level = [] { ZBLMissionsManager::TrackLevelComplete("Animals"); };
    // Differs from the mission's category in the case of one letter, to show that category names
    // are compared exactly.
    const Event otherLevel = [] { ZBLMissionsManager::TrackLevelComplete("animals"); };
    const Event stars = [] { ZBLMissionsManager::EarnCurrency(GoalType::EARN_STARS, 30); };
    const Event portrait = [] { ZBLMissionsManager::EarnCurrency(GoalType::EARN_USER_PORTRAIT, 1); };
    const struct Case {
        const char* name;
        MissionDefinition mission;
        int start;
        std::vector<Event> events;
        // Holds the expected progress after the event at the same position, so both lists must
        // have the same length.
        std::vector<int> progress;
    } cases[] = {
        {"streak: wrong, wrong, right", Mission(GoalType::CORRECT_ANSWERS, 3), 0, {wrong, wrong, right}, {0, 0, 1}},
        {"streak: four right", Mission(GoalType::CORRECT_ANSWERS, 3), 0, {right, right, right, right}, {1, 2, 3, 3}},
        {"streak broken", Mission(GoalType::CORRECT_ANSWERS, 5), 2, {right, wrong}, {3, 0}},
        {"answers capped", Mission(GoalType::ANSWER_QUESTION, 2), 0, {wrong, right, right, level}, {1, 2, 2, 2}},
        {"levels pass the goal", Mission(GoalType::COMPLETE_LEVEL, 1), 0, {level, otherLevel, right}, {1, 2, 2}},
        {"category is exact", Mission(GoalType::LEVEL_IN_CATEGORY, 1), 0, {otherLevel, level, level}, {0, 1, 2}},
        {"stars pass the goal", Mission(GoalType::EARN_STARS, 50), 0, {stars, portrait, stars, right}, {30, 30, 60, 60}},
        {"portraits", Mission(GoalType::EARN_USER_PORTRAIT, 1), 0, {stars, portrait, portrait}, {0, 1, 2}},
    };
    // One manager serves all cases. The streak of right answers falls to 0 at a wrong one: with a
    // start of 2 and a goal of 5, right gives 3 and wrong gives 0. Streaks and answers stop at the
    // goal, while levels, stars and portraits go past it, as in 30, 30, 60 for a goal of 50.
    ZBLMissionsManager& m = Start(TwoMissions());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetMission puts back the index, the progress and the shown mark, so no case inherits the
        // count of the one before. The category is given for all types, although one type alone
        // depends on it.
        SetMission(m, {c.mission, Mission(GoalType::ANSWER_QUESTION, 10)}, 0, c.start, true, "Animals");
        for (size_t i = 0; i < c.events.size(); ++i) {
            c.events[i]();
            EXPECT_EQ(m.missionProgress, c.progress[i]) << "after event " << i;
        }
        // Reaching the goal does not move on to the next mission; that waits for the reward to be
        // collected.
        EXPECT_EQ(m.missionIndex, 0);
        // The bar must stay within its range even where progress passes the goal, as with 60 of 50
        // stars.
        EXPECT_LE(m.BarProgress(), 1.0f);
        EXPECT_EQ(m.IsCompleted(), c.progress.back() >= c.mission.goal);
        // The test never asks for a save here, so the tracking itself must have written the new
        // progress.
        EXPECT_EQ(Saved()["progress"], c.progress.back());
    }
}

TEST_F(MissionsTest, NothingCountsBeforeTheMissionIsShownOrWhileLocked) {
    auto& starsManager = Make<ZBLStarsManager>("ZBLStarsManager");
    ZBLMissionsManager& m = Start({Mission(GoalType::EARN_STARS, 50), Mission(GoalType::ANSWER_QUESTION, 10)});
    // The last argument leaves the mission not yet shown, which is the state in which stars must
    // be ignored.
    SetMission(m, m.missions, 0, 0, false);
    // Stars go through the real stars manager and not through EarnCurrency, so this also covers
    // the subscription between the two managers.
    starsManager.AwardStar(30, "ZBL Quiz Complete", "", nullptr);
    EXPECT_EQ(m.missionProgress, 0);

    // The 30 stars awarded earlier are not added afterwards; counting starts at 0 from here.
    m.missionShown = true;
    starsManager.AwardStar(30, "ZBL Quiz Complete", "", nullptr);
    EXPECT_EQ(m.missionProgress, 30);
    starsManager.AwardStar(40, "ZBL Quiz Complete", "", nullptr);
    EXPECT_EQ(m.missionProgress, 70);
    EXPECT_FLOAT_EQ(m.BarProgress(), 1.0f);

    // A lower level locks missions. The manager then reports no mission but keeps its count of 70,
    // and the stars awarded in this state are lost to it.
    SetLevel(4);
    EXPECT_EQ(m.CurrentMission(), nullptr);
    starsManager.AwardStar(30, "ZBL Quiz Complete", "", nullptr);
    EXPECT_EQ(m.missionProgress, 70);
}

TEST_F(MissionsTest, ADestroyedManagerNoLongerHearsStars) {
    // Other objects may be subscribed already, so the test compares with the count before the
    // start instead of with zero.
    const int before = ZBLStarsManager::StarAwardedSubscribers();
    ZBLMissionsManager& m = Start(TwoMissions());
    EXPECT_EQ(ZBLStarsManager::StarAwardedSubscribers(), before + 1);
    // Destroyed at once and not at the end of the frame, so the count can be read in the next
    // line. The reference m must not be used after this.
    engine::DestroyImmediate(&m.gameObject());
    EXPECT_EQ(ZBLStarsManager::StarAwardedSubscribers(), before);
}

// ---- days and rewards ----

TEST_F(MissionsTest, AnUnfinishedMissionEndsWithItsDayACompletedOneWaits) {
    ZBLMissionsManager& m = Start(TwoMissions());
    // Ten of ten answers: the mission is complete but its reward has not been collected.
    SetMission(m, m.missions, 0, 10, true);
    NextDay();
    // This call is more than a check. Asking for the current mission is what handles the day
    // change, so the fields below may be read only after it.
    ASSERT_NE(m.CurrentMission(), nullptr);
    EXPECT_EQ(m.missionIndex, 0) << "completed yesterday, not yet collected";
    EXPECT_EQ(m.missionProgress, 10);

    SetMission(m, m.missions, 0, 9, true);
    // Moves the mission back to yesterday instead of moving the clock on. With 9 of 10 answers it
    // is unfinished and gets replaced by the other mission of the list.
    m.startDate = m.startDate.AddDays(-1);
    ASSERT_NE(m.CurrentMission(), nullptr);
    EXPECT_EQ(m.missionIndex, 1);
    EXPECT_EQ(m.missionProgress, 0);
    EXPECT_FALSE(m.missionShown);
    EXPECT_EQ(m.startDate, DateTimeCheat::Today());
}

TEST_F(MissionsTest, OneGemRewardADayThenCoins) {
    ZBLMissionsManager& m = Start(TwoMissions());
    Player& player = *App::player;
    // Known balances, so that a gem payment and a coin payment can be told apart by which of the
    // two changes.
    player.gems = 5;
    player.SetCredits(engine::Decimal(100));
    SetMission(m, m.missions, 0, 10, true);
    ASSERT_TRUE(m.IsGemReward());
    m.CollectReward();
    EXPECT_EQ(player.gems, 7);
    EXPECT_EQ(player.credits.ToLong(), 100);
    // The saved date is the midnight of the day and not the 10:00 the clock stands at, so it can
    // be compared by day.
    EXPECT_EQ(Saved()["gemRewardDate"], kMarch4Midnight);
    bool tracked = false;
    for (const auto& e : tracker.events) tracked |= e.data.dump().find("Mission 10 Questions") != std::string::npos;
    EXPECT_TRUE(tracked) << "the gems carry the mission's source";

    // The next mission of that day pays coins, and so does the one after it.
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(m.missionIndex, 1 - round);
        EXPECT_FALSE(m.IsGemReward());
        // Copied by value, because CollectReward replaces the current mission and its reward is
        // still needed below.
        const MissionDefinition mission = *m.CurrentMission();
        const long long coins = player.credits.ToLong();
        // The fields are set one by one, so the start date and the last gem date stay as the
        // previous reward left them. They are what makes this mission pay coins.
        m.missionShown = true;
        m.missionProgress = mission.goal;
        m.CollectReward();
        EXPECT_EQ(player.gems, 7);
        EXPECT_EQ(player.credits.ToLong(), coins + mission.coinsReward);
    }
    // A mission assigned on a later day pays gems again.
    NextDay();
    ASSERT_NE(m.CurrentMission(), nullptr);
    EXPECT_EQ(m.startDate, DateTimeCheat::Today());
    EXPECT_TRUE(m.IsGemReward());
}

// CollectReward checks the goal itself: at 9 of 10 it neither pays nor moves on, and the progress
// is kept.
TEST_F(MissionsTest, CollectingPaysNothingBeforeTheGoal) {
    ZBLMissionsManager& m = Start(TwoMissions());
    App::player->gems = 5;
    SetMission(m, m.missions, 0, 9, true);
    m.CollectReward();
    EXPECT_EQ(App::player->gems, 5);
    EXPECT_EQ(m.missionIndex, 0);
    EXPECT_EQ(m.missionProgress, 9);
}

// ---- draws ----

TEST_F(MissionsTest, TheOnlyOtherEligibleMissionIsAlwaysDrawn) {
    ZBLMissionsManager& m = Start({Mission(GoalType::ANSWER_QUESTION, 10), Mission(GoalType::COMPLETE_LEVEL, 3),
                                   Mission(GoalType::EARN_USER_PORTRAIT, 1)});
    // The draw is random, so it is repeated thirty times from both starting points. From 0 the
    // result must be 1 and the other way round. Index 2 must not appear, as this test creates no
    // portrait collections.
    for (int i = 0; i < 30; ++i) {
        SetMission(m, m.missions, i % 2, 0, true);
        m.AssignNextMission();
        EXPECT_EQ(m.missionIndex, 1 - i % 2);
    }
}

TEST_F(MissionsTest, PortraitMissionsOnlyWhileCollectionsAreOpen) {
    ZBLMissionsManager& m = Start({Mission(GoalType::ANSWER_QUESTION, 10), Mission(GoalType::COMPLETE_LEVEL, 3),
                                   Mission(GoalType::EARN_USER_PORTRAIT, 1)});
    engine::GameObject* dataObject = engine::GameObject::Create("KVPortraitDataController");
    // The same pattern as in Start: the econ asset has to be assigned before the object becomes
    // active.
    dataObject->SetActive(false);
    KVPortraitDataController& data = dataObject->AddComponent<KVPortraitDataController>();
    data.getEcon = portrait_test::Asset({"A"}, true);
    dataObject->SetActive(true);
    Make<OMBPortraitCollectionController>("OMBPortraitCollectionController");
    const struct {
        const char* name;
        // A level of 0 stands for the fixture's usual 10, which is below the unlock level of 20
        // set in the loop.
        int level;
        bool finished;
        bool drawn;
    } cases[] = {{"locked", 0, false, false}, {"finished", 40, true, false}, {"open", 40, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        App::getGameEcon()->portriatCollectionUnlockLevel = 20;
        SetLevel(c.level == 0 ? 10 : c.level);
        // Finished: every collection but the special one is complete.
        data.progressData["A"] = c.finished ? data.GetPortraitNamesByCollection("A") : std::vector<std::string>{};
        std::set<int> seen;
        // The argument -1 excludes no mission, and the call returns an index without assigning it.
        // Forty draws make it very unlikely that an eligible index 2 would be missed.
        for (int i = 0; i < 40; ++i) seen.insert(m.GetRandomMission(-1));
        EXPECT_EQ(seen.count(2) == 1, c.drawn);
    }
}

TEST_F(MissionsTest, CategoryMissionsNeedACategory) {
    // The question bank offers General sub-categories: a category is drawn from them.
    ZBLMissionsManager& m = Start({Mission(GoalType::LEVEL_IN_CATEGORY, 2), Mission(GoalType::ANSWER_QUESTION, 10)});
    const auto available = parser->getAvailableSubCategories();
    const auto* general = ZBLSubCategoryDictionary::Find(*available, "General");
    ASSERT_TRUE(general && !general->empty());
    // With the answer mission as the current one, the category mission at index 0 is the one left
    // to draw.
    SetMission(m, m.missions, 1, 0, true);
    m.AssignNextMission();
    ASSERT_EQ(m.missionIndex, 0);
    // The category is drawn at random, so the test checks that it belongs to the open General
    // names and does not expect a particular one.
    EXPECT_NE(std::find(general->begin(), general->end(), m.category), general->end()) << m.category;
    EXPECT_NE(m.GetMissionText().find("\"" + m.category + "\""), std::string::npos);

    // Without any category the draw moves on, or assigns nothing at all.
    engine::DestroyImmediate(&parser->gameObject());
    // The fixture's pointer would otherwise go on pointing at the destroyed parser.
    parser = nullptr;
    const struct {
        const char* name;
        std::vector<MissionDefinition> list;
        // An index, or -1 where nothing can be assigned.
        int expected;
    } cases[] = {
        {"another type", {Mission(GoalType::LEVEL_IN_CATEGORY, 2), Mission(GoalType::ANSWER_QUESTION, 10),
                          Mission(GoalType::LEVEL_IN_CATEGORY, 4)}, 1},
        {"only category missions", {Mission(GoalType::LEVEL_IN_CATEGORY, 2), Mission(GoalType::LEVEL_IN_CATEGORY, 4)}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        errors.clear();
        m.missions = c.list;
        // In the first list a draw may land on index 0 or 2, which need a category, and must go on
        // until it reaches 1. Repeating it makes such a first pick likely to happen.
        for (int i = 0; i < 10; ++i) {
            // Both the index and the mission are cleared, so the result comes from this draw and a
            // failed one cannot pass by keeping the previous mission.
            m.missionIndex = -1;
            m.currentMission.reset();
            m.AssignNextMission();
            EXPECT_EQ(m.missionIndex, c.expected);
            EXPECT_EQ(m.currentMission.has_value(), c.expected >= 0);
            EXPECT_EQ(m.category, "");
        }
        EXPECT_EQ(Logged("no mission can be assigned"), c.expected < 0);
    }
}

TEST_F(MissionsTest, AListOfOneMissionEndsWithNoneAfterItsReward) {
    ZBLMissionsManager& m = Start({Mission(GoalType::ANSWER_QUESTION, 1, 2, 25)});
    // With nothing to exclude at the start, the single mission can be assigned. After its reward
    // it is the one just finished, and no other is left to follow it.
    ASSERT_EQ(m.missionIndex, 0);
    m.missionShown = true;
    ZBLMissionsManager::TrackAnswerQuestion(true);
    m.CollectReward();
    EXPECT_FALSE(m.currentMission.has_value());
    EXPECT_TRUE(Logged("no mission can be assigned"));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(ZBLMissionsManager::PP_MISSIONS_KEY)) << "the paid mission stays gone";
}

// ---- save ----

TEST_F(MissionsTest, TheSaveKeepsItsKeysInOrderAndRestoresEveryField) {
    ZBLMissionsManager& m = Start(TwoMissions());
    SetMission(m, m.missions, 1, 2, true, "Animals");
    m.SaveProgression();
    // The whole text is compared, so the order of the keys and the form of the values count. Dates
    // are whole seconds written as strings, and "0" stands where no gem reward has been paid yet.
    const std::string text = engine::PlayerPrefs::GetString(ZBLMissionsManager::PP_MISSIONS_KEY);
    EXPECT_EQ(text, std::string(R"({"index":1,"progress":2,"startDate":")") + kMarch4Midnight +
                        R"(","gemRewardDate":"0","shown":true,"category":"Animals"})");

    // The first manager goes before the save is replaced, so the second one starts alone on the
    // new text.
    engine::DestroyImmediate(&m.gameObject());
    // Each date lies 86400 seconds before the next: 1772582400 is 4 March, 1772496000 is 3 March
    // and 1772409600 is 2 March.
    engine::PlayerPrefs::SetString(ZBLMissionsManager::PP_MISSIONS_KEY,
                                   R"({"index":0,"progress":7,"startDate":"1772496000",)"
                                   R"("gemRewardDate":"1772409600","shown":true,"category":"Music R&B"})");
    ZBLMissionsManager& loaded = Start(TwoMissions());
    EXPECT_EQ(loaded.missionIndex, 0);
    EXPECT_EQ(loaded.missionProgress, 7);
    // The previous progress starts out equal to the loaded one, so progress made before the start
    // does not count as new.
    EXPECT_EQ(loaded.PrevProgress, 7);
    EXPECT_TRUE(loaded.missionShown);
    EXPECT_EQ(loaded.category, "Music R&B");
    // The clock is already at 4 March. The fields are read directly, because CurrentMission would
    // replace this unfinished mission of the day before.
    EXPECT_EQ(loaded.startDate, engine::DateTime(2026, 3, 3));
    EXPECT_EQ(loaded.lastGemRewardDate, engine::DateTime(2026, 3, 2));
    ASSERT_TRUE(loaded.currentMission.has_value());
    // The goal is not part of the save. It comes from the list entry that the saved index points
    // to.
    EXPECT_EQ(loaded.currentMission->goal, 10);
}

TEST_F(MissionsTest, AFaultySaveIsNotUsed) {
    // Each text has one fault, and the first three carry a progress of 7. A manager that took over
    // the readable fields would show that 7, while a save that is dropped as a whole gives 0.
    const struct {
        const char* name;
        const char* text;
    } cases[] = {
        {"missing key", R"({"index":0,"progress":7,"startDate":"1772582400","gemRewardDate":"0","shown":true})"},
        {"unreadable date", R"({"index":0,"progress":7,"startDate":"yesterday","gemRewardDate":"0","shown":true,"category":""})"},
        {"index outside", R"({"index":5,"progress":7,"startDate":"1772582400","gemRewardDate":"0","shown":true,"category":""})"},
        {"not a document", "[1,2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        errors.clear();
        engine::PlayerPrefs::SetString(ZBLMissionsManager::PP_MISSIONS_KEY, c.text);
        ZBLMissionsManager& m = Start(TwoMissions());
        EXPECT_TRUE(Logged("saved missions not used"));
        ASSERT_TRUE(m.currentMission.has_value()) << "a new mission is assigned";
        EXPECT_EQ(m.missionProgress, 0);
        EXPECT_FALSE(m.missionShown);
        // The newly assigned mission has been written over the faulty text, so the next start does
        // not meet it again.
        EXPECT_EQ(Saved()["progress"], 0);
        // The next case needs a manager that starts anew, since the save is read at the start.
        engine::DestroyImmediate(&m.gameObject());
    }
}

// ---- reminders ----

TEST_F(MissionsTest, SevenDailyRemindersFromTheNextEleven) {
    // Eleven o'clock itself counts as past, so at 11:00 sharp the first reminder falls on the next
    // day. The locked case shows that reminders are planned at level 1 too.
    const struct {
        const char* name;
        int level;
        engine::DateTime now;
        engine::DateTime first;
    } cases[] = {
        {"10:59", 10, engine::DateTime(2026, 3, 4, 10, 59, 0), engine::DateTime(2026, 3, 4, 11, 0, 0)},
        {"11:00", 10, engine::DateTime(2026, 3, 4, 11, 0, 0), engine::DateTime(2026, 3, 5, 11, 0, 0)},
        {"locked", 1, engine::DateTime(2026, 3, 4, 23, 0, 0), engine::DateTime(2026, 3, 5, 11, 0, 0)},
    };
    // The device's local clock decides, two hours ahead of UTC here.
    engine::LocalTimeZone::SetFixedOffset(engine::TimeSpan::FromSeconds(7200));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetLevel(c.level);
        // The table holds local times and the clock runs in UTC, so the two hours of the offset
        // are taken off: 10:59 becomes 08:59.
        engine::WallClock::SetFixed(c.now.AddHours(-2));
        const int kills = hbtest::CancelsOf(NotificationType::ZBL_MISSIONS);
        ZBLMissionsManager& m = Start(TwoMissions());
        // Older reminders are cancelled once per start. Without that the second case would find
        // more than seven pending.
        EXPECT_EQ(hbtest::CancelsOf(NotificationType::ZBL_MISSIONS), kills + 1);
        const auto pending = hbtest::PendingOf(NotificationType::ZBL_MISSIONS);
        ASSERT_EQ(pending.size(), 7u);
        for (size_t day = 0; day < pending.size(); ++day) {
            // Reminders are handed over in UTC. For the first case they run from 4 to 10 March at
            // 11:00 local time, which is 09:00 UTC.
            EXPECT_EQ(pending[day].time, c.first.AddDays(static_cast<double>(day)).ToUniversalTime());
            EXPECT_EQ(pending[day].title, "Missions are Ready!");
            EXPECT_EQ(pending[day].message, "Have you collected your Gems from today\xE2\x80\x99s Mission yet?");
            EXPECT_EQ(pending[day].extraData, (engine::Json{{"notification_type", "mission_start"}}));
        }
        engine::DestroyImmediate(&m.gameObject());
    }
}

TEST_F(MissionsTest, RemindersAskedBeforeTheBridgeStartsArePlannedOnceItHas) {
    engine::LocalTimeZone::SetFixedOffset(engine::TimeSpan());
    engine::WallClock::SetFixed(engine::DateTime(2026, 3, 4, 9, 0, 0, engine::DateTimeKind::Utc));
    // Puts the notification bridge back to its state before the start, so that the manager asks
    // too early.
    LocalNotificationsPlugin::ResetStatics();
    ZBLMissionsManager& m = Start(TwoMissions());
    Step(2);
    EXPECT_TRUE(hbtest::PostsOf(NotificationType::ZBL_MISSIONS).empty()) << "nothing reaches the device before the start";
    hbtest::StartNotifications();
    Step(1);
    // One frame after the bridge has started is enough for the waiting request to go through.
    EXPECT_EQ(hbtest::PendingOf(NotificationType::ZBL_MISSIONS).size(), 7u);
    Step(3);
    // This counts all reminders ever posted and not just the pending ones, so planning them again
    // in a later frame would show up as fourteen.
    EXPECT_EQ(hbtest::PostsOf(NotificationType::ZBL_MISSIONS).size(), 7u) << "planned once";
    engine::DestroyImmediate(&m.gameObject());
}

// ---- the new-mission popup ----

TEST_F(MissionsTest, TheNewMissionPopupShowsOncePerMission) {
    ZBLMissionsManager& m = Start(TwoMissions());
    // Progress of 8 with the shown mark unset gives the popup something to display besides zero.
    SetMission(m, m.missions, 0, 8, false);
    m.SaveProgression();
    ASSERT_TRUE(m.ShowNewMission());
    EXPECT_TRUE(m.missionShown);
    // The mark is saved as soon as the popup is asked for, so a restart does not show the same
    // mission again.
    EXPECT_EQ(Saved()["shown"], true);
    EXPECT_FALSE(m.ShowNewMission());
    EXPECT_EQ(probe->Types(), (std::vector<std::string>{"ZBLNewMissionPopup"}));

    auto* popup = probe->Last<ZBLNewMissionPopup>("ZBLNewMissionPopup");
    ASSERT_NE(popup, nullptr);
    // The popup is given one frame before its texts are read.
    Step(1);
    EXPECT_EQ(popup->missionText->text(), "Answer 10 Questions");
    EXPECT_EQ(popup->progressionText->text(), "8/10");
    EXPECT_FLOAT_EQ(popup->missionProgressBar->fillAmount(), 0.8f);
    // The clock stands at 10:00 of the game's day.
    EXPECT_EQ(popup->timerText->text(), "14h 0m 0s");
    ASSERT_NE(popup->rewardTypeImg->sprite(), nullptr);

}

TEST_F(MissionsTest, TheNewMissionPopupClosesWithoutAMissionOrTime) {
    // A negative wait means that the close button is pressed. The waiting case uses 14 * 3600 - 1
    // = 50399 seconds, which takes the clock from 10:00 to one second before midnight.
    const struct {
        const char* name;
        bool mission;
        double wait;
    } cases[] = {{"no mission", false, 0}, {"day over", true, 14 * 3600 - 1}, {"close button", true, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ZBLMissionsManager& m = Start(TwoMissions());
        SetMission(m, m.missions, 0, 0, false);
        // Level 1 locks missions, so the popup opens without a current mission although one is
        // set.
        if (!c.mission) SetLevel(1);
        // The popup is built directly and not through ShowNewMission, which would not open one for
        // a locked mission.
        engine::GameObject* go = engine::GameObject::Create("ZBLNewMissionPopup");
        ZBLNewMissionPopup::BuildTemplate(*go);
        auto* popup = go->GetComponent<ZBLNewMissionPopup>();
        // The Ref can tell when the object has been destroyed, which a plain pointer cannot; the
        // check at the end relies on this.
        engine::Ref<engine::GameObject> object(go);
        Step(2);
        if (c.mission) {
            ASSERT_TRUE(object && object->activeInHierarchy());
            if (c.wait < 0) {
                popup->closeButton->Press();
            } else {
                After(c.wait);
                // The timer text is refreshed every few frames and not in each one, so the test
                // steps past a full interval before reading it.
                Step(ZBLNewMissionPopup::kTimerFrames + 2);
                ASSERT_TRUE(object && object->activeInHierarchy()) << "one second is left";
                EXPECT_EQ(popup->timerText->text(), "0h 0m 1s");
                After(1);
            }
            Step(ZBLNewMissionPopup::kTimerFrames + 2);
        }
        // Leaves half a second for the popup to close.
        RunFor(0.5);
        // Whether closing destroys the object or just hides it is left open; both are accepted.
        EXPECT_TRUE(!object || !object->activeInHierarchy());
        engine::DestroyImmediate(&m.gameObject());
        // The cases change the level and the clock, so both return to the fixture's values before
        // the next manager starts.
        SetLevel(10);
        engine::WallClock::SetFixed(engine::DateTime(2026, 3, 4, 10, 0, 0, engine::DateTimeKind::Utc));
    }
}

}  // namespace
