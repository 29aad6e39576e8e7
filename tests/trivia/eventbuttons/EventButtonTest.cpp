// The event button of one event (its caption by screen and flags, the
// reward-ready mark, the taps), the level-complete event display that binds
// two of them (order, rebinding, hiding on progress, the caption pulse) and
// the level reward row.
#include <gtest/gtest.h>

#include "engine/render/SpriteCache.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "tests/events/framework/EventScreensFixture.h"
#include "trivia/progression/CVNGameEventEcon.h"
#include "trivia/progression/ZBLGameEventButton.h"
#include "trivia/progression/ZBLLevelCompleteEventDisplay.h"
#include "trivia/progression/ZBLLevelCompleteReward.h"

namespace event_screens_test {
namespace {

// Fixture for the button and display that read a recording handler. Tests choose the scene through
// meta->activeScene, then call a setup or refresh themselves, because a caption is computed at
// that moment and not when the handler's fields change.
class EventButtonTest : public EventScreensTest {
protected:
    void SetUp() override {
        EventScreensTest::SetUp();
        meta = trivia_scene::RecordSceneLoads();
    }
    // The defaults "MENU", "GAME" and "BEFORE" are all different, so a caption shows which of the
    // handler's texts was chosen. Tests that need to tell events apart pass their own game text.
    RecorderPtr Add(const std::string& type, double endSeconds, const std::string& game = "GAME",
                    const std::string& pre = "BEFORE") {
        RecorderPtr h = AddEvent(type, endSeconds);
        h->showsEventUI = false;
        h->mainMenuButtonText = "MENU";
        h->gameButtonText = game;
        h->preAnimationText = pre;
        return h;
    }
    ZBLGameEventButton& NewButton() {
        engine::GameObject* go = engine::Templates::Instantiate(ZBLGameEventButton::kTemplatePath, &canvas->transform());
        EXPECT_NE(go, nullptr);
        return *go->GetComponent<ZBLGameEventButton>();
    }
    // The display in a stand-in window: a holder on the lobby canvas.
    ZBLLevelCompleteEventDisplay& NewDisplay() {
        engine::GameObject* go =
            engine::Templates::Instantiate(ZBLLevelCompleteEventDisplay::kTemplatePath, &canvas->transform());
        EXPECT_NE(go, nullptr);
        return *go->GetComponent<ZBLLevelCompleteEventDisplay>();
    }
    // The name ties the record to an event type; the star stands for any picture.
    static CVNGameEventEcon Econ(const std::string& type) {
        CVNGameEventEcon econ;
        econ.eventName = type;
        econ.eventSprite = engine::render::SpriteCache::Default().Get("shape/star");
        return econ;
    }
    // A null reference counts as hidden, so a check for a hidden button does not prove that the
    // button exists.
    static bool Shown(const engine::Ref<ZBLGameEventButton>& b) { return b && b->gameObject().activeSelf(); }
    static std::string Caption(const engine::Ref<ZBLGameEventButton>& b) { return b->eventText->text(); }
    std::shared_ptr<trivia_scene::StageMeta> meta;
};

// One row sets the scene, the two flags passed to the button and the handler's own animation flag.
// The name only labels the trace of a failing row.
struct CaptionCase {
    const char* name;
    SceneType scene;
    bool levelComplete;
    bool questionComplete;
    bool animation;
    const char* pre;  // the handler's pre-animation text
    const char* expected;
};

// The rows fix this rule: the lobby shows the menu text whatever the flags. In the game, the
// pre-animation text shows if the question is complete, or if the level is complete and the event
// animates; otherwise the game text shows. An empty pre-animation text falls back to the game
// text, so the button is never left blank by that choice.
TEST_F(EventButtonTest, TheCaptionDependsOnTheScreenTheFlagsAndTheEventsAnimation) {
    const CaptionCase cases[] = {
        {"level complete, no animation", SceneType::Game, true, false, false, "BEFORE", "GAME"},
        {"level complete, animation", SceneType::Game, true, false, true, "BEFORE", "BEFORE"},
        {"level and question complete", SceneType::Game, true, true, false, "BEFORE", "BEFORE"},
        {"animation without a pre-animation text", SceneType::Game, true, false, true, "", "GAME"},
        {"question complete only", SceneType::Game, false, true, false, "BEFORE", "BEFORE"},
        {"no flags in the game", SceneType::Game, false, false, true, "BEFORE", "GAME"},
        {"lobby, level complete with animation", SceneType::Lobby, true, true, true, "BEFORE", "MENU"},
        {"lobby, no flags", SceneType::Lobby, false, false, false, "BEFORE", "MENU"},
    };
    LoadLobby(8);
    RecorderPtr event = Add("BigQuiz", 3600);
    ZBLGameEventButton& button = NewButton();
    // The same button serves all rows, so every setup also has to replace the caption left by the
    // row before.
    for (const CaptionCase& c : cases) {
        SCOPED_TRACE(c.name);
        meta->activeScene = c.scene;
        event->levelCompleteAnimation = c.animation;
        event->preAnimationText = c.pre;
        button.SetupEventButton(Econ("BigQuiz"), event, c.levelComplete, c.questionComplete);
        EXPECT_EQ(button.eventText->text(), c.expected);
        EXPECT_EQ(button.currentHandler, event);
    }
    // A refresh reads the handler again.
    meta->activeScene = SceneType::Game;
    event->levelCompleteAnimation = true;
    event->preAnimationText = "3/5";
    // A refresh takes the handler and flags but no display record. Game scene, level complete and
    // animation together select the pre-animation text, so the new "3/5" must appear.
    button.UpdateEventButton(event, true, false);
    EXPECT_EQ(button.eventText->text(), "3/5");
}

TEST_F(EventButtonTest, SetupShowsTheEventsPictureAndTheMarkFollowsTheReadyReward) {
    LoadLobby(8);
    RecorderPtr event = Add("BigQuiz", 3600);
    ZBLGameEventButton& button = NewButton();
    // Kept in a variable so that the icon can be compared with the very sprite handed to the
    // setup.
    CVNGameEventEcon econ = Econ("BigQuiz");
    event->rewardReady = true;
    button.SetupEventButton(econ, event, false, false);
    EXPECT_EQ(button.eventIcon->sprite(), econ.eventSprite);
    EXPECT_TRUE(button.notificationImage->gameObject().activeSelf());
    // Changing the flag alone is not expected to move the mark; it goes off with the refresh that
    // follows.
    event->rewardReady = false;
    button.UpdateEventButton(event, false, false);
    EXPECT_FALSE(button.notificationImage->gameObject().activeSelf());
}

TEST_F(EventButtonTest, ATapGoesToTheLevelCompletePressOrTheScenesPress) {
    LoadLobby(8);
    RecorderPtr event = Add("BigQuiz", 3600);
    ZBLGameEventButton& button = NewButton();
    struct Case {
        SceneType scene;
        bool levelComplete;
        const char* press;
    };
    // The level-complete flag wins over the scene: with it set, game and lobby lead to the same
    // press. Without it, the scene decides.
    const Case cases[] = {
        {SceneType::Game, true, "OnLevelCompleteButtonPressed"},
        {SceneType::Lobby, true, "OnLevelCompleteButtonPressed"},
        {SceneType::Game, false, "OnGameButtonPressed(true)"},
        {SceneType::Lobby, false, "OnMainMenuButtonPressed(true)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.press);
        meta->activeScene = c.scene;
        // Set up twice: the earlier listener must not stay.
        button.SetupEventButton(Econ("BigQuiz"), event, !c.levelComplete, false);
        // The first setup used the opposite flag. In the first row, for instance, a listener left
        // from it would add OnGameButtonPressed(true) next to the expected press, and the
        // comparison with a list of one would fail.
        button.SetupEventButton(Econ("BigQuiz"), event, c.levelComplete, false);
        // Drops the calls recorded while setting up, so that only the tap is judged.
        event->calls.clear();
        ASSERT_TRUE(Tapped(button.gameObject()));
        EXPECT_EQ(event->Matching("On"), (std::vector<std::string>{c.press}));
    }
}

// ---- the level-complete display ----

TEST_F(EventButtonTest, TheDisplayBindsTwoEventsInOrderHidesThemAndRevealsThem) {
    LoadLobby(8);
    // The events are added out of order, ending at 7200, 3600 and 9000. The display has to sort
    // them: the one at 3600 goes to the first button, the one at 7200 to the second, and the last
    // gets none.
    RecorderPtr later = Add("BigQuiz", 7200, "LATER");
    RecorderPtr sooner = Add("TriviaMasters", 3600, "SOONER");
    RecorderPtr third = Add("Leaderboard", 9000, "THIRD");
    ZBLLevelCompleteEventDisplay& display = NewDisplay();
    // This test uses the list that comes with the template. An event without an entry would leave
    // its button unbound, so an empty list would make all later checks fail for the wrong reason.
    ASSERT_FALSE(display.eventDisplayValues.empty()) << "the packaged display list is missing";
    meta->activeScene = SceneType::Game;
    display.InitDisplay();
    EXPECT_EQ(display.buttonDisplay1->currentHandler, sooner) << "the same weight: the earlier end first";
    EXPECT_EQ(display.buttonDisplay2->currentHandler, later);
    EXPECT_EQ(Caption(display.buttonDisplay1), "SOONER");
    EXPECT_EQ(third->Matching("On"), std::vector<std::string>{}) << "a third event is not shown";
    // InitDisplay binds the handlers but keeps the buttons off; showing them is a separate call,
    // so the window can choose the moment.
    EXPECT_FALSE(Shown(display.buttonDisplay1));
    EXPECT_FALSE(Shown(display.buttonDisplay2));
    display.RevealMainEventButtons();
    EXPECT_TRUE(Shown(display.buttonDisplay1));
    EXPECT_TRUE(Shown(display.buttonDisplay2));
    // A sprite may be set and still be a placeholder, so both are checked.
    EXPECT_TRUE(display.buttonDisplay1->eventIcon->sprite() && !display.buttonDisplay1->eventIcon->sprite()->placeholder);
    EXPECT_TRUE(Photographed("level-complete-event-display"));

    // A progress message while the window is open hides both until the next reveal.
    NotificationCenter::DefaultCenter()->PostNotification(
        nullptr, KavelinEventsController::NOTIFICATION_GAME_EVENT_HANDLER_PROGRESS);
    EXPECT_FALSE(Shown(display.buttonDisplay1));
    EXPECT_FALSE(Shown(display.buttonDisplay2));
    display.RevealMainEventButtons();
    EXPECT_TRUE(Shown(display.buttonDisplay1));

    // Fewer events: the second button keeps its earlier event.
    EndEvent(sooner);
    // Only the event ending at 7200 is still running, so it moves up to the first button.
    EndEvent(third);
    display.InitDisplay();
    EXPECT_EQ(display.buttonDisplay1->currentHandler, later);
    // The second button is not cleared when there are too few events. It was bound to the same
    // event before, so both buttons now share one handler.
    EXPECT_EQ(display.buttonDisplay2->currentHandler, later);
    display.RevealMainEventButtons();
    // A button is revealed if it has a handler, even an earlier one; compare the unbound buttons
    // of the next test, which stay hidden.
    EXPECT_TRUE(Shown(display.buttonDisplay2));
}

TEST_F(EventButtonTest, AnEventWithoutADisplayEntryLeavesItsButtonUnboundAndLogs) {
    LoadLobby(8);
    Add("HarvestMoon", 3600);
    ZBLLevelCompleteEventDisplay& display = NewDisplay();
    display.InitDisplay();
    EXPECT_EQ(LogCount(engine::LogLevel::Error, "NO display econ found for event HarvestMoon"), 1);
    // The failed lookup must leave no handler behind, because that is what keeps the reveal below
    // from showing an empty button.
    EXPECT_EQ(display.buttonDisplay1->currentHandler, nullptr);
    display.RevealMainEventButtons();
    EXPECT_FALSE(Shown(display.buttonDisplay1));
    EXPECT_FALSE(Shown(display.buttonDisplay2));
}

TEST_F(EventButtonTest, OnlyTheAnimatedEventsCaptionPulsesToItsNewText) {
    LoadLobby(8);
    meta->activeScene = SceneType::Game;
    // This event does not animate, so it shows its game text "1/5" from the start and never its
    // pre-animation text.
    RecorderPtr first = Add("TriviaMasters", 3600, "1/5");
    // Here "1/5" is the pre-animation text and "2/5" the game text, so the pulse has to change the
    // caption from one to the other.
    RecorderPtr second = Add("BigQuiz", 7200, "2/5", "1/5");
    second->levelCompleteAnimation = true;
    ZBLLevelCompleteEventDisplay& display = NewDisplay();
    // The answer depends on bound handlers: false before InitDisplay, and true afterwards because
    // the second event asks for an animation.
    EXPECT_FALSE(display.CanAnimateEvents()) << "nothing bound yet";
    display.InitDisplay();
    display.RevealMainEventButtons();
    ASSERT_EQ(Caption(display.buttonDisplay2), "1/5") << "the pre-animation text before the pulse";
    EXPECT_TRUE(display.CanAnimateEvents());
    // Changed after binding, so that any refresh of the first button during the pulse would betray
    // itself by showing "CHANGED".
    first->gameButtonText = "CHANGED";

    engine::Transform& caption = display.buttonDisplay2->eventText->transform();
    display.StartRoutine(display.AnimateEvents());
    // At 0.15 seconds the caption is growing but still has its old text; by 0.35 seconds the text
    // is replaced; by 1.35 seconds the scale is back at 1. The swap therefore hides inside the
    // pulse.
    RunFor(0.15);
    EXPECT_EQ(Caption(display.buttonDisplay2), "1/5");
    EXPECT_GT(caption.localScale().x, 1.05f);
    RunFor(0.2);
    EXPECT_EQ(Caption(display.buttonDisplay2), "2/5") << "the new text at the peak";
    RunFor(1.0);
    EXPECT_NEAR(caption.localScale().x, 1.0f, 1e-3);
    EXPECT_EQ(Caption(display.buttonDisplay1), "1/5") << "the first event has no animation";

    // An explicit refresh reads the handlers again and at last picks up the changed text, which
    // shows that the earlier check was not passing by accident.
    display.UpdateEventButtonsUI();
    EXPECT_EQ(Caption(display.buttonDisplay1), "CHANGED");
}

// ---- the reward row ----

struct RewardCase {
    // Counted from one: 1 selects the first face. Zero and negative values hide the mark.
    int cardMulti;
    // How many of the three prepared faces the row component is given, so that multipliers beyond
    // the list can be tried.
    size_t faces;
    bool markShown;
    int face;  // -1: the mark keeps its own picture
};

TEST_F(EventButtonTest, TheRewardRowShowsTheAmountTheCurrencyAndTheCardFace) {
    LoadLobby(8);
    auto& cache = engine::render::SpriteCache::Default();
    engine::GameObject& row = *engine::GameObject::Create<engine::RectTransform>("RewardRow", canvas);
    auto& reward = row.AddComponent<ZBLLevelCompleteReward>();
    // Each helper call adds a child with one widget. The row is put together by hand here, so
    // every reference that Init writes to has to be assigned before the first Init.
    auto text = [&](const char* name) {
        return &engine::GameObject::Create<engine::RectTransform>(name, &row)->AddComponent<engine::Text>();
    };
    auto image = [&](const char* name) {
        return &engine::GameObject::Create<engine::RectTransform>(name, &row)->AddComponent<engine::Image>();
    };
    reward.rewardDescText = text("Desc");
    reward.rewardValueText = text("Value");
    reward.rewardCurrencyImage = image("Currency");
    reward.cardMultiImage = image("Card");
    reward.coinSprite = cache.Get("shape/coin");
    reward.starSprite = cache.Get("shape/star");
    reward.gemSprite = cache.Get("shape/gem");
    const std::vector<ZBLLevelCompleteReward::Picture> faces = {cache.Get("shape/circle"), cache.Get("shape/heart"),
                                                                 cache.Get("shape/lock")};
    const auto own = cache.Get("shape/check");
    EXPECT_EQ(reward.rewardCurrencyLocation(), &reward.rewardCurrencyImage->transform());

    // The multiplier picks the face at its value minus one: 3 with three faces gives index 2. With
    // 4 of three, or 2 of none, no such face exists, so the mark shows but keeps its picture.
    const RewardCase cases[] = {
        {0, 3, false, -1}, {-2, 3, false, -1}, {1, 3, true, 0}, {3, 3, true, 2}, {4, 3, true, -1}, {2, 0, true, -1},
    };
    for (const RewardCase& c : cases) {
        SCOPED_TRACE("multiplier " + std::to_string(c.cardMulti) + " with " + std::to_string(c.faces) + " faces");
        reward.cardSpecificSprites.assign(faces.begin(), faces.begin() + static_cast<long>(c.faces));
        // The check sprite is put back for each case. It is not among the faces, so seeing it
        // afterwards proves that Init left the picture alone.
        reward.cardMultiImage->SetSprite(own);
        // The mark starts in the opposite state to the expected one, so Init has to switch it
        // actively in both directions.
        reward.cardMultiImage->gameObject().SetActive(!c.markShown);
        reward.Init(ZBLLevelReward("Quiz reward", 150, ZBLLevelReward::RewardType::coins, c.cardMulti));
        EXPECT_EQ(reward.cardMultiImage->gameObject().activeSelf(), c.markShown);
        EXPECT_EQ(reward.cardMultiImage->sprite(), c.face < 0 ? own : faces[static_cast<size_t>(c.face)]);
    }
    EXPECT_EQ(reward.rewardDescText->text(), "Quiz reward");
    EXPECT_EQ(reward.rewardValueText->text(), "150");

    // The loop above left the coin in place, so starting with stars makes each entry a real
    // change. Coins come last because the check after the loop expects the coin to remain.
    const std::pair<ZBLLevelReward::RewardType, ZBLLevelCompleteReward::Picture> currencies[] = {
        {ZBLLevelReward::RewardType::stars, reward.starSprite},
        {ZBLLevelReward::RewardType::gems, reward.gemSprite},
        {ZBLLevelReward::RewardType::coins, reward.coinSprite},
    };
    for (const auto& [type, sprite] : currencies) {
        reward.Init(ZBLLevelReward("x", -7, type, 0));
        EXPECT_EQ(reward.rewardCurrencyImage->sprite(), sprite);
        // A negative amount is shown as it is, with its sign, and is not cut to zero.
        EXPECT_EQ(reward.rewardValueText->text(), "-7");
    }
    // An unknown type leaves the picture as it was.
    reward.Init(ZBLLevelReward("x", 1, static_cast<ZBLLevelReward::RewardType>(9), 0));
    // The value 9 matches none of the tested currencies, so the coin from the last loop step has
    // to stay.
    EXPECT_EQ(reward.rewardCurrencyImage->sprite(), reward.coinSprite);
}

// The input has four entries: two with names, one with only a sprite and one that is a bare
// number. The two named ones are read in their order and the other two add one problem each, so
// one bad entry does not stop the rest.
TEST(EventDisplayList, ThePackagedListReadsEveryEntryAndSkipsNamelessOnes) {
    std::vector<std::string> problems;
    const engine::Json json = engine::Json::parse(
        R"({"events": [{"eventName": "BigQuiz"}, {"eventSprite": "x"}, {"eventName": "Leaderboard"}, 3]})");
    std::vector<CVNGameEventEcon> list = CVNGameEventEcon::FromJson(json, &problems);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].eventName, "BigQuiz");
    EXPECT_EQ(list[1].eventName, "Leaderboard");
    // An entry without a sprite is still accepted, with a null picture and no reported problem.
    EXPECT_EQ(list[0].eventSprite, nullptr);
    EXPECT_EQ(problems.size(), 2u);
    problems.clear();
    // A root that is an array instead of an object holding "events" gives an empty list and a
    // single problem.
    EXPECT_TRUE(CVNGameEventEcon::FromJson(engine::Json::array(), &problems).empty());
    EXPECT_EQ(problems.size(), 1u);
}

}  // namespace
}  // namespace event_screens_test
