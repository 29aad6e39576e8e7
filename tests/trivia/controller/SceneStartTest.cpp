// What the game scene starts with for each entry, and the question-of-the-day
// and daily quiz show paths after an answer.
#include "tests/support/AdRoad.h"
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/PromoRecords.h"
#include "core/persistence/CPlayerPrefs.h"
#include "events/framework/DailyQuizShowCompletePopup.h"
#include "events/framework/DailyQuizShowGameBoard.h"
#include "events/framework/DailyQuizShowManager.h"
#include "core/util/MXRDateTime.h"
#include "core/util/DateTimeCheat.h"
#include "events/framework/KavelinEventsController.h"
#include "events/trivia/ZBLPromoCategoriesHandler.h"
#include "tests/support/RecordingEventHandler.h"
#include "services/AdsUIController.h"
#include "tests/trivia/controller/QuizFlowFixture.h"
#include "trivia/progression/ZBLMissionsManager.h"
#include "tests/trivia/MissionsSetup.h"
#include "trivia/quiz/QuestionData.h"
#include "trivia/quiz/ZBLQotdRewardPopup.h"
#include "trivia/quiz/ZBLQuestionOfTheDayManager.h"
#include "trivia/quiz/ZBLSubCategoryData.h"
#include "ui/themes/HBHotSwapperManager.h"
#include "ui/themes/ZBLHotSwapLookup.h"

namespace controller_test {
namespace {

// A special-category handler whose own quiz is the "Animals" bank.
class BankPromo : public ZBLPromoCategoriesHandler {
public:
    // Records each request as "sub|primary" and ignores both names when loading, so a test can
    // check what was asked for without needing a question file for the promo.
    std::shared_ptr<ZBLQuizProgress> LoadQuiz(const std::string& sub, const std::string& primary) override {
        loads.push_back(sub + "|" + primary);
        ZBLDataParser* parser = ZBLDataParser::Instance();
        return std::make_shared<ZBLQuizProgress>(parser->LoadSubCategoryData("Animals", "General"));
    }
    std::vector<std::string> loads;
};

// Builds on QuizClockTest rather than QuizFlowTest, so no controller exists after set-up. A test
// first sets the entry type and makes the managers its entry needs, then calls StartScene, because
// the controller picks its quiz while it starts.
class SceneStartTest : public QuizClockTest {
protected:
    void SetUp() override {
        QuizClockTest::SetUp();
        // Every entry lets the events hear the scene begin: the test reads whether the quiz tells them.
        Econ().events_unlockLevel = 1;
        // With this and the unlock level on, a missing OnGameSceneBegan means that the entry held
        // it back, not that live events were off.
        probe->gameSceneEventUpdates = true;
        events = &Make<KavelinEventsController>("KavelinEventsController");
        handler = hbtest::RecordingEventHandler::AddTo(*events);
        missions = &Make<ZBLMissionsManager>("ZBLMissionsManager");
        Make<ZBLStarsManager>("ZBLStarsManager");
        // The question-of-the-day set is a copy of the "Animals" bank.
        const auto qotd = contentDir / kLevels / "en/QOTD";
        std::filesystem::create_directories(qotd);
        // copy_file without an overwrite option fails when the target exists, so this relies on a
        // content folder that has no such set yet.
        std::filesystem::copy_file(contentDir / kLevels / "en/General/Animals.txt", qotd / "QOTD_AllQuestions.txt");
        Step(1);
    }
    // The controller of a freshly loaded scene of the given kind.
    ZBLMainController& StartScene(SceneType scene) {
        // Set before the controller is made, as its start depends on the kind of scene. Requests
        // and events are emptied here too, so that a test sees only what the start itself
        // produced.
        probe->activeScene = scene;
        probe->requests.clear();
        tracker.events.clear();
        // Replaces the fixture's pointer but does not remove an earlier controller; a test that
        // starts several scenes has to destroy the old one itself.
        controller = &Make<ZBLMainController>("ZBLMainController");
        Step(2);
        return *controller;
    }
    KavelinEventsController* events = nullptr;
    std::shared_ptr<hbtest::RecordingEventHandler> handler;
    ZBLMissionsManager* missions = nullptr;
};

TEST_F(SceneStartTest, EachEntryStartsItsOwnQuiz) {
    struct Case {
        const char* name;
        ZBLMainControllerEntry entry;
        std::function<void()> prepare;
        std::vector<std::string> windows;
        std::function<void(ZBLMainController&)> check;
    };
    // The lambdas below capture these pointers by reference: `prepare` fills them, `check` reads
    // them and the end of the loop clears them. They must be declared before the cases and outlive
    // them.
    BankPromo* promo = nullptr;
    HBHotSwapperManager* styles = nullptr;
    DailyQuizShowManager* show = nullptr;
    const Case cases[] = {
        {"normal: the category offer", ZBLMainControllerEntry::normal, [] {}, {"ZBLCategorySelection"},
         [&](ZBLMainController& c) {
             EXPECT_EQ(c.currentGame, nullptr);
             EXPECT_EQ(Save().getCurrentAvailableCategories().size(), 3u);
         }},
        {"question of the day: its set at once, no intro", ZBLMainControllerEntry::questionOfTheDay,
         [&] {
             Econ().variableEntryUnlock = 1;
             Econ().variableMultipliers = {1, 2, 3, 10};
             // A tier other than the first is chosen on purpose, so the 0 expected in the check
             // shows a reset and not just the starting value.
             ZBLMainController::setCurrentMultiplier(2);
             Make<ZBLQuestionOfTheDayManager>("ZBLQuestionOfTheDayManager").Status->playing = true;
         },
         {},
         [&](ZBLMainController& c) {
             EXPECT_EQ(ZBLMainController::currentMultiplier(), 0);
             ASSERT_NE(c.currentGame, nullptr);
             EXPECT_EQ(c.currentGame->quizCategory, "QOTD_AllQuestions");
             EXPECT_NE(c.currentGame->currentQuestionData, nullptr);
             // The special category, under the same settings, reports the scene start once; the
             // question of the day must stay silent.
             EXPECT_EQ(handler->Count("OnGameSceneBegan"), 0);
             // The quiz counts as started from the scene start alone, as the test has not called
             // StartQuiz.
             EXPECT_EQ(Save().GetSubCatProgress("QOTD_AllQuestions").quizzesStarted, 1);
         }},
        {"special category: the handler's quiz and style", ZBLMainControllerEntry::promoCategory,
         [&] {
             promo = &Make<BankPromo>("ZBLPromoCategoriesHandler");
             ZBLPromoCategoriesHandler::CurrentlyShownPromo = hbtest::AddPromo(*promo, "Space Race");
             ZBLPromoCategoriesHandler::CurrentlyShownPromo->buttonStyle = "green";
             styles = &Make<HBHotSwapperManager>("HotSwapper");
             // Both lookups start as one shared object, so the check can tell when the current one
             // is swapped for the promo's own.
             styles->defaultLookup = styles->currentLookup = std::make_shared<ZBLHotSwapLookup>();
         },
         {"ZBLQuestionComplete"},
         [&](ZBLMainController& c) {
             EXPECT_EQ(promo->loads, (std::vector<std::string>{"Space Race|PromoCategory"}));
             ASSERT_NE(c.currentGame, nullptr);
             // The loaded quiz came from the "Animals" bank, so the promo's name must have been
             // put on it after loading.
             EXPECT_EQ(c.currentGame->quizCategory, "Space Race");
             // Has to hold before the next comparison, which two null pointers would also pass.
             ASSERT_NE(styles->GetDicLookup("Space Race"), nullptr) << "the promo's style is made";
             EXPECT_EQ(styles->currentLookup, styles->GetDicLookup("Space Race")) << "and current";
             EXPECT_EQ(handler->Count("OnGameSceneBegan"), 1);
         }},
        {"quiz show, start popup seen today: the board", ZBLMainControllerEntry::dailyQuizShow,
         [&] {
             show = &Make<DailyQuizShowManager>("DailyQuizShowManager");
             show->SetHasSeenStartPopupToday(true);
         },
         {"DailyQuizShowGameBoard"},
         [&](ZBLMainController& c) {
             ASSERT_NE(c.currentGame, nullptr);
             EXPECT_TRUE(c.currentGame->previousQuestions.empty());
             EXPECT_TRUE(show->IsPlaying());
             auto* board = probe->Last<DailyQuizShowGameBoard>("DailyQuizShowGameBoard");
             ASSERT_NE(board, nullptr);
             // A start shows the round title first.
             ASSERT_NE(board->flyaway, nullptr);
             EXPECT_TRUE(board->flyaway->activeSelf());
             // The round title and the cell flip are separate board states; a fresh start shows
             // the title and has no answer to flip.
             EXPECT_FALSE(board->animateCellFlip);
             auto starts = tracker.Named("ZBL Level Start");
             ASSERT_EQ(starts.size(), 1u);
             EXPECT_EQ(starts[0]->data["Quiz Show"], true);
         }},
        {"quiz show, first entry today: the start popup", ZBLMainControllerEntry::dailyQuizShow,
         [&] {
             show = &Make<DailyQuizShowManager>("DailyQuizShowManager");
             // The seen flag is a stored preference: the case before set it.
             show->SetHasSeenStartPopupToday(false);
         },
         {"DailyQuizShowStartPopup"},
         [&](ZBLMainController& c) {
             // While the start popup is up the quiz object already exists, but the show is not
             // playing and no level start is tracked.
             EXPECT_NE(c.currentGame, nullptr);
             EXPECT_FALSE(show->IsPlaying());
             EXPECT_TRUE(tracker.Named("ZBL Level Start").empty());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The entry type must be in place before StartScene, and the step after `prepare` gives
        // the new managers time to wake before the controller looks for them.
        ZBLMainController::entryType = c.entry;
        c.prepare();
        Step(1);
        ZBLMainController& started = StartScene(SceneType::Game);
        // Compares the whole list, so an additional window fails the case as much as a missing
        // one.
        EXPECT_EQ(probe->Types(), c.windows);
        c.check(started);
        // The next scene.
        for (auto* go : {&started.gameObject(), promo ? &promo->gameObject() : nullptr,
                         show ? &show->gameObject() : nullptr, styles ? &styles->gameObject() : nullptr})
            if (go) engine::Destroy(go);
        // No local pointer holds this manager, so it is looked up through its instance.
        if (auto* qotd = ZBLQuestionOfTheDayManager::Instance()) engine::Destroy(&qotd->gameObject());
        // The objects are gone, so the pointers are cleared; otherwise the next pass would destroy
        // them a second time.
        promo = nullptr;
        styles = nullptr;
        show = nullptr;
        // The offer is kept in the save and outlives the scene. The normal case stored three
        // categories, which later cases should not inherit.
        Save().setCurrentAvailableCategories({});
        Step(1);
    }
}

TEST_F(SceneStartTest, OutsideTheGameSceneNothingStarts) {
    ZBLMainController::entryType = ZBLMainControllerEntry::normal;
    // The same normal entry opens the category offer in the game scene, so the scene kind alone
    // makes the difference here.
    ZBLMainController& c = StartScene(SceneType::Lobby);
    EXPECT_TRUE(probe->requests.empty());
    EXPECT_EQ(c.currentGame, nullptr);
}

TEST_F(SceneStartTest, QuestionOfTheDayPaysEachAnswerAndEndsAfterTwo) {
    ZBLMainController::entryType = ZBLMainControllerEntry::questionOfTheDay;
    Make<ZBLQuestionOfTheDayManager>("ZBLQuestionOfTheDayManager").Status->playing = true;
    SetLevel(8);
    ZBLMainController& c = StartScene(SceneType::Game);
    ASSERT_NE(c.currentGame, nullptr);
    ZBLQuizProgress& quiz = *c.currentGame;
    const auto& progress = Save().GetSubCatProgress("QOTD_AllQuestions");
    // Taken after the scene start, as the baseline for the check at the end that neither answer
    // adds a completed quiz.
    const int complete = progress.quizzesComplete;

    // Inside this test the name hides the fixture's Step function, so a plain Step(1) further down
    // would no longer advance the game.
    struct Step {
        bool bonus;
        ZBLReward::RewardType type;
        int amount;
        bool completed;
    };
    const Step steps[] = {{false, ZBLReward::RewardType::COIN, 40, false}, {true, ZBLReward::RewardType::GEM, 20, true}};
    // The first answer meets an answer mission, the ending quiz a level mission.
    using trivia_test::Mission;
    Econ().missionUnlockLevel = 0;
    // The goals of 10 and 3 are more than two answers can reach, so a wrongly counted answer or
    // level would show up as progress instead of finishing the mission.
    trivia_test::SetMission(*missions, {Mission(GoalType::ANSWER_QUESTION, 10), Mission(GoalType::COMPLETE_LEVEL, 3)},
                            0, 0, true);
    for (const auto& s : steps) {
        SCOPED_TRACE(s.bonus ? "bonus question" : "first question");
        if (s.bonus) {
            EXPECT_EQ(missions->missionProgress, 0);
            // Moves on to the second mission, the level one, with its progress at 0, in time for
            // the bonus answer that completes the quiz.
            trivia_test::SetMission(*missions, missions->missions, 1, 0, true);
        }
        // The bonus question replaces the current one within the same quiz, so it has to be
        // fetched before StartQuiz starts the clock, and `quiz` stays valid over both passes.
        if (s.bonus) c.StartNextQOTDQuestion();
        c.StartQuiz();
        probe->requests.clear();
        Answer(quiz.currentQuestionData->answer);
        EXPECT_EQ(probe->Types(), (std::vector<std::string>{"ZBLQotdRewardPopup"}));
        auto* popup = probe->Last<ZBLQotdRewardPopup>("ZBLQotdRewardPopup");
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->isBonus, s.bonus);
        EXPECT_EQ(popup->reward.rewardType, s.type);
        EXPECT_EQ(popup->reward.rewardAmount, s.amount);
        // The first right answer leaves the quiz open for the bonus question; only the second
        // completes it.
        EXPECT_EQ(quiz.quizCompleted, s.completed);
    }
    // No level, no counted quiz, no live events and no missions.
    EXPECT_EQ(App::player->level(), 8);
    EXPECT_EQ(progress.quizzesComplete, complete);
    EXPECT_TRUE(handler->Matching("OnLevelComplete").empty());
    EXPECT_EQ(missions->missionIndex, 1);
    EXPECT_EQ(missions->missionProgress, 0);
    auto ends = tracker.Named("ZBL Level Complete");
    // One event for the two answers together: the first answer tracks no level end. The event also
    // shows a readable category name instead of the set's own "QOTD_AllQuestions".
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0]->data["Category"], "Question of the Day");
    EXPECT_EQ(ends[0]->data["Level Success"], true);
}

TEST_F(SceneStartTest, QuestionOfTheDayWrongAnswerAndTheSetStartingOver) {
    ZBLMainController::entryType = ZBLMainControllerEntry::questionOfTheDay;
    Make<ZBLQuestionOfTheDayManager>("ZBLQuestionOfTheDayManager").Status->playing = true;
    ZBLMainController& c = StartScene(SceneType::Game);
    ZBLQuizProgress& quiz = *c.currentGame;
    auto& progress = Save().GetSubCatProgress("QOTD_AllQuestions");
    const bool freeLife = Save().freeLifeAvailable();
    c.StartQuiz();
    probe->requests.clear();
    Answer(quiz.currentQuestionData->incorrectAnswers.at(0));
    EXPECT_EQ(probe->Types(), (std::vector<std::string>{"ZBLQotdIncorrectPopup"}));
    EXPECT_EQ(progress.incorrectQuestions, 1);
    EXPECT_EQ(Save().freeLifeAvailable(), freeLife);  // no extra life in the question of the day

    // Every question of the set seen: the bonus question starts the set over.
    const int bank = static_cast<int>(quiz.myData->QuestionCount());
    progress.seenQuestions.clear();
    // One short of the full set must be left alone, and only a full one is started over. In a set
    // of two, one seen stays one, while two seen are cleared.
    progress.seenQuestions[0] = bank - 1;
    c.CheckQOTDQuestionSet();
    EXPECT_EQ(progress.totalQuestionsSeen(), bank - 1);
    progress.seenQuestions[0] = bank;
    c.StartNextQOTDQuestion();
    // After the restart at most the newly picked bonus question can be counted as seen.
    EXPECT_LE(progress.totalQuestionsSeen(), 1);
}

TEST_F(SceneStartTest, QuestionOfTheDayAsksTheFirstAgainOnceBothWereSeen) {
    // A set of two questions, in file order.
    {
        // Replaces the copy made in SetUp, before the first scene loads the set. The inner block
        // closes the stream, so the text is on disk by then.
        std::ofstream file(contentDir / kLevels / "en/QOTD/QOTD_AllQuestions.txt", std::ios::trunc);
        // The fields are separated by tabs, with the question followed by three wrong answers and
        // the right one last.
        file << "QOTD-A\tQOTD_AllQuestions\t0\tWhich shape has three sides?\tSquare\tCircle\tHexagon\tTriangle\n"
                "QOTD-B\tQOTD_AllQuestions\t0\tHow many minutes are in an hour?\t100\t30\t24\t60\n";
    }
    ZBLMainController::entryType = ZBLMainControllerEntry::questionOfTheDay;
    auto& qotd = Make<ZBLQuestionOfTheDayManager>("ZBLQuestionOfTheDayManager");
    qotd.Status->playing = true;
    // Returns a copy of the text, so it stays usable when the controller moves on to another
    // question.
    auto asked = [](ZBLMainController& c) { return c.currentGame->currentQuestionData->question; };

    // Day one: the first question, answered wrong.
    ZBLMainController* day = &StartScene(SceneType::Game);
    ASSERT_NE(day->currentGame, nullptr);
    // Confirms that the written file is in use; with any other size the seen counts below would
    // mean nothing.
    ASSERT_EQ(day->currentGame->myData->QuestionCount(), 2u);
    EXPECT_EQ(asked(*day), "Which shape has three sides?");
    day->StartQuiz();
    Answer(day->currentGame->currentQuestionData->incorrectAnswers.at(0));
    // The next day is only a new scene over the same save. The old controller must be gone first,
    // and what it marked as seen remains.
    engine::Destroy(&day->gameObject());
    Step(1);

    // Day two: the second one, right; both are seen now, so the bonus starts over.
    day = &StartScene(SceneType::Game);
    EXPECT_EQ(asked(*day), "How many minutes are in an hour?");
    auto& progress = Save().GetSubCatProgress("QOTD_AllQuestions");
    // Both already count as seen though the second is not yet answered: a question is counted when
    // it is set up. The wrong answer on day one did not bring the first one back.
    EXPECT_EQ(progress.totalQuestionsSeen(), 2);
    day->StartQuiz();
    probe->requests.clear();
    Answer(day->currentGame->currentQuestionData->answer);
    EXPECT_EQ(probe->Types(), (std::vector<std::string>{"ZBLQotdRewardPopup"}));
    day->StartNextQOTDQuestion();
    EXPECT_EQ(asked(*day), "Which shape has three sides?");
    // The full set of two was cleared and the first question counted again, which gives 1 and not
    // 3.
    EXPECT_EQ(progress.totalQuestionsSeen(), 1);
}

// A show save in `round` (1, 2 or the final 3), with one answer left in the
// round when `lastOfRound`, else none given yet; and today's two boards of
// questions, so the board has something to show.
void SaveBeforeLastAnswer(DailyQuizShowManager& show, int round, bool lastOfRound) {
    DailyQuizDataSave save;
    save.startTime = MXRDateTime::SerializeInvariant(DateTimeCheat::Now());
    // The next midnight, so the saved show runs from now to the end of today.
    save.endTime = MXRDateTime::SerializeInvariant(DateTimeCheat::Now().Date().AddDays(1));
    if (round >= 2) {
        // Earlier rounds must be complete for the show to stand in a later one. An entry of 1 is a
        // right answer, -1 a wrong one and 0 a place still open.
        save.round1Saves.assign(9, 1);
        save.round1Total = 9;
        save.round1Completed = true;
    }
    if (round >= 3) {
        save.round2Saves.assign(9, 1);
        save.round2Total = 9;
        save.round2Completed = true;
    }
    // The final round has a single answer and no list, so there is nothing to fill and the flag
    // changes nothing for round 3.
    if (lastOfRound && round <= 2) {
        std::vector<int>& saves = round == 1 ? save.round1Saves : save.round2Saves;
        saves.assign(9, 1);
        // Leaves place 2 open, the same place the show test answers, so that one answer fills the
        // ninth cell and ends the round.
        saves[2] = 0;
        (round == 1 ? save.round1Total : save.round2Total) = 8;
    }
    // The save goes both into the stored preference and into the manager, so either way of reading
    // it gives the same round.
    CPlayerPrefs::SetString(DailyQuizShowManager::DAILY_QUIZ_SAVE_PREF, save.ToJson());
    show.currentQuizSave = std::make_shared<DailyQuizDataSave>(save);
    auto data = std::make_shared<DailyQuizData>();
    // One object serves both boards: it is copied into the first list as round 1, then changed and
    // copied into the second as round 2.
    for (int i = 0; i < 9; ++i) {
        DailyQuizQuestionData q;
        q.round = 1;
        q.indexInList = i;
        q.category = "Birds";
        data->round1Questions.push_back(q);
        q.round = 2;
        data->round2Questions.push_back(q);
    }
    show.currentQuizData = data;
}

TEST_F(SceneStartTest, QuizShowWaitsAndMovesOnByRound) {
    auto& show = Make<DailyQuizShowManager>("DailyQuizShowManager");
    Make<AdsUIController>("AdsUIController");
    // A single controller serves all the cases; each one puts its own hand-built quiz into it
    // instead of loading one through StartScene.
    controller = &Make<ZBLMainController>("ZBLMainController");
    ZBLMainController::entryType = ZBLMainControllerEntry::dailyQuizShow;
    Step(1);
    // Level-complete interstitials are the only kind the stand-in may show.
    hbtest::OpenAds({InterstitialContext::OnLevelComplete});
    // The show is played in the game scene.
    probe->activeScene = SceneType::Game;
    hbtest::GameSceneOnTop();
    ApplovinMaxPlugin& wrapper = hbtest::StartAdWrapper([this](double s) { RunFor(s); });
    struct Case {
        const char* name;
        // When this is greater than `questionRound`, the answer ends its round. The first case has
        // 1 and 1 and stays inside the round, while the final round goes from 3 to 4.
        int roundAfterAnswer;
        int questionRound;
        bool correct;
        float wait;
        const char* window;
        bool boardStart;
        bool flip;
        bool interstitial;
    };
    const Case cases[] = {
        {"a question within round 1", 1, 1, true, 2.5f, "DailyQuizShowGameBoard", false, false, true},
        {"round 1 finished", 2, 1, false, 2.5f, "DailyQuizShowGameBoard", true, true, false},
        {"round 2 finished", 3, 2, true, 2.5f, "DailyQuizShowGameBoard", true, false, false},
        {"the final round, right", 4, 3, true, 0.1f, "DailyQuizShowCompletePopup", false, false, false},
        {"the final round, wrong", 4, 3, false, 0.1f, "DailyQuizShowCompletePopup", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        show.SetIsPlaying(true);
        SaveBeforeLastAnswer(show, c.questionRound, c.roundAfterAnswer > c.questionRound);
        wrapper.LoadInterstitial();  // the one a case before showed comes back at once
        Step(2);
        // The counts of shown ads and level completes keep growing over the cases, so each case
        // compares with its own starting value.
        const int shown = hbtest::InterstitialsShown();
        probe->requests.clear();
        const size_t completesBefore = tracker.Named("ZBL Level Complete").size();
        auto quiz = std::make_shared<ZBLQuizProgress>();
        auto question = std::make_shared<QuestionData>();
        question->answer = "Right";
        question->incorrectAnswers = {"Wrong"};
        question->dailyQuizQuestionData = std::make_shared<DailyQuizQuestionData>();
        question->dailyQuizQuestionData->round = c.questionRound;
        // Must match the open place that SaveBeforeLastAnswer leaves; another index would answer a
        // filled cell and the round would not end.
        question->dailyQuizQuestionData->indexInList = 2;
        quiz->currentQuestionData = question;
        quiz->currentGameplayState = std::make_shared<ZBLGameplayState>();
        // The quiz was not begun by the controller, so its clock is set by hand. Thirty seconds
        // from now keeps the answer within time for even the longest wait.
        quiz->currentGameplayState->quizStartTime = engine::WallClock::UtcNow();
        quiz->currentGameplayState->quizDuration = 30;
        controller->currentGame = quiz;
        // Read before the answer, because the wait depends on the current round and the answer may
        // move the show on to the next.
        EXPECT_FLOAT_EQ(ZBLMainController::AnswerResultWait(), c.questionRound == 3 ? 0.1f : 2.5f);

        controller->OnAnswerClicked(c.correct ? "Right" : "Wrong");
        // Stops just short of the wait and then runs past it: for 2.5 seconds that is 2.45 and
        // 2.65, for the final round 0.05 and 0.25.
        RunFor(c.wait - 0.05);
        EXPECT_TRUE(probe->requests.empty()) << "before the wait is over";
        RunFor(0.2);
        // The answer is in the save at its round and place.
        ASSERT_NE(show.CurrentQuizSave(), nullptr);
        EXPECT_EQ(show.CurrentRound(), c.roundAfterAnswer);
        const DailyQuizDataSave& saved = *show.CurrentQuizSave();
        // A wrong answer is stored as -1, not 0, since 0 would leave the place open. This is why a
        // wrong answer can finish round 1 as well.
        const int value = c.correct ? 1 : -1;
        if (c.questionRound == 1) EXPECT_EQ(saved.round1Saves[2], value);
        else if (c.questionRound == 2) EXPECT_EQ(saved.round2Saves[2], value);
        else EXPECT_EQ(saved.round3Save, value);
        ASSERT_EQ(probe->Types(), (std::vector<std::string>{c.window}));
        // Wrapped in a string so that the texts are compared; two plain character pointers would
        // compare addresses.
        if (std::string(c.window) == "DailyQuizShowCompletePopup") {
            auto* popup = probe->Last<DailyQuizShowCompletePopup>(c.window);
            ASSERT_NE(popup, nullptr);
            // The complete popup appears after a right and a wrong final answer alike; only the
            // right one lets the player collect.
            EXPECT_EQ(popup->canCollect, c.correct);
        } else {
            auto* board = probe->Last<DailyQuizShowGameBoard>(c.window);
            ASSERT_NE(board, nullptr);
            ASSERT_NE(board->flyaway, nullptr);
            EXPECT_EQ(board->flyaway->activeSelf(), c.boardStart);
            EXPECT_EQ(board->animateCellFlip, c.flip);
            // The next show question starts from an empty quiz.
            EXPECT_NE(controller->currentGame, quiz);
            EXPECT_TRUE(controller->currentGame->previousQuestions.empty());
        }
        // The ad is expected only for an answer inside a round. A finished round shows none, and
        // neither does the end of the show.
        EXPECT_EQ(hbtest::InterstitialsShown() - shown, c.interstitial ? 1 : 0);
        // Each finished round is one level complete, an answer inside a round none.
        EXPECT_EQ(tracker.Named("ZBL Level Complete").size() - completesBefore,
                  c.roundAfterAnswer > c.questionRound ? 1u : 0u);
    }
}

// The cases fix the order of precedence: the debug flag comes first, then the show if it is being
// played, then the ordinary wait. A show that exists but is not playing has no effect, even in its
// final round.
TEST_F(SceneStartTest, AnswerWaitIsShortOnlyInTheShowsFinalRound) {
    struct Case {
        const char* name;
        bool showExists;
        bool playing;
        int round;
        bool hurry;
        float wait;
    };
    const Case cases[] = {
        {"an ordinary quiz", false, false, 1, false, 1.5f},
        {"an ordinary quiz on the show's final day", true, false, 3, false, 1.5f},
        {"the show's first round", true, true, 1, false, 2.5f},
        {"the show's second round", true, true, 2, false, 2.5f},
        {"the show's final round", true, true, 3, false, 0.1f},
        {"debug hurry", false, false, 1, true, 0.1f},
        {"debug hurry in the show", true, true, 1, true, 0.1f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DailyQuizShowManager* show = nullptr;
        if (c.showExists) {
            show = &Make<DailyQuizShowManager>("DailyQuizShowManager");
            show->SetIsPlaying(c.playing);
            // The wait is taken from the saved round, so the save must be in place before it is
            // read.
            SaveBeforeLastAnswer(*show, c.round, false);
            Step(1);
        }
        ZBLMainController::QAHACK_HURRY = c.hurry;
        EXPECT_FLOAT_EQ(ZBLMainController::AnswerResultWait(), c.wait);
        // The flag is static and would shorten the waits of whatever runs next. The check above is
        // an EXPECT, so this line is reached even when it fails.
        ZBLMainController::QAHACK_HURRY = false;
        // The debug case without a show follows cases that made one, so a manager left behind
        // would change what that case tests.
        if (show) engine::Destroy(&show->gameObject());
        Step(1);
    }
}

}  // namespace
}  // namespace controller_test
