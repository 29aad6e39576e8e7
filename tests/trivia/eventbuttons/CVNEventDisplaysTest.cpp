// The guess-the-answers title's event displays with recording handlers: the
// pair of event buttons (none, one, two events; a handler hiding its game
// scene button; a type without a display record), and the results window's
// event row, where only the big quiz animates and changes its caption about a
// second in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/SpriteCache.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Text.h"
#include "tests/events/framework/EventScreensFixture.h"
#include "titles/answers/CVNEventDisplays.h"

namespace event_screens_test {
namespace {

// Fixture for tests that count error logs: a log sink gathers each error-level message into errors
// while the test runs, and the tests set meta->activeScene to choose the scene in which the
// displays believe they are.
class CVNEventDisplaysTest : public EventScreensTest {
protected:
    void SetUp() override {
        EventScreensTest::SetUp();
        meta = trivia_scene::RecordSceneLoads();
        // The callback captures this fixture, so TearDown has to remove the sink by its id. A sink
        // left behind would write into a destroyed errors vector at the next error entry.
        sink_ = engine::Log::AddSink([this](const engine::LogEntry& e) {
            if (e.level == engine::LogLevel::Error) errors.push_back(e.message);
        });
    }
    void TearDown() override {
        engine::Log::RemoveSink(sink_);
        EventScreensTest::TearDown();
    }
    // Every event ends at 3600, so the end time cannot decide which comes first. The expected
    // button order in these tests is the order of the Add calls. The three captions differ, so a
    // caption tells which of the handler's texts was read.
    RecorderPtr Add(const std::string& type) {
        RecorderPtr h = AddEvent(type, 3600);
        h->mainMenuButtonText = "MENU " + type;
        h->gameButtonText = "GAME " + type;
        h->preAnimationText = "BEFORE";
        return h;
    }
    // A display record for one event type. All records share the same star sprite, because these
    // tests tell events apart by handler and caption, not by picture.
    static CVNGameEventEcon Econ(const std::string& type) {
        CVNGameEventEcon econ;
        econ.eventName = type;
        econ.eventSprite = engine::render::SpriteCache::Default().Get("shape/star");
        return econ;
    }
    // The bar gets records for exactly three types in place of what its template brought.
    // "Leaderboard" is left out, and the test of a type without a record depends on that.
    CVNGameEventButtonUIController& NewBar() {
        engine::GameObject* go =
            engine::Templates::Instantiate(CVNGameEventButtonUIController::kTemplatePath, &canvas->transform());
        EXPECT_NE(go, nullptr);
        auto& bar = *go->GetComponent<CVNGameEventButtonUIController>();
        bar.eventDisplayValues = {Econ("BigQuiz"), Econ("PiggyBank"), Econ("ProgressiveIapSale")};
        return bar;
    }
    // An unset button counts as not shown, so EXPECT_FALSE(Shown(...)) passes for a null reference
    // too. activeSelf looks at the button's own flag and ignores inactive parents.
    static bool Shown(const engine::Ref<CVNGameEventButton>& b) { return b && b->gameObject().activeSelf(); }
    // Only whole messages count: each comparison adds 1 for an identical text and 0 otherwise.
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

TEST_F(CVNEventDisplaysTest, TheButtonsFollowTheEventsInTheControllersOrder) {
    LoadLobby(8);
    meta->activeScene = SceneType::Lobby;
    CVNGameEventButtonUIController& bar = NewBar();
    // The fixture's content has no packaged records; the test gives them.
    errors.clear();
    // UpdateDisplay is not called here; the frame alone must leave both buttons hidden.
    Step();
    EXPECT_FALSE(Shown(bar.button1)) << "no events: nothing shows";
    EXPECT_FALSE(Shown(bar.button2));

    RecorderPtr quiz = Add("BigQuiz");
    bar.UpdateDisplay();
    EXPECT_TRUE(Shown(bar.button1));
    EXPECT_FALSE(Shown(bar.button2)) << "one event: only the first button";
    EXPECT_EQ(bar.button1->currentHandler, quiz);
    EXPECT_EQ(bar.button1->eventText->text(), "MENU BigQuiz");

    RecorderPtr piggy = Add("PiggyBank");
    // The second event reaches the bar through the controller update and not through a direct
    // UpdateDisplay, so this step also checks that the bar listens to the controller.
    PostControllerUpdate();
    Step();
    EXPECT_TRUE(Shown(bar.button1));
    EXPECT_TRUE(Shown(bar.button2));
    EXPECT_EQ(bar.button2->currentHandler, piggy);
    // errors.front() is evaluated only if the expectation fails, and then the vector has at least
    // one element. A passing run never calls front() on an empty vector.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(CVNEventDisplaysTest, AGameSceneButtonHiddenByItsHandlerStillShowsInTheLobby) {
    LoadLobby(8);
    RecorderPtr quiz = Add("BigQuiz");
    // The flag must affect the game scene only; the same handler is then shown in the lobby
    // without being changed.
    quiz->gameplayButton = false;
    CVNGameEventButtonUIController& bar = NewBar();
    meta->activeScene = SceneType::Game;
    bar.UpdateDisplay();
    EXPECT_FALSE(Shown(bar.button1)) << "hidden in the game scene";
    meta->activeScene = SceneType::Lobby;
    bar.UpdateDisplay();
    EXPECT_TRUE(Shown(bar.button1)) << "the lobby still shows it";
    quiz->gameplayButton = true;
    meta->activeScene = SceneType::Game;
    bar.UpdateDisplay();
    EXPECT_TRUE(Shown(bar.button1));
    EXPECT_EQ(bar.button1->eventText->text(), "GAME BigQuiz");
}

TEST_F(CVNEventDisplaysTest, ATypeWithoutARecordIsLoggedOncePerRefreshAndShowsNothing) {
    LoadLobby(8);
    meta->activeScene = SceneType::Lobby;
    CVNGameEventButtonUIController& bar = NewBar();
    // This event is added first and so takes the first slot. The BigQuiz event behind it does have
    // a record, yet it must not move up or show alone.
    Add("Leaderboard");
    Add("BigQuiz");
    errors.clear();
    bar.UpdateDisplay();
    const std::string logged = "no display econ found for event of type 'Leaderboard'";
    EXPECT_EQ(Errors(logged), 1);
    EXPECT_FALSE(Shown(bar.button1));
    EXPECT_FALSE(Shown(bar.button2)) << "a first event without a record leaves the second unshown";
    // A second refresh logs the same message again, so the total rises from 1 to 2: the failed
    // lookup is not remembered between refreshes.
    bar.UpdateDisplay();
    EXPECT_EQ(Errors(logged), 2);
}

TEST_F(CVNEventDisplaysTest, OnlyTheBigQuizAnimatesOnTheResultsRowAndItsCaptionChangesAboutASecondIn) {
    LoadLobby(8);
    meta->activeScene = SceneType::Game;
    // The events are added in the opposite order to the display records below. The piggy bank
    // still lands on the first button, which shows that binding follows the events and not the
    // record list.
    RecorderPtr piggy = Add("PiggyBank");
    RecorderPtr quiz = Add("BigQuiz");
    piggy->levelCompleteAnimation = true;
    // Both handlers ask for an animation, so both captions start at "BEFORE". What separates the
    // two events later is their type, not this flag.
    quiz->levelCompleteAnimation = true;
    engine::GameObject& row = *engine::GameObject::Create<engine::RectTransform>("Row", canvas);
    CVNLevelCompleteEventDisplay::BuildRow(row);
    auto& display = *row.GetComponent<CVNLevelCompleteEventDisplay>();
    display.eventDisplayValues = {Econ("BigQuiz"), Econ("PiggyBank")};
    Step();
    display.InitDisplay();
    ASSERT_EQ(display.buttonDisplay1->currentHandler, piggy);
    ASSERT_EQ(display.buttonDisplay2->currentHandler, quiz);
    EXPECT_FALSE(display.buttonDisplay1->gameObject().activeSelf()) << "the window reveals them";
    display.RevealMainEventButtons();
    EXPECT_EQ(display.buttonDisplay2->eventText->text(), "BEFORE");

    // Cleared so that the count below covers only what the animation logs, not the setup.
    errors.clear();
    display.StartRoutine(display.AnimateEvents());
    Step();
    EXPECT_EQ(Errors("No animator found for event PiggyBank"), 1) << "the piggy bank has no animation";
    EXPECT_EQ(display.buttonDisplay1->eventText->text(), "BEFORE");
    // The caption must still be the old one after the first frame plus 0.9 seconds, and the new
    // one 0.3 seconds later. The change therefore has to fall between roughly 0.9 and 1.2 seconds.
    RunFor(0.9);
    EXPECT_EQ(display.buttonDisplay2->eventText->text(), "BEFORE") << "too early";
    RunFor(0.3);
    EXPECT_EQ(display.buttonDisplay2->eventText->text(), "GAME BigQuiz");
    // About 2.7 seconds in, the piggy bank still has its first caption, so its change is skipped
    // altogether and not merely late.
    RunFor(1.5);
    EXPECT_EQ(display.buttonDisplay1->eventText->text(), "BEFORE");
}

}  // namespace
}  // namespace event_screens_test
