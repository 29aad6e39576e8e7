// The event button panel on the main title's lobby: slots kept across
// updates and runs, buttons made, refreshed, animated and ended; the button
// forms and the leaderboard caption.
#include <gtest/gtest.h>

#include "core/app/CompanyDevices.h"
#include "engine/json/Json.h"
#include "engine/json/JsonHelpers.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "events/framework/EventPrefabsConfig.h"
#include "tests/events/framework/EventScreensFixture.h"

namespace event_screens_test {
namespace {

// Adds readers to the event screens fixture: the lobby's panel, the stored slot order, and the
// position and badge of a button. Most tests add events, post a controller update and then step,
// since the panel reacts to the update and animates over frames.
class EventButtonPanelTest : public EventScreensTest {
protected:
    EventButtonPanel& Lobby() {
        LoadLobby(8);
        EventButtonPanel* panel = Panel();
        // EXPECT, because gtest's fatal ASSERT macros only compile in functions that return void.
        EXPECT_NE(panel, nullptr) << "the lobby has no event panel";
        return *panel;
    }
    static engine::Json Stored() {
        // Reads the preference itself rather than the panel's memory, so a test sees what a later
        // run would load.
        return engine::ParseJson(engine::PlayerPrefs::GetString(EventButtonPanel::BUTTON_ORDER_PREFKEY, ""));
    }
    static float X(KVEventButtonV2& button) {
        // Relative to the button's anchor: 0 is its resting place and negative values lie to the
        // left.
        return button.GetComponent<engine::RectTransform>()->anchoredPosition().x;
    }
    static bool BadgeShown(KVEventButtonV2& button) {
        // Two cases count as hidden: a form without a badge icon, and an icon that is switched
        // off.
        return button.NotifBadgeIcon() && button.NotifBadgeIcon()->gameObject().activeSelf();
    }
};

TEST_F(EventButtonPanelTest, WithNoEventAndTheRootHiddenAnUpdateDoesNothing) {
    EventButtonPanel& panel = Lobby();
    ASSERT_FALSE(RootShown(panel));
    PostControllerUpdate();
    Step();
    EXPECT_FALSE(RootShown(panel));
    EXPECT_TRUE(panel.ButtonList().empty());
    // The slot order is written when an event gets a slot, so a missing key shows that the update
    // stopped before that work.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(EventButtonPanel::BUTTON_ORDER_PREFKEY)) << "no resync ran";
}

TEST_F(EventButtonPanelTest, TheRootHidesThreeSecondsAfterTheLastEventEnds) {
    EventButtonPanel& panel = Lobby();
    RecorderPtr event = AddEvent("WildWordWeekend", 3600);
    PostControllerUpdate();
    Step();
    ASSERT_TRUE(RootShown(panel));
    ASSERT_EQ(SlotTypes(panel), (std::vector<std::string>{"WildWordWeekend"}));
    // A Ref turns false once its object is destroyed, so it can be tested after the exit, where a
    // raw pointer would dangle.
    engine::Ref<KVEventButtonV2> button(panel.GetEventButton(0));

    EndEvent(event);
    PostControllerUpdate();
    Step();
    EXPECT_TRUE(RootShown(panel)) << "the button leaves first";
    // The slot is given up at once, while the button object lives on until its exit animation is
    // over.
    EXPECT_EQ(panel.GetEventButton(0), nullptr);
    // The waits add up from the end of the event: 1.2 s, then 1.2 + 1.6 = 2.8 s, then 2.8 + 0.4 =
    // 3.2 s. The last two lie on either side of the three-second limit.
    RunFor(1.2);
    EXPECT_FALSE(button) << "the ended button is destroyed after its exit";
    RunFor(1.6);
    EXPECT_TRUE(RootShown(panel)) << "2.8 s after the end";
    RunFor(0.4);
    EXPECT_FALSE(RootShown(panel)) << "3.2 s after the end";
}

TEST_F(EventButtonPanelTest, AThirdEventWaitsForTheSlotTheFirstLeavesAndTheSurvivorStays) {
    EventButtonPanel& panel = Lobby();
    RecorderPtr first = AddEvent("WildWordWeekend", 3600);
    AddEvent("PiggyBank", 7200);
    AddEvent("Leaderboard", 10800);
    PostControllerUpdate();
    Step();
    // There are two slots, so the third event gets neither a place in the order nor a button.
    EXPECT_EQ(Order(panel), (std::vector<std::string>{"WildWordWeekend", "PiggyBank"}));
    EXPECT_EQ(SlotTypes(panel), (std::vector<std::string>{"WildWordWeekend", "PiggyBank"}));
    EXPECT_EQ(panel.GetEventButton(std::string("Leaderboard")), nullptr);
    engine::Ref<KVEventButtonV2> survivor(panel.GetEventButton(1));

    EndEvent(first);
    PostControllerUpdate();
    Step();
    // The freed slot is filled in place. Closing the gap instead would move PiggyBank to slot 0
    // and make its button jump.
    EXPECT_EQ(Order(panel), (std::vector<std::string>{"Leaderboard", "PiggyBank"}));
    EXPECT_EQ(SlotTypes(panel), (std::vector<std::string>{"Leaderboard", "PiggyBank"}));
    EXPECT_EQ(panel.GetEventButton(1), survivor.get()) << "the survivor keeps its button and slot";
    EXPECT_EQ(panel.GetEventButton(0)->slotIndex, 0);
    // The index alone is not enough: the button must also hang under the transform of its slot to
    // appear there.
    EXPECT_EQ(panel.GetEventButton(0)->transform().parent(), panel.slot[0].get());
}

TEST_F(EventButtonPanelTest, FromAnEmptyOrderTheFirstEventIsStoredAloneAndTheSecondFillsSlotOne) {
    EventButtonPanel& panel = Lobby();
    AddEvent("WildWordWeekend", 3600);
    PostControllerUpdate();
    Step();
    engine::Json stored = Stored();
    ASSERT_TRUE(stored.is_array());
    // One entry, although the panel has two slots: the free slot behind the last event is not
    // written as a null here.
    EXPECT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0], "WildWordWeekend");

    AddEvent("PiggyBank", 7200);
    PostControllerUpdate();
    Step();
    stored = Stored();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[1], "PiggyBank");
    // The second event is appended, so the first keeps index 0.
    EXPECT_EQ(panel.GetSlotIndexForEvent("PiggyBank"), 1);
}

TEST_F(EventButtonPanelTest, TheStoredOrderOfAnEarlierRunKeepsEachEventsSlot) {
    // Set before the lobby loads, as an earlier run would have left it. The null stands for a free
    // second slot.
    engine::PlayerPrefs::SetString(EventButtonPanel::BUTTON_ORDER_PREFKEY, R"(["PiggyBank",null])");
    EventButtonPanel& panel = Lobby();
    AddEvent("WildWordWeekend", 3600);
    AddEvent("PiggyBank", 7200);
    PostControllerUpdate();
    Step();
    // WildWordWeekend was added first, yet PiggyBank claims slot 0 from the stored order and the
    // newcomer takes the slot stored as null.
    EXPECT_EQ(SlotTypes(panel), (std::vector<std::string>{"PiggyBank", "WildWordWeekend"}));
}

// ParseOrder and SerializeOrder are static, so this test needs no lobby and no fixture.
TEST(EventButtonOrder, ReadsAnArrayOfNamesAndFreeSlotsAndNothingElse) {
    struct Case {
        const char* text;
        std::vector<std::optional<std::string>> order;
    };
    // One element of a wrong type voids the whole list: ["A",3] gives an empty order, not one
    // holding "A". A null is valid and becomes nullopt, so [null,"B"] keeps "B" at index 1.
    const Case cases[] = {
        {"", {}},
        {"not json", {}},
        {"{}", {}},
        {"[1,2]", {}},
        {R"(["A",3])", {}},
        {"[]", {}},
        {R"(["A"])", {"A"}},
        {R"([null,"B"])", {std::nullopt, "B"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(EventButtonPanel::ParseOrder(c.text), c.order);
    }
    // A round trip must keep a trailing free slot, or the order would come back one entry shorter.
    EXPECT_EQ(EventButtonPanel::ParseOrder(EventButtonPanel::SerializeOrder({"A", std::nullopt})),
              (std::vector<std::optional<std::string>>{"A", std::nullopt}));
}

TEST_F(EventButtonPanelTest, AnEventThatAsksForNoButtonKeepsItsSlotButShowsNone) {
    EventButtonPanel& panel = Lobby();
    RecorderPtr quiet = AddEvent("WildWordWeekend", 3600);
    // Set before the update is posted, because the panel asks the handler when it makes the
    // buttons.
    quiet->showsEventUI = false;
    AddEvent("PiggyBank", 7200);
    PostControllerUpdate();
    Step();
    EXPECT_EQ(Order(panel), (std::vector<std::string>{"WildWordWeekend", "PiggyBank"}));
    EXPECT_EQ(panel.GetEventButton(std::string("WildWordWeekend")), nullptr);
    // PiggyBank stays in slot 1; the slot without a button is still taken and is not closed up.
    ASSERT_NE(panel.GetEventButton(1), nullptr);
    ASSERT_FALSE(quiet->shownAsked.empty());
    // The handler is asked with the layout and the place of display, so an event can hide its
    // button in one place and show it in another.
    EXPECT_EQ(quiet->shownAsked.back(), (std::pair<int, int>{static_cast<int>(EventButtonLayoutType::EventButton),
                                                             static_cast<int>(EventButtonDisplayContext::Home)}));
}

TEST_F(EventButtonPanelTest, ThePointGainContextMakesButtonsWithoutRefreshingThem) {
    EventButtonPanel& panel = Lobby();
    // Has to be set before the update, since the button takes over the panel's context when it is
    // made.
    panel.displayContext = EventButtonPanel::DisplayContext::EventPointGainAnimation;
    RecorderPtr event = AddEvent("WildWordWeekend", 3600);
    event->mainMenuButtonText = "FROM THE HANDLER";
    event->rewardReady = true;
    PostControllerUpdate();
    Step();
    KVEventButtonV2* button = panel.GetEventButton(0);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->displayContext, EventButtonPanel::DisplayContext::EventPointGainAnimation);
    // The handler already offers another text and a waiting reward, so an unchanged caption and a
    // hidden badge show that no refresh ran.
    EXPECT_EQ(button->ButtonLabel()->text(), "WILD WORDS") << "the template's own caption";
    EXPECT_FALSE(BadgeShown(*button));

    panel.displayContext = EventButtonPanel::DisplayContext::Home;
    PostControllerUpdate();
    Step();
    // Read through the same pointer as before: the update refreshes the existing button and does
    // not replace it.
    EXPECT_EQ(button->ButtonLabel()->text(), "FROM THE HANDLER");
    EXPECT_TRUE(BadgeShown(*button));
}

TEST_F(EventButtonPanelTest, ANewButtonFadesAndSlidesInFromTheLeftOverASecond) {
    EventButtonPanel& panel = Lobby();
    AddEvent("WildWordWeekend", 3600);
    PostControllerUpdate();
    KVEventButtonV2* button = panel.GetEventButton(0);
    ASSERT_NE(button, nullptr);
    // Checked before any frame has run. The button is made while the update is being posted and
    // must start transparent, or it would flash at full strength.
    EXPECT_FLOAT_EQ(button->CanvasGroup()->alpha(), 0);
    Step();
    // The wide tolerance of 25 leaves room for the part of the slide already covered in that first
    // frame.
    EXPECT_NEAR(X(*button), -KVEventButtonV2::kSlideDistance, 25) << "moved left at the end of its first frame";
    // Runs a little past the one-second intro, so both the slide and the fade have reached their
    // end.
    RunFor(1.1);
    EXPECT_NEAR(X(*button), 0, 0.5);
    EXPECT_NEAR(button->CanvasGroup()->alpha(), 1, 1e-3);
}

TEST_F(EventButtonPanelTest, WithoutTheIntroANewButtonShowsAtOnce) {
    EventButtonPanel& panel = Lobby();
    panel.dontAnimateIntro = true;
    AddEvent("WildWordWeekend", 3600);
    PostControllerUpdate();
    // Two frames are far less than the one-second intro, so an animated button would still be off
    // to the left and nearly transparent here.
    Step(2);
    KVEventButtonV2* button = panel.GetEventButton(0);
    ASSERT_NE(button, nullptr);
    EXPECT_FLOAT_EQ(X(*button), 0);
    EXPECT_FLOAT_EQ(button->CanvasGroup()->alpha(), 1);
}

TEST_F(EventButtonPanelTest, TappingACompletedEventsButtonSlidesItOutAndDestroysIt) {
    EventButtonPanel& panel = Lobby();
    RecorderPtr event = AddEvent("WildWordWeekend", 3600);
    PostControllerUpdate();
    // Lets the intro finish first, so the movement measured below belongs to the exit alone.
    RunFor(1.2);
    engine::Ref<KVEventButtonV2> button(panel.GetEventButton(0));
    ASSERT_TRUE(button);
    // No update is posted after this, so the button has to ask its handler at the moment of the
    // tap.
    event->eventCompleted = true;
    ASSERT_TRUE(TappedNetworked(button->gameObject()));
    EXPECT_FALSE(event->Heard("OnMainMenuButtonPressed(true)")) << "a completed event does not open";
    EXPECT_TRUE(button->Ending());
    // The exit takes between 0.8 s and 0.8 + 0.4 = 1.2 s: at the first check the button still
    // exists and is more than 150 units to the left, at the second it is gone.
    RunFor(0.8);
    ASSERT_TRUE(button);
    EXPECT_LT(X(*button), -150) << "on its way out to the left";
    RunFor(0.4);
    EXPECT_FALSE(button);
}

// ---- the buttons ----

TEST_F(EventButtonPanelTest, TheButtonReadsItsHandlerAndShowsTheBadgeExactlyWhileARewardWaits) {
    EventButtonPanel& panel = Lobby();
    RecorderPtr event = AddEvent("PiggyBank", 3600);
    event->mainMenuButtonText = "3 GEMS";
    PostControllerUpdate();
    Step();
    KVEventButtonV2* button = panel.GetEventButton(0);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->ButtonLabel()->text(), "3 GEMS");
    EXPECT_FALSE(BadgeShown(*button));

    event->rewardReady = true;
    event->mainMenuButtonText = "COLLECT";
    // A progress message is enough to refresh the caption and badge, without a controller update.
    KavelinEventsController::PostHandlerProgress(std::make_shared<engine::Json>(engine::Json{{"gems", 3}}));
    Step();
    EXPECT_EQ(button->ButtonLabel()->text(), "COLLECT");
    EXPECT_TRUE(BadgeShown(*button));

    // The badge must also go away again, this time through a controller update, so both ways of
    // refreshing are covered.
    event->rewardReady = false;
    PostControllerUpdate();
    Step();
    EXPECT_FALSE(BadgeShown(*button));
}

TEST_F(EventButtonPanelTest, ATapHandsTheConnectionResultToTheHandler) {
    EventButtonPanel& panel = Lobby();
    RecorderPtr event = AddEvent("WildWordWeekend", 3600);
    PostControllerUpdate();
    RunFor(1.2);
    KVEventButtonV2* button = panel.GetEventButton(0);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(TappedNetworked(button->gameObject()));
    // Being offline does not swallow the tap: the handler is still called, with false, and can
    // decide what to tell the player.
    Offline(true);
    ASSERT_TRUE(TappedNetworked(button->gameObject()));
    Offline(false);
    EXPECT_EQ(event->Matching("OnMainMenuButtonPressed"),
              (std::vector<std::string>{"OnMainMenuButtonPressed(true)", "OnMainMenuButtonPressed(false)"}));
}

TEST_F(EventButtonPanelTest, TheProgressLayoutMakesLabelOnlyButtonsFromTheProgressTemplates) {
    EventButtonPanel& panel = Lobby();
    // Set before the update, because the layout decides which set of templates the buttons are
    // made from.
    panel.layout = EventButtonPanel::LayoutType::EventProgress;
    RecorderPtr event = AddEvent("WildWordWeekend", 3600);
    event->gameButtonText = "2/3 LEVELS";
    // A decoy: the progress form takes its caption from gameButtonText, so this text must not show
    // up.
    event->mainMenuButtonText = "NOT THIS";
    event->rewardReady = true;
    PostControllerUpdate();
    Step();
    // The panel hands out the common button type, so the cast is what proves that the progress
    // class was made.
    auto* button = dynamic_cast<KVEventButtonProgress*>(panel.GetEventButton(0));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->ButtonLabel()->text(), "2/3 LEVELS");
    // This form has no badge icon at all, so the waiting reward set above has nothing to switch
    // on.
    EXPECT_EQ(button->NotifBadgeIcon(), nullptr);
    EXPECT_EQ(button->GetComponent<engine::RectTransform>()->sizeDelta(), (engine::Vector2{300, 90}));
    // After one frame a sliding button would be close to -kSlideDistance, so 0 rules the slide
    // out.
    EXPECT_FLOAT_EQ(X(*button), 0) << "it only fades in";
}

TEST_F(EventButtonPanelTest, TheWordBingoButtonShowsItsTextBackgroundOnceProgressCame) {
    LoadLobby(8);
    // Zero means that no progress has arrived yet; the other pass stands for a handler that has
    // received some.
    for (const int timestamp : {0, 1735300000}) {
        SCOPED_TRACE(timestamp);
        auto* go = engine::GameObject::Create<engine::RectTransform>("Bingo");
        auto* background = engine::GameObject::Create<engine::RectTransform>("TextBackground", go);
        auto& button = go->AddComponent<KVEventButtonV2_WordBingo>();
        // Wired by hand, because the button is built from bare objects here and not from a
        // template.
        button.textBackground = background;
        auto record = std::make_shared<GameEventV2>();
        record->type = "WordBingo";
        auto handler = Recorder::Made(record);
        handler->lastProgressTimestamp = timestamp;
        // The handler has to be attached first, since Refresh reads the progress timestamp from
        // it.
        button.Initialize(handler);
        button.Refresh(nullptr);
        EXPECT_EQ(background->activeSelf(), timestamp != 0);
    }
}

TEST_F(EventButtonPanelTest, TheConfigurationKnowsFiveEventTypes) {
    LoadLobby(8);
    EventPrefabsConfig* config = controller->GetEventPrefabsConfig();
    ASSERT_NE(config, nullptr) << "no \"Events\" template for the main title";
    for (const char* type : {"WildWordWeekend", "PiggyBank", "PiggyBankV2", "Leaderboard", "ProgressiveIapSale"}) {
        SCOPED_TRACE(type);
        // Each type needs both forms, the button and the progress one, as the panel's layout may
        // ask for either.
        const engine::GameObject* button = config->GetEventButtonPrefab(type);
        ASSERT_NE(button, nullptr);
        EXPECT_NE(button->GetComponent<KVEventButtonV2>(), nullptr);
        const engine::GameObject* progress = config->GetEventProgressPrefab(type);
        ASSERT_NE(progress, nullptr);
        EXPECT_NE(progress->GetComponent<KVEventButtonProgress>(), nullptr);
    }
    // An unknown type gives null instead of a fallback template, so callers have to check the
    // result.
    EXPECT_EQ(config->GetEventButtonPrefab("StarChampionship"), nullptr);
    EXPECT_EQ(config->GetEventProgressPrefab("StarChampionship"), nullptr);
    // The two failed lookups above leave one warning between them, not two.
    EXPECT_EQ(LogCount(engine::LogLevel::Warning, "EVENT ID: StarChampionship"), 1);
    const engine::GameObject* board = config->GetEventButtonPrefab("Leaderboard");
    // The argument true includes inactive children, so the caption is found even if the template
    // keeps it switched off.
    EXPECT_NE(board->GetComponentInChildren<KVEventButton_CustomEventText>(true), nullptr);
}

TEST_F(EventButtonPanelTest, TheCustomCaptionOfAnotherEventLogsOnlyOnTestDevices) {
    LoadLobby(8);
    const engine::GameObject* prefab = engine::Resources::LoadTemplate("game/Zorbalee/Prefabs/Events/EventButton_Leaderboard");
    ASSERT_NE(prefab, nullptr);
    for (const bool testDevice : {false, true}) {
        SCOPED_TRACE(testDevice);
        CompanyDevices::Instance()->ReturnType(testDevice);
        // A fresh copy for each pass, so the second does not start from what Setup changed in the
        // first.
        engine::GameObject* made = engine::Instantiate(prefab, canvas ? &canvas->transform() : nullptr, false);
        auto* custom = made->GetComponentInChildren<KVEventButton_CustomEventText>(true);
        ASSERT_NE(custom, nullptr);
        // Switched on beforehand, so that finding it off after Setup proves a reset and not just
        // the template's initial state.
        custom->textSuffix->gameObject().SetActive(true);
        // The log keeps its entries across both passes, so only the difference made by this Setup
        // call is counted.
        const int before = LogCount(engine::LogLevel::Error, "PiggyBank: Event Custom Text is Not Implemented!");
        custom->Setup("PiggyBank");
        EXPECT_EQ(LogCount(engine::LogLevel::Error, "PiggyBank: Event Custom Text is Not Implemented!") - before,
                  testDevice ? 1 : 0);
        EXPECT_FALSE(custom->textSuffix->gameObject().activeSelf()) << "the suffixes are reset";
        EXPECT_FALSE(custom->plusText->activeSelf());
        // Only the suffix and the plus sign are hidden; the caption object itself stays on, with
        // or without the error.
        EXPECT_TRUE(custom->gameObject().activeSelf());
    }
}

}  // namespace
}  // namespace event_screens_test
