// The religious edition's quiz flow: one rolled sub-category played at once,
// the chapter style, points and sounds of an answer, answer tracking, the
// extra-life retry, promo-category endings and what follows a result.
#include <gtest/gtest.h>

#include "core/persistence/CPlayerPrefs.h"
#include "core/util/DateTimeCheat.h"
#include "engine/ui/Text.h"
#include "events/trivia/ZBLPromoCategoriesHandler.h"
#include "tests/titles/editions/EditionFixture.h"
#include "tests/trivia/TriviaSceneFixture.h"
#include "titles/editions/HVSQuizProgress.h"

namespace edition_test {
namespace {

using engine::LogLevel;

// Plays quizzes against a real parser and controller with small question banks and a fixed wall
// clock. A question goes through After to let time pass, Answer to click and run the result
// routine, ConcludeQuestionComplete to move on, and StartQuiz to start the next clock. Windows,
// scene loads and popups asked for are recorded by the probe, whose counts add up until a test
// clears them.
class HVSFlowTest : public EditionTest {
protected:
    void SetUp() override {
        EditionTest::SetUp();
        // A fixed time makes the points exact, since they depend on the seconds gone since the
        // question's clock started.
        engine::WallClock::SetFixed(engine::DateTime(2026, 5, 6, 9, 0, 0, engine::DateTimeKind::Utc));
        SetLevel(1);
        WriteBank("General", "Creation", {12});
        WriteBank("HalvestaQs", "Kings", {12});
        WriteUnlocks("en-us", "Creation\t0\nKings\t0\n");
        trivia_scene::AddSilentAudio({"ZBLQuestionCorrect", "ZBLQuestionIncorrect", "ZBLCategorySelected"});
        // Comes after the banks and unlock list are written, so that the parser has them to load.
        parser = &MakeParser();
        controller = &MakeController();
    }

    void After(double seconds) { engine::WallClock::Advance(engine::TimeSpan::FromSeconds(seconds)); }
    // The rolled quiz, its first question's clock started now.
    ZBLQuizProgress& Begin() {
        controller->Init(std::nullopt, false, false);
        EXPECT_NE(controller->currentGame, nullptr);
        controller->StartQuiz();
        return *controller->currentGame;
    }
    // Answers and lets the result routine run to its end.
    void Answer(const std::string& answer) {
        controller->OnAnswerClicked(answer);
        RunFor(1.8);
    }
    // Right and Wrong look at the question current at the time of the call, so they must be called
    // anew after each move to another question.
    static std::string Right(const ZBLQuizProgress& q) { return q.currentQuestionData->answer; }
    static std::string Wrong(const ZBLQuizProgress& q) { return q.currentQuestionData->incorrectAnswers.at(0); }
    // Answers every question of the quiz right, the between-question step after each.
    void WinQuiz(ZBLQuizProgress& quiz) {
        for (int i = 0; i < quiz.quizLength; ++i) {
            After(2);
            Answer(Right(quiz));
            controller->ConcludeQuestionComplete();
            // After the last question the quiz is completed and there is no further clock to
            // start.
            if (!quiz.quizCompleted) controller->StartQuiz();
        }
    }
    // With the free life already used, a wrong answer can lose the quiz. Otherwise the extra life
    // is taken at once and the question is replaced.
    void UseUpFreeLife() { Save().UseFreeLife(engine::DateTime::UtcNow()); }

    // Plain pointers to the objects made in SetUp; the fixture class does not delete them itself.
    HVSDataParser* parser = nullptr;
    HVSMainController* controller = nullptr;
};

TEST_F(HVSFlowTest, ChapterStyleNamesCycleThroughTen) {
    // The index wraps at ten and the name counts from one: 23 leaves 3 and gives chapter_04, while
    // -1 wraps back to 9 and gives chapter_10.
    struct Case {
        int index;
        const char* style;
    } cases[] = {{0, "chapter_01"}, {1, "chapter_02"}, {9, "chapter_10"}, {10, "chapter_01"},
                 {23, "chapter_04"}, {-1, "chapter_10"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(HVSMainController::ChapterStyleName(c.index), c.style);
    }
    // Nothing is stored yet, so the index reads 0. The setter's value must then show up both in
    // the preference and through the getter.
    EXPECT_EQ(HVSMainController::currentChapterIndex(), 0);
    HVSMainController::setCurrentChapterIndex(7);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("HVS_swapper_index", -1), 7);
    EXPECT_EQ(HVSMainController::currentChapterIndex(), 7);
}

TEST_F(HVSFlowTest, InitPlaysTheRolledSubCategoryWithoutASelectionWindow) {
    // Sound counts are running totals, so tests take the count beforehand and compare the
    // difference.
    const int selected = trivia_scene::Played("ZBLCategorySelected");
    ZBLQuizProgress& quiz = Begin();
    EXPECT_NE(dynamic_cast<HVSQuizProgress*>(&quiz), nullptr);
    EXPECT_EQ(quiz.quizCategory, "Creation") << "a new player plays General";
    EXPECT_EQ(CPlayerPrefs::GetString("lstCatPlayed", ""), "Creation");
    EXPECT_EQ(ZBLMainController::entryType, ZBLMainControllerEntry::normal);
    EXPECT_EQ(trivia_scene::Played("ZBLCategorySelected"), selected + 1);
    EXPECT_EQ(probe->Count("ZBLCategorySelection"), 0);
    EXPECT_EQ(probe->Count("ZBLQuestionComplete"), 1) << "the quiz's intro";
    ASSERT_NE(quiz.currentQuestionData, nullptr);
    // Every later quiz rolls again; still no selection window.
    WinQuiz(quiz);
    controller->Init(std::nullopt, false, false);
    EXPECT_EQ(probe->Count("ZBLCategorySelection"), 0);
    ASSERT_NE(controller->currentGame, nullptr);
    EXPECT_NE(controller->currentGame.get(), &quiz);
}

TEST_F(HVSFlowTest, PointsOfARightAnswerAreTheWholeSecondsLeft) {
    // A started second counts in full: after 3.2 seconds 26.8 are left, giving 27 points, and
    // after 29.5 the last half second still gives 1. At exactly 30 the question has timed out,
    // even though the right answer is clicked.
    struct Case {
        double after;
        bool timeOut;
        int points;
    } cases[] = {{0, false, 30}, {3.2, false, 27}, {29.5, false, 1}, {30, true, 0}, {31, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after);
        ZBLQuizProgress& quiz = Begin();
        const int wrongSounds = trivia_scene::Played("ZBLQuestionIncorrect");
        const int rightSounds = trivia_scene::Played("ZBLQuestionCorrect");
        After(c.after);
        Answer(Right(quiz));
        ASSERT_FALSE(quiz.previousQuestions.empty());
        const ZBLQuestionHistory& record = quiz.previousQuestions.back();
        EXPECT_EQ(record.pointsGained, c.points);
        EXPECT_EQ(record.ranOutOfTime, c.timeOut);
        EXPECT_EQ(trivia_scene::Played("ZBLQuestionCorrect") - rightSounds, c.timeOut ? 0 : 1);
        EXPECT_EQ(trivia_scene::Played("ZBLQuestionIncorrect"), wrongSounds) << "a time-out plays no wrong sound";
    }
}

TEST_F(HVSFlowTest, SoundsOfWrongAnswersAndTimeOuts) {
    struct Case {
        const char* name;
        bool timeOut;
        int wrongSounds;
    } cases[] = {{"wrong answer", false, 1}, {"time-out", true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZBLQuizProgress& quiz = Begin();
        const int before = trivia_scene::Played("ZBLQuestionIncorrect");
        After(1);
        // Here the time-out comes from the special answer and not from the clock, as only one
        // second has passed.
        Answer(c.timeOut ? std::string(ZBLMainController::noAnswerSelectedCharacter) : Wrong(quiz));
        EXPECT_EQ(trivia_scene::Played("ZBLQuestionIncorrect") - before, c.wrongSounds);
        EXPECT_EQ(quiz.previousQuestions.back().pointsGained, 0);
    }
}

TEST_F(HVSFlowTest, AnAnswerBeforeTheClockStartsOrASecondAnswerIsIgnored) {
    ZBLQuizProgress& quiz = Begin();
    // MinValue marks a clock that has not started. The click is then dropped without a history
    // entry, and StartQuiz makes answers count again.
    quiz.currentGameplayState->quizStartTime = engine::DateTime::MinValue;
    controller->OnAnswerClicked(Right(quiz));
    EXPECT_TRUE(quiz.previousQuestions.empty());
    controller->StartQuiz();
    After(1);
    controller->OnAnswerClicked(Right(quiz));
    // Clicked before the result routine has run. One history entry with points above 0 shows that
    // the first, right answer was kept.
    controller->OnAnswerClicked(Wrong(quiz));
    RunFor(1.8);
    ASSERT_EQ(quiz.previousQuestions.size(), 1u);
    EXPECT_GT(quiz.previousQuestions[0].pointsGained, 0);
}

TEST_F(HVSFlowTest, AnswersReachTheTrackerOnlyWhileTheEconomySaysSo) {
    RecordingHVSTracker& tracker = MakeTracker();
    struct Case {
        bool track;
        bool timeOut;
    } cases[] = {{false, false}, {true, false}, {true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.track);
        tracker.records.clear();
        // Set directly on the running economy, so this test does not depend on the knobs.
        Econ().shouldTrackPlayerAnswers = c.track;
        ZBLQuizProgress& quiz = Begin();
        // A copy by value, so the tracked record is compared with the question as it was asked,
        // whatever the quiz does afterwards.
        const QuestionData asked = *quiz.currentQuestionData;
        After(4);
        // A time-out is tracked as well, with "!" as the player's answer.
        const std::string given = c.timeOut ? "!" : Wrong(quiz);
        Answer(given);
        if (!c.track) {
            EXPECT_TRUE(tracker.records.empty());
            continue;
        }
        ASSERT_EQ(tracker.records.size(), 1u);
        const engine::Json& r = tracker.records[0];
        // Keys are collected in iteration order, so the comparison checks the order of the fields
        // as well as their names.
        std::vector<std::string> keys;
        for (auto it = r.begin(); it != r.end(); ++it) keys.push_back(it.key());
        EXPECT_EQ(keys, (std::vector<std::string>{"id", "difficulty", "question", "answer", "user_answer"}));
        EXPECT_EQ(r["id"], asked.questionID);
        EXPECT_EQ(r["difficulty"], asked.difficulty);
        EXPECT_EQ(r["question"], asked.question);
        EXPECT_EQ(r["answer"], asked.answer);
        EXPECT_EQ(r["user_answer"], given);
    }
}

TEST_F(HVSFlowTest, TheRetryAfterAnExtraLifeCountsInNeitherTotal) {
    struct Case {
        bool retryRight;
        const char* logged;
    } cases[] = {{true, "True"}, {false, "False"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.retryRight);
        // The first round uses up the free life, so it is given back here; without this the second
        // round's wrong answer would get no retry.
        Save().lastFreeLifeUsed = engine::DateTime::MinValue;
        ZBLQuizProgress& quiz = Begin();
        After(2);
        Answer(Wrong(quiz));
        ASSERT_FALSE(quiz.previousQuestions.empty());
        ASSERT_TRUE(quiz.previousQuestions.back().extraLifeUsed()) << "the free life was used at once";
        // The probe is not cleared between rounds, so the first round expects one popup and the
        // second expects two.
        EXPECT_EQ(probe->Count("ZBLExtraLifePopup"), 1 + (c.retryRight ? 0 : 1));
        const int slot = quiz.quizProgressIndex;
        // The popup's continue: the replacement question in the same slot.
        controller->ConcludeQuestionComplete();
        EXPECT_EQ(quiz.quizProgressIndex, slot);
        controller->StartQuiz();
        // Both totals are read once the replacement question is up, so the seen total already
        // includes it. The answer must then bring that total down by one and leave the correct
        // total where it was.
        const int seen = Save().totalSeenQuestions;
        const int correct = Save().totalCorrectQuestions;
        After(2);
        Answer(c.retryRight ? Right(quiz) : Wrong(quiz));
        EXPECT_EQ(Save().totalSeenQuestions, seen - 1) << "the retry question is taken back";
        EXPECT_EQ(Save().totalCorrectQuestions, correct) << "a right retry is taken back too";
        // The log also keeps growing, but each round ends its message differently, so each text is
        // found once.
        EXPECT_EQ(LogCount(LogLevel::Error, std::string("This WAS an extra life question and was answered: ") + c.logged),
                  1);
    }
}

TEST_F(HVSFlowTest, APromoCategoryQuizThatIsWonKeepsTheLevelAndOpensNoLevelComplete) {
    engine::GameObject::Create("ZBLPromoCategoriesHandler")->AddComponent<ZBLPromoCategoriesHandler>();
    // Gives the new handler a frame before any quiz begins.
    Step(1);
    // Both entries win the same kind of quiz from level 1. The normal one reaches level 2 and
    // opens the level-complete window; the promo one stays at 1 and opens none.
    struct Case {
        ZBLMainControllerEntry entry;
        int levelAfter;
        int levelCompletes;
    } cases[] = {{ZBLMainControllerEntry::promoCategory, 1, 0}, {ZBLMainControllerEntry::normal, 2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.entry));
        SetLevel(1);
        probe->requests.clear();
        // The entry type is static and must be set before the category is selected. The quiz is
        // begun through OnCategorySelected, since Init would roll a sub-category of its own.
        ZBLMainController::entryType = c.entry;
        EXPECT_EQ(HVSMainController::PlayingSpecialCategories(), c.entry == ZBLMainControllerEntry::promoCategory);
        controller->OnCategorySelected(ZBLCategorySelectionInfo("Creation"), "General");
        ASSERT_NE(controller->currentGame, nullptr);
        controller->StartQuiz();
        ZBLQuizProgress& quiz = *controller->currentGame;
        WinQuiz(quiz);
        EXPECT_TRUE(quiz.quizCompleted);
        EXPECT_EQ(App::player->level(), c.levelAfter);
        EXPECT_EQ(probe->Count("ZBLLevelComplete"), c.levelCompletes);
        EXPECT_EQ(probe->Count("ZBLQuestionComplete"), quiz.quizLength + 1) << "the intro and one after each right answer";
    }
}

TEST_F(HVSFlowTest, ACompletedOrLostQuizEmptiesTheOfferedCategories) {
    struct Case {
        bool win;
    } cases[] = {{true}, {false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.win);
        probe->requests.clear();
        UseUpFreeLife();
        ZBLQuizProgress& quiz = Begin();
        if (c.win) {
            // Stops one question short, so that the step which ends the quiz happens below, after
            // the offered categories have been filled.
            for (int i = 0; i < quiz.quizLength - 1; ++i) {
                After(2);
                Answer(Right(quiz));
                controller->ConcludeQuestionComplete();
                controller->StartQuiz();
            }
            After(2);
            Answer(Right(quiz));
        } else {
            After(2);
            Answer(Wrong(quiz));
            EXPECT_EQ(probe->Count("ZBLLossAversionPopup"), 1);
        }
        // Filled only after the last answer, so it must be the ConcludeQuestionComplete call below
        // that empties the list.
        Save().setCurrentAvailableCategories({"Kings"});
        controller->ConcludeQuestionComplete();
        EXPECT_TRUE(Save().getCurrentAvailableCategories().empty());
        EXPECT_TRUE(quiz.quizCompleted);
        EXPECT_EQ(probe->Count("ZBLLevelComplete"), 1);
    }
}

TEST_F(HVSFlowTest, AMissedAnswerWithQuestionsEnoughLeftGoesOn) {
    UseUpFreeLife();
    ZBLQuizProgress& quiz = Begin();
    // With three questions and two right answers required, one miss leaves two questions, just
    // enough to still win. The quiz must therefore continue.
    quiz.quizLength = 3;
    quiz.correctAnswerRequirement = 2;
    After(2);
    Answer(Wrong(quiz));
    // Kept before moving on, to show that the current question is replaced by another one.
    const auto first = quiz.currentQuestionData;
    controller->ConcludeQuestionComplete();
    EXPECT_FALSE(quiz.quizCompleted);
    EXPECT_NE(quiz.currentQuestionData, first) << "the next question";
    EXPECT_EQ(probe->Count("ZBLLevelComplete"), 0);
}

TEST_F(HVSFlowTest, NoCategoryDataShowsTheSorryPopupWhoseOkLoadsTheLobby) {
    RemoveLevels();
    // The old parser already holds category data, so it is destroyed at once and a new one is made
    // after the levels are removed.
    engine::Object::DestroyImmediate(&parser->gameObject());
    MakeParser();
    controller->Init(std::nullopt, false, false);
    EXPECT_EQ(controller->currentGame, nullptr);
    // With no window recorded this yields null and the assert below fails, instead of calling back
    // on an empty list.
    auto* popup = dynamic_cast<KVMessagePopup*>(probe->windows.empty() ? nullptr : probe->windows.back().get());
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->title);
    EXPECT_EQ(popup->title->text(), "SORRY");
    ASSERT_EQ(popup->current_button_callbacks.size(), 1u);
    // The popup alone loads nothing; the lobby is requested only when its button callback runs.
    EXPECT_TRUE(probe->loadedScenes.empty());
    popup->current_button_callbacks[0]();
    EXPECT_EQ(probe->loadedScenes, (std::vector<SceneType>{SceneType::Lobby}));
}

TEST_F(HVSFlowTest, AFailureWhileShowingStartUpPopupsIsLoggedAndTheQuizStarts) {
    // Makes the probe throw when popups are asked for, so Init has to catch the failure, log it
    // and still begin the quiz.
    probe->throwOnPopups = true;
    controller->Init(std::nullopt, false, false);
    EXPECT_GE(probe->popupQuestions, 1) << "the popups are asked on a normal entry even without tryPopups";
    EXPECT_EQ(LogCount(LogLevel::Error, "ZBLMainController.Init(). Crashed trying to display a popup but game recovered."), 1);
    EXPECT_NE(controller->currentGame, nullptr);
    // Outside a normal entry the popups are not asked at all.
    probe->popupQuestions = 0;
    ZBLMainController::entryType = ZBLMainControllerEntry::questionOfTheDay;
    // The last argument now asks for popups, yet the entry type alone keeps them from being asked.
    controller->Init(std::nullopt, false, true);
    EXPECT_EQ(probe->popupQuestions, 0);
}

TEST_F(HVSFlowTest, CanAddLevelIsFalseForPromoCategoryEntries) {
    // Begin leaves the entry type at normal, so the first check covers a normal entry. Afterwards
    // only the static changes, within the same quiz.
    Begin();
    EXPECT_TRUE(controller->CanAddlevel());
    ZBLMainController::entryType = ZBLMainControllerEntry::promoCategory;
    EXPECT_FALSE(controller->CanAddlevel());
}

}  // namespace
}  // namespace edition_test
