// The controller's hook fan-out: which handlers hear each hook under the gates
// (the title runs events, the player may see them, the game scene allows
// updates) and a completed challenge; what comes back; the screens' queries
// and the event-active analytics properties.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/app/NotificationCenter.h"
#include "core/util/DateTimeCheat.h"
#include "engine/json/Json.h"
#include "store/currency/GoldenApplesManager.h"
#include "store/purchases/PurchaseModel.h"
#include "store/purchases/PurchasesHandler.h"
#include "tests/events/framework/EventControllerFixture.h"
#include "trivia/quiz/ZBLMainController.h"
#include "ui/windows/MXRWindow.h"

namespace events_test {
namespace {

// Places recording handlers directly in the controller's list, without a schedule refresh, so that
// the recorded calls come from the hook under test alone.
class EventFanOut : public EventControllerTest {
protected:
    void SetUp() override {
        EventControllerTest::SetUp();
        // The entry type is static and outlives a test, so it is set to normal both here and in
        // TearDown. A leftover special entry would silence OnGameSceneBegan in later tests.
        ZBLMainController::entryType = ZBLMainControllerEntry::normal;
        // With this threshold the fixture's level 10 passes, and the tests use level 5 as the one
        // that fails.
        Econ().events_unlockLevel = 6;
    }
    void TearDown() override {
        ZBLMainController::entryType = ZBLMainControllerEntry::normal;
        EventControllerTest::TearDown();
    }
    // A recording handler whose type the schedule lists.
    RecorderPtr Add(KavelinEventsController& c, const std::string& type, int id) {
        auto record = std::make_shared<GameEventV2>();
        record->id = id;
        record->type = type;
        // The record has to be listed as well, because the profile update walks the schedule's
        // records and finds handlers through them. A handler without a record would not hear that
        // hook.
        Manager().getGameEvents().push_back(record);
        auto h = Recorder::Made(record);
        c._currentEventHandlers.push_back(h);
        // Drops whatever was recorded while the handler was made, so tests can compare the whole
        // list of calls.
        h->calls.clear();
        return h;
    }
    static void Post(const std::string& name, std::shared_ptr<engine::Json> data = nullptr) {
        // Without data the notification carries a null pointer, which the video test uses as its
        // missing-message case.
        NotificationCenter::DefaultCenter()->PostNotification(nullptr, name, std::move(data));
    }
    static PurchaseModel Purchase(const std::string& sku) {
        PurchaseModel p;
        // The recorder prints the Sku in its call text, as in "OnPurchaseCompleted(gems_1)", so
        // giving each purchase event a different one shows that the right purchase arrived.
        p.Sku = sku;
        return p;
    }
};

// Names the single gate that a case makes fail: S is the title's support for events, D the
// player's level, and G the permission for updates in the game scene. None lets all three pass.
enum class Gate { None, S, D, G };

// One row of the table below: how to fire a hook, what the handler should record, and which of the
// rules apply to it.
struct Hook {
    const char* name;
    // True when the hook is also blocked by the game scene gate. The other two gates block every
    // hook in the table, so they need no flag.
    bool needsG;
    // Heard by a completed handler too.
    bool reachesCompleted;
    // Only handlers that take golden currency.
    bool golden;
    // Always gets the controller, but rows for static events and notifications ignore it and fire
    // the event itself, which tests the subscription as well.
    std::function<void(KavelinEventsController&)> call;
    // The exact text the recorder stores. It can differ from the hook's name: OnMyProfileUpdate is
    // heard as "OnProfileUpdated".
    std::string heard;
};

// Runs each hook through eight cases, four gate settings times open or completed, with two
// handlers in the list. The expected counts are worked out from the row's flags, so a new hook
// needs only a new row.
TEST_F(EventFanOut, WhoHearsEachHookUnderTheGates) {
    const std::vector<Hook> hooks = {
        {"OnGameSceneBegan", true, false, false, [](auto& c) { c.OnGameSceneBegan(); }, "OnGameSceneBegan"},
        {"OnMenuLoaded", false, false, false, [](auto& c) { c.OnMenuLoaded(); }, "OnMenuLoaded"},
        {"OnLevelComplete", false, false, false, [](auto& c) { c.OnLevelComplete(1); }, "OnLevelComplete(1)"},
        {"OnCategoryComplete", false, false, false, [](auto& c) { c.OnCategoryComplete(); }, "OnCategoryComplete"},
        {"OnEventCategorySelected", false, false, false,
         [](auto& c) { c.OnEventCategorySelected(ZBLCategorySelectionInfo("Animals")); }, "OnCategorySelected(Animals)"},
        {"GetEventsRegisteredCategories", false, false, false,
         [](auto& c) { c.GetEventsRegisteredCategories({ZBLCategorySelectionInfo("Animals")}); },
         "GetEventsRegisteredCategories"},
        {"OnLevelCompletedRewarded", false, false, false, [](auto& c) { c.OnLevelCompletedRewarded(); },
         "OnLevelCompleteRewarded"},
        {"OnLevelCompleteRewardAnimFinished", false, false, false,
         [](auto& c) { c.OnLevelCompleteRewardAnimFinished(); }, "OnLevelCompleteRewardAnimFinished"},
        // The purchase events reach the controller through its subscriptions.
        {"OnPurchaseCompleted", false, false, false,
         [](auto&) { PurchasesHandler::OnPurchaseCompleted.Invoke(Purchase("gems_1")); }, "OnPurchaseCompleted(gems_1)"},
        {"OnPurchaseFailure", false, false, false,
         [](auto&) { PurchasesHandler::OnPurchaseFailure.Invoke(Purchase("gems_2")); }, "OnPurchaseFailure(gems_2)"},
        {"OnProcessPurchase", false, false, false,
         [](auto&) {
             // This event passes a shared pointer where the other two purchase events pass the
             // model by value, hence the extra step.
             auto p = std::make_shared<PurchaseModel>(Purchase("gems_3"));
             PurchasesHandler::OnProcessPurchase.Invoke(p);
         },
         "OnProcessPurchase(gems_3)"},
        {"OnAppleAwarded", false, true, true, [](auto&) { GoldenApplesManager::OnAppleAwarded.Invoke(3); },
         "OnAppleAwarded(3)"},
        {"OnWindowStateChanged", false, true, false, [](auto& c) { c.OnWindowStateChanged(true); },
         "OnWindowsStateChange(true)"},
        {"OnVideoResponse", false, true, false,
         [](auto&) { Post("OnVideoResponse", std::make_shared<engine::Json>(engine::Json{{"success", "True"}})); },
         "OnVideoResponse(true)"},
        {"OnFacebookPluginUpdate", false, true, false, [](auto&) { Post("OnFacebookPluginUpdate"); },
         "OnFacebookPluginUpdate"},
        {"OnMyProfileUpdate", false, true, false, [](auto&) { Post("OnMyProfileUpdate"); }, "OnProfileUpdated"},
        {"OnZBLQuestionStart", false, true, false, [](auto& c) { c.OnZBLQuestionStart(nullptr); },
         "showPreQuestionWindow"},
        {"AppendLevelCompleteData", false, true, false,
         [](auto& c) {
             // The hook adds to a table owned by the caller, so it gets a named object, and one
             // that starts as an empty JSON object instead of JSON null.
             engine::Json t = engine::Json::object();
             c.AppendLevelCompleteData(t);
         },
         "AppendLevelCompleteData"},
        {"AppendLeaguesRolloverData", false, true, false,
         [](auto& c) {
             engine::Json t = engine::Json::object();
             c.AppendLeaguesRolloverData(t);
         },
         "AppendLeaguesRolloverData"},
        {"InjectGemSpentTrackingInfo", false, true, false,
         [](auto& c) {
             engine::Json t = engine::Json::object();
             c.InjectGemSpentTrackingInfo(t);
         },
         "AppendGemSpentTracking"},
        {"AppendAmplitudeUserProperties", false, true, false,
         [](auto& c) {
             engine::Json t = engine::Json::object();
             c.AppendAmplitudeUserProperties(t);
         },
         "AppendAmplitudeUserProperties"},
        {"HackAddLevels", false, true, false, [](auto& c) { c.HackAddLevels(2); }, "HackAddLevels(2)"},
        {"ActivelyPlayingEventGameMode", false, true, false, [](auto& c) { c.ActivelyPlayingEventGameMode(); },
         "ActivelyPlayingGameMode"},
    };
    // One controller serves all the cases, so everything a case changes has to be set again at the
    // top of the inner loop.
    auto& c = MakeController();
    for (const Hook& hook : hooks) {
        for (Gate failing : {Gate::None, Gate::S, Gate::D, Gate::G}) {
            for (bool completed : {false, true}) {
                // Without this a failure would not tell which of the many cases it came from. The
                // gate is printed as its number: 0 for None, 1 for S, 2 for D, 3 for G.
                SCOPED_TRACE(::testing::Message() << hook.name << ", failing gate " << static_cast<int>(failing)
                                                  << (completed ? ", completed" : ""));
                title->supports = failing != Gate::S;
                // Level 5 is under the unlock level of 6 set in SetUp, while 10 is above it.
                App::player->SetLevel(failing == Gate::D ? 5 : 10);
                title->gameSceneUpdates = failing != Gate::G;
                c._currentEventHandlers.clear();
                // Records must go along with the handlers. A second "Recorded" entry left from the
                // previous case would make the profile update reach the handler twice and break
                // the count of 1.
                Manager().getGameEvents().clear();
                auto h = Add(c, "Recorded", 1);
                h->challengeCompleted = completed;
                // Golden in every case, so that the award hook can reach this handler. The second
                // handler is the one that shows golden hooks passing others by.
                h->golden = true;
                // Stays open in all cases, which shows that a completed challenge silences its own
                // handler and not the ones after it.
                auto plain = Add(c, "Plain", 2);  // never golden
                hook.call(c);
                // With G failing, OnMenuLoaded still passes because its needsG is false, while
                // OnGameSceneBegan does not. A failing S or D gives false for every hook.
                const bool gatesPass = failing == Gate::None || (failing == Gate::G && !hook.needsG);
                const bool expected = gatesPass && (!completed || hook.reachesCompleted);
                EXPECT_EQ(h->Count(hook.heard), expected ? 1 : 0);
                // The completed flag is absent here because it is only ever set on the first
                // handler. The game mode question stops at the first handler, so the second is not
                // asked even when the gates pass.
                const bool plainExpected =
                    gatesPass && !hook.golden && hook.heard != "ActivelyPlayingGameMode";  // the first only
                EXPECT_EQ(plain->Count(hook.heard), plainExpected ? 1 : 0) << "the second, open handler";
            }
        }
    }
}

TEST_F(EventFanOut, BelowTheUnlockLevelNothingIsReachedAndTheRollComesBackUnchanged) {
    App::player->SetLevel(5);
    auto& c = MakeController();
    auto h = Add(c, "Recorded", 1);
    // The handler would add this category if it were asked, so getting back a roll of one entry
    // shows that it was not.
    h->registersCategory = "Event Category";
    const auto back = c.GetEventsRegisteredCategories({ZBLCategorySelectionInfo("Animals")});
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].categoryName, "Animals");
    c.OnLevelComplete(1);
    EXPECT_TRUE(h->calls.empty());
    // The level is checked before the handlers are looked at: one is present, yet the answer is
    // about the player.
    EXPECT_EQ(c.DebugGetLevel(), "too much of a wee baby to do events");
    EXPECT_FALSE(KavelinEventsController::EventsEnabled());
}

TEST_F(EventFanOut, AnswersAreCollectedAcrossTheHandlers) {
    auto& c = MakeController();
    EXPECT_EQ(c.DebugGetLevel(), "no current event!");
    EXPECT_FALSE(c.ActivelyPlayingEventGameMode()) << "no handler";
    auto first = Add(c, "First", 1);
    auto second = Add(c, "Second", 2);

    // Or-answers ask every open handler.
    first->showsOnMenu = true;
    EXPECT_TRUE(c.OnMenuLoaded());
    // The loop must not stop at the first true, since the hook is also how a handler learns that
    // the menu has loaded.
    EXPECT_EQ(second->Count("OnMenuLoaded"), 1) << "asked after the first answered true";
    EXPECT_FALSE(c.OnGameSceneBegan());
    second->showsOnSceneBegan = true;
    EXPECT_TRUE(c.OnGameSceneBegan());
    // Two calls to the hook, one answering false and one true, and the first handler heard both.
    EXPECT_EQ(first->Count("OnGameSceneBegan"), 2);

    // The first window wins, and nobody after it is asked.
    MXRWindow& window = engine::GameObject::Create("PreQuestion")->AddComponent<MXRWindow>();
    // Only the second handler has a window now, so the first is asked, gives none, and the search
    // moves on.
    second->preQuestionWindow = &window;
    EXPECT_EQ(c.OnZBLQuestionStart(nullptr), &window);
    EXPECT_EQ(first->Count("showPreQuestionWindow"), 1);
    first->preQuestionWindow = &window;
    // Cleared because the second handler was asked in the round above. Now that the first has a
    // window, the count must stay at 0.
    second->calls.clear();
    EXPECT_EQ(c.OnZBLQuestionStart(nullptr), &window);
    EXPECT_EQ(second->Count("showPreQuestionWindow"), 0);

    // The roll is threaded through the handlers in order.
    first->registersCategory = "From First";
    second->registersCategory = "From Second";
    const auto rolled = c.GetEventsRegisteredCategories({ZBLCategorySelectionInfo("Animals")});
    // The entry passed in, then one from each handler in list order: each handler receives the
    // roll as the one before it left it.
    ASSERT_EQ(rolled.size(), 3u);
    EXPECT_EQ(rolled[1].categoryName, "From First");
    EXPECT_EQ(rolled[2].categoryName, "From Second");

    // Only the first handler decides whether an event game mode is playing.
    second->activelyPlaying = true;
    // The second handler says yes, but the first says no and that settles it. Handler order
    // therefore affects this answer.
    EXPECT_FALSE(c.ActivelyPlayingEventGameMode());
    first->activelyPlaying = true;
    EXPECT_TRUE(c.ActivelyPlayingEventGameMode());

    // The tables gain what each handler adds.
    first->appendsAs = "First";
    second->appendsAs = "Second";
    // The existing entry must survive, as the handlers add to the caller's table and do not
    // replace it.
    engine::Json table{{"kept", 1}};
    c.AppendLevelCompleteData(table);
    EXPECT_EQ(table, (engine::Json{{"kept", 1}, {"First", true}, {"Second", true}}));

    EXPECT_EQ(c.DebugGetLevel(), "level of First");
    // Lack of support is reported even with handlers present, so this check also comes before the
    // list is read.
    title->supports = false;
    EXPECT_EQ(c.DebugGetLevel(), "not supported for this game");
}

TEST_F(EventFanOut, MainTitleOutsideANormalEntryAsksNobodyWhenTheGameSceneBegins) {
    auto& c = MakeController();
    auto h = Add(c, "Recorded", 1);
    // The handler would answer true, so the false below can only come from the entry type.
    h->showsOnSceneBegan = true;
    ZBLMainController::entryType = ZBLMainControllerEntry::questionOfTheDay;
    EXPECT_FALSE(c.OnGameSceneBegan());
    EXPECT_TRUE(h->calls.empty());
    EXPECT_FALSE(c.OnMenuLoaded()) << "outside the game scene the entry does not matter";
    // OnMenuLoaded returned false merely because this handler does not show on the menu; the count
    // proves that it was asked.
    EXPECT_EQ(h->Count("OnMenuLoaded"), 1);
    ZBLMainController::entryType = ZBLMainControllerEntry::normal;
    EXPECT_TRUE(c.OnGameSceneBegan());
}

TEST_F(EventFanOut, VideoSuccessIsReadFromTheMessagesText) {
    auto& c = MakeController();
    auto h = Add(c, "Recorded", 1);
    // Five forms of the message, in order: lower-case text, capitalised text, a JSON boolean, a
    // word that is neither true nor false, and no data at all. The last two count as failure, and
    // the handler is still told each time.
    Post("OnVideoResponse", std::make_shared<engine::Json>(engine::Json{{"success", "true"}}));
    Post("OnVideoResponse", std::make_shared<engine::Json>(engine::Json{{"success", "False"}}));
    Post("OnVideoResponse", std::make_shared<engine::Json>(engine::Json{{"success", true}}));
    Post("OnVideoResponse", std::make_shared<engine::Json>(engine::Json{{"success", "maybe"}}));
    Post("OnVideoResponse");
    EXPECT_EQ(h->calls, (std::vector<std::string>{"OnVideoResponse(true)", "OnVideoResponse(false)",
                                                  "OnVideoResponse(true)", "OnVideoResponse(false)",
                                                  "OnVideoResponse(false)"}));
}

TEST_F(EventFanOut, ProfileUpdateReachesTheHandlerOfEachListedRecord) {
    auto& c = MakeController();
    auto listed = Add(c, "Listed", 1);
    auto twice = Add(c, "Twice", 2);
    auto extra = std::make_shared<GameEventV2>();
    extra->id = 3;
    extra->type = "Twice";
    // Two records now share the type "Twice", which has one handler. The hook goes record by
    // record, so records 2 and 3 each reach it.
    Manager().getGameEvents().push_back(extra);
    auto unlisted = Recorder::AddTo(c, "Unlisted", 4);
    unlisted->calls.clear();
    Post("OnMyProfileUpdate");
    EXPECT_EQ(listed->Count("OnProfileUpdated"), 1);
    EXPECT_EQ(twice->Count("OnProfileUpdated"), 2) << "once per record of its type";
    EXPECT_EQ(unlisted->Count("OnProfileUpdated"), 0);
}

TEST_F(EventFanOut, DestroyedControllerHearsNoMoreClassWideEvents) {
    auto& c = MakeController();
    auto h = Add(c, "Recorded", 1);
    // Needed for the test to mean anything: a handler that is not golden would miss the award even
    // with the controller alive.
    h->golden = true;
    engine::Destroy(&c.gameObject());
    // Destruction takes effect as the engine steps, so the events are fired only afterwards. They
    // are static and outlive the controller, which must have unsubscribed by then or they would
    // call into a dead object.
    Step(1);
    GoldenApplesManager::OnAppleAwarded.Invoke(5);
    PurchasesHandler::OnPurchaseCompleted.Invoke(Purchase("gems_1"));
    EXPECT_TRUE(h->calls.empty());
}

// ---- ordering and counts ----

TEST_F(EventFanOut, OrderedListPutsPriorityFirstThenTheEarlierEnd) {
    auto& c = MakeController();
    struct Made {
        const char* type;
        int priority;
        double endInHours;
    };
    // Listed out of order on purpose. Priority 2 gives HighSoon (2 hours) then HighLate (48), and
    // priority 1 gives the two equal ones in the order added. LowSoon ends first of all, after 1
    // hour, yet comes fifth because priority is compared before time.
    const Made made[] = {{"LowSoon", 0, 1}, {"HighLate", 2, 48}, {"LowLate", 0, 24},
                         {"TieFirst", 1, 5}, {"TieSecond", 1, 5}, {"HighSoon", 2, 2}};
    int id = 0;
    for (const auto& m : made) {
        auto h = Add(c, m.type, ++id);
        h->priority = m.priority;
        h->myEvent->timeEnd = DateTimeCheat::UtcNow().AddHours(m.endInHours);
    }
    const std::vector<std::string> order = {"HighSoon", "HighLate", "TieFirst", "TieSecond", "LowSoon", "LowLate"};
    EXPECT_EQ(Types(c.GetOrderedEventHandlers()), order);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(c.GetOrderedEventHandlersByIndex(i)->EventType(), order[i]);
    // Six handlers have indexes 0 to 5. Anything outside that range gives null instead of failing,
    // so callers can step through until they get null.
    EXPECT_EQ(c.GetOrderedEventHandlersByIndex(6), nullptr) << "the size is past the end";
    EXPECT_EQ(c.GetOrderedEventHandlersByIndex(-1), nullptr);
    EXPECT_EQ(c.GetCurrentEventsCount(), 6);
}

TEST_F(EventFanOut, CompletedHiddenAndInvalidHandlersAreNotCountedOrListed) {
    auto& c = MakeController();
    // The title supports events and the level is high enough, so the missing handler alone makes
    // this false.
    EXPECT_FALSE(KavelinEventsController::EventsEnabled()) << "none counts";
    auto shown = Add(c, "Shown", 1);
    auto done = Add(c, "Done", 2);
    done->eventCompleted = true;
    auto hidden = Add(c, "Hidden", 3);
    hidden->hidden = true;
    auto invalid = Add(c, "Invalid", 4);
    invalid->valid = false;
    // Of the four handlers only Shown counts. The ordered list below has two, because it keeps the
    // invalid one, so the count must not be used as the length of that list.
    EXPECT_EQ(c.GetCurrentEventsCount(), 1);
    EXPECT_EQ(Types(c.GetOrderedEventHandlers()), (std::vector<std::string>{"Shown", "Invalid"}))
        << "the list leaves out only completed and hidden ones";
    EXPECT_TRUE(KavelinEventsController::EventsEnabled());
    EXPECT_EQ(c.getHandlerForEvent("Done"), done) << "the lookup sees every handler";
    // The type is compared with its case, so "done" does not find "Done".
    EXPECT_EQ(c.getHandlerForEvent("done"), nullptr);
    title->supports = false;
    EXPECT_FALSE(KavelinEventsController::EventsEnabled());
}

// ---- event-active properties ----

TEST_F(EventFanOut, EventActivePropertiesFollowTheSchedule) {
    // The default table, without the test's additions.
    title->extraTypes = MetaGameBehavior::TypeNameMap{};
    auto masters = std::make_shared<GameEventV2>();
    masters->id = 1;
    masters->type = "TriviaMasters";
    auto ended = std::make_shared<GameEventV2>();
    ended->id = 2;
    ended->type = "StarChampionship";
    ended->inExpireInterval = true;
    // The list is filled directly and no controller is made. The tracking call is static and works
    // from the type table and the schedule, not from handlers.
    Manager().getGameEvents() = {masters, ended};

    engine::Json all = engine::Json::object();
    // With false, every type in the table gets a property whether or not it is scheduled, so the
    // size equals that of the default table.
    KavelinEventsController::InjectEventsTrackingData(all, false);
    EXPECT_EQ(all.size(), KavelinEventsController::DefaultTypeLookup().size());
    EXPECT_EQ(all.value("EA Dirave Ruzidad Event", false), true);
    // The fallback passed to value is the opposite of the expected answer, so a missing property
    // fails the check instead of passing by accident.
    EXPECT_EQ(all.value("EA Leaderboard", true), false);
    EXPECT_EQ(all.value("EA Star Championship Event", true), false) << "over, in its expire interval";
    EXPECT_EQ(all.value("EA Big Quiz Event", true), false);

    engine::Json enabled = engine::Json::object();
    // With true, only types that have a record are written. StarChampionship is still included,
    // with the value false, because its record is listed even though the event is over.
    KavelinEventsController::InjectEventsTrackingData(enabled, true);
    EXPECT_EQ(enabled, (engine::Json{{"EA Dirave Ruzidad Event", true}, {"EA Star Championship Event", false}}));
}

TEST_F(EventFanOut, DuplicatePropertyIsLoggedAndKept) {
    // A property of that name is already in the table, with a text value, so an overwrite by the
    // usual true or false would be noticed.
    engine::Json table{{"EA Big Quiz Event", "theirs"}};
    KavelinEventsController::InjectEventsTrackingData(table, false);
    EXPECT_EQ(table["EA Big Quiz Event"], "theirs");
    // The message names the property without the "EA " prefix that its key has in the table. One
    // entry is expected, for the one clash.
    EXPECT_EQ(LogCount(engine::LogLevel::Error,
                       "KavelinEventsController:InjectEventsTrackingData, property with name Big Quiz Event alrady exist"),
              1);
    EXPECT_EQ(table.value("EA Leaderboard", true), false) << "the other types still get theirs";
}

TEST_F(EventFanOut, SpawnersAddTheirPropertiesAfterTheTable) {
    std::vector<std::string> seen;
    KavelinEventsController::AddTrackingEventData.Add([&](engine::Json& t) {
        // "EA Leaderboard" is written from the type table, so finding it here shows that the
        // table's properties were added before this callback ran.
        seen.push_back(t.contains("EA Leaderboard") ? "after the table" : "before the table");
        t["EA Local"] = true;
    });
    engine::Json table = engine::Json::object();
    KavelinEventsController::InjectEventsTrackingData(table, false);
    // A single entry also shows that the callback runs once per call, and not once for each type.
    EXPECT_EQ(seen, (std::vector<std::string>{"after the table"}));
    EXPECT_EQ(table.value("EA Local", false), true);
}

}  // namespace
}  // namespace events_test
