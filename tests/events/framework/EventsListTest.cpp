// The events list on the main title's lobby: its title, one row per running
// event with a countdown, rows leaving with their events, the reopening after
// an event's popup, the game scene's category restart and the row contents.
#include <gtest/gtest.h>

#include "engine/resources/Resources.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "events/framework/EventListItem.h"
#include "events/framework/EventListItemContent.h"
#include "events/framework/KVEventsListPopup.h"
#include "tests/events/framework/EventScreensFixture.h"
#include "trivia/quiz/ZBLMainController.h"

namespace event_screens_test {
namespace {

// Counts the quiz's category-selection restarts instead of building an offer.
class InitRecordingQuiz : public ZBLMainController {
public:
    int inits = 0;
    void Init(const std::optional<std::vector<std::string>>&, bool, bool) override { ++inits; }
};

// Events are put on the controller, the popup is opened through the window queue, and rows are
// read back from the scene tree. Windows and rows change over frames, so an action is followed by
// RunFor before its result is read.
class EventsListTest : public EventScreensTest {
protected:
    // Half a second of frames lets the queue bring the window up. The result is looked up
    // afterwards instead of kept from the show call, so it is null when the list is not on screen
    // by then.
    KVEventsListPopup* Open() {
        MetaGameBehavior::Current().ShowUGUIMonolith<KVEventsListPopup>(false);
        RunFor(0.5);
        return ShownWindow<KVEventsListPopup>();
    }
    // Walks the children afresh on each call and skips those without a row component. The pointers
    // are raw: after frames in which a row may leave, call this again instead of keeping them.
    static std::vector<EventListItem*> Rows(KVEventsListPopup& list) {
        std::vector<EventListItem*> rows;
        for (int i = 0; i < list.buttonsParent->childCount(); ++i)
            if (auto* row = list.buttonsParent->GetChild(i)->gameObject().GetComponent<EventListItem>())
                rows.push_back(row);
        return rows;
    }
    static std::string Timer(EventListItem& row) { return row.timerText->text(); }
    // Matches by substring, so a queue name that carries more than the type name still counts;
    // each comparison adds 0 or 1.
    int ListWindows() {
        int n = 0;
        for (const std::string& name : MainQueue()) n += name.find("KVEventsListPopup") != std::string::npos;
        return n;
    }
};

TEST_F(EventsListTest, TheTitleCountsTheEventsUnlessTheCountIsSwitchedOff) {
    LoadLobby(8);
    AddEvent("WildWordWeekend", 3600);
    AddEvent("PiggyBank", 7200);
    KVEventsListPopup* list = Open();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->titleText->text(), "EVENTS (2)");
    EXPECT_EQ(Rows(*list).size(), 2u);

    // The variant gets a template name of its own, so the ordinary list is untouched. The flag is
    // cleared while the template is built because the title is read straight after Instantiate,
    // with no frame in which a later change could take effect. The same two events are still
    // running, yet no count appears.
    engine::Templates::Register("Prefabs/Windows/QuietEventsList", [](engine::GameObject& root) {
        KVEventsListPopup::BuildTemplate(root);
        root.GetComponent<KVEventsListPopup>()->displayEventQuantity = false;
    });
    engine::GameObject* quiet = engine::Templates::Instantiate("Prefabs/Windows/QuietEventsList", &canvas->transform());
    ASSERT_NE(quiet, nullptr);
    EXPECT_EQ(quiet->GetComponent<KVEventsListPopup>()->titleText->text(), "ACTIVE EVENTS");
}

// The event ending after 7200 s is added before the one ending after 3600 s, so the expected order
// cannot come from insertion. Display names are set before the list opens, in time for the rows to
// be built with them.
TEST_F(EventsListTest, RowsShowTheirEventsInDisplayOrderWithTheirTitlesAndCaptions) {
    LoadLobby(8);
    RecorderPtr later = AddEvent("PiggyBank", 7200);
    later->displayName = "PIGGY BANK";
    RecorderPtr sooner = AddEvent("WildWordWeekend", 3600);
    sooner->displayName = "WILD WORDS";
    KVEventsListPopup* list = Open();
    ASSERT_NE(list, nullptr);
    std::vector<EventListItem*> rows = Rows(*list);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->titleText->text(), "WILD WORDS") << "the earlier end first";
    EXPECT_EQ(rows[1]->titleText->text(), "PIGGY BANK");
    EXPECT_EQ(rows[0]->viewEventButtonText->text(), "VIEW EVENT");
    EXPECT_NE(rows[0]->prefabs->FindStricklyTypeNamedPrefab("EventListItemContent"), nullptr)
        << "the base handler's content";
}

// Formatting is a static function, so no lobby is needed. Three TimeSpan arguments are hours,
// minutes and seconds, four begin with days: (2, 3, 4, 5) gives "2d 3h 4m 5s". Parts that are zero
// stay in the text.
TEST(EventListTimer, ShowsDaysHoursMinutesAndSecondsWithoutLeadingZeros) {
    struct Case {
        engine::TimeSpan left;
        const char* text;
    };
    const Case cases[] = {
        {engine::TimeSpan(1, 0, 0), "0d 1h 0m 0s"},
        {engine::TimeSpan(2, 3, 4, 5), "2d 3h 4m 5s"},
        {engine::TimeSpan(0, 0, 59), "0d 0h 0m 59s"},
        {engine::TimeSpan::Zero, "0d 0h 0m 0s"},
    };
    for (const Case& c : cases) EXPECT_EQ(EventListItem::FormatTimeLeft(c.left), c.text);
}

TEST_F(EventsListTest, TimersCountDownEachSecond) {
    LoadLobby(8);
    // Half a second of margin: the row reads the time a few frames after this.
    AddEvent("WildWordWeekend", 3600.5);
    // Open() is avoided here: its half second of frames would use up the whole margin and the
    // first reading would already be below an hour.
    MetaGameBehavior::Current().ShowUGUIMonolith<KVEventsListPopup>(false);
    ASSERT_TRUE(StepUntil([] { return ShownWindow<KVEventsListPopup>() != nullptr; }));
    EventListItem* row = Rows(*ShownWindow<KVEventsListPopup>()).at(0);
    EXPECT_EQ(Timer(*row), "0d 1h 0m 0s");
    // Fractions are cut off. Slightly under 3600.5 s reads as a full hour, one second later
    // slightly under 3599.5 s reads 59m 59s, and two more seconds give 59m 57s.
    RunFor(1.0);
    EXPECT_EQ(Timer(*row), "0d 0h 59m 59s");
    RunFor(2.0);
    EXPECT_EQ(Timer(*row), "0d 0h 59m 57s");
}

TEST_F(EventsListTest, AnEndlessEventShowsADashAndAHandlerMayShowItsOwnTimerText) {
    LoadLobby(8);
    RecorderPtr endless = AddEvent("WildWordWeekend", 3600);
    // Overwrites the 3600 s end given above before the list opens. MaxValue marks an event without
    // an end, which moves it behind the 7200 s one, so row 0 is PiggyBank.
    endless->myEvent->timeEnd = engine::DateTime::MaxValue;
    RecorderPtr own = AddEvent("PiggyBank", 7200);
    own->customTimerText = "ENDS SOON";
    KVEventsListPopup* list = Open();
    ASSERT_NE(list, nullptr);
    std::vector<EventListItem*> rows = Rows(*list);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(Timer(*rows[0]), "ENDS SOON") << "the endless one sorts last";
    EXPECT_EQ(Timer(*rows[1]), "-");
    // Long enough for a one-second refresh to pass, which must not replace the dash with a
    // computed time.
    RunFor(1.2);
    EXPECT_EQ(Timer(*rows[1]), "-");
}

TEST_F(EventsListTest, ARowGoesWithinASecondOfItsEventCompleting) {
    LoadLobby(8);
    RecorderPtr done = AddEvent("WildWordWeekend", 3600);
    AddEvent("PiggyBank", 7200);
    KVEventsListPopup* list = Open();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(Rows(*list).size(), 2u);
    // The Ref turns empty when the row is destroyed, where a raw pointer would dangle and could
    // not be tested.
    engine::Ref<EventListItem> row(Rows(*list)[0]);
    // Nothing tells the list about the change; the row has to notice the flag at its next
    // one-second check. The 1.05 s below is that second plus a small margin.
    done->eventCompleted = true;
    RunFor(1.05);
    EXPECT_FALSE(row);
    EXPECT_EQ(Rows(*list).size(), 1u);
}

TEST_F(EventsListTest, WithoutAnEventControllerTheListClosesAtOnce) {
    LoadLobby(8);
    // Destruction takes effect with the frame, so the Step must come before the list is opened;
    // otherwise the controller could still be found.
    engine::Object::Destroy(&controller->gameObject());
    Step();
    MetaGameBehavior::Current().ShowUGUIMonolith<KVEventsListPopup>(false);
    RunFor(0.5);
    EXPECT_EQ(ShownWindow<KVEventsListPopup>(), nullptr);
    // Not being shown is not enough: a list left waiting in the queue would come up later.
    EXPECT_EQ(ListWindows(), 0);
}

TEST_F(EventsListTest, InTheGameSceneTheCloseButtonRestartsTheCategorySelectionAndChoosingAnEventDoesNot) {
    auto meta = trivia_scene::RecordSceneLoads();
    // The recorder reports the game scene although the lobby's screens are loaded, and the list's
    // behaviour follows that report.
    meta->activeScene = SceneType::Game;
    LoadLobby(8);
    auto& quiz = engine::GameObject::Create("ZBLMainController")->AddComponent<InitRecordingQuiz>();
    RecorderPtr event = AddEvent("WildWordWeekend", 3600);
    Step();

    KVEventsListPopup* list = Open();
    ASSERT_NE(list, nullptr);
    // Restarts are compared with this baseline, so any that happened during the set-up do not
    // matter.
    const int before = quiz.inits;
    ASSERT_TRUE(Tapped(list->closeButton->gameObject()));
    RunFor(0.5);
    EXPECT_EQ(quiz.inits, before + 1);
    EXPECT_EQ(ShownWindow<KVEventsListPopup>(), nullptr);

    list = Open();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(TappedNetworked(Rows(*list).at(0)->button->gameObject()));
    RunFor(0.5);
    EXPECT_EQ(quiz.inits, before + 1) << "choosing an event keeps the selection as it was";
    EXPECT_EQ(event->Matching("OnGameButtonPressed"), (std::vector<std::string>{"OnGameButtonPressed(true)"}))
        << "in the game scene the row calls the game press";
    EXPECT_EQ(ShownWindow<KVEventsListPopup>(), nullptr);
}

TEST_F(EventsListTest, ClosingTheEventsPopupBringsTheListBackOncePerTap) {
    LoadLobby(8);
    RecorderPtr event = AddEvent("WildWordWeekend", 3600);
    // The callback is stored in the event itself. Capturing the shared pointer would make the
    // event own itself and never be released.
    std::weak_ptr<KVEventHandler> weak = event;
    // Stands for a real event's press: it shows a popup that knows its handler, so that closing
    // the popup can report back to the event and trigger the waiting reopening.
    event->onPress = [weak] {
        if (auto* popup = dynamic_cast<hbtest::RecordingEventPopup*>(
                MetaGameBehavior::Current().ShowUGUIMonolith(hbtest::RecordingEventPopup::kType, false)))
            popup->handler = weak;
    };
    KVEventsListPopup* list = Open();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(TappedNetworked(Rows(*list).at(0)->button->gameObject()));
    RunFor(0.5);
    EXPECT_EQ(event->Matching("OnMainMenuButtonPressed"), (std::vector<std::string>{"OnMainMenuButtonPressed(true)"}));
    EXPECT_EQ(ShownWindow<KVEventsListPopup>(), nullptr) << "the list closed for the event";
    auto* popup = ShownWindow<hbtest::RecordingEventPopup>();
    ASSERT_NE(popup, nullptr);
    popup->CloseWindow();
    RunFor(0.5);
    list = ShownWindow<KVEventsListPopup>();
    ASSERT_NE(list, nullptr) << "the list is back";
    // The reopening was used up by this close; one left behind would bring the list back again at
    // a later, unrelated close.
    EXPECT_TRUE(event->OnMyPopupWasClosed_action.empty());

    // Two taps before the event's popup closes: two reopenings wait.
    EventListItem* row = Rows(*list).at(0);
    // The click event is invoked directly, twice without a frame between, so the list cannot close
    // between the two presses. Each press adds its own reopening.
    row->button->onClick().Invoke();
    row->button->onClick().Invoke();
    EXPECT_EQ(event->OnMyPopupWasClosed_action.size(), 2u);
    // The list is closed by hand first, so that the one found at the end can only come from the
    // waiting reopenings.
    list->CloseWindow();
    RunFor(0.5);
    ASSERT_EQ(ShownWindow<KVEventsListPopup>(), nullptr);
    event->OnMyEventPopupClosed();
    RunFor(0.5);
    EXPECT_TRUE(event->OnMyPopupWasClosed_action.empty()) << "both reopenings ran";
    EXPECT_NE(ShownWindow<KVEventsListPopup>(), nullptr);
}

// Suffix text and plus marker exclude each other and both start hidden. An empty suffix shows the
// plus, "rd" shows the text. The second call reuses the same object, so it also proves that the
// earlier marker is hidden again.
TEST_F(EventsListTest, TheLeaderboardContentShowsThePlusMarkerForAnEmptySuffix) {
    LoadLobby(8);
    engine::GameObject* made = engine::Templates::Instantiate(
        "game/Zorbalee/Prefabs/Events/Contents/EventListItemContentLeaderboard", &canvas->transform());
    ASSERT_NE(made, nullptr);
    auto* content = made->GetComponent<EventListItemContentLeaderboard>();
    ASSERT_NE(content, nullptr);
    EXPECT_FALSE(content->rank_suffix_plus_text->activeSelf());
    EXPECT_FALSE(content->rank_suffix_text->gameObject().activeSelf());

    content->SetupLeaderboardPlayerInfo("11", "", "1,250");
    EXPECT_TRUE(content->rank_suffix_plus_text->activeSelf());
    EXPECT_FALSE(content->rank_suffix_text->gameObject().activeSelf());
    EXPECT_EQ(content->rank_text->text(), "11");
    EXPECT_EQ(content->apples_text->text(), "1,250");

    content->SetupLeaderboardPlayerInfo("3", "rd", "40");
    EXPECT_FALSE(content->rank_suffix_plus_text->activeSelf());
    EXPECT_TRUE(content->rank_suffix_text->gameObject().activeSelf());
    EXPECT_EQ(content->rank_suffix_text->text(), "rd");
}

TEST_F(EventsListTest, EachContentClassHasItsTemplateAndTheProgressFormsSetTheirBar) {
    LoadLobby(8);
    for (const char* type : {"EventListItemContentProgressbar", "EventListItemContentWWW",
                             "EventListItemContentExtraChapterRewards"}) {
        SCOPED_TRACE(type);
        engine::GameObject* made = engine::Templates::Instantiate(
            std::string("game/Zorbalee/") + EventListItem::kContentsFolder + "/" + type, &canvas->transform());
        ASSERT_NE(made, nullptr);
        // The component is fetched by its base class and then checked for the exact registered
        // name, which shows that the derived forms are built as themselves and still share
        // SetupSlider. Caption and bar value are passed separately; 0.66 is not computed from
        // "2/3".
        EXPECT_TRUE(engine::TypeRegistry::Is(made->GetComponent<EventListItemContentProgressbar>(), type));
        auto* bar = made->GetComponent<EventListItemContentProgressbar>();
        bar->SetupSlider("2/3 LEVELS", 0.66f);
        EXPECT_FLOAT_EQ(bar->slider->value(), 0.66f);
        EXPECT_EQ(bar->text->text(), "2/3 LEVELS");
    }
}

}  // namespace
}  // namespace event_screens_test
