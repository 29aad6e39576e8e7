// A mission met and finished as a player meets it: a returning player at
// level 6 holds "Answer 10 Questions" at 8 of 10, not yet seen. The lobby's
// new-mission popup shows it; a quiz of three right answers completes it; the
// level-complete screen pays its 2 gems, flies them and slides the next
// mission in. Headless, against the stand-in back-end; the steps are
// photographed under e2e-shots/missions/.
#include <cmath>
#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/app/TrackerManager.h"
#include "core/persistence/Player.h"
#include "core/util/ButtonPlayGame.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/DateTime.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "services/LocalNotificationsPlugin.h"
#include "store/currency/GemsParticles.h"
#include "tests/e2e/MainRoadFixture.h"
#include "trivia/progression/ZBLLevelCompleteV2.h"
#include "trivia/progression/ZBLMissionsManager.h"
#include "trivia/progression/ZBLNewMissionPopup.h"
#include "trivia/progression/ZBLQuestionComplete.h"
#include "trivia/quiz/ZBLCategorySelection.h"
#include "trivia/quiz/ZBLQuestionButton.h"
#include "trivia/quiz/ZBLQuizProgress.h"
#include "ui/currency/CurrencyParticles.h"
#include "engine/media/ParticleSystem.h"
#include "tests/support/NotificationRecords.h"

namespace e2e {
namespace {

// Seeds a half-done mission in the preferences, boots, and follows it from the lobby popup through
// a quiz to the level-complete screen, where it is paid and replaced. The fixture adds its own
// tracker to record events with their data. Progress is checked in three places that must agree:
// the labels on screen, the missions manager in memory and the saved JSON. The order matters,
// since the gem baseline is read between the quiz and the payment.
constexpr int kLevel = 6;
// Nine o'clock lies before the 11:00 reminder checked at the end, so the first one expected is
// still today's.
const engine::DateTime kMorning(2026, 5, 14, 9, 0, 0, engine::DateTimeKind::Local);
// 2026-05-14 00:00 read as seconds since 1970-01-01 00:00.
constexpr const char* kTodayMidnight = "1778716800";

// Keeps each event's name with its data.
class DataTracker : public Tracker {
public:
    DataTracker() { AddEventPattern(".*"); }
    void trackEvent(const std::string& eventName, const engine::Json& data) override {
        // Name and data share one string, so Has can find a part of either.
        events.push_back(eventName + " " + data.dump());
    }
    bool Has(const std::string& part) const {
        for (const auto& e : events)
            if (e.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> events;
};

class MissionsRoad : public DeviceTest {
protected:
    void SetUp() override {
        // Both are set before the base SetUp so that an engine started there already has this
        // clock.
        road = "missions";
        wallClockStart = kMorning;
        DeviceTest::SetUp();
    }
    void TearDown() override {
        // The manager was given the address of a fixture member, so it is taken back before the
        // fixture goes.
        if (TrackerManager* m = TrackerManager::Existing()) m->removeTracker(&data);
        DeviceTest::TearDown();
    }
    // Without a player the result is -1, which no real balance equals.
    static int Gems() { return App::Player() ? App::Player()->gems : -1; }
    static std::string TextOf(const engine::Ref<engine::Text>& t) { return t ? t->text() : std::string(); }
    static engine::Json Saved() {
        return engine::ParseJson(engine::PlayerPrefs::GetString(ZBLMissionsManager::PP_MISSIONS_KEY));
    }
    // A missing effect counts as 0, so a wait on it keeps running frames until its time is up.
    static int Flying(CurrencyParticles* effect) {
        return effect && effect->trailParticles ? effect->trailParticles->particleCount() : 0;
    }

    // Answers right and taps on through the screen after the answer.
    ::testing::AssertionResult AnswerRight(int question) {
        std::string next;
        if (auto answered = AnswerRightUntilNext(next, 15.0); !answered) return answered << " (question " << question << ")";
        return TapLabelled(next);
    }

    DataTracker data;
};

TEST_F(MissionsRoad, ShowsCountsAndPaysTheMission) {
    PreparedPlayer start;
    start.level = kLevel;
    start.coins = 1000;
    start.gems = 10;
    start.device = "an-e2e-missions-road";
    ASSERT_NO_FATAL_FAILURE(Prepare(start));
    // Stored before Boot so that the launch finds it. Three right answers on top of 8 are enough
    // to finish the mission, and "shown" false leaves its popup still due.
    engine::PlayerPrefs::SetString(ZBLMissionsManager::PP_MISSIONS_KEY,
                                   std::string(R"({"index":0,"progress":8,"startDate":")") + kTodayMidnight +
                                       R"(","gemRewardDate":"0","shown":false,"category":""})");
    ASSERT_TRUE(engine::PlayerPrefs::Save());
    ASSERT_TRUE(Boot());
    if (TrackerManager* m = TrackerManager::Instance()) m->addTracker(&data);
    ASSERT_EQ(App::Player()->level(), kLevel);
    ZBLMissionsManager* missions = ZBLMissionsManager::Instance();
    ASSERT_NE(missions, nullptr) << "the manager loader made no missions manager";

    // ---- the lobby: the new-mission popup ----
    ZBLNewMissionPopup* popup = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            popup = Open<ZBLNewMissionPopup>();
            // The popup counts as ready only when its close button can be tapped and its progress
            // label is filled, as the texts are compared right after.
            return popup && popup->closeButton && Tappable(popup->closeButton->gameObject()) &&
                   !TextOf(popup->progressionText).empty();
        },
        10.0))
        << "no new-mission popup in the lobby; labels: " << VisibleLabels();
    EXPECT_EQ(TextOf(popup->missionText), "Answer 10 Questions");
    EXPECT_EQ(TextOf(popup->progressionText), "8/10");
    EXPECT_EQ(TextOf(popup->timerText).back(), 's');
    EXPECT_TRUE(missions->missionShown);
    // Showing the popup must also reach the preference store, not just the flag in memory.
    EXPECT_EQ(Saved()["shown"], true);
    ASSERT_TRUE(Shot("01-new-mission"));
    ASSERT_TRUE(CloseNewMissionPopup());
    // CloseNewMissionPopup also passes when no popup showed, so its absence is checked separately.
    EXPECT_EQ(Open<ZBLNewMissionPopup>(), nullptr);

    // ---- a quiz of three right answers ----
    ButtonPlayGame* play = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (play = PlayButtonOnScreen()) != nullptr; }, 10.0))
        << "no tappable play button in the lobby; labels: " << VisibleLabels();
    ASSERT_TRUE(TapCentreOf(play->gameObject()));
    // Stops at the intro with START QUIZ untapped, which leaves room to check the quiz's length
    // first.
    ASSERT_TRUE(PickFirstCategory(15.0));
    ASSERT_EQ(Quiz()->quizLength, 3);
    ASSERT_TRUE(TapLabelled("START QUIZ"));
    for (int q = 1; q <= 3; ++q) ASSERT_TRUE(AnswerRight(q));
    // 8 and three right answers would make 11; the count is expected to stop at the goal of 10.
    EXPECT_EQ(missions->missionProgress, 10);

    // ---- level complete: the full panel, its gems fly, the next mission ----
    ZBLLevelCompleteV2* complete = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (complete = Open<ZBLLevelCompleteV2>()) != nullptr; }, 10.0))
        << "the level complete screen did not open; labels: " << VisibleLabels();
    // The baseline for the payment: both later checks for two more gems need the mission to be
    // paid after this point.
    const int gems = Gems();
    ASSERT_TRUE(RunUntil(
        [&] {
            return TextOf(complete->missionProgressText) == "10 / 10" &&
                   complete->missionGroup->gameObject().activeInHierarchy();
        },
        15.0))
        << "the mission panel never showed 10 / 10; labels: " << VisibleLabels();
    EXPECT_EQ(TextOf(complete->missionDescText), "Answer 10 Questions");
    CurrencyParticles* effect = complete->gemParticles.get();
    // Waits for the first particle, then 0.3 s more so the whole burst is out but still in flight;
    // two gems must show as two particles.
    ASSERT_TRUE(RunUntil([&] { return Flying(effect) > 0; }, 10.0)) << "no gems flew";
    RunWithIo(0.3);
    EXPECT_EQ(Flying(effect), 2);
    EXPECT_EQ(Gems(), gems + 2);
    // Taken without settling, because the frames run while waiting for a still picture would let
    // the gems land.
    ASSERT_TRUE(Shot("02-mission-gems", false));

    // Asked of the manager once the gems are paid, so the test needs no fixed wording for the
    // following mission.
    const std::string next = ZBLMissionsManager::Instance()->GetMissionText();
    ASSERT_TRUE(RunUntil(
        [&] {
            // rfind from position 0 matches only at the start: "0 / 5" passes, while the old "10 /
            // 10" does not, although it contains "0 / ". An x of exactly 0 means the slide has
            // ended.
            return TextOf(complete->missionDescText) == next && TextOf(complete->missionProgressText).rfind("0 / ", 0) == 0 &&
                   complete->missionGroup->gameObject().activeInHierarchy() &&
                   complete->missionGroup->localPosition().x == 0;
        },
        10.0))
        << "the next mission's panel did not slide in; labels: " << VisibleLabels();
    // The new panel has to arrive while the win sequence is still running, so this is checked
    // before waiting for its end.
    EXPECT_FALSE(complete->finished()) << "the next mission came after the final buttons";
    ASSERT_TRUE(RunUntil([&] { return complete->finished(); }, 15.0));
    ASSERT_TRUE(Shot("03-next-mission"));

    // ---- the outcome ----
    EXPECT_EQ(Gems(), gems + 2);
    EXPECT_TRUE(data.Has("Mission 10 Questions")) << "the gems were not tracked with the mission's source";
    const engine::Json saved = Saved();
    // The record must have moved off the seeded mission: another index, progress back at 0, and a
    // reward date changed from "0" to today's midnight.
    EXPECT_NE(saved["index"], 0);
    EXPECT_EQ(saved["progress"], 0);
    EXPECT_EQ(saved["gemRewardDate"], kTodayMidnight);
    EXPECT_EQ(saved["startDate"], kTodayMidnight);
    EXPECT_TRUE(ZBLMissionsManager::Instance()->missionShown);
    const auto pending = hbtest::PendingOf(NotificationType::ZBL_MISSIONS);
    // One reminder a day at 11:00 local time, from the 14th for day 0 to the 20th for day 6,
    // compared in UTC.
    ASSERT_EQ(pending.size(), 7u);
    // The device counts whole seconds from its clock, which runs with the frames.
    for (size_t day = 0; day < pending.size(); ++day)
        EXPECT_LE(std::abs((pending[day].time - engine::DateTime(2026, 5, 14, 11, 0, 0)
                                                    .AddDays(static_cast<double>(day))
                                                    .ToUniversalTime())
                               .TotalSeconds()),
                  1.0)
            << day;

    // Checks the files on disk after the run; the count then catches a step that was skipped or
    // photographed twice.
    for (const std::string& step : shots) EXPECT_TRUE(ShotIsThere(step)) << step;
    EXPECT_EQ(shots.size(), 3u);
}

}  // namespace
}  // namespace e2e
