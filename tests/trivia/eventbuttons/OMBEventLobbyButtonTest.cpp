// The phrase title's event lobby button on the lobby stage: paging through
// three events to "VIEW ALL EVENTS" and back, the layout of its three listed
// event types and of any other, the heading, hiding while events are off,
// taps on a stale event, and the category-selection form of the button on a
// selection window: the event's game press, the selection closed and the
// quiz's offer restarted after the event's popup.
#include <gtest/gtest.h>

#include <optional>

#include "core/util/WidgetStyle.h"
#include "engine/render/SpriteCache.h"
#include "engine/resources/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "tests/events/framework/EventScreensFixture.h"
#include "titles/phrase/OMBEventLobbyButton.h"
#include "trivia/quiz/ZBLCategorySelection.h"
#include "trivia/quiz/ZBLMainController.h"

namespace event_screens_test {
namespace {

// Tests one paging button in two forms: the lobby piece, swapped in for the shared bar, and the
// bar built onto a selection window or a bare holder. Events adds recorder handlers and posts one
// controller update, after which the button shows the first of them. Paging and refreshes change
// its index, caption and layout; taps reach the handlers, whose recorded calls the tests read with
// Matching. The quiz subclass below replaces Init with a counter, so a restarted offer can be seen
// without a real quiz starting.
class InitCountingQuiz : public ZBLMainController {
public:
    int inits = 0;
    void Init(const std::optional<std::vector<std::string>>&, bool, bool) override { ++inits; }
};

// Lobby has to run before Events in the lobby tests, because it loads the stage and builds the
// button that the update in Events refreshes.
class OMBEventLobbyButtonTest : public EventScreensTest {
protected:
    // The lobby with the phrase button in place of the main title's bar.
    OMBEventLobbyButton& Lobby() {
        LoadLobby(8);
        // The shared bar is switched off so that only one event button is live on the canvas. The
        // lookup may find nothing, in which case there is nothing to hide.
        if (engine::GameObject* shared = engine::GameObject::Find(std::string("Canvas/") + ZBLEventButtonLobby::kLobbyPieceName))
            shared->SetActive(false);
        engine::GameObject* piece = engine::Templates::Instantiate(
            std::string("game/Ombrisa/Prefabs/LobbyPieces/") + OMBEventLobbyButton::kLobbyPieceName, &canvas->transform());
        EXPECT_NE(piece, nullptr) << "the phrase lobby piece is registered";
        Step();
        return *piece->GetComponent<OMBEventLobbyButton>();
    }
    // Each event ends 3600 later than the one before, so three types end at 3600, 7200 and 10800.
    // The list order is therefore also the order of ending, and the tests rely on the button
    // paging in that order.
    std::vector<RecorderPtr> Events(const std::vector<std::string>& types) {
        std::vector<RecorderPtr> out;
        double end = 3600;
        for (const std::string& type : types) {
            RecorderPtr h = AddEvent(type, end);
            h->showsEventUI = false;
            h->mainMenuButtonText = type + " NOW";
            out.push_back(h);
            end += 3600;
        }
        // Posted once after all handlers exist, so the button refreshes with the full list and
        // starts at its first entry.
        PostControllerUpdate();
        Step();
        return out;
    }
    static std::string Text(OMBEventLobbyButton& b) { return b.event_text->text(); }
    // The text area is 568 wide when it stands beside an icon and 602 for the view-all entry,
    // which has none; the height stays 170.
    static engine::Vector2 TextSize(OMBEventLobbyButton& b) {
        return b.event_text->GetComponent<engine::RectTransform>()->sizeDelta();
    }
};

// With three events the index runs from 0 to 3: 0 to 2 are the events and 3, one past the last, is
// the view-all entry. Going on from 3 wraps to 0, and going back from 0 wraps to 3.
TEST_F(OMBEventLobbyButtonTest, ThreeEventsPageToViewAllAndBackToTheFirst) {
    OMBEventLobbyButton& button = Lobby();
    Events({"BigQuiz", "PiggyBank", "ProgressiveIapSale"});
    EXPECT_EQ(button.eventsCounter->text(), "ACTIVE EVENTS:");
    EXPECT_TRUE(button.LeftButton->gameObject().activeSelf());
    EXPECT_EQ(Text(button), "BigQuiz NOW");
    button.NextEvent();
    button.NextEvent();
    ASSERT_EQ(button.CurrentEventIndex, 2);
    EXPECT_EQ(Text(button), "ProgressiveIapSale NOW");
    ASSERT_TRUE(Photographed("phrase-event-button"));

    // From here paging goes through a real tap on the arrow, which shows that the arrow is wired
    // to the same step as NextEvent.
    ASSERT_TRUE(Tapped(button.RightButton->gameObject()));
    EXPECT_EQ(button.CurrentEventIndex, 3);
    EXPECT_TRUE(button.showingAllEventsButton);
    EXPECT_EQ(Text(button), "VIEW ALL EVENTS");
    // The view-all entry hides the icon, widens the text and aligns it to the right. The way back
    // to index 0 must undo this, which the width check there confirms.
    EXPECT_FALSE(button.button_prefix->gameObject().activeSelf());
    EXPECT_EQ(TextSize(button), (engine::Vector2{602, 170}));
    EXPECT_EQ(button.iconTextLayout->childAlignment(), engine::TextAnchor::MiddleRight);
    ASSERT_TRUE(Photographed("phrase-event-button-view-all"));

    ASSERT_TRUE(Tapped(button.RightButton->gameObject()));
    EXPECT_EQ(button.CurrentEventIndex, 0);
    EXPECT_FALSE(button.showingAllEventsButton);
    EXPECT_EQ(Text(button), "BigQuiz NOW");
    EXPECT_EQ(TextSize(button), (engine::Vector2{568, 170}));
    // And backwards from the first to the view-all entry.
    button.PrevEvent();
    EXPECT_EQ(button.CurrentEventIndex, 3);
    EXPECT_EQ(Text(button), "VIEW ALL EVENTS");
}

TEST_F(OMBEventLobbyButtonTest, TheCaptionFollowsTheIconAndSizeRulesOfEachType) {
    // The icon is a pointer to a member, so the table can name a picture field before any button
    // exists. It is applied to the button later, inside the loop.
    struct Row {
        const char* type;
        ZBLEventButtonLobby::Picture ZBLEventButtonLobby::*icon;  // null: the handler's own
        engine::Color colour;
        bool nativeSize;
        int bestFit;
        float scale;
        int leftPadding;
    };
    const engine::Color white = engine::Color::white();
    // After the growing sale on purpose: its padding must not stay.
    const Row rows[] = {
        {"ProgressiveIapSale", &ZBLEventButtonLobby::progressiveIAPIcon,
         engine::Color(27 / 255.0f, 247 / 255.0f, 213 / 255.0f, 1), false, 56, 1.3f, 30},
        {"BigQuiz", &ZBLEventButtonLobby::bigQuizIcon, white, true, 65, 1, 0},
        {"PiggyBank", &ZBLEventButtonLobby::pbMenuSprite, white, true, 56, 0.8f, 0},
        {"Leaderboard", nullptr, white, true, 56, 1, 0},
    };
    OMBEventLobbyButton& button = Lobby();
    // Every handler offers this star. Listed types have to ignore it in favour of the button's own
    // picture, and only the Leaderboard row, whose icon is null, expects it.
    auto ownIcon = engine::render::SpriteCache::Default().Get("shape/star");
    RecorderPtr previous;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.type);
        // The previous event is ended first, so the row's event is the only one and the button
        // must display it.
        if (previous) EndEvent(previous);
        previous = AddEvent(row.type, 3600);
        previous->showsEventUI = false;
        previous->mainMenuButtonText = "CAPTION";
        previous->eventIcon = ownIcon;
        // A deliberately different size, so that the 0 expected further down can only come from
        // the refresh.
        button.event_text->SetFontSize(30);
        PostControllerUpdate();
        engine::Image& icon = *button.button_prefix;
        ZBLEventButtonLobby::Picture expected = row.icon ? button.*(row.icon) : ownIcon;
        ASSERT_NE(expected, nullptr);
        EXPECT_FALSE(expected->placeholder) << "the phrase art's icon is missing";
        EXPECT_EQ(icon.sprite(), expected);
        EXPECT_TRUE(icon.gameObject().activeSelf());
        EXPECT_EQ(icon.color(), row.colour);
        // Native-size rows must match the sprite's own dimensions exactly. The sale's icon is
        // instead fitted into its box, so only its kept aspect is checked.
        if (row.nativeSize) {
            EXPECT_EQ(icon.GetComponent<engine::RectTransform>()->sizeDelta(), expected->nativeSize());
        } else {
            EXPECT_TRUE(icon.preserveAspect());
        }
        EXPECT_FLOAT_EQ(icon.transform().localScale().x, row.scale);
        // Unlisted types keep the best fit the last listed one left; the
        // growing sale's 56 is what the first row set.
        EXPECT_EQ(button.event_text->resizeTextMaxSize(), row.bestFit);
        EXPECT_FLOAT_EQ(button.iconTextLayout->spacing(), 0);
        EXPECT_EQ(button.iconTextLayout->padding().left, row.leftPadding);
        EXPECT_EQ(button.iconTextLayout->childAlignment(), engine::TextAnchor::MiddleCenter);
        EXPECT_EQ(TextSize(button), (engine::Vector2{568, 170}));
        EXPECT_EQ(button.event_text->fontSize(), 0);
        EXPECT_EQ(Text(button), "CAPTION");
    }
    // The Leaderboard row is what makes this check count, being the one type without a layout of
    // its own.
    EXPECT_EQ(LogCount(engine::LogLevel::Error, "no layout for event type"), 0) << "other types are no error here";
}

TEST_F(OMBEventLobbyButtonTest, ATapOnAnEventCompletedSinceTheLastRefreshOnlyRefreshes) {
    OMBEventLobbyButton& button = Lobby();
    std::vector<RecorderPtr> events = Events({"BigQuiz", "PiggyBank"});
    // Completed without a controller update, so the button still displays BigQuiz and the tap
    // itself has to notice the change.
    events[0]->eventCompleted = true;
    ASSERT_TRUE(TappedNetworked(button.event_button->gameObject()));
    EXPECT_TRUE(events[0]->Matching("OnMainMenuButtonPressed").empty());
    EXPECT_EQ(Text(button), "PiggyBank NOW") << "the refresh moved on to the event left";

    // The same button now acts on PiggyBank. This tap does reach its handler, which shows that the
    // first one was spent on the refresh.
    ASSERT_TRUE(TappedNetworked(button.event_button->gameObject()));
    EXPECT_EQ(events[1]->Matching("OnMainMenuButtonPressed"), (std::vector<std::string>{"OnMainMenuButtonPressed(true)"}));
    EXPECT_TRUE(events[1]->OnMyPopupWasClosed_action.empty()) << "the lobby restarts nothing";
}

// In the lobby form only the container and the inner button hide. The button's own object stays
// active through all three states: no event yet, one running, and that one ended.
TEST_F(OMBEventLobbyButtonTest, WithEventsOffTheButtonAndItsContainerHide) {
    OMBEventLobbyButton& button = Lobby();
    EXPECT_FALSE(button.eventsCointainer->activeSelf());
    EXPECT_FALSE(button.event_button->gameObject().activeSelf());
    std::vector<RecorderPtr> events = Events({"BigQuiz"});
    EXPECT_TRUE(button.eventsCointainer->activeSelf());
    EXPECT_TRUE(button.event_button->gameObject().activeSelf());
    EndEvent(events[0]);
    PostControllerUpdate();
    EXPECT_FALSE(button.eventsCointainer->activeSelf());
    EXPECT_FALSE(button.event_button->gameObject().activeSelf());
    EXPECT_TRUE(button.gameObject().activeSelf()) << "the lobby button stays to hear the controller";
}

TEST_F(OMBEventLobbyButtonTest, AsTheSelectionBarATapPlaysTheEventClosesTheSelectionAndRestartsTheOffer) {
    LoadLobby(8);
    auto& quiz = engine::GameObject::Create("Quiz")->AddComponent<InitCountingQuiz>();
    std::vector<RecorderPtr> events = Events({"PiggyBank"});
    // A selection window carrying the phrase button as its event bar.
    auto* selection = MetaGameBehavior::Current().ShowUGUIMonolith<ZBLCategorySelection>(false);
    ASSERT_NE(selection, nullptr);
    // Gives the window time to open before it is looked up as the shown one.
    RunFor(0.5);
    ASSERT_EQ(ShownWindow<ZBLCategorySelection>(), selection);
    // The window's own event bar, if it has one, is turned off so that the phrase bar is the only
    // one in play.
    if (selection->eventButton) selection->eventButton->gameObject().SetActive(false);
    engine::GameObject& holder = *engine::GameObject::Create<engine::RectTransform>("PhraseBar", &selection->gameObject());
    WidgetStyle::Place(holder, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -200}, {760, 176});
    // Built asleep, as a window's template is, and woken with its fields set.
    holder.SetActive(false);
    OMBEventLobbyButton& bar = OMBEventLobbyButton::Build(holder, true);
    holder.SetActive(true);
    ASSERT_TRUE(bar.categorySelectPopupEventBar);
    Step();
    bar.UpdateDisplay();
    Step();
    ASSERT_TRUE(holder.activeInHierarchy());
    EXPECT_EQ(holder.GetComponent<engine::CanvasGroup>()->alpha(), 1.0f);
    EXPECT_EQ(Text(bar), "PiggyBank NOW");

    // In this form the tap counts as a game press, not a main menu press, and it leaves one
    // callback on the handler for the closing of the event's popup.
    ASSERT_TRUE(TappedNetworked(bar.event_button->gameObject()));
    EXPECT_EQ(events[0]->Matching("OnGameButtonPressed"), (std::vector<std::string>{"OnGameButtonPressed(true)"}));
    EXPECT_TRUE(events[0]->Matching("OnMainMenuButtonPressed").empty());
    ASSERT_EQ(events[0]->OnMyPopupWasClosed_action.size(), 1u);
    RunFor(0.5);
    EXPECT_EQ(ShownWindow<ZBLCategorySelection>(), nullptr) << "the selection closed for the event";
    EXPECT_EQ(quiz.inits, 0) << "the offer waits for the event's popup";
    // Runs the callback left by the tap. The quiz is initialised exactly once, and only now,
    // although the selection window closed earlier.
    events[0]->OnMyEventPopupClosed();
    EXPECT_EQ(quiz.inits, 1);
}

// Unlike the lobby form, the selection bar switches off the very object it was built on.
TEST_F(OMBEventLobbyButtonTest, AsTheSelectionBarItHidesItselfWhileEventsAreOff) {
    LoadLobby(8);
    engine::GameObject& holder = *engine::GameObject::Create<engine::RectTransform>("PhraseBar", canvas);
    OMBEventLobbyButton& bar = OMBEventLobbyButton::Build(holder, true);
    Step();
    bar.UpdateDisplay();
    EXPECT_FALSE(holder.activeSelf());
}

}  // namespace
}  // namespace event_screens_test
