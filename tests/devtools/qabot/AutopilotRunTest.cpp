// Starting a QA bot run: the test-device gate, the hooks a run sets up, the
// inactivity stop, the engine's errors, and the main quiz's rules per scene
// and window.
#include <algorithm>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/app/SceneDictator.h"
#include "devtools/qabot/AutopilotRun.h"
#include "devtools/qabot/AutopilotTools.h"
#include "devtools/qabot/ZBLAutopilotGameplay.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/behaviour/MonolithWindows.h"
#include "tests/devtools/qabot/QABotFixture.h"
#include "tests/support/EventClock.h"
#include "trivia/progression/ZBLLevelCompleteV2.h"
#include "trivia/progression/ZBLQuestionComplete.h"
#include "trivia/progression/ZBLUtils.h"
#include "trivia/quiz/ZBLCategoryButton.h"
#include "trivia/quiz/ZBLCategorySelection.h"
#include "trivia/quiz/QuestionData.h"
#include "trivia/quiz/ZBLDataParser.h"
#include "trivia/quiz/ZBLGameplayUI.h"
#include "trivia/quiz/ZBLMainController.h"
#include "trivia/quiz/ZBLQuestionButton.h"

namespace qabot_test {
namespace {

using harbrook::Autopilot::AutopilotOptions;
using harbrook::Autopilot::AutopilotRun;
using harbrook::Autopilot::ZBLAutopilotGameplay;

// Drives a bot run through simulated frames and judges it by the manager's state, the logged lines
// and the tracked events. The run tests go through AutopilotRun::Start and let the manager step by
// itself. The quiz tests attach the rules to a manager, call IsExecutable directly and read what
// it leaves in the manager's instructions. RunFor moves frames and game time, while an
// EventClock's Advance moves the time stamps without a frame, so a minute of inactivity needs few
// steps. The time scale and the shared random source are global to the engine, and the fixture's
// TearDown puts both back.
class AutopilotRunTest : public QABotTest {
protected:
    // The manager holds its rules through a base type, so the cast both proves which rules the run
    // attached and opens up sceneType.
    ZBLAutopilotGameplay& Rules(AutopilotManager& bot) {
        auto* rules = dynamic_cast<ZBLAutopilotGameplay*>(bot.gameplay.get());
        EXPECT_NE(rules, nullptr);
        return *rules;
    }
};

TEST_F(AutopilotRunTest, ARunSetsUpTheRulesHooksIgnoresAndTimeScale) {
    AutopilotOptions options;
    options.timeScale = 2;
    options.ignore = {"HomeButton", "CloseButton"};
    // Held as a Ref so that the check after the scene load can ask whether the manager is still
    // alive.
    engine::Ref<AutopilotManager> bot(AutopilotRun::Start(options));
    ASSERT_TRUE(bot);
    EXPECT_EQ(AutopilotManager::Instance(), bot.get());
    EXPECT_EQ(engine::Time::timeScale(), 2.0f);
    EXPECT_EQ(bot->ignoreButtons, (std::set<std::string>{"HomeButton", "CloseButton"}));
    ASSERT_NE(bot->gameplay, nullptr);
    EXPECT_EQ(bot->gameplay->LevelsToTest, bot->defaultLevels);
    EXPECT_EQ(LinesWith("[AUTOPILOT]: RESUME AUTOMATION"), 1) << "stamped before the first step";
    EXPECT_FALSE(bot->pauseAutomation);
    EXPECT_EQ(AutopilotRun::Start(options), bot.get()) << "a second start joins the run";

    // The scene tracker's events reach the manager.
    SceneDictator::Instance()->OnSceneLoaded.Invoke(SceneType::Lobby);
    EXPECT_TRUE(bot->pauseSceneChange);
    EXPECT_EQ(Rules(*bot).sceneType, SceneType::Lobby);
    AddButton("Play", *canvas);
    Layout();
    // The tracker list has to be filled first, or finding it empty after the unload event would
    // prove nothing.
    bot->AttachButtonTracker();
    ASSERT_FALSE(bot->aButtons.empty());
    SceneDictator::Instance()->OnSceneUnloaded.Invoke(SceneType::Lobby);
    EXPECT_TRUE(bot->aButtons.empty());
    // At scale 2, 1.6 s of running gives 3.2 s of game time, within which the pause set by the
    // load event must lapse.
    RunFor(1.6);  // 3.2 s of game time
    EXPECT_FALSE(bot->pauseSceneChange);

    // The manager outlives a scene load.
    LoadStage("Next", [] { trivia_scene::AddSceneBase(false); });
    // The frames let the load replace the old stage; had the manager gone with it, the Ref would
    // now be false.
    Step(2);
    EXPECT_TRUE(bot);
}

TEST_F(AutopilotRunTest, LevelsToTestComesFromTheOptions) {
    AutopilotOptions options;
    // The first test leaves this option alone and gets the manager's defaultLevels; a value given
    // here has to win over that default.
    options.levelsToTest = 7;
    AutopilotManager* bot = AutopilotRun::Start(options);
    ASSERT_NE(bot, nullptr);
    EXPECT_EQ(bot->gameplay->LevelsToTest, 7);
}

TEST_F(AutopilotRunTest, TheRulesHearTheSceneThatIsActiveAtTheStart) {
    auto meta = trivia_scene::RecordSceneLoads();
    for (SceneType active : {SceneType::Lobby, SceneType::Game}) {
        // No load event is fired in this test, so the rules can learn the scene only from Start
        // itself.
        meta->activeScene = active;
        engine::Ref<AutopilotManager> bot(AutopilotRun::Start({}));
        ASSERT_TRUE(bot);
        EXPECT_EQ(Rules(*bot).sceneType, active);
        // A Start during a run joins it, so without this stop the second pass would get the bot
        // that already holds Lobby.
        bot->StopAutomation();
    }
}

TEST_F(AutopilotRunTest, WithNoControlOnACameraCanvasEveryStepFindsNoneAndAMinuteLaterTheBotStops) {
    hbtest::EventClock clock;
    // An overlay canvas has no camera, and GetCamera returns null for its controls, so the button
    // exists but the bot counts it as none.
    engine::GameObject& overlay = AddCanvas("Overlay", nullptr, 5);
    AddButton("OnlyOnAnOverlay", overlay);
    engine::Ref<AutopilotManager> bot(AutopilotRun::Start({}));
    ASSERT_TRUE(bot);
    RunFor(2.9);
    EXPECT_EQ(LinesWith("No Buttons found!!"), 0) << "the first step comes after 3 s";
    RunFor(0.2);
    EXPECT_EQ(LinesWith("No Buttons found!!"), 1);
    RunFor(3);
    EXPECT_EQ(LinesWith("No Buttons found!!"), 2);
    // 6 s since the stamp; 50 more pass without a frame.
    clock.Advance(50);
    // The clock now reads about 56 s; the next step, at 59 s, is still inside the minute, and the
    // one due at 62 s is past it.
    RunFor(3);
    EXPECT_EQ(LinesWith("No Buttons found!!"), 3) << "59 s: still running";
    EXPECT_TRUE(events.Of("auto_stop_actions").empty());
    RunFor(3);
    EXPECT_EQ(LinesWith("[AUTOPILOT]: STOP AUTOMATION"), 1) << "62 s";
    EXPECT_EQ(events.Of("auto_stop_actions").size(), 1u);
    EXPECT_TRUE(bot->stopped);
    // At one step every 3 s, these 9 s would hold three more steps if the stop did not last. The
    // count of misses staying at 3 also shows that the stop came before a fourth search.
    RunFor(9);
    EXPECT_EQ(LinesWith("No Buttons found!!"), 3) << "no step after the stop";
    EXPECT_EQ(LinesWith("STOP AUTOMATION"), 1);
}

TEST_F(AutopilotRunTest, InstructionPressesDoNotKeepTheRunAlive) {
    hbtest::EventClock clock;
    AddButton("Play", *canvas);
    // Rules that queue nothing, so every press is the one the test asks for.
    Manager().gameplay = &Manager().gameObject().AddComponent<harbrook::Autopilot::AutopilotGameplay>();
    engine::Ref<AutopilotManager> bot(AutopilotRun::Start({}));
    ASSERT_TRUE(bot);
    // Start takes up a manager that already exists instead of making another, which is why the
    // rules must be attached to it before the start.
    ASSERT_EQ(bot.get(), &Manager());
    // Free presses stamp the clock: a minute of them keeps the run going.
    for (int i = 0; i < 3; ++i) {
        // Each pass adds 40 + 3.1 s, so three passes take about 129 s. No single gap reaches a
        // minute, and the run survives only because each press renews the stamp.
        clock.Advance(40);
        RunFor(3.1);
    }
    EXPECT_FALSE(bot->stopped);
    EXPECT_EQ(bot->ButtonPressedCount("/Canvas/Play"), 3);
    // Presses by instruction do not.
    for (int i = 0; i < 3 && !bot->stopped; ++i) {
        // Queued anew in each pass, because a step with an empty queue would press freely and
        // renew the stamp.
        bot->AddInstruction({"Play"}, true);
        clock.Advance(25);
        RunFor(3.1);
    }
    // Since the last free press, the passes end at about 28, 56 and 84 s. The first two press by
    // instruction; the third finds the minute over and stops before pressing. With true, the count
    // leaves out the three free presses made earlier.
    EXPECT_EQ(bot->ButtonPressedCount("/Canvas/Play", true), 2);
    EXPECT_TRUE(bot->stopped);
}

TEST_F(AutopilotRunTest, EngineErrorsArePausedReportedAndResumedButNotTheBotsOwn) {
    engine::Ref<AutopilotManager> bot(AutopilotRun::Start({}));
    ASSERT_TRUE(bot);
    // The start logs a RESUME line of its own; clearing it lets the counts below cover just the
    // pause and resume around this error.
    log().Clear();
    engine::Log::Error("Texture missing: lobby/banner");
    EXPECT_TRUE(events.Of("auto_errors").empty()) << "handed over in the frame loop";
    Step(1);
    auto errors = events.Of("auto_errors");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0]["message"], "Texture missing: lobby/banner");
    EXPECT_EQ(errors[0]["level"], engine::ToString(engine::LogLevel::Error));
    // The values differ from run to run, so only their presence is checked.
    EXPECT_TRUE(errors[0].contains("timestamp") && errors[0].contains("unique_tag"));
    EXPECT_EQ(LinesWith("[AUTOPILOT]: PAUSE AUTOMATION"), 1);
    EXPECT_EQ(LinesWith("[AUTOPILOT]: RESUME AUTOMATION"), 1);
    EXPECT_FALSE(bot->pauseAutomation);

    // From another thread, as an exception; and the bot's own lines, and warnings.
    std::thread([] { engine::Log::Exception("worker failed"); }).join();
    // Both lines are logged at error level. If they were reported like the engine's errors, the
    // bot would pause itself over its own diagnostics.
    harbrook::Autopilot::AutopilotTools::LogError("ZBLAutopilotGameplay: CategoryButton2");
    harbrook::Autopilot::AutopilotTools::LogErrorFormat("own {0}", 1);
    engine::Log::Warning("only a warning");
    Step(1);
    errors = events.Of("auto_errors");
    // One more than before: of the four lines logged since, only the worker's exception was handed
    // over, so it sits at index 1.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[1]["message"], "worker failed");
    EXPECT_EQ(errors[1]["level"], engine::ToString(engine::LogLevel::Exception));

    // Once the manager is gone the feed listens no more.
    engine::Destroy(&bot->gameObject());
    // Gives the destruction a frame to take effect before the next error is logged.
    Step(1);
    engine::Log::Error("after the run");
    Step(1);
    EXPECT_EQ(events.Of("auto_errors").size(), 2u);
}

class OrdinaryDeviceRunTest : public AutopilotRunTest {
protected:
    // The fixture then leaves this device off the list but still allows tracking, so the missing
    // entry is the one thing that closes the gate.
    bool OnTestDevice() const override { return false; }
};

TEST_F(OrdinaryDeviceRunTest, OnAnOrdinaryDeviceARunOnlyLogsTheGate) {
    AddButton("Play", *canvas);
    AutopilotOptions options;
    // Asked for so that the scale staying at 1 below proves the gate is tested before any option
    // is applied.
    options.timeScale = 3;
    EXPECT_EQ(AutopilotRun::Start(options), nullptr);
    EXPECT_EQ(LinesWith("[AUTOPILOT]: not a test device"), 1);
    EXPECT_EQ(engine::Object::FindObjectOfType<AutopilotManager>(), nullptr);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    RunFor(10);
    // Still the one gate line after 10 s, time enough for three steps had a bot been running.
    EXPECT_EQ(LinesWith("[AUTOPILOT]"), 1);
    EXPECT_TRUE(events.events.empty() || events.Of("auto_breadcrumb").empty());
}

// ---- the main quiz's rules ----

class MainQuizRulesTest : public QABotTest {
protected:
    // Read by the fixture's SetUp when it builds the stage; the rules look at the window being
    // shown, which needs the queues in place.
    bool WindowQueues() const override { return true; }
    // The base SetUp comes first because it makes the stage that the objects below join. The rules
    // are attached by hand and no run is started, so nothing steps them except the tests.
    void SetUp() override {
        QABotTest::SetUp();
        meta = trivia_scene::RecordSceneLoads();
        meta->activeScene = SceneType::Game;
        engine::GameObject::Create("ZBLDataParser")->AddComponent<ZBLDataParser>();
        engine::GameObject::Create("ZBLUtils")->AddComponent<ZBLUtils>();
        rules = &Manager().gameObject().AddComponent<ZBLAutopilotGameplay>();
        Manager().gameplay = rules;
        // Far above the player's level of 5, so the random skipping for low targets cannot empty
        // the queue in tests about other rules.
        rules->LevelsToTest = 130;
        App::player->SetLevel(5);
    }
    // What one step of the rules queues.
    std::vector<std::string> Queued() {
        // A marker that shows whether the rules wrote to the queue. If it is left alone, the step
        // queued nothing and the result is empty; if the rules appended instead of replacing, the
        // marker would stay in the result and fail the comparison.
        Manager().instructions = {"stale"};
        // False is expected even when something was queued: the outcome travels through the
        // instructions, not the return value.
        EXPECT_FALSE(rules->IsExecutable());
        return Manager().instructions == std::vector<std::string>{"stale"} ? std::vector<std::string>{}
                                                                           : Manager().instructions;
    }
    // A window may become active some frames after it is asked for, so this steps up to 60 frames.
    // A null window ends the wait at once and is passed on for the caller to assert.
    template <class T>
    T* ShowWindow() {
        T* window = MetaGameBehavior::Current().ShowUGUIMonolith<T>(false);
        for (int i = 0; i < 60 && window && !window->gameObject().activeInHierarchy(); ++i) Step(1);
        return window;
    }

    std::shared_ptr<trivia_scene::StageMeta> meta;
    ZBLAutopilotGameplay* rules = nullptr;
};

TEST_F(MainQuizRulesTest, EachSceneAndWindowQueuesItsWayOn) {
    struct Case {
        SceneType scene;
        std::vector<std::string> queued;
    };
    const Case scenes[] = {
        {SceneType::Lobby, {"ZBL_Button_Green"}},
        {SceneType::Bootstrap, {}},
        {SceneType::Game, {}},  // no window, no quiz
    };
    for (const Case& c : scenes) {
        rules->OnSceneLoaded(c.scene);
        EXPECT_EQ(Queued(), c.queued) << static_cast<int>(c.scene);
    }
    EXPECT_FALSE(rules->IsExecutable());

    rules->OnSceneLoaded(SceneType::Game);
    ASSERT_NE(ShowWindow<ZBLQuestionComplete>(), nullptr);
    EXPECT_EQ(Queued(), (std::vector<std::string>{"NextQuestionButton"}));
    // The question window is still up, so both rules could apply; the lobby's button must win.
    rules->OnSceneLoaded(SceneType::Lobby);
    EXPECT_EQ(Queued(), (std::vector<std::string>{"ZBL_Button_Green"})) << "the scene goes before the window";
}

TEST_F(MainQuizRulesTest, TheLevelCompleteQueuesTheNextQuiz) {
    rules->OnSceneLoaded(SceneType::Game);
    ASSERT_NE(ShowWindow<ZBLLevelCompleteV2>(), nullptr);
    EXPECT_EQ(Queued(), (std::vector<std::string>{"postQuestionButton"}));
}

TEST_F(MainQuizRulesTest, TheCategoryChoiceQueuesOneOfItsButtonsAtRandom) {
    rules->OnSceneLoaded(SceneType::Game);
    ZBLCategorySelection* selection = ShowWindow<ZBLCategorySelection>();
    ASSERT_NE(selection, nullptr);
    std::vector<std::string> names;
    for (const auto& b : selection->catButtons)
        if (b) names.push_back(b->gameObject().name());
    // The draws below are matched to names by index, so both the number and the order of the
    // buttons are fixed here first.
    ASSERT_EQ(names, (std::vector<std::string>{"CategoryButton1", "CategoryButton2", "CategoryButton3"}));
    // Draws of 0.1, 0.5 and 0.9 pick the first, second and third.
    for (size_t i = 0; i < names.size(); ++i) {
        ScriptedRandom draws({0.1 + 0.4 * static_cast<double>(i)});
        // The engine is given a pointer to a local object, so it must be reset before the pass
        // ends. The checks in between are EXPECTs, which never leave the loop early.
        engine::Random::SetShared(&draws);
        log().Clear();
        EXPECT_EQ(Queued(), (std::vector<std::string>{names[i]}));
        engine::Random::SetShared(nullptr);
        // This line has no colon after the class name and the next one has, so neither search can
        // match the other's line.
        EXPECT_EQ(LinesWith("[AUTOPILOT]: ZBLAutopilotGameplay ZBLCategorySelection"), 1);
        EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "[AUTOPILOT]: ZBLAutopilotGameplay: " + names[i]));
    }
    EXPECT_EQ(rules->categorySelection.get(), selection);
}

TEST_F(MainQuizRulesTest, BelowThePlayersLevelThreeStepsInTenQueueNothing) {
    // The lobby queues its button whatever the window or quiz, so an empty queue here can only
    // come from the level rule.
    rules->OnSceneLoaded(SceneType::Lobby);
    struct Case {
        int levelsToTest;
        double draw;
        bool queued;
    };
    // With the player at level 5, a target of 4 or 0 is below it and draws under 0.3 queue
    // nothing; a target of 5 is not below, so even 0.0 queues. The boundary case is 0.30001
    // because 0.3 itself is truncated to the sample 644245094, a hair under three tenths of the
    // range.
    const Case cases[] = {
        {4, 0.0, false}, {4, 0.29, false}, {4, 0.30001, true}, {4, 0.95, true},
        {5, 0.0, true},  {130, 0.1, true}, {0, 0.1, false},
    };
    for (const Case& c : cases) {
        ScriptedRandom draws({c.draw});
        engine::Random::SetShared(&draws);
        rules->LevelsToTest = c.levelsToTest;
        EXPECT_EQ(!Queued().empty(), c.queued) << c.levelsToTest << " " << c.draw;
        engine::Random::SetShared(nullptr);
    }
}

}  // namespace
}  // namespace qabot_test

namespace qabot_test {
namespace {

TEST_F(MainQuizRulesTest, AWindowsControlsAreHitThroughItsManagersCamera) {
    ZBLQuestionComplete* window = ShowWindow<ZBLQuestionComplete>();
    ASSERT_NE(window, nullptr);
    Step(30);
    // The hit test works on laid-out positions, so the layout must be brought up to date after the
    // window has had its frames.
    engine::UiSystem::UpdateLayoutAndOrder();
    engine::Button* next = nullptr;
    for (engine::Button* b : window->gameObject().GetComponentsInChildren<engine::Button>())
        if (b->gameObject().name() == "NextQuestionButton") next = b;
    ASSERT_NE(next, nullptr);
    engine::Camera* through = harbrook::Autopilot::AutopilotTools::GetCamera(&next->transform());
    ASSERT_NE(through, nullptr);
    EXPECT_NE(through, camera.get()) << "the window manager's own camera";
    engine::Vector3 centre{0, 0, 0};
    // Kept in a variable so that the failure message can print the geometry; centre is filled in
    // by this call and must be read after it.
    const bool hit = harbrook::Autopilot::AutopilotTools::RaycastOnButton(next->gameObject(), through, &centre);
    const engine::Vector3 screen = through->WorldToScreenPoint(centre);
    const engine::Vector3 cam = through->transform().position();
    const engine::Rect px = through->pixelRect();
    EXPECT_TRUE(hit) << "centre " << centre.x << "," << centre.y << "," << centre.z << " screen " << screen.x << ","
                     << screen.y << " cam " << cam.x << "," << cam.y << "," << cam.z << " size "
                     << through->orthographicSize() << " px " << px.x << "," << px.y << "," << px.width << ","
                     << px.height << " fitter " << (through->GetComponent<ScreenCamera>() != nullptr) << " active "
                     << through->gameObject().activeInHierarchy() << " route "
                     << harbrook::Autopilot::AutopilotTools::GetRoute(&through->transform());
}

}  // namespace
}  // namespace qabot_test

namespace qabot_test {
namespace {

TEST_F(MainQuizRulesTest, DuringAQuestionTheLastButtonShowingTheRightAnswerIsQueued) {
    // A controller held outside the game scene drives no quiz of its own.
    meta->activeScene = SceneType::Lobby;
    auto& controller = engine::GameObject::Create("ZBLMainController")->AddComponent<ZBLMainController>();
    engine::GameObject* screenObject = engine::GameObject::Create("Screen");
    auto& screen = screenObject->AddComponent<ZBLGameplayUI>();
    const char* answers[] = {"Six", "Three", "Six", "Seven"};
    for (int i = 0; i < 4; ++i) {
        auto& b = engine::GameObject::Create("Answer" + std::to_string(i + 1), screenObject)
                      ->AddComponent<ZBLQuestionButton>();
        b.myAnswer = answers[i];
        screen.questionButtons.emplace_back(&b);
    }
    Step(1);
    // Only the rules are told of the game scene; the recorded active scene stays Lobby, so the
    // controller still starts nothing.
    rules->OnSceneLoaded(SceneType::Game);
    EXPECT_TRUE(Queued().empty()) << "no quiz";
    auto quiz = std::make_shared<ZBLQuizProgress>();
    controller.currentGame = quiz;
    // Cleared explicitly so that each missing piece is met in turn: first the question, then its
    // state.
    quiz->currentGameplayState.reset();
    EXPECT_TRUE(Queued().empty()) << "no question";
    quiz->currentQuestionData = std::make_shared<QuestionData>();
    quiz->currentQuestionData->answer = "Six";
    EXPECT_TRUE(Queued().empty()) << "no question state";
    quiz->currentGameplayState = std::make_shared<ZBLGameplayState>();
    // "Six" is on the first and third buttons, and the later one is queued.
    EXPECT_EQ(Queued(), (std::vector<std::string>{"Answer3"}));
    quiz->currentQuestionData->answer = "Seven";
    EXPECT_EQ(Queued(), (std::vector<std::string>{"Answer4"}));
    // Question, answer and state are all still in place, so the completed flag alone must silence
    // the rule.
    quiz->quizCompleted = true;
    EXPECT_TRUE(Queued().empty()) << "a complete quiz";
}

}  // namespace
}  // namespace qabot_test
