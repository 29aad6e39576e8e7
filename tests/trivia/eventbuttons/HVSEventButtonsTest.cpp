// The religious edition's event buttons with recording handlers: the pair
// (one event, a type without a display record, a handler hiding its game
// scene button, the refresh a frame after a language load), the between-question
// pair's caption before the level rose, the lobby piece's packaged record, and
// the level-complete row's pulse with its highlight.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/app/Localization.h"
#include "engine/base/Log.h"
#include "engine/render/SpriteCache.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/events/framework/EventScreensFixture.h"
#include "titles/editions/HVSEventButtons.h"
#include "trivia/quiz/ZBLMainController.h"
#include "trivia/quiz/ZBLQuizProgress.h"

namespace event_screens_test {
namespace {

// Puts recording handlers behind the edition's real button templates and reads back what the
// buttons show. The fixture prepares the lobby stage, a scene record the tests write to and a log
// sink that collects error messages. A test adds handlers with Add, picks the active scene through
// meta and triggers a refresh, either by a controller update, by a posted notification or by
// calling UpdateDisplay itself. The scene decides which of a handler's captions appears, so scene
// and handler flags have to be set before the refresh that is checked.
class HVSEventButtonsTest : public EventScreensTest {
protected:
    void SetUp() override {
        EventScreensTest::SetUp();
        meta = trivia_scene::RecordSceneLoads();
        // The sink goes in after the base set-up, so errors logged while the stage is prepared are
        // not collected.
        sink_ = engine::Log::AddSink([this](const engine::LogEntry& e) {
            if (e.level == engine::LogLevel::Error) errors.push_back(e.message);
        });
    }
    void TearDown() override {
        // Removed before anything else is torn down: the sink's lambda holds this fixture's
        // pointer, and an error logged after the fixture is gone would write into a destroyed
        // vector.
        engine::Log::RemoveSink(sink_);
        EventScreensTest::TearDown();
    }
    // Gives each caption its own wording, so an assertion on the text also proves which of the
    // three was chosen. Add("BigQuiz") yields "MENU BigQuiz" and "GAME BigQuiz", while the text
    // before the animation is "BEFORE" for every type.
    RecorderPtr Add(const std::string& type) {
        RecorderPtr h = AddEvent(type, 3600);
        h->mainMenuButtonText = "MENU " + type;
        h->gameButtonText = "GAME " + type;
        h->preAnimationText = "BEFORE";
        return h;
    }
    // Ties an event type to an icon by name. All records made here share the star sprite, so the
    // tests tell events apart by handler and caption.
    static CVNGameEventEcon Econ(const std::string& type) {
        CVNGameEventEcon econ;
        econ.eventName = type;
        econ.eventSprite = engine::render::SpriteCache::Default().Get("shape/star");
        return econ;
    }
    // Uses EXPECT because ASSERT macros need a function returning void, and this one returns a
    // reference. The template parameter lets a test fetch the derived controller of the
    // between-question template.
    template <class Controller = HVSGameEventButtonUIController>
    Controller& NewPair(const char* path = HVSEventButtons::kQuestionScreenButtons) {
        engine::GameObject* go = engine::Templates::Instantiate(path, &canvas->transform());
        EXPECT_NE(go, nullptr) << path;
        auto* pair = go->GetComponent<Controller>();
        EXPECT_NE(pair, nullptr) << path;
        // Replaces whatever records the template carries, so exactly these two types can be
        // displayed and any other type counts as unknown.
        pair->eventDisplayValues = {Econ("WeekendWorship"), Econ("BigQuiz")};
        return *pair;
    }
    // An unset reference counts as not shown. The check reads the button's own active flag, not
    // that of its parents.
    static bool Shown(const engine::Ref<ZBLGameEventButton>& b) { return b && b->gameObject().activeSelf(); }
    // Counts whole-message matches, so a message that merely contains the text is not counted.
    int Errors(const std::string& text) const {
        int n = 0;
        for (const std::string& e : errors) n += e == text;
        return n;
    }
    std::shared_ptr<trivia_scene::StageMeta> meta;
    std::vector<std::string> errors;

private:
    int sink_ = 0;
};

TEST_F(HVSEventButtonsTest, OneRunningEventShowsOnlyTheFirstButton) {
    LoadLobby(8);
    meta->activeScene = SceneType::Lobby;
    HVSGameEventButtonUIController& pair = NewPair();
    Step();
    EXPECT_FALSE(Shown(pair.button1)) << "no events: nothing shows";
    EXPECT_FALSE(Shown(pair.button2));

    RecorderPtr weekend = Add("WeekendWorship");
    PostControllerUpdate();
    EXPECT_TRUE(Shown(pair.button1));
    EXPECT_FALSE(Shown(pair.button2)) << "one event: only the first button";
    EXPECT_EQ(pair.button1->currentHandler, weekend);
    EXPECT_EQ(pair.button1->eventText->text(), "MENU WeekendWorship");
    EXPECT_EQ(pair.button1->eventIcon->sprite(), pair.eventDisplayValues[0].eventSprite);

    // The second event is announced by the handler progress message alone, which proves that this
    // notification refreshes the pair without a controller update.
    RecorderPtr quiz = Add("BigQuiz");
    errors.clear();
    NotificationCenter::DefaultCenter()->PostNotification(nullptr, HVSGameEventButtonUIController::kMessageHandlerProgress);
    EXPECT_TRUE(Shown(pair.button2));
    EXPECT_EQ(pair.button2->currentHandler, quiz);
    // Searches for a fragment instead of calling Errors, so a missing-record message naming any
    // type would fail here.
    for (const std::string& e : errors) EXPECT_EQ(e.find("display econ"), std::string::npos) << e;
    // Every button holds the edition's highlight, clear until it animates.
    auto* own = dynamic_cast<HVSGameEventButton*>(pair.button1.get());
    // The pair holds its buttons as the base type, so the cast checks that the template really
    // built the edition's own button, the one with the highlighter.
    ASSERT_NE(own, nullptr);
    ASSERT_TRUE(own->highlighter);
    EXPECT_FLOAT_EQ(own->highlighter->color().a, 0.f);
}

// The order of the two events matters. Leaderboard, which has no record, is added first, so the
// refresh meets it before WeekendWorship and never reaches the event it could have displayed.
TEST_F(HVSEventButtonsTest, ATypeWithoutARecordIsLoggedAndShowsNothing) {
    LoadLobby(8);
    meta->activeScene = SceneType::Lobby;
    HVSGameEventButtonUIController& pair = NewPair();
    Add("Leaderboard");
    Add("WeekendWorship");
    // Cleared so that the count of one belongs to the single refresh below.
    errors.clear();
    pair.UpdateDisplay();
    EXPECT_EQ(Errors("no display econ found for event of type 'Leaderboard'"), 1);
    EXPECT_FALSE(Shown(pair.button1));
    EXPECT_FALSE(Shown(pair.button2)) << "the refresh stops at the first event without a record";
}

TEST_F(HVSEventButtonsTest, TheGameSceneLeavesAButtonItsHandlerDoesNotWantHidden) {
    LoadLobby(8);
    RecorderPtr weekend = Add("WeekendWorship");
    // This flag only matters in the game scene: the same handler is shown in the lobby while it is
    // false, and shown in both once it is true.
    weekend->gameplayButton = false;
    HVSGameEventButtonUIController& pair = NewPair();
    meta->activeScene = SceneType::Game;
    pair.UpdateDisplay();
    EXPECT_FALSE(Shown(pair.button1)) << "hidden in the game scene";
    meta->activeScene = SceneType::Lobby;
    pair.UpdateDisplay();
    EXPECT_TRUE(Shown(pair.button1)) << "the lobby still shows it";
    weekend->gameplayButton = true;
    meta->activeScene = SceneType::Game;
    pair.UpdateDisplay();
    EXPECT_TRUE(Shown(pair.button1));
    EXPECT_EQ(pair.button1->eventText->text(), "GAME WeekendWorship");
}

TEST_F(HVSEventButtonsTest, ALanguageLoadRefreshesOneFrameLater) {
    LoadLobby(8);
    meta->activeScene = SceneType::Lobby;
    HVSGameEventButtonUIController& pair = NewPair();
    // The pair takes this frame while there is no event, so the button that appears later has to
    // come from the language load.
    Step();
    Add("WeekendWorship");
    NotificationCenter::DefaultCenter()->PostNotification(nullptr, Localization::ON_LOCALIZE);
    EXPECT_FALSE(Shown(pair.button1)) << "refreshed at once";
    Step();
    EXPECT_TRUE(Shown(pair.button1));
}

TEST_F(HVSEventButtonsTest, TheBetweenQuestionPairShowsTheCountBeforeTheRiseOnlyAfterAWin) {
    LoadLobby(8);
    meta->activeScene = SceneType::Game;
    Add("WeekendWorship");
    // The pair is never handed this controller, so it has to find the running quiz by itself.
    auto& quizController = engine::GameObject::Create("ZBLMainController")->AddComponent<ZBLMainController>();
    quizController.currentGame = std::make_shared<ZBLQuizProgress>();
    // With a length of one, a single right answer wins the quiz. No question is answered at the
    // first refresh, so the usual game caption shows; one history entry with 10 points flips it to
    // "BEFORE".
    quizController.currentGame->quizLength = 1;
    HVSQuestionCompleteEventButtonUIController& pair =
        NewPair<HVSQuestionCompleteEventButtonUIController>(HVSEventButtons::kQuestionCompleteButtons);
    pair.UpdateDisplay();
    EXPECT_EQ(pair.button1->eventText->text(), "GAME WeekendWorship") << "the quiz is not won yet";
    ZBLQuestionHistory right;
    right.pointsGained = 10;
    quizController.currentGame->previousQuestions.push_back(right);
    pair.UpdateDisplay();
    EXPECT_EQ(pair.button1->eventText->text(), "BEFORE");
}

// Built without NewPair on purpose, since that helper would overwrite the packaged records this
// test is about.
TEST_F(HVSEventButtonsTest, TheLobbyPieceCarriesTheWeekendEventsRecord) {
    LoadLobby(8);
    engine::GameObject* go =
        engine::Templates::Instantiate(std::string("game/Halvesta/Prefabs/LobbyPieces/") +
                                           HVSEventButtons::kLobbyPieceName,
                                       &canvas->transform());
    ASSERT_NE(go, nullptr);
    auto* pair = go->GetComponent<HVSGameEventButtonUIController>();
    ASSERT_NE(pair, nullptr);
    ASSERT_EQ(pair->eventDisplayValues.size(), 1u);
    EXPECT_EQ(pair->eventDisplayValues[0].eventName, "WeekendWorship");
    ASSERT_NE(pair->eventDisplayValues[0].eventSprite, nullptr) << "the drawn icon is packaged";
    for (const char* path : {HVSEventButtons::kQuestionScreenButtons, HVSEventButtons::kQuestionCompleteButtons,
                             HVSEventButtons::kLevelCompleteDisplay})
        EXPECT_TRUE(engine::Templates::Exists(path)) << path;
}

TEST_F(HVSEventButtonsTest, TheLevelCompleteCaptionPulsesUnderTheHighlight) {
    LoadLobby(8);
    meta->activeScene = SceneType::Game;
    RecorderPtr weekend = Add("WeekendWorship");
    weekend->levelCompleteAnimation = true;
    // Replaces the caption from Add with a count, so the change from "BEFORE" is easy to see.
    weekend->gameButtonText = "2/3";
    engine::GameObject* go = engine::Templates::Instantiate(HVSEventButtons::kLevelCompleteDisplay, &canvas->transform());
    ASSERT_NE(go, nullptr);
    auto& display = *go->GetComponent<HVSLevelCompleteEventDisplay>();
    display.eventDisplayValues = {Econ("WeekendWorship")};
    Step();
    // The row is initialised before its buttons are revealed, and only then are the handlers and
    // captions read.
    display.InitDisplay();
    display.RevealMainEventButtons();
    ASSERT_EQ(display.buttonDisplay1->currentHandler, weekend);
    EXPECT_FALSE(display.buttonDisplay2->gameObject().activeSelf());
    // A cast to a reference throws if the button is of another type, so the test cannot go on with
    // a wrong one.
    auto& button = dynamic_cast<HVSGameEventButton&>(*display.buttonDisplay1);
    engine::Text& caption = *button.eventText;
    EXPECT_EQ(caption.text(), "BEFORE");
    ASSERT_TRUE(display.CanAnimateEvents());

    display.StartRoutine(display.AnimateEvents());
    // The checks sample one pulse at three moments. At 0.2 s the caption is enlarged but still
    // old, at 0.35 s the new count is in, and at 0.75 s scale and highlight are back at rest.
    // Ranges are used for the first sample because the exact value depends on the frame steps.
    RunFor(0.2);
    EXPECT_EQ(caption.text(), "BEFORE") << "the count changes at the top of the pulse";
    EXPECT_GT(caption.transform().localScale().x, 1.1f);
    EXPECT_LE(caption.transform().localScale().x, 1.2f);
    EXPECT_GT(button.highlighter->color().a, 0.5f);
    EXPECT_LE(button.highlighter->color().a, 0.8f);
    RunFor(0.15);
    EXPECT_EQ(caption.text(), "2/3");
    RunFor(0.4);
    EXPECT_NEAR(caption.transform().localScale().x, 1.f, 0.01f) << "back to rest with the out-back ease";
    EXPECT_NEAR(button.highlighter->color().a, 0.f, 0.01f) << "the highlight faded out";
    SaveShot("hvs_level_complete_event_row");
}

}  // namespace
}  // namespace event_screens_test
