// The level-goal event: levels counted from the start level, its stored
// record, the economy and the server's reward flag, the languages it runs
// in, the titles' texts, the window's two forms, the daily opening at the
// game-scene start and collecting.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "core/app/NotificationCenter.h"
#include "core/net/ServerHandler.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/persistence/Player.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/DateTime.h"
#include "engine/ui/Image.h"
#include "events/trivia/ZBLBigQuizEvent.h"
#include "core/app/TrackerManager.h"
#include "tests/events/trivia/TriviaEventsFixture.h"
#include "tests/support/RecordingTracker.h"

namespace trivia_events_test {
namespace {

// Starts the level-goal event from a record, moves the player's level and reads the handler's
// answers, its JSON record in the prefs and the window it opens. Progress is the player's level
// minus the start level, so the scene with its player has to be loaded before the handler is
// started. The start level lives in the stored record, and a later handler with the same event id
// picks it up again. Game title, language, time zone and clock are global and steer the texts and
// the opening, so the tests set them before the step that depends on them.
constexpr const char* kProgressMessage = "OnGameEventHandlerProgress";

// Counts the handler-progress messages and keeps the last sender.
class ProgressHeard : public engine::Behaviour {
public:
    int heard = 0;
    // Kept so that a test can check which component posted the message, not just that one came.
    engine::Ref<engine::Component> sender;
    void OnProgress(const Notification& n) {
        ++heard;
        sender = n.sender;
    }
    // RegisterHandler ties the message name to OnProgress for the type, and AddObserver subscribes
    // the one new component. Messages posted before this call are not counted, so tests call it
    // right before the step they watch.
    static ProgressHeard& Listen() {
        NotificationCenter::RegisterHandler<ProgressHeard>(kProgressMessage, &ProgressHeard::OnProgress);
        auto& heard = engine::GameObject::Create("ProgressHeard")->AddComponent<ProgressHeard>();
        NotificationCenter::DefaultCenter()->AddObserver(&heard, kProgressMessage);
        return heard;
    }
};

class BigQuizEvent : public TriviaEventsTest {
protected:
    void SetUp() override {
        TriviaEventsTest::SetUp();
        TrackerManager::Instance()->addTracker(&tracker);
    }
    // The tracker is a member of the fixture and has to be unregistered before the fixture dies,
    // or the manager would keep a dangling pointer. The handler goes before the base class takes
    // the scene down. Title and zone are global, so they are put back for the next test.
    void TearDown() override {
        if (TrackerManager* trackers = TrackerManager::Instance()) trackers->removeTracker(&tracker);
        handler.reset();
        App::SetGame(Kavelin::GameNames::Zorbalee);
        engine::LocalTimeZone::UseSystem();
        TriviaEventsTest::TearDown();
    }
    // Assigning the new pointer releases the previous handler before the new one is initialised. A
    // reference from an earlier call must not be used after the next one.
    ZBLBigQuizEvent& Start(const std::string& data, int id = 104) {
        handler = std::make_shared<ZBLBigQuizEvent>();
        handler->Init(Record("BigQuiz", id, data));
        return *handler;
    }
    static void SetLanguage(const std::string& language) {
        // Destroys the old object at once, not at the end of a frame, so that two localizations do
        // not exist side by side while the new one is set up.
        if (Localization* old = Localization::instance()) engine::DestroyImmediate(&old->gameObject());
        Localization& loc = engine::GameObject::Create("Localization")->AddComponent<Localization>();
        loc.languages = {{language, "k = v"}};
        loc.SetCurrentLanguage(language);
    }
    static engine::Json StoredRecord() {
        // A missing record reads as an empty object, so a comparison then fails with a readable
        // difference instead of a parse error.
        return engine::ParseJson(CPlayerPrefs::GetString(ZBLBigQuizEvent::kRecordKey, "{}"));
    }
    // Moves the game clock's UTC now to `utc` from here on.
    static void ClockAt(engine::DateTime utc) {
        // Takes the game time now as zero point, so the clock keeps running: three seconds of game
        // time later it gives `utc` plus three seconds. The lambda holds copies because it
        // outlives this call.
        const double from = engine::Time::unscaledTimeAsDouble();
        engine::WallClock::SetSource([utc, from] { return utc.AddSeconds(engine::Time::unscaledTimeAsDouble() - from); });
    }
    std::shared_ptr<ZBLBigQuizEvent> handler;
    hbtest::RecordingTracker tracker;
};

TEST_F(BigQuizEvent, CountsTheLevelsGainedFromTheStartLevel) {
    Load(40);
    ZBLBigQuizEvent& h = Start(R"({"economy":{"g_rew":60,"lvls":100}})");
    EXPECT_EQ(h.startLevel, 40);
    // "prog" holds the level the event started at, not the number of levels gained.
    EXPECT_EQ(StoredRecord(), engine::ParseJson(R"({"id":104,"prog":40,"rew":false})"));
    // With start 40 and goal 100 the reward is ready from level 140. The progress itself is not
    // capped, so level 150 gives 110, but the lobby text stops at "100/100".
    struct Case {
        int level;
        int progress;
        bool ready;
        const char* lobby;
    } cases[] = {
        {40, 0, false, "THE BIG QUIZ\n0/100"},
        {41, 1, false, "THE BIG QUIZ\n1/100"},
        {139, 99, false, "THE BIG QUIZ\n99/100"},
        {140, 100, true, "THE BIG QUIZ\n100/100"},
        {150, 110, true, "THE BIG QUIZ\n100/100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        App::player->SetLevel(c.level);
        EXPECT_EQ(h.eventProgress(), c.progress);
        EXPECT_EQ(h.IsRewardReadyToCollect(), c.ready);
        EXPECT_EQ(h.GetMainMenuButtonText(), c.lobby);
        // This title's game button carries the name alone, without a count.
        EXPECT_EQ(h.GetGameButtonText(), "THE BIG QUIZ");
        EXPECT_FALSE(h.HasLevelCompleteAnimation()) << "only the guess-the-answers title animates";
    }
    EXPECT_FALSE(h.DisplayGameplayEventButton());
    // The same event id keeps its start level however far the player got.
    EXPECT_EQ(Start(R"({"economy":{"lvls":100}})").startLevel, 40);
}

TEST_F(BigQuizEvent, AForeignOrUnreadableRecordIsReplaced) {
    Load(12);
    // The id decides: a record without it, with another one or with no readable object gives way
    // to a new one at the player's level, 12. An id stored as the text "104" still matches. A
    // "prog" given as text is read as a number, and "three" gives 0 without the record being
    // thrown away.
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
        {R"({"id":"104","prog":3})", false, 3},
        {R"({"id":104,"prog":"3"})", false, 3},
        {R"({"id":104,"prog":"three"})", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "<none>");
        if (c.stored)
            CPlayerPrefs::SetString(ZBLBigQuizEvent::kRecordKey, c.stored);
        else
            CPlayerPrefs::DeleteKey(ZBLBigQuizEvent::kRecordKey);
        ZBLBigQuizEvent& h = Start("{}");
        EXPECT_EQ(h.startLevel, c.startLevel);
        // A kept record has to come back exactly as stored, so Init does not rewrite "104" as a
        // number.
        if (c.replaced) EXPECT_EQ(StoredRecord(), engine::ParseJson(R"({"id":104,"prog":12,"rew":false})"));
        else EXPECT_EQ(engine::Dump(StoredRecord()), c.stored);
    }
    // Without "prog" the start stays out of reach: nothing is ever ready.
    CPlayerPrefs::SetString(ZBLBigQuizEvent::kRecordKey, R"({"id":104})");
    ZBLBigQuizEvent& h = Start(R"({"economy":{"lvls":1}})");
    // The largest int as start makes the progress hugely negative, so even level 5000 with a goal
    // of one level is not ready and nothing is paid by mistake.
    EXPECT_EQ(h.startLevel, INT_MAX);
    App::player->SetLevel(5000);
    EXPECT_FALSE(h.IsRewardReadyToCollect());
    // Saving writes the current start back.
    h.startLevel = 30;
    h.SaveRecord();
    EXPECT_EQ(StoredRecord(), engine::ParseJson(R"({"id":104,"prog":30,"rew":false})"));
}

TEST_F(BigQuizEvent, EconomyValuesFallBackTo100LevelsAnd100Gems) {
    Load(8);
    // Each value falls back on its own: "lvls" 7 alone leaves the gems at 100. Whole numbers given
    // as text are read, while words and fractions such as 2.5 are refused and not rounded. An
    // economy that is no object counts as missing.
    struct Case {
        const char* data;
        int levels;
        int gems;
    } cases[] = {
        {"{}", 100, 100},
        {R"({"economy":{}})", 100, 100},
        {R"({"economy":{"g_rew":60,"lvls":10}})", 10, 60},
        {R"({"economy":{"g_rew":"75","lvls":"4"}})", 4, 75},
        {R"({"economy":{"g_rew":"lots","lvls":2.5}})", 100, 100},
        {R"({"economy":{"lvls":7}})", 7, 100},
        {R"({"economy":"none"})", 100, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        ZBLBigQuizEvent& h = Start(c.data);
        EXPECT_EQ(h.levelsNeeded(), c.levels);
        EXPECT_EQ(h.reward(), c.gems);
    }
}

TEST_F(BigQuizEvent, TheServersRewardFlagKeepsItCompletedAndHidden) {
    Load(8);
    // A real true and the text "True" count as rewarded; "yes" does not. The flag has to sit
    // inside a "progress" object, so "progress": true says nothing.
    struct Case {
        const char* data;
        bool rewarded;
    } cases[] = {
        {R"({"economy":{"lvls":5}})", false},
        {R"({"economy":{"lvls":5},"progress":{"rewarded":true}})", true},
        {R"({"economy":{"lvls":5},"progress":{"rewarded":"True"}})", true},
        {R"({"economy":{"lvls":5},"progress":{"rewarded":false}})", false},
        {R"({"economy":{"lvls":5},"progress":{"rewarded":"yes"}})", false},
        {R"({"economy":{"lvls":5},"progress":true})", false},
        // No economy: the flag still holds, or a reinstall would pay again.
        {R"({"progress":{"rewarded":true}})", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        // As after a reinstall: no record on the device.
        CPlayerPrefs::DeleteKey(ZBLBigQuizEvent::kRecordKey);
        ZBLBigQuizEvent& h = Start(c.data);
        EXPECT_EQ(h.rewarded, c.rewarded);
        EXPECT_EQ(h.EventCompleted(), c.rewarded);
        EXPECT_EQ(h.IsEventHidden(), c.rewarded);
        // The flag alone decides validity here, since the event is running and the language is the
        // same in all the cases.
        EXPECT_EQ(h.IsEventValid(), !c.rewarded);
    }
}

TEST_F(BigQuizEvent, OnlyEnglishAndSpanishPlayersSeeIt) {
    Load(8);
    // The language code is compared letter for letter, so "EN" is turned away although "en" is
    // welcome.
    struct Case {
        const char* language;
        bool valid;
    } cases[] = {{"en", true}, {"es", true}, {"fr", false}, {"de", false}, {"pt", false}, {"EN", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        SetLanguage(c.language);
        EXPECT_EQ(Start("{}").IsEventValid(), c.valid);
    }
}

TEST_F(BigQuizEvent, TheGuessTheAnswersTitleNamesItQuarnFeverUntilTheFirstLevel) {
    Load(20);
    // The title is set before the handler is started, and TearDown puts the usual one back.
    App::SetGame(Kavelin::GameNames::Corvane);
    ZBLBigQuizEvent& h = Start(R"({"economy":{"lvls":3,"g_rew":40}})");
    // Start 20, goal 3. Without progress the lobby shows the name while the game button already
    // counts "0/3". The last column is the text shown before the animation, one level behind and
    // so "-1/3" at the start. Level 23 reaches the goal and still animates; level 24 is past it
    // and does not.
    struct Case {
        int level;
        const char* lobby;
        const char* game;
        bool animates;
        const char* before;
    } cases[] = {
        {20, "QUARN FEVER", "0/3", true, "-1/3"},
        {21, "1/3", "1/3", true, "0/3"},
        {22, "2/3", "2/3", true, "1/3"},
        {23, "REWARD", "REWARD", true, "2/3"},
        {24, "REWARD", "REWARD", false, "3/3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        App::player->SetLevel(c.level);
        EXPECT_EQ(h.GetMainMenuButtonText(), c.lobby);
        EXPECT_EQ(h.GetGameButtonText(), c.game);
        EXPECT_EQ(h.HasLevelCompleteAnimation(), c.animates);
        EXPECT_EQ(h.GetPreAnimationLevelCompleteButtonText(), c.before);
    }
    App::player->gems = 0;
    // Collects straight on the handler, with no window involved, so payment and tracking do not
    // depend on the popup.
    h.OnCollect();
    EXPECT_EQ(App::player->gems, 40);
    auto awards = tracker.Of("NonCoin Award");
    ASSERT_EQ(awards.size(), 1u);
    // The award's source follows the title: this one reports its own event name, where the default
    // title reports "BigQuizEvent".
    EXPECT_EQ(awards[0]["Source"], "QuarnFeverEvent");
    EXPECT_EQ(awards[0]["Amount"], "40");
}

TEST_F(BigQuizEvent, ThePhraseTitleOpensTheReadyWindowAfterAGainedLevel) {
    // All three cases have reached the goal of one level, 9 - 8. What differs is whether the
    // finished level gained anything and which title is running; both must fit for the window to
    // open by itself.
    struct Case {
        Kavelin::GameNames title;
        int levelsProgressed;
        bool opens;
    } cases[] = {
        {Kavelin::GameNames::Ombrisa, 1, true},
        {Kavelin::GameNames::Ombrisa, 0, false},
        {Kavelin::GameNames::Zorbalee, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.title)) + " " + std::to_string(c.levelsProgressed));
        // Without this the next case would find the record of the last one and not take its start
        // level from the freshly loaded player.
        CPlayerPrefs::DeleteKey(ZBLBigQuizEvent::kRecordKey);
        Load(8);
        App::SetGame(c.title);
        ZBLBigQuizEvent& h = Start(R"({"economy":{"lvls":1}})");
        App::player->SetLevel(9);
        h.OnLevelComplete(c.levelsProgressed);
        EXPECT_EQ(Shown<ZBLBigQuizEventPopup>() != nullptr, c.opens);
        // An open window is closed and given time to leave, so that it is not taken for the next
        // case's window.
        if (auto* open = OpenNow<ZBLBigQuizEventPopup>()) {
            open->CloseWindow();
            Step(30);
        }
        App::SetGame(Kavelin::GameNames::Zorbalee);
    }
}

TEST_F(BigQuizEvent, TheUnreadyWindowNamesTheLocalEndDayAndTime) {
    // Saturday 2 January 2027, 16:00 UTC: 18:00 at UTC+2.
    engine::LocalTimeZone::SetFixedOffset(engine::TimeSpan::FromSeconds(7200));
    Load(40);
    ZBLBigQuizEvent& h = Start(R"({"economy":{"lvls":100,"g_rew":250}})");
    h.myEvent->timeEnd = engine::DateTime(2027, 1, 2, 16, 0, 0, engine::DateTimeKind::Utc);
    // 80 - 40 gives 40 of 100, hence the text "40/100" and a bar filled to 0.4.
    App::player->SetLevel(80);
    h.OnMainMenuButtonPressed(true);
    auto* popup = Shown<ZBLBigQuizEventPopup>();
    ASSERT_NE(popup, nullptr);
    Step(2);
    EXPECT_EQ(TextOf(popup->descriptionText), "Complete 100 levels by Saturday at 06:00 PM to get a huge reward!");
    EXPECT_EQ(TextOf(popup->progressText), "40/100");
    EXPECT_FLOAT_EQ(popup->fillBar->fillAmount(), 0.4f);
    EXPECT_EQ(TextOf(popup->rewardText), "250");
    // Below the goal the button merely continues and the close button is there too; the collect
    // form has neither.
    EXPECT_EQ(TextOf(popup->buttonText), "CONTINUE");
    EXPECT_TRUE(popup->closeButton->gameObject().activeSelf());
    SaveShot("big_quiz_progress");
    int closed = 0;
    // Counts how often the handler reports its popup as closed; one tap must give one call.
    h.OnMyPopupWasClosed_action.push_back([&] { ++closed; });
    ASSERT_TRUE(TapOn(popup->continueButton));
    ASSERT_TRUE(RunUntil([&] { return OpenNow<ZBLBigQuizEventPopup>() == nullptr; }, 2.0));
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(h.rewarded) << "continuing collected";

    // A morning end in another zone, and no progress: an empty bar.
    engine::LocalTimeZone::SetFixedOffset(engine::TimeSpan::FromSeconds(-5 * 3600));
    h.myEvent->timeEnd = engine::DateTime(2027, 1, 4, 14, 30, 0, engine::DateTimeKind::Utc);
    App::player->SetLevel(40);
    // Opened from the game button this time, which leads to the same window as the lobby button.
    h.OnGameButtonPressed(true);
    popup = Shown<ZBLBigQuizEventPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(TextOf(popup->descriptionText), "Complete 100 levels by Monday at 09:30 AM to get a huge reward!");
    EXPECT_EQ(TextOf(popup->progressText), "0/100");
    EXPECT_FLOAT_EQ(popup->fillBar->fillAmount(), 0.0f);
}

TEST_F(BigQuizEvent, CollectingPaysOnceAndLeavesTheEventDone) {
    Load(8);
    App::player->gems = 5;
    ZBLBigQuizEvent& h = Start(R"({"economy":{"lvls":2,"g_rew":60}})");
    // 9 - 8 is one of two levels, so a finished category opens nothing yet. The 30 steps after it
    // give a wrongly opened window time to appear before the check.
    App::player->SetLevel(9);
    h.OnCategoryComplete();
    Step(30);
    EXPECT_EQ(OpenNow<ZBLBigQuizEventPopup>(), nullptr) << "opened before the goal";
    App::player->SetLevel(10);
    h.OnCategoryComplete();
    auto* popup = Shown<ZBLBigQuizEventPopup>();
    ASSERT_NE(popup, nullptr);
    Step(2);
    EXPECT_EQ(TextOf(popup->buttonText), "COLLECT");
    EXPECT_EQ(TextOf(popup->progressText), "2/2");
    // The collect form puts a plus sign before the amount; the progress form shows the bare
    // number.
    EXPECT_EQ(TextOf(popup->rewardText), "+60");
    EXPECT_EQ(TextOf(popup->descriptionText), "Congratulations! You've completed 2 levels!\nCollect your reward!");
    EXPECT_FLOAT_EQ(popup->fillBar->fillAmount(), 1.0f);
    EXPECT_FALSE(popup->closeButton->gameObject().activeSelf());
    SaveShot("big_quiz_collect");

    // Listening starts after the window has opened, so the one message counted belongs to the
    // collect.
    ProgressHeard& heard = ProgressHeard::Listen();
    ASSERT_TRUE(TapOn(popup->continueButton));
    // The gems are booked at the tap, 5 + 60, and not when the animation lands. The check at the
    // test's end shows that nothing is added later.
    EXPECT_EQ(App::player->gems, 65);
    EXPECT_FALSE(popup->continueButton->interactable());
    EXPECT_EQ(heard.heard, 1);
    EXPECT_EQ(heard.sender.get(), popup) << "the window posts it, so event buttons refresh";
    auto awards = tracker.Of("NonCoin Award");
    ASSERT_EQ(awards.size(), 1u);
    EXPECT_EQ(awards[0]["Source"], "BigQuizEvent");
    EXPECT_FALSE(awards[0].contains("Sub Source"));
    EXPECT_TRUE(h.rewarded);
    EXPECT_TRUE(h.EventCompleted());
    EXPECT_TRUE(h.IsEventHidden());
    EXPECT_FALSE(h.IsEventValid());
    // Collecting leaves the stored record alone: "prog" is still the start level 8 and "rew" stays
    // false. The finished state is held by the handler's own flag.
    EXPECT_EQ(StoredRecord(), engine::ParseJson(R"({"id":104,"prog":8,"rew":false})"));
    // Ten seconds at most, as the window stays up until the gems have flown; the plain continue
    // closes within two.
    ASSERT_TRUE(RunUntil([&] { return OpenNow<ZBLBigQuizEventPopup>() == nullptr; }, 10.0))
        << "the window stayed after the gems flew";
    // A completed goal opens nothing more at a quiz's end.
    h.OnCategoryComplete();
    Step(30);
    EXPECT_EQ(OpenNow<ZBLBigQuizEventPopup>(), nullptr);
    EXPECT_EQ(App::player->gems, 65);
}

TEST_F(BigQuizEvent, TheWindowOpensByItselfOncePerUtcDay) {
    Load(8);
    // Ten minutes before midnight UTC: the clock runs on with the steps below, and the loop has to
    // stay on the 27th.
    ClockAt(engine::DateTime(2026, 12, 27, 23, 50, 0, engine::DateTimeKind::Utc));
    // What counts is whether the stored UTC day equals today, not how long ago it was. One second
    // before midnight of the 26th is enough to open again, and so is a day in the future. Text
    // that cannot be read counts as never shown.
    struct Case {
        const char* stored;  // nullptr: never shown
        bool opens;
    } cases[] = {
        {nullptr, true},
        {"2026-12-27T00:00:01Z", false},
        {"2026-12-26T23:59:59Z", true},
        {"2026-12-27 10:00:00", true},  // not the stored form: read strictly
        {"garbage", true},
        {"2026-12-28T01:00:00Z", true},
    };
    ZBLBigQuizEvent& h = Start(R"({"economy":{"lvls":100}})");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "<none>");
        if (c.stored)
            CPlayerPrefs::SetString(ZBLBigQuizEvent::kLastShownKey, c.stored);
        else
            CPlayerPrefs::DeleteKey(ZBLBigQuizEvent::kLastShownKey);
        EXPECT_EQ(h.OnGameSceneBegan(), c.opens);
        EXPECT_EQ(Shown<ZBLBigQuizEventPopup>() != nullptr, c.opens);
        // Compares the date and the "T" alone, because the running clock makes the time of day
        // differ from case to case.
        if (c.opens) { EXPECT_EQ(CPlayerPrefs::GetString(ZBLBigQuizEvent::kLastShownKey).substr(0, 11), "2026-12-27T"); }
        if (auto* open = OpenNow<ZBLBigQuizEventPopup>()) open->CloseWindow();
        Step(30);
    }
    // Twice the same day: once; past midnight UTC: again, though the goal is far.
    CPlayerPrefs::DeleteKey(ZBLBigQuizEvent::kLastShownKey);
    // The first call stores today's stamp, and the second one finds it and declines.
    EXPECT_TRUE(h.OnGameSceneBegan());
    EXPECT_FALSE(h.OnGameSceneBegan());
    // A quarter of an hour on the clock after the loop's start, but a new UTC day, so the window
    // may open again.
    ClockAt(engine::DateTime(2026, 12, 28, 0, 5, 0, engine::DateTimeKind::Utc));
    EXPECT_TRUE(h.OnGameSceneBegan());
    // The whole stamp can be compared here, since no step runs between setting the clock and the
    // opening.
    EXPECT_EQ(CPlayerPrefs::GetString(ZBLBigQuizEvent::kLastShownKey), "2026-12-28T00:05:00Z");
}

TEST_F(BigQuizEvent, TheRowShowsTheProgressAndTheProgressStampIsKept) {
    Load(8);
    ZBLBigQuizEvent& h = Start(R"({"economy":{"lvls":10}})");
    App::player->SetLevel(11);
    // 11 - 8 gives 3 of 10, shown as text and as a fill of 0.3.
    EXPECT_EQ(h.ProgressText(h.eventProgress()), "3/10");
    EXPECT_FLOAT_EQ(h.ProgressFill(), 0.3f);
    ProgressHeard& heard = ProgressHeard::Listen();
    // An empty object is enough: the call stamps the server time and posts the progress message
    // without needing any content.
    h.UpdateProgress(std::make_shared<engine::Json>(engine::Json::object()));
    EXPECT_TRUE(engine::PlayerPrefs::HasKey(ZBLBigQuizEvent::kProgressStampKey));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(ZBLBigQuizEvent::kProgressStampKey), ServerHandler::UnixServerTime());
    EXPECT_EQ(heard.heard, 1);
}

TEST_F(BigQuizEvent, InstanceIsTheLastInitialisedHandlerUntilItGoes) {
    Load(8);
    // Local pointers, not the fixture's, as two handlers have to be alive at once.
    auto first = std::make_shared<ZBLBigQuizEvent>();
    EXPECT_EQ(ZBLBigQuizEvent::Instance, nullptr) << "made, not initialised";
    first->Init(Record("BigQuiz", 104, "{}"));
    EXPECT_EQ(ZBLBigQuizEvent::Instance, first.get());
    auto second = std::make_shared<ZBLBigQuizEvent>();
    second->Init(Record("BigQuiz", 104, "{}"));
    EXPECT_EQ(ZBLBigQuizEvent::Instance, second.get());
    // The older handler's end may clear the instance only if it points to that handler itself;
    // otherwise the newer one would be lost.
    first.reset();
    EXPECT_EQ(ZBLBigQuizEvent::Instance, second.get());
    // Dispose gives up the instance although the object is still held here, so it need not wait
    // for the destructor.
    second->Dispose();
    EXPECT_EQ(ZBLBigQuizEvent::Instance, nullptr);
}

}  // namespace
}  // namespace trivia_events_test
