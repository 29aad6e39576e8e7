// The religious edition's weekend event on the trivia stage: the count from
// the start level and its captions, the start level and its record, the
// economy's defaults and the server's flag, the languages, the timer text,
// the window's two forms, collecting once (also across a restart whose
// server never heard of the payment) and the debug max-out.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "core/app/NotificationCenter.h"
#include "core/app/TrackerManager.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/persistence/Player.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/DateTime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/events/trivia/TriviaEventsFixture.h"
#include "tests/support/RecordingTracker.h"
#include "titles/editions/WeekendWorshipEventHandler.h"
#include "titles/editions/WeekendWorshipEventPopup.h"
#include "ui/widgets/MultiGraphicButton.h"
#include "ui/windows/JNXWindowQueueController.h"

namespace trivia_events_test {
namespace {

// The observer is matched by this text, so it has to equal the message name the handler posts;
// with any other spelling the count below stays at 0.
constexpr const char* kProgressMessage = "OnGameEventHandlerProgress";
// The id Start uses unless told otherwise. The expected records below spell it out as 300, so both
// change together.
constexpr int kEventId = 300;

// Counts the handler-progress messages.
class ProgressHeard : public engine::Behaviour {
public:
    int heard = 0;
    void OnProgress(const Notification&) { ++heard; }
    // Counting begins at 0 with this call. Call it just before the action of interest, so that
    // messages from opening a window are left out.
    static ProgressHeard& Listen() {
        NotificationCenter::RegisterHandler<ProgressHeard>(kProgressMessage, &ProgressHeard::OnProgress);
        auto& heard = engine::GameObject::Create("ProgressHeard")->AddComponent<ProgressHeard>();
        NotificationCenter::DefaultCenter()->AddObserver(&heard, kProgressMessage);
        return heard;
    }
};

// Each test loads a player level first, then calls Start, because a new record takes its start
// level from the player's level at that moment.
class WeekendWorshipEvent : public TriviaEventsTest {
protected:
    // Statics last for the whole process, so the handler's are reset here; otherwise one test's
    // resend mark could reach the next. English is set because the event is only valid in certain
    // languages.
    void SetUp() override {
        TriviaEventsTest::SetUp();
        TrackerManager::Instance()->addTracker(&tracker);
        WeekendWorshipEventHandler::ResetStatics();
        SetLanguage("en");
    }
    // The manager was given the address of a member, so the tracker is taken out before the
    // fixture dies. The handler goes before the base class takes down the app it works with.
    void TearDown() override {
        if (TrackerManager* trackers = TrackerManager::Instance()) trackers->removeTracker(&tracker);
        handler.reset();
        TriviaEventsTest::TearDown();
    }
    // A new handler for the record, as the controller makes one at a start.
    WeekendWorshipEventHandler& Start(const std::string& data, int id = kEventId) {
        // Replaces the fixture's previous handler, so a reference from an earlier Start should not
        // be used after this line. The stored record is untouched, which is how a restart is
        // played out.
        handler = std::make_shared<WeekendWorshipEventHandler>();
        handler->Init(Record("WeekendWorship", id, data));
        return *handler;
    }
    // Leaves exactly one Localization with one language in its table. The old one is destroyed at
    // once, before its successor is created. The table's text is filler; only the language code
    // matters to these tests.
    static void SetLanguage(const std::string& language) {
        if (Localization* old = Localization::instance()) engine::DestroyImmediate(&old->gameObject());
        Localization& loc = engine::GameObject::Create("Localization")->AddComponent<Localization>();
        loc.languages = {{language, "k = v"}};
        loc.SetCurrentLanguage(language);
    }
    // A missing record reads as an empty object. Comparing parsed values keeps the checks
    // independent of the spacing in the stored text.
    static engine::Json StoredRecord() {
        return engine::ParseJson(CPlayerPrefs::GetString(WeekendWorshipEventHandler::kRecordKey, "{}"));
    }
    // A missing button reads as inactive, the same as a hidden one.
    static bool Active(const engine::Ref<MultiGraphicButton>& b) { return b && b->gameObject().activeSelf(); }
    // Taps through the button's path in the scene instead of calling its handler, and turns a
    // missing button into a readable failure.
    static ::testing::AssertionResult TapOn(const engine::Ref<MultiGraphicButton>& button) {
        if (!button) return ::testing::AssertionFailure() << "no button";
        return Tapped(button->transform().GetPath());
    }

    std::shared_ptr<WeekendWorshipEventHandler> handler;
    // Registered by address in SetUp, so it has to live as long as the fixture.
    hbtest::RecordingTracker tracker;
};

TEST_F(WeekendWorshipEvent, CountsTheLevelsGainedFromTheJoiningLevel) {
    Load(30);
    WeekendWorshipEventHandler& h = Start(R"({"economy":{"ul":10,"g_rew":120,"lvls":50}})");
    EXPECT_EQ(h.getStartLevel(), 30);
    EXPECT_EQ(StoredRecord(), engine::ParseJson(R"({"id":300,"prog":30,"rew":false})"));
    // The caption counts the level minus the start: 31 - 30 gives 1/50, and 80 - 30 reaches the
    // goal. beforeRise is the count one level earlier, held between 0 and the goal: 0/50 at level
    // 30, 50/50 at 81. Level 81 has no animation because the bar was already full at 80.
    struct Case {
        int level;
        const char* caption;
        bool ready;
        const char* beforeRise;
        bool animates;
    } cases[] = {
        {30, "WEEKEND WORSHIP", false, "0/50", true},
        {31, "1/50", false, "0/50", true},
        {79, "49/50", false, "48/50", true},
        {80, "REWARD", true, "49/50", true},
        {81, "REWARD", true, "50/50", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        App::player->SetLevel(c.level);
        EXPECT_EQ(h.GetMainMenuButtonText(), c.caption);
        EXPECT_EQ(h.GetGameButtonText(), c.caption);
        EXPECT_EQ(h.IsRewardReadyToCollect(), c.ready);
        EXPECT_EQ(h.GetPreAnimationLevelCompleteButtonText(), c.beforeRise);
        EXPECT_EQ(h.HasLevelCompleteAnimation(), c.animates);
    }
    EXPECT_TRUE(h.DisplayGameplayEventButton());
    EXPECT_EQ(h.GetEventDisplayName(), "WEEKEND WORSHIP");
    // The same event keeps its start however far the player got.
    EXPECT_EQ(Start(R"({"economy":{"lvls":50}})").getStartLevel(), 30);
    // A new event id counts again from the level the player has now.
    App::player->SetLevel(44);
    // The stored id 300 no longer matches 301, so the record is written anew with start 44 and the
    // caption falls back to the title.
    EXPECT_EQ(Start(R"({"economy":{"lvls":50}})", kEventId + 1).getStartLevel(), 44);
    EXPECT_EQ(StoredRecord(), engine::ParseJson(R"({"id":301,"prog":44,"rew":false})"));
    EXPECT_EQ(handler->GetMainMenuButtonText(), "WEEKEND WORSHIP");
}

TEST_F(WeekendWorshipEvent, APlayerBelowTheUnlockLevelCountsFromIt) {
    Load(4);
    // The start is the higher of the player's level and the unlock level, here 10 rather than 4.
    // With three levels needed, level 11 shows 1/3 and level 13 the reward.
    WeekendWorshipEventHandler& h = Start(R"({"economy":{"ul":10,"lvls":3}})");
    EXPECT_EQ(h.getStartLevel(), 10);
    EXPECT_FALSE(h.IsEventValid()) << "not open below the unlock level";
    App::player->SetLevel(10);
    EXPECT_TRUE(h.IsEventValid());
    EXPECT_EQ(h.GetMainMenuButtonText(), "WEEKEND WORSHIP");
    App::player->SetLevel(11);
    EXPECT_EQ(h.GetMainMenuButtonText(), "1/3");
    App::player->SetLevel(13);
    EXPECT_EQ(h.GetMainMenuButtonText(), "REWARD");
}

TEST_F(WeekendWorshipEvent, AForeignOrUnreadableRecordIsReplaced) {
    Load(12);
    // A record is kept only when its id matches, and numbers written as strings count too: "300"
    // matches and "3" gives start 3. Text that doesn't parse, an array, and a missing or different
    // id all lead to a new record from level 12.
    struct Case {
        const char* stored;  // nullptr: no record
        bool replaced;
        int startLevel;
    } cases[] = {
        {nullptr, true, 12},
        {"not json", true, 12},
        {"[1,2]", true, 12},
        {"{}", true, 12},
        {R"({"prog":3})", true, 12},
        {R"({"id":99,"prog":3})", true, 12},
        {R"({"id":"300","prog":3,"rew":false})", false, 3},
        {R"({"id":300,"prog":"3"})", false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "<none>");
        // A null entry stands for no record at all, so the key left by the previous case has to be
        // removed.
        if (c.stored)
            CPlayerPrefs::SetString(WeekendWorshipEventHandler::kRecordKey, c.stored);
        else
            CPlayerPrefs::DeleteKey(WeekendWorshipEventHandler::kRecordKey);
        WeekendWorshipEventHandler& h = Start("{}");
        EXPECT_EQ(h.getStartLevel(), c.startLevel);
        // Only replaced records are compared as a whole; for a kept one the start level of 3 shows
        // that it was read.
        if (c.replaced) {
            EXPECT_EQ(StoredRecord(), engine::ParseJson(R"({"id":300,"prog":12,"rew":false})"));
        }
    }
    // Without "prog" the start stays out of reach: nothing is ever ready.
    CPlayerPrefs::SetString(WeekendWorshipEventHandler::kRecordKey, R"({"id":300})");
    // If a missing "prog" were read as 0, level 5000 would be far past a goal of one level and the
    // reward would be ready.
    WeekendWorshipEventHandler& h = Start(R"({"economy":{"lvls":1}})");
    App::player->SetLevel(5000);
    EXPECT_FALSE(h.IsRewardReadyToCollect());
}

TEST_F(WeekendWorshipEvent, EconomyDefaultsAndTheServersFlag) {
    Load(20);
    // Each field falls back on its own: "x", 2.5 and null give the defaults, while numeric strings
    // such as "15" are accepted. For the flag, true and the string "True" count, and "yes" does
    // not.
    struct Case {
        const char* data;
        int unlock, gems, levels;
        bool rewarded;
    } cases[] = {
        {"{}", 10, 120, 50, false},
        // No economy: the defaults, and the server's flag is still read.
        {R"({"progress":{"rewarded":true}})", 10, 120, 50, true},
        {R"({"economy":{}})", 10, 120, 50, false},
        {R"({"economy":{"ul":5,"g_rew":80,"lvls":7}})", 5, 80, 7, false},
        {R"({"economy":{"ul":"15","g_rew":"90","lvls":"4"}})", 15, 90, 4, false},
        {R"({"economy":{"ul":"x","g_rew":2.5,"lvls":null}})", 10, 120, 50, false},
        {R"({"economy":"none","progress":{"rewarded":false}})", 10, 120, 50, false},
        {R"({"economy":{"lvls":3},"progress":{"rewarded":"True"}})", 10, 120, 3, true},
        {R"({"economy":{"lvls":3},"progress":{"rewarded":"yes"}})", 10, 120, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        // Every case starts without a record, so no local collected mark plays a part and the
        // three checks at the end follow the server's flag alone.
        CPlayerPrefs::DeleteKey(WeekendWorshipEventHandler::kRecordKey);
        WeekendWorshipEventHandler& h = Start(c.data);
        EXPECT_EQ(h.getUnlockLevel(), c.unlock);
        EXPECT_EQ(h.getReward(), c.gems);
        EXPECT_EQ(h.getLevelsNeeded(), c.levels);
        EXPECT_EQ(h.isRewarded(), c.rewarded);
        EXPECT_EQ(h.IsEventHidden(), c.rewarded);
        EXPECT_EQ(h.EventCompleted(), c.rewarded);
        // Level 20 is above every unlock level in the table, the highest being 15, so only the
        // flag can close the event here.
        EXPECT_EQ(h.IsEventValid(), !c.rewarded);
    }
}

TEST_F(WeekendWorshipEvent, RunsInEnglishSpanishAndPortugueseOnly) {
    Load(20);
    // Only the first entry names the pair type; the others are converted to it.
    for (const auto& [language, valid] :
         {std::pair{"en", true}, {"es", true}, {"pt", true}, {"fr", false}, {"de", false}}) {
        SCOPED_TRACE(language);
        // The language is set before the handler is made. Level 20 is past the default unlock
        // level of 10, which leaves the language to decide the result.
        SetLanguage(language);
        EXPECT_EQ(Start(R"({"economy":{"lvls":5}})").IsEventValid(), valid);
    }
}

TEST_F(WeekendWorshipEvent, TimerTextShowsTheTwoLargestParts) {
    // The second part is the unit right below the first and is dropped when zero: 3h 0m 9s gives
    // "3h", not "3h 9s". Seconds have two digits, as in "05s" and "12m05s". Days keep their
    // trailing space even with no hours, so "3d " is exact. Zero or negative time gives an empty
    // text.
    struct Case {
        int days, hours, minutes, seconds;
        const char* text;
    } cases[] = {
        {0, 3, 0, 9, "3h"},      {0, 0, 0, 59, "59s"},   {2, 5, 30, 0, "2d 5h"}, {0, 0, 12, 5, "12m05s"},
        {0, 5, 12, 40, "5h12m"}, {0, 0, 0, 5, "05s"},    {0, 0, 12, 0, "12m"},   {3, 0, 4, 0, "3d "},
        {0, 0, 0, 0, ""},        {0, 0, -1, 0, ""},
    };
    for (const Case& c : cases) {
        // The parts are summed into seconds, so 2d 5h 30m becomes 192600 and the formatter has to
        // split it again. The -1 minute case becomes -60 seconds, an end already past.
        const engine::TimeSpan left = engine::TimeSpan::FromSeconds(c.days * 86400.0 + c.hours * 3600.0 +
                                                                    c.minutes * 60.0 + c.seconds);
        EXPECT_EQ(WeekendWorshipEventPopup::TimerText(left), c.text) << c.text;
    }
}

TEST_F(WeekendWorshipEvent, TheRunningWindowShowsTheTimerAndContinues) {
    Load(30);
    WeekendWorshipEventHandler& h = Start(R"({"economy":{"lvls":50,"g_rew":120}})");
    // The 9 spare seconds cover the time spent opening the window. With exactly three hours the
    // text would already have dropped to "2h59m" when it is read.
    h.myEvent->timeEnd = DateTimeCheat::UtcNow().AddSeconds(3 * 3600 + 9);
    App::player->SetLevel(33);
    h.OnMainMenuButtonPressed(true);
    auto* popup = Shown<WeekendWorshipEventPopup>();
    ASSERT_NE(popup, nullptr);
    Step(2);
    EXPECT_EQ(TextOf(popup->progressText), "3/50 Levels");
    EXPECT_FLOAT_EQ(popup->progressBar->fillAmount(), 3.f / 50.f);
    EXPECT_EQ(TextOf(popup->gemText), "120");
    EXPECT_EQ(TextOf(popup->descriptionText),
              "Worship with us this weekend! Study and complete 50 levels and you'll earn a huge reward!");
    EXPECT_EQ(TextOf(popup->timerText), "3h");
    EXPECT_TRUE(popup->timerGroup->activeSelf());
    EXPECT_TRUE(Active(popup->closeButton));
    EXPECT_TRUE(Active(popup->continueButton));
    EXPECT_FALSE(Active(popup->collectButton));
    SaveShot("weekend_worship_running");
    // The timer ticks every second.
    h.myEvent->timeEnd = DateTimeCheat::UtcNow().AddSeconds(60.5);
    RunUntil([&] { return TextOf(popup->timerText) == "59s"; }, 2.5);
    // The wait's result is not asserted; this comparison reports the text actually shown if the
    // wait ran out.
    EXPECT_EQ(TextOf(popup->timerText), "59s");
    int closed = 0;
    h.OnMyPopupWasClosed_action.push_back([&] { ++closed; });
    ASSERT_TRUE(TapOn(popup->continueButton));
    ASSERT_TRUE(RunUntil([&] { return OpenNow<WeekendWorshipEventPopup>() == nullptr; }, 2.0));
    EXPECT_EQ(closed, 1);
    // Continue closes the window and runs the close action once, without marking anything as
    // collected.
    EXPECT_FALSE(h.Collected());
    // From the game scene and the level complete it opens as a flyout.
    h.OnGameButtonPressed(true);
    ASSERT_NE(Shown<WeekendWorshipEventPopup>(), nullptr);
    EXPECT_NE(JNXWindowQueueController::Instance()->GetWindowForQueue<WeekendWorshipEventPopup>("queue_flyout"),
              nullptr);
}

TEST_F(WeekendWorshipEvent, CollectingPaysOnceAndTheMarkOutlivesALostReport) {
    Load(30);
    // A balance other than zero shows that the reward is added to it: 7 + 120 = 127.
    App::player->gems = 7;
    WeekendWorshipEventHandler& h = Start(R"({"economy":{"lvls":50,"g_rew":120}})");
    // 95 - 30 is 65 levels gained, 15 past the goal, so both the text and the bar have to be
    // capped at 50.
    App::player->SetLevel(95);
    h.OnMainMenuButtonPressed(true);
    auto* popup = Shown<WeekendWorshipEventPopup>();
    ASSERT_NE(popup, nullptr);
    Step(2);
    EXPECT_EQ(TextOf(popup->progressText), "50/50 Levels") << "beyond the goal the window shows the goal";
    EXPECT_FLOAT_EQ(popup->progressBar->fillAmount(), 1.f);
    EXPECT_EQ(TextOf(popup->descriptionText),
              "Great job! You've completed 50 level of Weekend Worship!\nTap the button below to claim your reward!");
    EXPECT_FALSE(popup->timerGroup->activeSelf());
    // With the reward ready, collect is the only button left, so the player can't dismiss this
    // form without claiming.
    EXPECT_FALSE(Active(popup->closeButton));
    EXPECT_FALSE(Active(popup->continueButton));
    EXPECT_TRUE(Active(popup->collectButton));
    SaveShot("weekend_worship_collect");

    // Created after the window is up, so the single message expected below comes from collecting.
    ProgressHeard& heard = ProgressHeard::Listen();
    ASSERT_TRUE(TapOn(popup->collectButton));
    // Checked straight after the tap: the gems are credited at once, not when their flight ends.
    // The button is disabled in the same step, as the window stays open for a while.
    EXPECT_EQ(App::player->gems, 127);
    EXPECT_FALSE(popup->collectButton->interactable());
    EXPECT_EQ(heard.heard, 1);
    auto awards = tracker.Of("NonCoin Award");
    ASSERT_EQ(awards.size(), 1u);
    EXPECT_EQ(awards[0]["Source"], "Weekend Worship");
    EXPECT_EQ(awards[0]["Type"], "Gems");
    // The mark is already stored while the window is still open, so a stop during the animation
    // can't lead to a second payment. The start level stays as it was.
    EXPECT_EQ(StoredRecord(), engine::ParseJson(R"({"id":300,"prog":30,"rew":true})"));
    EXPECT_TRUE(h.IsEventHidden());
    EXPECT_TRUE(h.EventCompleted());
    EXPECT_FALSE(h.IsRewardReadyToCollect());
    EXPECT_FALSE(h.IsEventValid());
    ASSERT_TRUE(RunUntil([&] { return OpenNow<WeekendWorshipEventPopup>() == nullptr; }, 10.0))
        << "the window stayed after the gems flew";
    // Calls the handler directly, past the disabled button, to show that the handler itself
    // refuses a second payment.
    h.OnCollect();
    EXPECT_EQ(App::player->gems, 127) << "paid twice";

    // A restart whose server never heard of it: the local mark keeps it done.
    WeekendWorshipEventHandler& again = Start(R"({"economy":{"lvls":50,"g_rew":120},"progress":{"rewarded":false}})");
    // Two separate flags: the server's, still false here, and the local mark read from the record.
    // Either one is enough to hide the event and block collecting.
    EXPECT_FALSE(again.isRewarded());
    EXPECT_TRUE(again.isCollectedHere());
    EXPECT_TRUE(again.IsEventHidden());
    EXPECT_TRUE(again.EventCompleted());
    EXPECT_FALSE(again.IsRewardReadyToCollect());
    EXPECT_FALSE(again.IsEventValid());
    again.OnCollect();
    EXPECT_EQ(App::player->gems, 127);
    EXPECT_EQ(WeekendWorshipEventHandler::resentForEvent, kEventId) << "the report is sent again at the start";
}

TEST_F(WeekendWorshipEvent, AFinishedEventStillListedLeavesTheNewOnesCountAlone) {
    Load(20);
    WeekendWorshipEventHandler& current = Start(R"({"economy":{"lvls":3}})", 302);
    App::player->SetLevel(22);
    EXPECT_EQ(current.GetMainMenuButtonText(), "2/3");
    // The device still lists the collected event before it: made, found finished, dropped.
    auto old = std::make_shared<WeekendWorshipEventHandler>();
    old->Init(Record("WeekendWorship", 301, R"({"economy":{"lvls":3},"progress":{"rewarded":true}})"));
    EXPECT_TRUE(old->IsEventHidden());
    EXPECT_FALSE(old->IsEventValid());
    // The record has room for one event only. Had the finished handler stored its own id, event
    // 302 would have lost its start of 20 and its count.
    EXPECT_EQ(StoredRecord(), engine::ParseJson(R"({"id":302,"prog":20,"rew":false})"));
    // And its record handed to the running handler changes nothing there.
    current.OnDataUpdated(Record("WeekendWorship", 301, R"({"economy":{"lvls":3},"progress":{"rewarded":true}})"));
    EXPECT_EQ(current.myEvent->id, 302);
    EXPECT_FALSE(current.IsEventHidden());
    // Its own record's flag is taken, and the count keeps its start.
    current.OnDataUpdated(Record("WeekendWorship", 302, R"({"economy":{"lvls":3},"progress":{"rewarded":true}})"));
    EXPECT_TRUE(current.IsEventHidden());
    EXPECT_EQ(current.getStartLevel(), 20);
}

TEST_F(WeekendWorshipEvent, MaxoutMakesTheRewardReady) {
    Load(40);
    WeekendWorshipEventHandler& h = Start(R"({"economy":{"lvls":25}})");
    EXPECT_FALSE(h.IsRewardReadyToCollect());
    // Moves the start back instead of raising the player: 40 - 25 = 15, so exactly the needed 25
    // levels count as gained. The new start is stored too, so a later handler for this event would
    // read it.
    h.Maxout();
    EXPECT_EQ(h.getStartLevel(), 15);
    EXPECT_TRUE(h.IsRewardReadyToCollect());
    EXPECT_EQ(StoredRecord()["prog"], 15);
    EXPECT_EQ(h.GetMainMenuButtonText(), "REWARD");
}

}  // namespace
}  // namespace trivia_events_test
