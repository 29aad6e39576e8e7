// The live-event bar of the lobby and its copy in the category selection:
// paging through the running events and the view-all slot, hiding without
// events, the layout by event type, the delayed refresh on a language change
// and the taps handed to the handlers.
#include <gtest/gtest.h>

#include <optional>

#include "engine/render/SpriteCache.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "events/framework/KVEventsListPopup.h"
#include "services/AmplitudePluginHelper.h"
#include "tests/events/framework/EventScreensFixture.h"
#include "trivia/progression/ZBLEventButtonLobby.h"
#include "trivia/quiz/ZBLCategorySelection.h"
#include "trivia/quiz/ZBLMainController.h"

namespace event_screens_test {
namespace {

// Counts the quiz's category-selection restarts instead of building an offer.
class InitRecordingQuiz : public ZBLMainController {
public:
    int inits = 0;
    // The arguments are ignored and nothing is built; a test only needs to know whether and when
    // the restart came.
    void Init(const std::optional<std::vector<std::string>>&, bool, bool) override { ++inits; }
};

// Fixture for the bar that the loaded lobby places under its canvas. Most tests start events
// through Events, which also refreshes the bar, then page with NextEvent or real taps and read the
// bar's public widgets.
class EventBarTest : public EventScreensTest {
protected:
    // The bar is looked up by its path, so LoadLobby has to run first. The result is null if the
    // piece is not found, which is why the tests assert on it before use.
    static ZBLEventButtonLobby* Bar() {
        engine::GameObject* go =
            engine::GameObject::Find(std::string("Canvas/") + ZBLEventButtonLobby::kLobbyPieceName);
        return go ? go->GetComponent<ZBLEventButtonLobby>() : nullptr;
    }
    static std::string Text(ZBLEventButtonLobby& bar) { return bar.event_text->text(); }
    // This one takes the parents into account: a widget under an inactive container is not active
    // here, though its own flag may be on.
    static bool Active(const engine::Component* c) { return c && c->gameObject().activeInHierarchy(); }
    // True only if both arrows are on. A false result could still mean that one of them shows, so
    // the test with a single event checks each arrow separately.
    static bool ArrowsShown(ZBLEventButtonLobby& bar) {
        return bar.LeftButton->gameObject().activeSelf() && bar.RightButton->gameObject().activeSelf();
    }
    static engine::Vector2 TextSize(ZBLEventButtonLobby& bar) {
        return bar.event_text->GetComponent<engine::RectTransform>()->sizeDelta();
    }
    // A running event that the lobby's event panel leaves to the bar.
    RecorderPtr Add(const std::string& type, double endSeconds) {
        RecorderPtr h = AddEvent(type, endSeconds);
        h->showsEventUI = false;
        return h;
    }
    // Running events named after their types, ending one hour apart in order.
    std::vector<RecorderPtr> Events(const std::vector<std::string>& types) {
        std::vector<RecorderPtr> out;
        // With three types the ends are 3600, 7200 and 10800, so the page order expected by the
        // tests is the order of the names passed in.
        double end = 3600;
        for (const std::string& type : types) {
            RecorderPtr h = Add(type, end);
            h->mainMenuButtonText = type + " NOW";
            out.push_back(h);
            end += 3600;
        }
        // The update tells the bar about the new events and the frame lets it settle, so callers
        // can read captions right after this helper returns.
        PostControllerUpdate();
        Step();
        return out;
    }
    // The view-all slot has its own look: text aligned to the right in a larger 602 by 170 box and
    // no icon. Event pages use centred content and a 568 by 140 box, so paging has to switch both
    // ways.
    void ExpectViewAll(ZBLEventButtonLobby& bar) {
        EXPECT_TRUE(bar.showingAllEventsButton);
        EXPECT_EQ(Text(bar), "VIEW ALL EVENTS");
        EXPECT_EQ(bar.event_text->resizeTextMaxSize(), 65);
        EXPECT_EQ(bar.iconTextLayout->childAlignment(), engine::TextAnchor::MiddleRight);
        EXPECT_EQ(TextSize(bar), (engine::Vector2{602, 170}));
        EXPECT_FALSE(bar.button_prefix->gameObject().activeSelf());
    }
};

TEST_F(EventBarTest, OneEventHasNoArrowsAndNextGoesToViewAllAndBack) {
    LoadLobby(8);
    Events({"BigQuiz"});
    ZBLEventButtonLobby* bar = Bar();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(Active(bar->event_button.get()));
    EXPECT_TRUE(bar->eventsCointainer->activeSelf());
    EXPECT_EQ(Text(*bar), "BigQuiz NOW");
    EXPECT_EQ(bar->eventsCounter->text(), "ACTIVE EVENTS");
    EXPECT_FALSE(bar->LeftButton->gameObject().activeSelf());
    EXPECT_FALSE(bar->RightButton->gameObject().activeSelf());

    // One event makes two slots: index 0 is the event and index 1, equal to the number of events,
    // is view-all. The next step wraps from 1 back to 0.
    bar->NextEvent();
    EXPECT_EQ(bar->CurrentEventIndex, 1);
    ExpectViewAll(*bar);
    bar->NextEvent();
    EXPECT_EQ(bar->CurrentEventIndex, 0);
    EXPECT_FALSE(bar->showingAllEventsButton);
    EXPECT_EQ(Text(*bar), "BigQuiz NOW");
    // The view-all slot had switched the icon off, so returning to an event has to switch it on
    // again.
    EXPECT_TRUE(bar->button_prefix->gameObject().activeSelf());
}

TEST_F(EventBarTest, WithThreeEventsTheArrowsCycleThroughEveryEventAndTheViewAllSlot) {
    LoadLobby(8);
    Events({"BigQuiz", "TriviaMasters", "Leaderboard"});
    ZBLEventButtonLobby* bar = Bar();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(ArrowsShown(*bar));
    EXPECT_EQ(Text(*bar), "BigQuiz NOW");

    // Previous from the first event.
    ASSERT_TRUE(Tapped(bar->LeftButton->gameObject()));
    // Three events make four slots, 0 to 3. Going back from slot 0 wraps to slot 3, which is
    // view-all.
    EXPECT_EQ(bar->CurrentEventIndex, 3);
    ExpectViewAll(*bar);

    // Then forward through all of them, by real taps on the right arrow.
    const std::vector<std::string> expected = {"BigQuiz NOW", "TriviaMasters NOW", "Leaderboard NOW"};
    for (size_t i = 0; i < expected.size(); ++i) {
        // The first tap leaves slot 3 and wraps to 0, so after tap number i, counted from zero,
        // the index equals i.
        ASSERT_TRUE(Tapped(bar->RightButton->gameObject()));
        EXPECT_EQ(bar->CurrentEventIndex, static_cast<int>(i));
        EXPECT_FALSE(bar->showingAllEventsButton);
        EXPECT_EQ(Text(*bar), expected[i]);
    }
    // Next from the third.
    ASSERT_TRUE(Tapped(bar->RightButton->gameObject()));
    ExpectViewAll(*bar);
    EXPECT_TRUE(ArrowsShown(*bar)) << "the arrows stay in the view-all slot";
}

TEST_F(EventBarTest, AnEventThatEndsWhileShownGivesWayToTheFirstOnTheNextUpdate) {
    LoadLobby(8);
    std::vector<RecorderPtr> events = Events({"BigQuiz", "TriviaMasters"});
    ZBLEventButtonLobby* bar = Bar();
    ASSERT_NE(bar, nullptr);
    bar->NextEvent();
    ASSERT_EQ(Text(*bar), "TriviaMasters NOW");
    // Ending the event does not touch the bar by itself; the stale caption stays until the
    // controller posts its update.
    EndEvent(events[1]);
    EXPECT_EQ(Text(*bar), "TriviaMasters NOW") << "nothing refreshes before the controller says so";
    PostControllerUpdate();
    // With one event left, index 1 would now mean the view-all slot. The bar must return to index
    // 0 instead of keeping the old number.
    EXPECT_EQ(bar->CurrentEventIndex, 0);
    EXPECT_EQ(Text(*bar), "BigQuiz NOW");
    EXPECT_EQ(bar->currentEventHandler, events[0]);
}

TEST_F(EventBarTest, AProgressMessageRefreshesAtOnceAndALanguageChangeOneFrameLater) {
    LoadLobby(8);
    std::vector<RecorderPtr> events = Events({"BigQuiz"});
    ZBLEventButtonLobby* bar = Bar();
    ASSERT_NE(bar, nullptr);
    // The handler's text is changed without telling the bar, so a new caption can only come from a
    // message that makes the bar read the handler again.
    events[0]->mainMenuButtonText = "QUIZ GRANDE";
    NotificationCenter::DefaultCenter()->PostNotification(nullptr, ZBLEventButtonLobby::kLocalizeMessage);
    EXPECT_EQ(Text(*bar), "BigQuiz NOW") << "the language change waits a frame";
    Step();
    EXPECT_EQ(Text(*bar), "QUIZ GRANDE");

    events[0]->mainMenuButtonText = "BIG QUIZ 2/5";
    // No frame passes between this message and the check below, unlike the language change above,
    // so the refresh has to happen inside the post itself.
    NotificationCenter::DefaultCenter()->PostNotification(
        nullptr, KavelinEventsController::NOTIFICATION_GAME_EVENT_HANDLER_PROGRESS);
    EXPECT_EQ(Text(*bar), "BIG QUIZ 2/5");
}

TEST_F(EventBarTest, WithoutRunningEventsTheLobbyBarHidesItsContainerAndTheSelectionBarItself) {
    LoadLobby(8);
    ZBLEventButtonLobby* bar = Bar();
    ASSERT_NE(bar, nullptr);
    // Only the inner container goes off. If the bar's own object were switched off as well, the
    // next event could not bring the container back through the controller's update.
    EXPECT_FALSE(bar->eventsCointainer->activeSelf());
    EXPECT_TRUE(bar->gameObject().activeSelf()) << "the lobby bar itself stays to hear the controller";

    engine::GameObject& holder = *engine::GameObject::Create<engine::RectTransform>("SelectionBar", canvas);
    // Passing true builds the category selection's variant. It has no need to stay active and
    // switches off its whole holder when no event runs.
    ZBLEventButtonLobby& inSelection = ZBLEventButtonLobby::Build(holder, true);
    Step();
    inSelection.UpdateDisplay();
    EXPECT_FALSE(holder.activeSelf());

    // An event starts: both show.
    std::vector<RecorderPtr> events = Events({"Leaderboard"});
    // The lobby bar has already refreshed inside Events. The selection bar is still hidden and is
    // refreshed by hand on the next line.
    EXPECT_TRUE(bar->eventsCointainer->activeSelf());
    inSelection.UpdateDisplay();
    EXPECT_TRUE(holder.activeSelf());
    EXPECT_EQ(holder.GetComponent<engine::CanvasGroup>()->alpha(), 1.0f);
    EXPECT_EQ(inSelection.event_text->text(), "Leaderboard NOW");

    // It ends: both hide again.
    EndEvent(events[0]);
    // Now that the selection bar is active, the controller update alone is enough to hide it; no
    // direct UpdateDisplay call is needed.
    PostControllerUpdate();
    EXPECT_FALSE(bar->eventsCointainer->activeSelf());
    EXPECT_FALSE(bar->event_button->gameObject().activeSelf());
    EXPECT_FALSE(holder.activeSelf());
}

// ---- layout by event type ----

struct LayoutRow {
    const char* type;
    // A pointer to one of the bar's sprite members, so that a row can name the picture before any
    // bar exists; it is applied to the real bar inside the loop.
    ZBLEventButtonLobby::Picture ZBLEventButtonLobby::*icon;  // null: the handler's own
    engine::Color colour;
    // True expects the icon at its sprite's native size. False expects only that the icon keeps
    // its aspect ratio, with the size checked separately when the row gives one.
    bool ownSize;
    // Empty means that no fixed size is checked. ProgressiveIapSale has neither its own size nor a
    // fixed one, so for it only the aspect flag is tested.
    std::optional<engine::Vector2> size;
    int bestFit;
    // Expected for both x and y, as the icon is scaled evenly.
    float scale;
    float spacing;
    int leftPadding;
};

// One bar goes through all the rows in turn, so each row also proves that the settings of the row
// before are gone. For example, YouBetcha leaves a spacing of -60 and TriviaMasters, next in the
// list, must be back at 0.
TEST_F(EventBarTest, EachEventTypeShapesTheIconAndTextByItsRow) {
    const engine::Color white = engine::Color::white();
    const LayoutRow rows[] = {
        {"ProgressiveIapSale", &ZBLEventButtonLobby::progressiveIAPIcon,
         engine::Color(0.1058824f, 0.9686275f, 0.8352941f, 1), false, std::nullopt, 56, 1.3f, 0, 30},
        {"StarChampionship", &ZBLEventButtonLobby::starChampionshipIcon, white, true, std::nullopt, 56, 0.8f, -10, 10},
        {"Special Categories", nullptr, white, false, engine::Vector2{135, 135}, 52, 1, 7, 20},
        {"BigQuiz", &ZBLEventButtonLobby::bigQuizIcon, white, true, std::nullopt, 65, 1, 0, 10},
        {"FreeFriday", &ZBLEventButtonLobby::freeFridayIcon, white, true, std::nullopt, 65, 0.6f, -60, -30},
        {"YouBetcha", &ZBLEventButtonLobby::youBetchaIcon, white, true, std::nullopt, 65, 0.6f, -60, -30},
        {"TriviaMasters", &ZBLEventButtonLobby::triviaMastersIcon, white, true, std::nullopt, 65, 0.8f, 0, 10},
        {"TriviaPursuit", &ZBLEventButtonLobby::triviaPursuitIcon, white, true, std::nullopt, 65, 0.8f, 0, 10},
        {"Leaderboard", &ZBLEventButtonLobby::leaderboardIcon, white, true, std::nullopt, 65, 1.1f, 0, 10},
        {"PiggyBank", &ZBLEventButtonLobby::pbMenuSprite, white, true, std::nullopt, 56, 0.8f, 0, 10},
        {"CrazyCategories", &ZBLEventButtonLobby::crazyCategoriesIcon, white, false, engine::Vector2{160, 160}, 56, 1,
         -10, 10},
        {"FlashSale", &ZBLEventButtonLobby::flashSaleIcon, white, true, std::nullopt, 53, 0.8f, -16, 0},
    };
    LoadLobby(8);
    ZBLEventButtonLobby* bar = Bar();
    ASSERT_NE(bar, nullptr);
    auto ownIcon = engine::render::SpriteCache::Default().Get("shape/star");
    RecorderPtr previous;
    for (const LayoutRow& row : rows) {
        SCOPED_TRACE(row.type);
        // The event of the previous row is ended first. Otherwise two events would run at once,
        // and the older one could keep the slot that the new row is meant to fill.
        if (previous) EndEvent(previous);
        previous = Add(row.type, 3600);
        previous->mainMenuButtonText = "CAPTION";
        previous->eventIcon = ownIcon;
        // The text's size is put back by every refresh; spoil it to see that.
        bar->event_text->SetFontSize(30);
        PostControllerUpdate();

        engine::Image& icon = *bar->button_prefix;
        // Rows without a member expect the handler's own icon, here the star. "Special Categories"
        // is the only such row.
        ZBLEventButtonLobby::Picture expected = row.icon ? bar->*(row.icon) : ownIcon;
        ASSERT_NE(expected, nullptr);
        // For most rows both sides of the sprite comparison come from the bar, so a placeholder
        // would simply match itself. This check is what notices absent art.
        EXPECT_FALSE(expected->placeholder) << "the bar's icon art is missing";
        EXPECT_EQ(icon.sprite(), expected);
        EXPECT_TRUE(icon.gameObject().activeSelf());
        EXPECT_EQ(icon.color(), row.colour);
        const engine::Vector2 iconSize = icon.GetComponent<engine::RectTransform>()->sizeDelta();
        if (row.ownSize) {
            EXPECT_EQ(iconSize, expected->nativeSize());
        } else {
            EXPECT_TRUE(icon.preserveAspect());
        }
        if (row.size) {
            EXPECT_EQ(iconSize, *row.size);
        }
        EXPECT_FLOAT_EQ(icon.transform().localScale().x, row.scale);
        EXPECT_FLOAT_EQ(icon.transform().localScale().y, row.scale);
        EXPECT_EQ(bar->event_text->resizeTextMaxSize(), row.bestFit);
        EXPECT_FLOAT_EQ(bar->iconTextLayout->spacing(), row.spacing);
        EXPECT_EQ(bar->iconTextLayout->padding().left, row.leftPadding);
        EXPECT_EQ(bar->iconTextLayout->childAlignment(), engine::TextAnchor::MiddleCenter);
        // The text box is the same for every event type; only the view-all slot uses another size.
        EXPECT_EQ(TextSize(*bar), (engine::Vector2{568, 140}));
        // The refresh must replace the 30 set before the update with 0.
        EXPECT_EQ(bar->event_text->fontSize(), 0);
        EXPECT_EQ(Text(*bar), "CAPTION");
    }
}

TEST_F(EventBarTest, AnUnlistedTypeLogsItsTypeAndKeepsTheResetLayout) {
    LoadLobby(8);
    ZBLEventButtonLobby* bar = Bar();
    ASSERT_NE(bar, nullptr);
    // A row that moves everything first, then the unlisted type.
    std::vector<RecorderPtr> events = Events({"FreeFriday"});
    // Makes sure that the first event really moved the layout. Without it, the later check for a
    // spacing of 0 could pass although nothing had been reset.
    ASSERT_FLOAT_EQ(bar->iconTextLayout->spacing(), -60);
    EndEvent(events[0]);
    RecorderPtr odd = Add("HarvestMoon", 3600);
    odd->mainMenuButtonText = "WILD WORDS";
    PostControllerUpdate();
    EXPECT_EQ(LogCount(engine::LogLevel::Error, "no layout for event type HarvestMoon"), 1);
    // The unlisted type ends up with the plain values: scale 1, spacing 0, left padding 10 and the
    // usual text box. The handler's caption must still appear, so the error does not cut the
    // refresh short.
    EXPECT_FLOAT_EQ(bar->button_prefix->transform().localScale().x, 1);
    EXPECT_FLOAT_EQ(bar->iconTextLayout->spacing(), 0);
    EXPECT_EQ(bar->iconTextLayout->padding().left, 10);
    EXPECT_EQ(bar->iconTextLayout->childAlignment(), engine::TextAnchor::MiddleCenter);
    EXPECT_EQ(TextSize(*bar), (engine::Vector2{568, 140}));
    EXPECT_EQ(Text(*bar), "WILD WORDS");
}

// ---- taps ----

TEST_F(EventBarTest, ATapOnACompletedOrHiddenEventOnlyRefreshesTheBar) {
    LoadLobby(8);
    std::vector<RecorderPtr> events = Events({"BigQuiz", "TriviaMasters"});
    ZBLEventButtonLobby* bar = Bar();
    ASSERT_NE(bar, nullptr);
    // The flag changes without a controller update, so the bar still shows BigQuiz when it is
    // tapped. The tap therefore has to ask the handler for its current state.
    events[0]->eventCompleted = true;
    ASSERT_TRUE(TappedNetworked(bar->event_button->gameObject()));
    EXPECT_TRUE(events[0]->Matching("OnMainMenuButtonPressed").empty());
    // The refresh no longer counts the completed event: the other one shows.
    EXPECT_EQ(Text(*bar), "TriviaMasters NOW");

    // BigQuiz is already completed, so hiding TriviaMasters leaves no event that counts, and the
    // container must go off as part of the same tap.
    events[1]->hidden = true;
    ASSERT_TRUE(TappedNetworked(bar->event_button->gameObject()));
    EXPECT_TRUE(events[1]->Matching("OnMainMenuButtonPressed").empty());
    EXPECT_FALSE(bar->eventsCointainer->activeSelf()) << "no event counts any more";
}

TEST_F(EventBarTest, TheLobbyBarHandsTheTapToTheEventWithTheConnectionResult) {
    LoadLobby(8);
    std::vector<RecorderPtr> events = Events({"BigQuiz", "TriviaMasters"});
    ZBLEventButtonLobby* bar = Bar();
    ASSERT_NE(bar, nullptr);
    bar->NextEvent();
    ASSERT_TRUE(TappedNetworked(bar->event_button->gameObject()));
    // The whole list is compared, so a second press or a different argument fails the test as
    // well.
    EXPECT_EQ(events[1]->Matching("OnMainMenuButtonPressed"), (std::vector<std::string>{"OnMainMenuButtonPressed(true)"}));
    EXPECT_TRUE(events[0]->Matching("OnMainMenuButtonPressed").empty());
    // In this list the selection bar leaves its restart callback; the lobby bar must add none.
    EXPECT_TRUE(events[1]->OnMyPopupWasClosed_action.empty()) << "the lobby restarts nothing";

    // The connection is off only for this one tap and is restored before the checks. The press
    // must still reach the handler, now with false, so that the handler can react to being
    // offline.
    ASSERT_NO_FATAL_FAILURE(Offline(true));
    ASSERT_TRUE(TappedNetworked(bar->event_button->gameObject()));
    ASSERT_NO_FATAL_FAILURE(Offline(false));
    EXPECT_EQ(events[1]->Matching("OnMainMenuButtonPressed"),
              (std::vector<std::string>{"OnMainMenuButtonPressed(true)", "OnMainMenuButtonPressed(false)"}));
}

TEST_F(EventBarTest, TheViewAllSlotOpensTheEventsListAndMarksTheAccessPoint) {
    LoadLobby(8);
    std::vector<RecorderPtr> events = Events({"BigQuiz"});
    ZBLEventButtonLobby* bar = Bar();
    ASSERT_NE(bar, nullptr);
    // With a single event, one step is enough to reach the view-all slot.
    bar->NextEvent();
    ASSERT_TRUE(bar->showingAllEventsButton);
    ASSERT_TRUE(TappedNetworked(bar->event_button->gameObject()));
    RunFor(0.5);
    EXPECT_NE(ShownWindow<KVEventsListPopup>(), nullptr);
    EXPECT_EQ(AmplitudePluginHelper::LastFeatureAccessPoint(),
              AmplitudePluginHelper::FeatureAccessPoints::lobby_event_button);
    // The running event must not receive a press when the tap belongs to the view-all slot.
    EXPECT_TRUE(events[0]->Matching("OnMainMenuButtonPressed").empty());
}

TEST_F(EventBarTest, TheSelectionBarRunsTheGamePressRestartsTheOfferAfterThePopupAndClosesTheSelection) {
    LoadLobby(8);
    // Created before the selection opens, so that the restart under test ends in this counter.
    auto& quiz = engine::GameObject::Create("Quiz")->AddComponent<InitRecordingQuiz>();
    std::vector<RecorderPtr> events = Events({"Leaderboard"});
    auto* selection = MetaGameBehavior::Current().ShowUGUIMonolith<ZBLCategorySelection>(false);
    ASSERT_NE(selection, nullptr);
    RunFor(0.5);
    ASSERT_EQ(ShownWindow<ZBLCategorySelection>(), selection);
    ASSERT_NE(selection->eventButton, nullptr);
    ZBLEventButtonLobby& bar = *selection->eventButton;
    EXPECT_TRUE(bar.categorySelectPopupEventBar);
    // The selection's bar is refreshed by hand and given a frame, so that it is active and filled
    // before the tap.
    bar.UpdateDisplay();
    Step();
    ASSERT_TRUE(bar.gameObject().activeInHierarchy());
    EXPECT_EQ(bar.event_text->text(), "Leaderboard NOW");

    ASSERT_TRUE(TappedNetworked(bar.event_button->gameObject()));
    // The category selection belongs to a running game, so the tap must arrive as a game press and
    // never as a main menu press.
    EXPECT_EQ(events[0]->Matching("OnGameButtonPressed"), (std::vector<std::string>{"OnGameButtonPressed(true)"}));
    EXPECT_TRUE(events[0]->Matching("OnMainMenuButtonPressed").empty());
    // Exactly one callback has to be waiting right after the tap, before the event's popup closes.
    // Two would restart the offer twice.
    ASSERT_EQ(events[0]->OnMyPopupWasClosed_action.size(), 1u);
    RunFor(0.5);
    EXPECT_EQ(ShownWindow<ZBLCategorySelection>(), nullptr) << "the selection closed for the event";
    EXPECT_EQ(quiz.inits, 0) << "the offer waits for the event's popup";

    // Closing the event's popup runs the waiting callback: the count goes from 0 to 1. A restart
    // any earlier would already have failed the check above.
    events[0]->OnMyEventPopupClosed();
    EXPECT_EQ(quiz.inits, 1);
}

TEST_F(EventBarTest, TheSelectionBarsViewAllSlotOpensTheListAndClosesTheSelection) {
    LoadLobby(8);
    Events({"BigQuiz"});
    auto* selection = MetaGameBehavior::Current().ShowUGUIMonolith<ZBLCategorySelection>(false);
    ASSERT_NE(selection, nullptr);
    RunFor(0.5);
    ZBLEventButtonLobby& bar = *selection->eventButton;
    bar.UpdateDisplay();
    Step();
    bar.NextEvent();
    ASSERT_TRUE(bar.showingAllEventsButton);
    ASSERT_TRUE(TappedNetworked(bar.event_button->gameObject()));
    // Half a second gives the selection time to close and the list time to open; both results are
    // read after it.
    RunFor(0.5);
    EXPECT_EQ(ShownWindow<ZBLCategorySelection>(), nullptr);
    EXPECT_NE(ShownWindow<KVEventsListPopup>(), nullptr);
}

}  // namespace
}  // namespace event_screens_test
