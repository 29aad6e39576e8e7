// The controller's handler lifecycle: the type table, creation at a schedule
// reply, updates by type, removal when a record is gone or a handler turns
// invalid, the debug single-event view and the one leaderboard routine.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/app/NotificationCenter.h"
#include "engine/object/Transform.h"
#include "engine/resources/Templates.h"
#include "ui/themes/KVResources.h"
#include "events/framework/EventPrefabsConfig.h"
#include "events/framework/LeaderboardEventHandler.h"
#include "tests/events/framework/EventControllerFixture.h"

namespace events_test {
namespace {

// Refuses to run from the start.
class RefusingRecorder : public Recorder {
public:
    // Set in the constructor so the handler already reads as invalid when the controller first
    // checks it. A test could not set it in time, because creation and the check both happen
    // inside one Reply.
    RefusingRecorder() { valid = false; }
};
// Takes golden currency from the start.
class GoldenRecorder : public Recorder {
public:
    // The leaderboard test gets this handler and the first zero award out of the same Reply, so
    // the flag has to be true before the test can reach the object.
    GoldenRecorder() { golden = true; }
};

// Adds two special recorder classes and a wider type table to the shared fixture. The tests drive
// the controller through Reply and Drop, then read the recorded calls, the handler list, the log
// or the posted updates.
class EventControllerLifecycle : public EventControllerTest {
protected:
    void SetUp() override {
        EventControllerTest::SetUp();
        // A type reaches its class in two steps: the table maps it to a class name, and the
        // registry maps that name to a class. The strings registered here must therefore match the
        // values in the map below.
        KVEventHandler::RegisterType<RefusingRecorder>("RefusingRecorder");
        KVEventHandler::RegisterType<GoldenRecorder>("GoldenRecorder");
        // Replaces the map of the base fixture. It must be set before the first lookup, because
        // the table is compiled once and later edits go unseen until ResetStatics. BigQuiz is also
        // a default type, which lets a test show replacement as well as addition.
        title->extraTypes = MetaGameBehavior::TypeNameMap{
            {"RecordA", Recorder::kClass},        {"RecordB", Recorder::kClass},
            {"RecordC", Recorder::kClass},        {"BigQuiz", Recorder::kClass},
            {"Refusing", "RefusingRecorder"},     {"Golden", "GoldenRecorder"},
            {"LeaderboardB", "LeaderboardEventHandler"}};
    }
    // Take this before the replies whose posts are to be counted, since a post made earlier is not
    // heard.
    MessageLog& Updates() { return MessageLog::Watch(KavelinEventsController::NOTIFICATION_GAME_EVENT_CONTROLLER_UPDATE); }
};

// Covers how the two maps merge, the lookup of a class by type, and how long the compiled result
// is kept.
TEST_F(EventControllerLifecycle, TypeTableIsTheTitlesCompiledOncePerRun) {
    // The main title: the default table, then the title's additions.
    auto table = KavelinEventsController::TypeLookup();
    const auto& defaults = KavelinEventsController::DefaultTypeLookup();
    // The arithmetic: 12 default rows plus the 7 rows from SetUp, less BigQuiz, which both hold,
    // gives 18 rows, the 12 + 6 asserted below.
    ASSERT_EQ(defaults.size(), 12u);
    EXPECT_EQ(defaults.front(), (std::pair<std::string, std::string>{"WildWordWeekend", "WildWeekendHandler"}));
    EXPECT_EQ(defaults[1].second, "LeaderboardEventHandler");
    EXPECT_EQ(defaults.back(), (std::pair<std::string, std::string>{"FlashSale", "NewUserFlashSaleEventHandler"}));
    ASSERT_EQ(table.size(), defaults.size() + 6) << "BigQuiz is replaced in place, the rest are added";
    // The five rows before BigQuiz are unchanged and BigQuiz still sits at index 5 with the
    // recorder as its class, so an override keeps its row's position instead of moving to the end.
    EXPECT_TRUE(std::equal(defaults.begin(), defaults.begin() + 5, table.begin()));
    EXPECT_EQ(table[5], (std::pair<std::string, std::string>{"BigQuiz", Recorder::kClass}));
    EXPECT_EQ(KavelinEventsController::HandlerClassFor("RecordB"), Recorder::kClass);
    EXPECT_EQ(KavelinEventsController::HandlerClassFor("Mystery"), "");

    // Later changes of the title's tables do not reach the compiled table...
    title->defaultTypes = MetaGameBehavior::TypeNameMap{{"WeekendWorship", "WeekendWorshipEventHandler"}};
    title->extraTypes = MetaGameBehavior::TypeNameMap{};
    // The variable table is a copy taken before the title was edited, so this really compares the
    // old content with a fresh lookup and not an object with itself.
    EXPECT_EQ(KavelinEventsController::TypeLookup(), table);
    // ...until the folder's reset: a title's own defaults replace the default table.
    KavelinEventsController::ResetStatics();
    // One row is left: the title's single default replaces all twelve, and the additions are now
    // an engaged but empty map, which adds nothing.
    EXPECT_EQ(KavelinEventsController::TypeLookup(),
              (KavelinEventsController::TypeTable{{"WeekendWorship", "WeekendWorshipEventHandler"}}));
}

TEST_F(EventControllerLifecycle, TitleWithoutEventsMakesNothing) {
    // Both records below have a usable class and the player is at level 10, so the title's refusal
    // is the only thing that can keep the list empty.
    title->supports = false;
    auto& updates = Updates();
    auto& c = MakeController();
    Reply({{1, "RecordA"}, {2, "Leaderboard"}});
    EXPECT_TRUE(c._currentEventHandlers.empty());
    EXPECT_TRUE(updates.heard.empty());
    // Nor does a refresh called directly.
    c.OnGameEventDataReceived(Notification(nullptr, "OnGameEventDataReceived"));
    EXPECT_TRUE(c._currentEventHandlers.empty());
}

TEST_F(EventControllerLifecycle, LowLevelMakesNothingUntilTheLevelIsReached) {
    // The level for events as a whole, separate from a record's own unlock level, which is 0 here.
    // Level 5 is below 6 and makes nothing; level 6 is enough, so the comparison is inclusive.
    Econ().events_unlockLevel = 6;
    App::player->SetLevel(5);
    auto& c = MakeController();
    Reply({{1, "RecordA"}});
    EXPECT_TRUE(c._currentEventHandlers.empty());
    App::player->SetLevel(6);
    Reply({{1, "RecordA"}});
    ASSERT_EQ(Recorders(c).size(), 1u);
    // The number in each recorded call is the id of the record passed in. Exactly one PreInit and
    // one Init also show that the refused first refresh left nothing half made.
    EXPECT_EQ(Recorders(c)[0]->calls, (std::vector<std::string>{"PreInit(1)", "Init(1)"}));
}

TEST_F(EventControllerLifecycle, RecordAboveThePlayersLevelIsSkippedAtEveryRefresh) {
    auto& c = MakeController();
    // The last number of each record is its unlock level. At player level 10, the 20 is skipped
    // and the 10 passes.
    Reply({{1, "Leaderboard", 0, 3600, 20}, {2, "RecordA", 0, 3600, 10}});
    // An empty reply adds no records but still runs the refresh over those already in the list, so
    // the skipped record is tried again and the warning count becomes 2.
    Reply({});
    EXPECT_EQ(LogCount(engine::LogLevel::Warning, "player level not met for event: Leaderboard"), 2);
    EXPECT_EQ(Types(c._currentEventHandlers), (std::vector<std::string>{"RecordA"})) << "level 10 meets 10";
    App::player->SetLevel(20);
    Reply({});
    // Leaderboard comes last although its record is first in the schedule: handlers stand in the
    // order they were made, not in record order.
    EXPECT_EQ(Types(c._currentEventHandlers), (std::vector<std::string>{"RecordA", "Leaderboard"}));
}

TEST_F(EventControllerLifecycle, RecordsWithoutAUsableClassAreLoggedAndSkipped) {
    // A row of the table whose class nothing registers.
    (*title->extraTypes)["Unbuilt"] = "UnbuiltEventHandler";
    auto& c = MakeController();
    // Three different failures come before the good record: no row in the table, a row whose class
    // is not registered, and a class that makes an invalid handler. RecordA is last on purpose, so
    // it is made only if none of them stops the loop.
    Reply({{1, "Mystery"}, {2, "Unbuilt"}, {3, "Refusing"}, {4, "RecordA"}});
    EXPECT_EQ(LogCount(engine::LogLevel::Warning, "no type declared for event of Mystery"), 1);
    EXPECT_EQ(LogCount(engine::LogLevel::Error, "We don't a type for event of Unbuilt"), 1);
    EXPECT_EQ(LogCount(engine::LogLevel::Warning, "InValidated By Handler Refusing"), 1);
    EXPECT_EQ(Types(c._currentEventHandlers), (std::vector<std::string>{"RecordA"})) << "the refresh went on";
}

TEST_F(EventControllerLifecycle, TwoRecordsOfATypeGiveOneHandlerUpdatedInListOrder) {
    auto& c = MakeController();
    Reply({{1, "BigQuiz"}, {2, "BigQuiz"}});
    ASSERT_EQ(Recorders(c).size(), 1u);
    auto quiz = Recorders(c)[0];
    // Handlers are matched to records by type, not by id. Record 1 makes the handler, and record 2
    // finds it in the same pass and becomes an update of it.
    EXPECT_EQ(quiz->calls, (std::vector<std::string>{"PreInit(1)", "Init(1)", "OnDataUpdated(2)"}));
    quiz->calls.clear();
    Reply({});
    // With the handler already there, both records are now plain updates, in list order. The
    // handler is left with the data of record 2, so the order matters.
    EXPECT_EQ(quiz->calls, (std::vector<std::string>{"OnDataUpdated(1)", "OnDataUpdated(2)"}));
    EXPECT_EQ(Recorders(c).size(), 1u);
}

TEST_F(EventControllerLifecycle, HandlerTurnedInvalidIsDisposedWithoutEnding) {
    auto& c = MakeController();
    Reply({{1, "RecordA"}, {2, "RecordB"}});
    // These shared pointers keep the handlers alive after the controller lets go of them, so their
    // recorded calls can still be read.
    auto handlers = Recorders(c);
    ASSERT_EQ(handlers.size(), 2u);
    handlers[0]->valid = false;
    // The record of RecordA is still in the schedule, so only the validity flag can cause the
    // removal. The handler is disposed but not told that its event ended, and the same refresh
    // leaves no replacement for it.
    Reply({});
    EXPECT_EQ(handlers[0]->Matching("OnEventEnded"), std::vector<std::string>{});
    EXPECT_EQ(handlers[0]->Count("Dispose"), 1);
    EXPECT_EQ(Types(c._currentEventHandlers), (std::vector<std::string>{"RecordB"}));
    EXPECT_EQ(handlers[1]->Count("Dispose"), 0);
}

TEST_F(EventControllerLifecycle, GoneRecordEndsItsHandlerButALocalHandlerStays) {
    auto& c = MakeController();
    Reply({{1, "RecordA"}, {2, "RecordB"}, {3, "RecordC"}});
    auto handlers = Recorders(c);
    ASSERT_EQ(handlers.size(), 3u);
    // Marked after creation, so RecordC started as an ordinary handler and differs from RecordA
    // only by this flag when both records are dropped below.
    handlers[2]->local = true;
    for (auto& h : handlers) h->calls.clear();
    Drop("RecordA");
    Drop("RecordC");
    Reply({});
    // The order counts: the handler hears the end of its event first, while it is still
    // undisposed, and is disposed after that.
    EXPECT_EQ(handlers[0]->calls, (std::vector<std::string>{"OnEventEnded", "Dispose"}));
    EXPECT_EQ(handlers[1]->calls, (std::vector<std::string>{"OnDataUpdated(2)"}));
    EXPECT_TRUE(handlers[2]->calls.empty()) << "a local handler is not ended by the schedule";
    EXPECT_EQ(Types(c._currentEventHandlers), (std::vector<std::string>{"RecordB", "RecordC"}));
}

TEST_F(EventControllerLifecycle, OnlyARefreshThatLeavesHandlersPostsTheUpdate) {
    auto& updates = Updates();
    auto& c = MakeController();
    Reply({});
    EXPECT_TRUE(updates.heard.empty());
    // The record is listed but has no class, so the handler list stays empty and the refresh stays
    // silent. What decides is the handlers left at the end, not the records received.
    Reply({{1, "Mystery"}});
    EXPECT_TRUE(updates.heard.empty()) << "nothing was made";
    Reply({{2, "RecordA"}});
    EXPECT_EQ(updates.heard.size(), 1u);
    Drop("RecordA");
    Reply({});
    EXPECT_TRUE(c._currentEventHandlers.empty());
    // The refresh that removes the last handler posts nothing, so the count stays at 1 even though
    // the list did change. A listener is not told through this notification that the list became
    // empty.
    EXPECT_EQ(updates.heard.size(), 1u);
}

TEST_F(EventControllerLifecycle, ProgressReplyUpdatesHandlersAndMakesNone) {
    auto& c = MakeController();
    Reply({{1, "RecordA"}});
    auto a = Recorders(c).at(0);
    a->calls.clear();
    // Put straight into the manager's list, so no schedule refresh runs for it. RecordB has a
    // class and would get a handler on a schedule reply; the progress notification must leave it
    // without one.
    auto extra = std::make_shared<GameEventV2>();
    extra->id = 9;
    extra->type = "RecordB";
    Manager().getGameEvents().push_back(extra);
    NotificationCenter::DefaultCenter()->PostNotification(nullptr, GameEventsManager::Notification_OnGameEventPutResponse);
    EXPECT_EQ(a->calls, (std::vector<std::string>{"OnDataUpdated(1)"}));
    EXPECT_EQ(Types(c._currentEventHandlers), (std::vector<std::string>{"RecordA"}));
}

// Follows the view's index from off (-1) through the handlers and back, and checks that it filters
// what callers see without touching the stored list.
TEST_F(EventControllerLifecycle, SingleEventViewNarrowsQueriesAndFanOutsOnly) {
    auto& updates = Updates();
    auto& c = MakeController();
    Reply({{1, "RecordA"}, {2, "RecordB"}, {3, "RecordC"}});
    auto handlers = Recorders(c);
    ASSERT_EQ(handlers.size(), 3u);
    EXPECT_EQ(c.QAHACK_CurrentSingleEventTypeKey(), "ALL EVENTS");
    // The Reply above has already posted an update, so the toggles are counted from here. They
    // move the index from -1 to 0 and then to 1, which selects RecordB.
    const size_t postedBefore = updates.heard.size();
    c.QAHACK_ToggleSingleEvent();
    c.QAHACK_ToggleSingleEvent();
    EXPECT_EQ(updates.heard.size(), postedBefore + 2) << "each toggle posts";
    ASSERT_EQ(c.QAHACK_SingleEventKeyIndex, 1);
    EXPECT_EQ(c.QAHACK_CurrentSingleEventTypeKey(), "RecordB");

    EXPECT_EQ(Types(c.currentEventHandlers()), (std::vector<std::string>{"RecordB"}));
    EXPECT_EQ(Types(c.QAHACK_GetAllEventHandlers()), (std::vector<std::string>{"RecordB"}));
    EXPECT_EQ(c.GetCurrentEventsCount(), 1);
    EXPECT_EQ(Types(c.GetOrderedEventHandlers()), (std::vector<std::string>{"RecordB"}));
    // The handler for RecordA still exists; the lookup searches the narrowed list. Code that takes
    // null to mean that no such handler was made would be wrong while the view is on.
    EXPECT_EQ(c.getHandlerForEvent("RecordA"), nullptr);
    for (auto& h : handlers) h->calls.clear();
    c.OnLevelComplete(1);
    c.OnWindowStateChanged(true);
    EXPECT_TRUE(handlers[0]->calls.empty());
    EXPECT_EQ(handlers[1]->calls, (std::vector<std::string>{"OnLevelComplete(1)", "OnWindowsStateChange(true)"}));
    EXPECT_TRUE(handlers[2]->calls.empty());

    // A refresh works on the real list: every handler is updated, none is added.
    for (auto& h : handlers) h->calls.clear();
    Reply({});
    EXPECT_EQ(c._currentEventHandlers.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(handlers[i]->calls, (std::vector<std::string>{"OnDataUpdated(" + std::to_string(i + 1) + ")"}));

    // The steps: 1, 2, then off, then 0 again.
    c.QAHACK_ToggleSingleEvent();
    EXPECT_EQ(c.QAHACK_SingleEventKeyIndex, 2);
    // A list shrunk under the view switches it off.
    Drop("RecordC");
    // Index 2 needs three handlers. With two left it would point past the end, so the refresh sets
    // it back to -1 and all events show again.
    Reply({});
    EXPECT_EQ(c.QAHACK_SingleEventKeyIndex, -1);
    EXPECT_EQ(c.QAHACK_CurrentSingleEventTypeKey(), "ALL EVENTS");
    EXPECT_EQ(c.currentEventHandlers().size(), 2u);
    c.QAHACK_ToggleSingleEvent();
    c.QAHACK_ToggleSingleEvent();
    EXPECT_EQ(c.QAHACK_SingleEventKeyIndex, 1);
    // Index 1 is the last of two handlers, so the next toggle switches the view off instead of
    // going on to 2; the one after that starts again at 0.
    c.QAHACK_ToggleSingleEvent();
    EXPECT_EQ(c.QAHACK_SingleEventKeyIndex, -1);
    c.QAHACK_ToggleSingleEvent();
    EXPECT_EQ(c.QAHACK_SingleEventKeyIndex, 0);
}

TEST_F(EventControllerLifecycle, OneLeaderboardRoutineAwardsZeroApplesEveryThirtySeconds) {
    auto& c = MakeController();
    // Golden is listed first so that its handler exists when the leaderboard handler is made and
    // sends the first award. In the other order that award would find no listener.
    Reply({{1, "Golden"}, {2, "Leaderboard"}});
    auto golden = Recorders(c).at(0);
    ASSERT_NE(LeaderboardEventHandler::instance, nullptr);
    EXPECT_TRUE(c.LeaderboardRefreshRunning());
    EXPECT_EQ(golden->Count("OnAppleAwarded(0)"), 1) << "at once when the handler is made";
    // The two runs stop on either side of the interval: nothing new at 29.5 seconds, one more
    // award by 30.5.
    RunFor(29.5);
    EXPECT_EQ(golden->Count("OnAppleAwarded(0)"), 1);
    RunFor(1);
    EXPECT_EQ(golden->Count("OnAppleAwarded(0)"), 2);

    // A second leaderboard handler joins the running routine.
    Reply({{3, "LeaderboardB"}});
    ASSERT_EQ(c._currentEventHandlers.size(), 3u);
    EXPECT_EQ(golden->Count("OnAppleAwarded(0)"), 2);
    RunFor(30);
    EXPECT_EQ(golden->Count("OnAppleAwarded(0)"), 3);
    RunFor(30);
    EXPECT_EQ(golden->Count("OnAppleAwarded(0)"), 4);

    // One leaderboard left: it goes on.
    Drop("LeaderboardB");
    Reply({});
    EXPECT_TRUE(c.LeaderboardRefreshRunning());
    // The last one ends: so does the routine.
    Drop("Leaderboard");
    Reply({});
    EXPECT_EQ(Types(c._currentEventHandlers), (std::vector<std::string>{"Golden"}));
    EXPECT_EQ(LeaderboardEventHandler::instance, nullptr);
    EXPECT_FALSE(c.LeaderboardRefreshRunning());
    const int before = golden->Count("OnAppleAwarded(0)");
    // Long enough for three more awards if the routine were still running, so an unchanged count
    // shows that it stopped.
    RunFor(95);
    EXPECT_EQ(golden->Count("OnAppleAwarded(0)"), before);

    // A new leaderboard starts one routine again.
    Reply({{4, "Leaderboard"}});
    EXPECT_TRUE(c.LeaderboardRefreshRunning());
    EXPECT_EQ(golden->Count("OnAppleAwarded(0)"), before + 1);
}

}  // namespace
}  // namespace events_test

namespace events_test {
namespace {

TEST_F(EventControllerLifecycle, EventTemplatesAreMadeOnceUnderTheController) {
    auto& c = MakeController();
    // This null is not remembered: once the template is registered below, the same call succeeds.
    EXPECT_EQ(c.GetEventPrefabsConfig(), nullptr) << "no template yet";
    // Where the title's templates live ("game/<title>/", a doubled slash read as one).
    std::string path;
    // A character is dropped only if both it and the last one kept are slashes, so
    // "game/x//Prefabs" becomes "game/x/Prefabs". The path must match the one the lookup uses, or
    // the template is not found.
    for (char ch : KVResources::gameResourcesPath() + "Prefabs/Events/Events")
        if (!(ch == '/' && !path.empty() && path.back() == '/')) path += ch;
    engine::Templates::Register(path, [](engine::GameObject& root) { root.AddComponent<EventPrefabsConfig>(); });
    EventPrefabsConfig* config = c.GetEventPrefabsConfig();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->transform().parent(), &c.transform());
    // The same pointer comes back, so the first instance is kept and a second call does not build
    // another under the controller.
    EXPECT_EQ(c.GetEventPrefabsConfig(), config);
}

}  // namespace
}  // namespace events_test
