// The live-event controller against the stand-in back-end: handlers made from
// the fetched schedule in priority order, a quiz answer reaching them through
// the quiz controller, and a record the back-end stops listing ending its
// handler once the clocks pass its expiry.
#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/net/JsonApiRequester.h"
#include "engine/json/Json.h"
#include "events/framework/GameEventsManager.h"
#include "events/framework/KavelinEventsController.h"
#include "tests/events/framework/EventsFixture.h"
#include "tests/support/BackendProcess.h"
#include "tests/support/EventClock.h"
#include "tests/support/RecordingEventHandler.h"
#include "tests/trivia/controller/ControllerFixture.h"
#include "trivia/progression/ZBLPlayerPersistenceManager.h"
#include "trivia/quiz/ZBLMainController.h"
#include "trivia/quiz/ZBLStarsManager.h"

namespace {

using engine::Json;
using Recorder = hbtest::RecordingEventHandler;

// The main title, with "RecordA" and "RecordB" played by the recording handler.
class RecordTitle : public controller_test::ProbeMeta {
public:
    // Both names lead to the same recording class, so the controller makes recorders by its normal
    // path and the test can read the calls they received.
    std::optional<TypeNameMap> DefaultEventTypes() const override {
        return TypeNameMap{{"RecordA", Recorder::kClass}, {"RecordB", Recorder::kClass}};
    }
};

// Sets up the quiz controller fixture with a back-end process, a controllable clock and a title
// that knows the two record types.
class EventController : public controller_test::ControllerTest {
protected:
    void SetUp() override {
        ControllerTest::SetUp();
        probe = std::make_shared<RecordTitle>();
        App::myBehavior->metaGameBehavior = probe;
        SetLevel(10);
        // Registered before any schedule is fetched, since the type map refers to the class by
        // name only.
        Recorder::Register();
        hbtest::EventClock::Options options;
        options.backend = &backend;
        clock.emplace(options);
        App::networkManager = std::make_unique<harbrook::net::JsonApiRequester>(
            backend.BaseUrl(),
            [] {
                // Looks the requester up on each call and tolerates null, because TearDown removes
                // it and a captured pointer could outlive it.
                if (auto* requester = App::ApiRequester()) requester->Dequeue();
            },
            false, std::nullopt, true);
        Econ().unlockAllCategories = true;
        parser = &MakeParser();
        // These are static and outlive a single test, so they are set each time and do not depend
        // on which test ran before.
        ZBLMainController::entryType = ZBLMainControllerEntry::normal;
        ZBLMainController::QAHACK_HURRY = false;
    }
    void TearDown() override {
        // Taken down in the reverse order of SetUp, with the base fixture last.
        App::networkManager.reset();
        clock.reset();
        ControllerTest::TearDown();
    }

    // Replaces the whole schedule, which is how the test later drops a record. A fatal failure in
    // here only leaves this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop the test
    // too.
    void Schedule(const Json& events) {
        httplib::Client client(backend.Host(), backend.Port());
        auto res = client.Put("/test/game_events", engine::Dump(Json{{"events", events}}), "application/json");
        // The result is empty if the request got no answer, so it is tested before the status is
        // read.
        ASSERT_TRUE(res) << "no answer";
        ASSERT_EQ(res->status, 200) << res->body;
    }
    static Json RecordA() {
        // The end of 86400 lies far beyond the 30 + 3600 = 3630 by which the test moves the clock,
        // so A outlives B.
        return Json{{"id", 101}, {"type", "RecordA"},  {"name", "Record A"},
                    {"start", -60}, {"end", 86400}, {"data", Json{{"priority", 2}}}};
    }
    static Json RecordB() {
        // Expires at 3600, within the time the test covers. Its priority of 0 is below A's 2,
        // which puts it second in the ordered list.
        return Json{{"id", 102}, {"type", "RecordB"}, {"name", "Record B"}, {"start", -60},
                    {"end", 3600}, {"expire", 3600}, {"data", Json{{"priority", 0}}}};
    }
    static bool Listed(GameEventsManager& manager, int id) {
        for (const auto& e : manager.getGameEvents())
            if (e->id == id) return true;
        return false;
    }
    // Keeps the order of the list, so comparing one vector checks both which handlers exist and
    // how they are sorted.
    static std::vector<std::string> Types(const KavelinEventsController::HandlerList& list) {
        std::vector<std::string> out;
        for (const auto& h : list) out.push_back(h->EventType());
        return out;
    }

    hbtest::BackendProcess backend;
    // Optional, because it needs the back-end for its options and has to be destroyed at a fixed
    // point in TearDown.
    std::optional<hbtest::EventClock> clock;
    ZBLDataParser* parser = nullptr;
    ZBLMainController* controller = nullptr;
};

TEST_F(EventController, MakesHandlersFromTheBackendScheduleAndFansOutQuizHooks) {
    // B first in the schedule: the order below comes from the priorities.
    ASSERT_NO_FATAL_FAILURE(Schedule(Json::array({RecordB(), RecordA()})));
    // The watch begins before the controller exists, so the first update cannot be missed.
    auto& updates = events_test::MessageLog::Watch(KavelinEventsController::NOTIFICATION_GAME_EVENT_CONTROLLER_UPDATE);
    auto& events = Make<KavelinEventsController>("KavelinEventsController");
    auto& manager = Make<GameEventsManager>("GameEventsManager");
    manager.Initialize();
    // The reply comes from another process, so the frame it arrives in is not known; the test
    // steps until the handlers appear.
    ASSERT_TRUE(StepUntil([&] { return events._currentEventHandlers.size() == 2; })) << "no handlers were made";

    // The current list keeps the order of the schedule, B then A, while the ordered list puts the
    // higher priority first.
    EXPECT_EQ(Types(events._currentEventHandlers), (std::vector<std::string>{"RecordB", "RecordA"}));
    EXPECT_EQ(Types(events.GetOrderedEventHandlers()), (std::vector<std::string>{"RecordA", "RecordB"}));
    EXPECT_EQ(events.GetCurrentEventsCount(), 2);
    EXPECT_TRUE(KavelinEventsController::EventsEnabled());
    // Both handlers come from one reply, and that reply causes a single update rather than one per
    // handler.
    EXPECT_EQ(updates.heard.size(), 1u);
    auto recorders = Recorder::In(events._currentEventHandlers);
    ASSERT_EQ(recorders.size(), 2u);
    // The recorders follow the current list, so index 0 is B and index 1 is A.
    auto b = recorders[0];
    auto a = recorders[1];
    // Each handler is prepared and initialised exactly once, in that order, with the id of its
    // record.
    EXPECT_EQ(a->calls, (std::vector<std::string>{"PreInit(101)", "Init(101)"}));
    EXPECT_EQ(b->calls, (std::vector<std::string>{"PreInit(102)", "Init(102)"}));

    // A right answer through the quiz controller.
    controller = &Make<ZBLMainController>("ZBLMainController");
    Make<ZBLStarsManager>("ZBLStarsManager");
    Step(1);
    parser->playerPersistance->setCurrentAvailableCategories({"Animals", "Baseball", "Music R&B"});
    controller->OnCategorySelected(ZBLCategorySelectionInfo("Animals"), "");
    ASSERT_NE(controller->currentGame, nullptr);
    controller->StartQuiz();
    // Passes the question's own answer back, so the click is right whichever question was drawn.
    controller->OnAnswerClicked(controller->currentGame->currentQuestionData->answer);
    EXPECT_EQ(a->Matching("OnLevelComplete"), (std::vector<std::string>{"OnLevelComplete(1)"}));
    EXPECT_EQ(b->Matching("OnLevelComplete"), (std::vector<std::string>{"OnLevelComplete(1)"}));
    EXPECT_EQ(a->Count("OnGameSceneBegan"), 1) << "the chosen category began the quiz";

    // The back-end stops listing B: its record stays until its expiry, and so does its handler.
    ASSERT_NO_FATAL_FAILURE(Schedule(Json::array({RecordA()})));
    clock->Advance(30);  // past the request spacing
    // Without this, an earlier OnDataUpdated could end the wait below before the new reply has
    // arrived.
    a->calls.clear();
    // The request is repeated on each try, and A's data update is the sign that a reply has been
    // processed.
    ASSERT_TRUE(StepUntil([&] {
        manager.CheckAndRequestServerEvents();
        return a->Heard("OnDataUpdated(101)");
    })) << "no second reply";
    EXPECT_EQ(Types(events._currentEventHandlers), (std::vector<std::string>{"RecordB", "RecordA"}));
    EXPECT_FALSE(b->Heard("OnEventEnded"));

    // The clocks pass B's expiry; the schedule drops the record, and the next
    // refresh ends B.
    clock->Advance(3600);
    // The clock now stands at least 30 + 3600 = 3630 past the start, beyond B's 3600. This wait
    // only steps and asks for nothing, so the record goes by its expiry and not through a new
    // reply.
    ASSERT_TRUE(StepUntil([&] { return !Listed(manager, 102); })) << "B's record was not purged";
    a->calls.clear();
    // Cleared after the purge, so the exact comparison below covers only what the next refresh
    // does to B.
    b->calls.clear();
    ASSERT_TRUE(StepUntil([&] {
        manager.CheckAndRequestServerEvents();
        return a->Heard("OnDataUpdated(101)");
    })) << "no third reply";
    // The end is announced before the handler is disposed, and B gets no data update in between.
    EXPECT_EQ(b->calls, (std::vector<std::string>{"OnEventEnded", "Dispose"}));
    EXPECT_EQ(Types(events._currentEventHandlers), (std::vector<std::string>{"RecordA"}));
    // Removing B must leave A alone: it stays in the list and only receives its data update.
    EXPECT_FALSE(a->Heard("Dispose"));
    EXPECT_FALSE(a->Heard("OnEventEnded"));
    EXPECT_TRUE(a->Heard("OnDataUpdated(101)"));
}

}  // namespace
