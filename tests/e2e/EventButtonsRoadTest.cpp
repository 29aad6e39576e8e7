// The live-event bars on one device against the stand-in back-end: the
// schedule brings the leaderboard and the token event; the lobby bar pages
// through both and its view-all slot, opens the events list and the
// leaderboard's own window; after a paid entry the category selection's bar
// hands over to the leaderboard and a fresh selection follows its window.
#include <httplib.h>

#include <string>

#include "core/util/ButtonPlayGame.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "events/framework/KVEventHandler.h"
#include "events/framework/KVEventsListPopup.h"
#include "events/framework/KavelinEventsController.h"
#include "events/trivia/TriviaMastersEventHandler.h"
#include "social/competition/KVLeaderboardPopup.h"
#include "tests/e2e/MainRoadFixture.h"
#include "trivia/progression/ZBLEventButtonLobby.h"
#include "trivia/quiz/ZBLCategorySelection.h"
#include "ui/widgets/UGUINetworkedButton.h"
#include "ui/widgets/lobby/UnlockableUILeagues.h"

namespace e2e {
namespace {

using engine::Json;

// One test follows a player from the lobby through a paid entry to the category selection, using
// the event bar in both places. The controller's ordered handlers are the reference: the test
// reads them once after the schedule arrives and compares the bar's current handler and caption
// with them. Windows open and close over several frames, so the helpers poll for a state with a
// time limit and report the visible labels when it never comes. Each window is closed before the
// next step, because the buttons beneath it must be tappable again.
class EventButtonsRoad : public DeviceTest {
protected:
    void SetUp() override {
        road = "event-buttons";
        DeviceTest::SetUp();
    }
    // Null while no such object is under the canvas, so callers can poll it until the lobby is
    // built.
    static ZBLEventButtonLobby* LobbyBar() {
        engine::GameObject* go =
            engine::GameObject::Find(std::string("Canvas/") + ZBLEventButtonLobby::kLobbyPieceName);
        return go ? go->GetComponent<ZBLEventButtonLobby>() : nullptr;
    }
    // The placeholder makes a bar without a text object fail the comparison with a readable value
    // instead of a crash.
    static std::string Caption(ZBLEventButtonLobby& bar) { return bar.event_text ? bar.event_text->text() : "<none>"; }
    // Null without a controller. The shared pointer keeps the handler alive for the comparisons
    // later in the test.
    static std::shared_ptr<KVEventHandler> Ordered(int index) {
        KavelinEventsController* controller = KavelinEventsController::Instance();
        return controller ? controller->GetOrderedEventHandlersByIndex(index) : nullptr;
    }
    ::testing::AssertionResult TapWhenTappable(engine::GameObject& go, double wait = 5.0) {
        // Frames run between the polls and may destroy the object, so the Ref is tested each time
        // before it is dereferenced.
        engine::Ref<engine::GameObject> ref(&go);
        if (!RunUntil([&] { return ref && Tappable(*ref); }, wait))
            return ::testing::AssertionFailure() << go.name() << " never became tappable; labels: " << VisibleLabels();
        return TapCentreOf(go);
    }
    // Closes the leaderboard's window with its close button.
    ::testing::AssertionResult CloseLeaderboard() {
        // Waits for the window itself, so it can be called while the window is still on its way.
        // The three waits add up to 20 seconds at most: 10 to open, 5 for the button, 5 to close.
        KVLeaderboardPopup* board = nullptr;
        if (!RunUntil([&] { return (board = Open<KVLeaderboardPopup>()) != nullptr; }, 10.0))
            return ::testing::AssertionFailure() << "the leaderboard never opened; labels: " << VisibleLabels();
        if (!board->closeButton) return ::testing::AssertionFailure() << "the leaderboard has no close button";
        if (auto tap = TapWhenTappable(board->closeButton->gameObject()); !tap) return tap;
        // Returning only once the window is gone keeps the caller's next tap from landing on it.
        if (!RunUntil([] { return Open<KVLeaderboardPopup>() == nullptr; }, 5.0))
            return ::testing::AssertionFailure() << "the leaderboard did not close";
        return ::testing::AssertionSuccess();
    }
};

TEST_F(EventButtonsRoad, PagesTheBarAndOpensTheEvents) {
    PreparedPlayer start;
    start.level = 8;
    // The entry further down is paid from these coins.
    start.coins = 1000;
    start.device = "an-e2e-event-buttons";
    ASSERT_NO_FATAL_FAILURE(Prepare(start));
    // A player at level 8 saw the leagues open when they reached them.
    engine::PlayerPrefs::SetInt(UnlockableUILeagues::kUnlockShownKey, 1);
    // Saved before the boot, so that the flag is already stored when the game starts.
    ASSERT_TRUE(engine::PlayerPrefs::Save());
    // The times are offsets, not dates: a negative start puts both events already under way, and
    // the ends lie well beyond the length of the test. In both, expire comes 1800 after end (5400
    // - 3600 and 9000 - 7200).
    ASSERT_TRUE(ScheduleEvents(Json{
        {"events",
         {{{"id", 4711}, {"type", "Leaderboard"}, {"name", "Apple Harvest"}, {"start", -60}, {"end", 3600},
           {"expire", 5400}, {"data", {{"economy", {{"goal", "50"}}}}}},
          {{"id", 103}, {"type", "TriviaMasters"}, {"name", "Dirave Ruzidad"}, {"start", -60}, {"end", 7200},
           {"expire", 9000}, {"data", {{"economy", {{"tk_req", 1}, {"rew", {{"g", 40}}}}}}}}}}}));
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(RunUntil(
        [] {
            // The controller may not exist yet in the first polls. Both handlers are needed, since
            // the number of slots in the bar depends on them.
            KavelinEventsController* c = KavelinEventsController::Instance();
            return c && c->GetCurrentEventsCount() == 2;
        },
        20.0))
        << "the schedule's two events never got their handlers";
    ASSERT_TRUE(CloseNewMissionPopup());
    // The order is taken from the controller and not assumed, so the test holds whichever event
    // comes first.
    const std::shared_ptr<KVEventHandler> first = Ordered(0), second = Ordered(1);
    ASSERT_TRUE(first && second);
    // If the first is not the leaderboard the second is taken unchecked, and the assertion below
    // confirms its type.
    const std::shared_ptr<KVEventHandler> board = first->EventType() == "Leaderboard" ? first : second;
    ASSERT_EQ(board->EventType(), "Leaderboard");

    // ---- the lobby bar: the first event, the second, the view-all slot ----
    ZBLEventButtonLobby* bar = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (bar = LobbyBar()) && bar->event_button && Tappable(bar->event_button->gameObject()); },
                         10.0))
        << "no lobby event bar; labels: " << VisibleLabels();
    // Compares pointers: the bar must hold the controller's own handler, not an equal one.
    EXPECT_EQ(bar->currentEventHandler, first);
    EXPECT_EQ(Caption(*bar), first->GetMainMenuButtonText());
    EXPECT_TRUE(bar->button_prefix->gameObject().activeInHierarchy()) << "the first event's icon";
    EXPECT_NE(bar->button_prefix->sprite(), nullptr);
    EXPECT_EQ(bar->eventsCounter->text(), "ACTIVE EVENTS");
    ASSERT_TRUE(Shot("01-lobby-first-event"));

    // Two events make three slots: first, second, view-all. Two steps right reach view-all, and a
    // third, after the list is closed, wraps round to the first.
    ASSERT_TRUE(TapWhenTappable(bar->RightButton->gameObject()));
    EXPECT_EQ(bar->currentEventHandler, second);
    EXPECT_EQ(Caption(*bar), second->GetMainMenuButtonText());
    ASSERT_TRUE(Shot("02-lobby-second-event"));
    ASSERT_TRUE(TapWhenTappable(bar->RightButton->gameObject()));
    EXPECT_TRUE(bar->showingAllEventsButton);
    EXPECT_EQ(Caption(*bar), "VIEW ALL EVENTS");
    // activeSelf asks whether the icon's own object is switched off; activeInHierarchy would also
    // be false if just a parent were hidden.
    EXPECT_FALSE(bar->button_prefix->gameObject().activeSelf());
    ASSERT_TRUE(Shot("03-lobby-view-all"));

    // ---- the view-all slot opens the events list ----
    ASSERT_TRUE(TapWhenTappable(bar->event_button->gameObject()));
    KVEventsListPopup* list = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (list = Open<KVEventsListPopup>()) != nullptr; }, 10.0))
        << "no events list; labels: " << VisibleLabels();
    ASSERT_TRUE(Shot("04-events-list"));
    ASSERT_TRUE(list->closeButton);
    ASSERT_TRUE(TapWhenTappable(list->closeButton->gameObject()));
    // The list has to be gone before the bar's arrow can be tapped.
    ASSERT_TRUE(RunUntil([] { return Open<KVEventsListPopup>() == nullptr; }, 5.0));
    ASSERT_TRUE(TapWhenTappable(bar->RightButton->gameObject()));
    EXPECT_FALSE(bar->showingAllEventsButton);
    EXPECT_EQ(bar->currentEventHandler, first) << "right from the view-all slot returns to the first event";

    // ---- a tap on the leaderboard runs its main-menu press: its window ----
    if (bar->currentEventHandler != board) {
        ASSERT_TRUE(TapWhenTappable(bar->RightButton->gameObject()));
    }
    ASSERT_EQ(bar->currentEventHandler, board);
    ASSERT_TRUE(TapWhenTappable(bar->event_button->gameObject()));
    ASSERT_TRUE(RunUntil([] { return Open<KVLeaderboardPopup>() != nullptr; }, 10.0))
        << "the leaderboard's window did not open; labels: " << VisibleLabels();
    ASSERT_TRUE(Shot("05-leaderboard-from-lobby"));
    ASSERT_TRUE(CloseLeaderboard());

    // ---- the paid entry: the selection with its own bar ----
    ButtonPlayGame* play = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (play = PlayButtonOnScreen()) != nullptr; }, 10.0))
        << "no play button; labels: " << VisibleLabels();
    // Read just before the tap, so that the comparison covers the entry alone. It asks only for a
    // lower balance and does not depend on the price.
    const long long before = Coins();
    ASSERT_TRUE(TapCentreOf(play->gameObject()));
    EXPECT_LT(Coins(), before) << "the entry was not paid";
    ZBLCategorySelection* selection = nullptr;
    // This condition also acts: each poll taps away at most one introduction, and the loop goes on
    // until the selection's bar can be tapped. CONTINUE is pressed only while no selection is
    // open, so the tap cannot hit something on the selection itself.
    ASSERT_TRUE(RunUntil(
        [&] {
            // The events introduce themselves first in the game scene.
            if (auto* tokens = Open<ZBLTriviaMastersEventPopup>(); tokens && tokens->continueButton &&
                                                                   Tappable(tokens->continueButton->gameObject()))
                TapCentreOf(tokens->continueButton->gameObject());
            else if (auto* intro = Open<KVLeaderboardPopup>();
                     intro && intro->closeButton && Tappable(intro->closeButton->gameObject()))
                TapCentreOf(intro->closeButton->gameObject());
            else if (!Open<ZBLCategorySelection>() && ButtonLabelled("CONTINUE"))
                TapLabelled("CONTINUE");
            // Looked up after the taps and anew in each poll, because a tap may just have opened
            // or closed a window.
            selection = Open<ZBLCategorySelection>();
            return selection && selection->eventButton && selection->eventButton->event_button &&
                   Tappable(selection->eventButton->event_button->gameObject());
        },
        30.0))
        << "no category selection with its event bar; labels: " << VisibleLabels();
    // The bar belongs to the selection, so this reference must not be used after the tap that
    // closes it.
    ZBLEventButtonLobby& selectionBar = *selection->eventButton;
    // The lobby and the selection share one bar class; this flag tells them apart.
    EXPECT_TRUE(selectionBar.categorySelectPopupEventBar);
    // Which event the bar starts on is left open; it only has to have one, and its caption must
    // match.
    ASSERT_NE(selectionBar.currentEventHandler, nullptr);
    EXPECT_EQ(Caption(selectionBar), selectionBar.currentEventHandler->GetMainMenuButtonText());
    ASSERT_TRUE(Shot("06-selection-with-bar"));

    // ---- its tap runs the leaderboard's game press and closes the selection ----
    if (selectionBar.currentEventHandler != board) {
        ASSERT_TRUE(TapWhenTappable(selectionBar.RightButton->gameObject()));
    }
    // Stops the test if the step right did not lead to the leaderboard, since the tap below would
    // then open something else.
    ASSERT_EQ(selectionBar.currentEventHandler, board);
    ASSERT_TRUE(TapWhenTappable(selectionBar.event_button->gameObject()));
    ASSERT_TRUE(RunUntil([] { return Open<KVLeaderboardPopup>() != nullptr; }, 10.0))
        << "the leaderboard's window did not open from the selection; labels: " << VisibleLabels();
    // Checked once the leaderboard is up: by then the selection must have closed, not merely be
    // covered.
    EXPECT_EQ(Open<ZBLCategorySelection>(), nullptr) << "the selection stayed open";
    ASSERT_TRUE(Shot("07-leaderboard-from-selection"));
    ASSERT_TRUE(CloseLeaderboard());

    // ---- a fresh selection after the event's window ----
    ASSERT_TRUE(RunUntil([&] { return (selection = Open<ZBLCategorySelection>()) != nullptr; }, 10.0))
        << "no fresh selection after the leaderboard; labels: " << VisibleLabels();
    ASSERT_TRUE(Shot("08-fresh-selection"));
    // Goes through the recorded shot names at the very end, so that a missing picture does not cut
    // the walk short.
    for (const std::string& step : shots) EXPECT_TRUE(ShotIsThere(step)) << step;
}

}  // namespace
}  // namespace e2e
