// The handler base: its neutral answers, the analytics names of the types,
// the time left, the popup-closed calls and the handler classes by name.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/util/DateTimeCheat.h"
#include "engine/json/Json.h"
#include "events/framework/GameEventV2.h"
#include "events/framework/KVEventHandler.h"
#include "events/framework/KavelinEventsController.h"
#include "tests/events/framework/EventControllerFixture.h"

namespace events_test {
namespace {

// Runs the event handler base by itself and through two small subclasses, mostly against a record
// built in the test. A record goes in through Init and is shared rather than copied, so a test can
// change it afterwards and expect the handler to show the change. The time, unlock level and
// progress tests start from that same step. Popup closing, analytics names and creation by class
// name need no record: they work on the handler's own list of calls, the current game title and
// the registry of handler classes.
class EventHandlerBase : public EventControllerTest {
protected:
    // The times are left unset here, so a test about time has to fill them in itself. With
    // minLevel at 0 the record asks for no level of its own.
    static std::shared_ptr<GameEventV2> Record(const std::string& type, int minLevel = 0) {
        auto r = std::make_shared<GameEventV2>();
        r->id = 5;
        r->type = type;
        r->minPlayerLevel = minLevel;
        return r;
    }
};

TEST_F(EventHandlerBase, OverridingNothingGivesTheNeutralAnswers) {
    KVEventHandler handler;
    EXPECT_EQ(handler.EventType(), "") << "before Init";
    // The leading space shows how the text is built: the event type followed by " not
    // implemented", with no type to put in front until a record is attached.
    EXPECT_EQ(handler.GetEventDisplayName(), " not implemented");
    auto record = Record("BigQuiz");
    // PreInit is handed the record but must not attach it; myEvent stays null until Init.
    handler.PreInit(record);
    EXPECT_EQ(handler.myEvent, nullptr) << "PreInit keeps nothing";
    handler.Init(record);
    // Comparing two shared pointers compares addresses, so a copy with equal fields would fail
    // here.
    EXPECT_EQ(handler.myEvent, record) << "the schedule's own record, shared";
    EXPECT_EQ(handler.EventType(), "BigQuiz");
    // The rename goes through the test's own pointer. A handler that cached the type during Init
    // would still answer "BigQuiz".
    record->type = "Renamed";
    EXPECT_EQ(handler.EventType(), "Renamed") << "an update in place shows";
    // The name is put back because the texts expected below are built from it.
    record->type = "BigQuiz";

    EXPECT_EQ(handler.GetMainMenuButtonText(), "BigQuiz not implemented");
    EXPECT_EQ(handler.GetGameButtonText(), "BigQuiz not implemented");
    EXPECT_EQ(handler.GetEventDisplayName(), "BigQuiz not implemented");
    EXPECT_TRUE(handler.IsEventValid());
    EXPECT_FALSE(handler.IsEventHidden());
    EXPECT_EQ(handler.getPriorityWeight(), 0);
    EXPECT_FALSE(handler.SupportsGoldenApples());
    EXPECT_FALSE(handler.IsEventLocal());
    EXPECT_FALSE(handler.IsChallengeCompleted());
    EXPECT_FALSE(handler.EventCompleted());
    EXPECT_FALSE(handler.OnGameSceneBegan());
    EXPECT_FALSE(handler.OnMenuLoaded());
    EXPECT_EQ(handler.DebugGetLevel(), "not implemented for current event");
    EXPECT_EQ(handler.GetHackPanelEventData(), "No Event Data Set For Current Event");
    EXPECT_EQ(handler.GetCustomizedEventListItemTimerText(), "");
    EXPECT_EQ(handler.EventContentItemButtonText(), "VIEW EVENT");
    // The two questions treat their flag in opposite ways: the daily challenge answer is the
    // reverse of the flag, the categories answer is the flag itself.
    EXPECT_FALSE(handler.ShouldShowInDailyChallenge(true));
    EXPECT_TRUE(handler.ShouldShowInDailyChallenge(false));
    EXPECT_TRUE(handler.ShouldShowInCategories(true));
    EXPECT_FALSE(handler.ShouldShowInCategories(false));
    EXPECT_EQ(handler.GetMovingWordIndex(), -1);
    EXPECT_TRUE(handler.DisplayGameplayEventButton());
    EXPECT_FALSE(handler.ShowEventUI(0, 0));
    EXPECT_EQ(handler.GetEventIcon(), nullptr);
    EXPECT_EQ(handler.showPreQuestionWindow(nullptr), nullptr);
    // Two different names let the checks notice a lost entry by the size and a swapped order by
    // the name at index 1.
    std::vector<ZBLCategorySelectionInfo> rolled{ZBLCategorySelectionInfo("Animals"), ZBLCategorySelectionInfo("Music")};
    auto back = handler.GetEventsRegisteredCategories(rolled);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1].categoryName, "Music");
    // Starting with one entry covers both ways to go wrong: adding something to the table and
    // dropping what the caller had put there.
    engine::Json table{{"kept", 1}};
    handler.AppendLevelCompleteData(table);
    EXPECT_EQ(table, (engine::Json{{"kept", 1}}));
}

TEST_F(EventHandlerBase, TimesComeFromTheRecordAndTheTimeLeftIsNeverNegative) {
    struct Case {
        const char* name;
        double endFromNow;
        double left;
    };
    // The middle row shows the floor: an end 90 seconds in the past gives 0, not -90.
    const Case cases[] = {{"ends in 90 s", 90, 90}, {"ended 90 s ago", -90, 0}, {"ends now", 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KVEventHandler handler;
        auto record = Record("Leaderboard");
        // Start and end are both derived from one clock reading. The time left is worked out
        // later, so the comparison below allows half a second of drift.
        const engine::DateTime now = DateTimeCheat::UtcNow();
        record->timeStart = now.AddSeconds(-10);
        record->timeEnd = now.AddSeconds(c.endFromNow);
        handler.Init(record);
        EXPECT_EQ(handler.GetTimeEnd(), record->timeEnd);
        EXPECT_EQ(handler.GetTimeStart(), record->timeStart);
        EXPECT_NEAR(handler.GetTimeLeft().TotalSeconds(), c.left, 0.5);
        // The tolerance above would still accept -0.3 for an event that has ended; this line rules
        // out any negative value.
        EXPECT_GE(handler.GetTimeLeft().TotalSeconds(), 0.0);
    }
}

// The base's time left goes through the overridable end.
class LateEnd : public KVEventHandler {
public:
    // Set by the test independently of the record, so the two ends can disagree.
    engine::DateTime end;
    engine::DateTime GetTimeEnd() override { return end; }
};

TEST_F(EventHandlerBase, TimeLeftUsesTheOverriddenEnd) {
    LateEnd handler;
    handler.Init(Record("Leaderboard"));
    // The record says the event ended 100 seconds ago while the override says it ends in 300.
    // Reading the record directly would give 0 after the floor, so only a call through GetTimeEnd
    // can give 300.
    handler.myEvent->timeEnd = DateTimeCheat::UtcNow().AddSeconds(-100);
    handler.end = DateTimeCheat::UtcNow().AddSeconds(300);
    EXPECT_NEAR(handler.GetTimeLeft().TotalSeconds(), 300, 0.5);
}

// The three closes trace as follows: the first runs "first" and "second", the second runs only
// "next", the third runs nothing. A call is therefore used up by the close that runs it.
TEST_F(EventHandlerBase, PopupClosedCallsRunOnceInOrder) {
    KVEventHandler handler;
    handler.OnMyEventPopupClosed();  // nothing stored: nothing happens
    std::vector<std::string> ran;
    handler.OnMyPopupWasClosed_action.push_back([&] { ran.push_back("first"); });
    // This call adds to the very list it is being run from. The handler must not let that disturb
    // the pass in progress, either by running the new call at once or by losing it when the list
    // is cleared.
    handler.OnMyPopupWasClosed_action.push_back([&] {
        ran.push_back("second");
        // A reopening stored while closing waits for the next close.
        handler.OnMyPopupWasClosed_action.push_back([&] { ran.push_back("next"); });
    });
    handler.OnMyEventPopupClosed();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    handler.OnMyEventPopupClosed();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "next"}));
    handler.OnMyEventPopupClosed();
    EXPECT_EQ(ran.size(), 3u);
    EXPECT_TRUE(handler.OnMyPopupWasClosed_action.empty());
}

TEST_F(EventHandlerBase, AnalyticsNameOfEachType) {
    struct Case {
        Kavelin::GameNames title;
        const char* type;
        const char* name;
    };
    // The name can depend on the title as well as the type: "BigQuiz" becomes "QuarnFever" for
    // Corvane and "Big Quiz Event" for the other two titles listed. Matching is case-sensitive, so
    // "bigquiz" comes back unchanged, as does "Leaderboard", which has no special name.
    const Case cases[] = {
        {Kavelin::GameNames::Zorbalee, "FreeFriday", "Free Friday"},
        {Kavelin::GameNames::Zorbalee, "TriviaMasters", "Dirave Ruzidad Event"},
        {Kavelin::GameNames::Zorbalee, "CrazyCategories", "Zovor Ovezizizez Event"},
        {Kavelin::GameNames::Zorbalee, "StarChampionship", "Star Championship Event"},
        {Kavelin::GameNames::Zorbalee, "WeekendWorship", "Weekend Worship"},
        {Kavelin::GameNames::Zorbalee, "TriviaPursuit", "Vevora Rezuviz"},
        {Kavelin::GameNames::Zorbalee, "BigQuiz", "Big Quiz Event"},
        {Kavelin::GameNames::Corvane, "BigQuiz", "QuarnFever"},
        {Kavelin::GameNames::Ombrisa, "BigQuiz", "Big Quiz Event"},
        {Kavelin::GameNames::Corvane, "bigquiz", "bigquiz"},
        {Kavelin::GameNames::Zorbalee, "Leaderboard", "Leaderboard"},
        {Kavelin::GameNames::Zorbalee, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " in title " + std::to_string(static_cast<int>(c.title)));
        // The lookup takes only the type and reads the title from the app, so the title has to be
        // set before each call.
        App::SetGame(c.title);
        EXPECT_EQ(KVEventHandler::TrackingNameForEventType(c.type), c.name);
    }
}

TEST_F(EventHandlerBase, UnlockLevelIsTheHigherOfTheRecordsAndTheEconomys) {
    Econ().events_unlockLevel = 6;
    // With the economy at 6, a record level counts only when it is higher: 9 gives 9, while 0 and
    // -1 both give 6.
    for (const auto& [recordLevel, expected] : std::vector<std::pair<int, int>>{{0, 6}, {6, 6}, {9, 9}, {-1, 6}}) {
        SCOPED_TRACE(recordLevel);
        KVEventHandler handler;
        handler.Init(Record("Leaderboard", recordLevel));
        EXPECT_EQ(handler.UnlockLevel(), expected);
    }
}

TEST_F(EventHandlerBase, ProgressIsPostedWithItsDataAndNoSender) {
    // Watching has to start before UpdateProgress, or the post would go unheard.
    MessageLog& heard = MessageLog::Watch(KavelinEventsController::NOTIFICATION_GAME_EVENT_HANDLER_PROGRESS);
    KVEventHandler handler;
    handler.Init(Record("Leaderboard"));
    auto data = std::make_shared<engine::Json>(engine::Json{{"score", 12}});
    handler.UpdateProgress(data);
    ASSERT_EQ(heard.heard.size(), 1u);
    // This stops the test on a null entry, because the next line dereferences it.
    ASSERT_NE(heard.heard[0], nullptr);
    EXPECT_EQ(*heard.heard[0], (engine::Json{{"score", 12}}));
}

class NamedHandler : public KVEventHandler {
public:
    // An answer unlike the base's text, so a test holding only a base pointer can tell which class
    // was made.
    std::string GetEventDisplayName() override { return "Named"; }
};

TEST_F(EventHandlerBase, HandlerClassesAreMadeByTheirRegisteredName) {
    // Both checks must come before RegisterType: they show that an unknown name gives null rather
    // than a plain base handler.
    EXPECT_FALSE(KVEventHandler::IsRegistered("NamedHandler"));
    EXPECT_EQ(KVEventHandler::Create("NamedHandler"), nullptr);
    KVEventHandler::RegisterType<NamedHandler>("NamedHandler");
    ASSERT_TRUE(KVEventHandler::IsRegistered("NamedHandler"));
    auto made = KVEventHandler::Create("NamedHandler");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetEventDisplayName(), "Named");
    // The class name comes from creation by name, not from the C++ type; the directly built object
    // below has the same type and no name.
    EXPECT_EQ(made->HandlerClassName(), "NamedHandler");
    // The first handler is still held, so the second cannot be given the same address by reuse of
    // freed memory.
    EXPECT_NE(KVEventHandler::Create("NamedHandler"), made) << "a new one each time";
    NamedHandler direct;
    EXPECT_EQ(direct.HandlerClassName(), "") << "not made by name";
    // The shipped registrations.
    EXPECT_TRUE(KVEventHandler::IsRegistered("LeaderboardEventHandler"));
    EXPECT_TRUE(KVEventHandler::IsRegistered("LocalGameEventExampleEventHandler"));
    EXPECT_TRUE(KVEventHandler::IsRegistered("PiggyBankHandler"));
}

}  // namespace
}  // namespace events_test
