/*
 * Drives a quiz from the choice of category to its end. Init refreshes the saved categories and
 * either starts a quiz supplied by a feature or opens the selection window. OnAnswerClicked then
 * scores one answer per question and starts the display of its result, and
 * ConcludeQuestionComplete chooses between the next question and the end of the quiz. The saved
 * category list links the two ends: emptying it after a quiz makes the next Init roll new ones.
 */
#include "titles/editions/BKVMainController.h"

#include <algorithm>

#include "core/app/App.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "events/framework/KavelinEventsController.h"
#include "events/trivia/ZBLCrazyCategoriesEventHandler.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "services/KVTimelineTracker.h"
#include "titles/editions/BKVCategorySelection.h"
#include "titles/editions/BKVEcon.h"
#include "trivia/progression/ZBLPlayerPersistenceManager.h"
#include "trivia/quiz/ZBLDataParser.h"
#include "trivia/quiz/ZBLGameplayUI.h"
#include "ui/audio/KVAudioController.h"
#include "ui/audio/KVMusicController.h"
#include "ui/currency/CurrencySounds.h"

// ---- start of a quiz ----

void BKVMainController::Init(const std::optional<std::vector<std::string>>& currentlySelectedCategores,
                             bool fromReroll, bool /*tryPopups*/) {
    if (!fromReroll) CheckLowGems();
    ZBLPlayerPersistenceManager* save = ZBLDataParser::CurrentSave();
    // The bookkeeping stands first in the condition, so it runs even when there is no save.
    if (!RerollBookkeeping(currentlySelectedCategores) || !save) {
        engine::Log::Error("BKVMainController.Init(): no trivia save to offer the sports from.");
        return;
    }
    // The edition shows the start-up popups on every normal entry.
    if (entryType == ZBLMainControllerEntry::normal) ShowStartPopupsGuarded();

    bool newRoll = false;
    if (save->getCurrentAvailableCategories().empty() || CheckDataIsOld(save->getCurrentAvailableCategories())) {
        GetNewCategories(currentlySelectedCategores);
        newRoll = true;
    }
    // A new roll also renews the bonus category, which could otherwise name one that is no longer
    // offered.
    if (ZBLCrazyCategoriesEventHandler* crazy = ZBLCrazyCategoriesEventHandler::Instance;
        crazy && (newRoll || crazy->bonusCategory.empty()))
        ZBLCrazyCategoriesEventHandler::RollBonusCategory(save->getCurrentAvailableCategories());
    if (ZBLDataParser* parser = ZBLDataParser::Instance()) ApplyTestDeviceCategories(parser->categoryChooseThreshold());

    // Dropped before the hook is asked, so no earlier quiz stays current while the player is
    // choosing.
    currentGame.reset();
    if (GetNewQuizFromFeature) {
        // A quiz from the hook skips the selection window altogether; a null result falls through
        // to the normal offer.
        if (std::shared_ptr<ZBLQuizProgress> featureQuiz = GetNewQuizFromFeature()) {
            currentGame = std::move(featureQuiz);
            SetupAndAnimateNewQuiz();
            TrackLevelStart();
            if (OnQuizBegin) OnQuizBegin();
            return;
        }
    }

    std::vector<ZBLCategorySelectionInfo> entries = OfferedEntries();
    if (KavelinEventsController* events = KavelinEventsController::Instance())
        entries = events->GetEventsRegisteredCategories(std::move(entries));
    if (std::any_of(entries.begin(), entries.end(), [](const auto& e) { return e.categoryName.empty(); })) {
        engine::Log::Error(
            "GETTING AN EMPTY NAME FOR A CATOGORY THAT USED TO RESULT IN A CRASH. OVERRIDING WITH NEW CATEGORIES, "
            "CHECK ACTIVE EVENTS WHEN THIS OCCURS");
        GetNewCategories(currentlySelectedCategores);
        // Rebuilt from the save alone. The entries do not pass through the events controller
        // again, so whatever it added or changed is left out of this offer.
        entries = OfferedEntries();
    }
    if (auto* window = MetaGameBehavior::Current().ShowUGUIMonolith<BKVCategorySelection>(false))
        window->Init(std::move(entries));
}

// One entry for each saved name, in saved order; without a save the list is empty.
std::vector<ZBLCategorySelectionInfo> BKVMainController::OfferedEntries() const {
    std::vector<ZBLCategorySelectionInfo> out;
    if (ZBLPlayerPersistenceManager* save = ZBLDataParser::CurrentSave())
        for (const std::string& name : save->getCurrentAvailableCategories()) out.emplace_back(name);
    return out;
}

// ---- answers ----

void BKVMainController::OnAnswerClicked(const std::string& selectedAnswer) {
    if (!currentGame || !currentGame->currentGameplayState || !currentGame->currentQuestionData) return;
    ZBLQuizProgress& quiz = *currentGame;
    ZBLGameplayState& state = *quiz.currentGameplayState;
    // MinValue marks a question whose clock has not started. The second test makes the first
    // answer final, so a double tap cannot score twice.
    if (state.quizStartTime == engine::DateTime::MinValue || state.hasSelectedAnswer()) return;

    // Measured once, so the time-out check and the points use the same moment.
    const double elapsed = ElapsedSinceQuestionStart(state);
    // A tap at or after the deadline is the time-out: it never scores below 0.
    const std::string selected = AnswerOrTimeOut(state, selectedAnswer, elapsed);
    state.activeButtons.clear();
    state.selectedAnswer = selected;
    const QuestionData& question = *quiz.currentQuestionData;
    // Compared after the time-out substitution, so the right answer tapped too late does not count
    // as correct.
    const bool correct = selected == question.answer;
    if (correct) {
        state.pointsEarned = PointsForCorrectAnswer(state, elapsed);
        CurrencySounds::PlayGameSpecific("ZBLQuestionCorrect");
        if (ZBLPlayerPersistenceManager* save = ZBLDataParser::CurrentSave()) ++save->totalCorrectQuestions;
    } else if (selected != noAnswerSelectedCharacter) {
        // Running out of time is excluded, so it plays neither sound.
        CurrencySounds::PlayGameSpecific("ZBLQuestionIncorrect");
    }

    BKVEcon* econ = App::GetGameSpecificEcon<BKVEcon>();
    if (KVTimelineTracker* timeline = KVTimelineTracker::Instance(); timeline && econ && econ->shouldTrackPlayerAnswers) {
        engine::Json props = engine::Json::object();
        props["id"] = question.questionID;
        props["difficulty"] = question.difficulty;
        props["question"] = question.question;
        props["answer"] = question.answer;
        props["user_answer"] = selected;
        timeline->LevelComplete(props);
    }
    // The screen is refreshed only after the answer and its points are in the state it draws from.
    if (ZBLGameplayUI* screen = ZBLGameplayUI::Instance()) screen->UpdateGameState();

    ExtraLifeRetryBookkeeping(correct, true);
    RecordAnswer(state, question);
    StartRoutine(displayAnswerResult(correct));
    // Listeners are told without waiting for the result display to finish.
    if (OnQuestionAnswered) OnQuestionAnswered(correct);
}

// ---- end of a question ----

void BKVMainController::ConcludeQuestionComplete() {
    if (!currentGame) return;
    ZBLQuizProgress& quiz = *currentGame;
    // No earlier question means the quiz is just opening, so this call starts the screen and the
    // music and judges nothing.
    if (quiz.previousQuestions.empty()) {
        if (ZBLGameplayUI* screen = ZBLGameplayUI::Instance()) screen->StartGameplay();
        KVAudioController* audio = KVAudioController::Instance();
        if (audio && audio->music) audio->music->Play(MusicType::Gameplay, 0);
        return;
    }
    // Reaching the requirement is not enough by itself; the quiz must also be completed. With 7
    // needed out of 10, a seventh counted answer on question 8 still leads to question 9.
    const bool won = quiz.quizCompleted && quiz.countedAnswers() >= quiz.correctAnswerRequirement;
    if (won) {
        // A hook that returns true takes over the ending, so the category reset and the
        // level-complete window below are skipped. The failure hook works the same way.
        if (ShowLevelComplete && ShowLevelComplete()) return;
    } else {
        const auto counted = quiz.countedAnswerData();
        const int countedRecords = counted ? static_cast<int>(counted->size()) : 0;
        const int length = ZBLDataParser::Instance() ? ZBLDataParser::Instance()->GetQuizLength() : quiz.quizLength;
        // The quiz goes on while the requirement can still be met. With 10 questions, 7 needed and
        // 6 recorded, 3 counted answers leave 4 to get from 4 questions, so play continues; with 2
        // it would take 5 from 4. An extra life used on the last question continues regardless.
        if (length - countedRecords >= quiz.correctAnswerRequirement - quiz.countedAnswers() || quiz.quizCompleted ||
            quiz.previousQuestions.back().extraLifeUsed()) {
            StartNextQuestion();
            return;
        }
        if (ShowLevelFailed && ShowLevelFailed()) return;
        ProcessQuizComplete(false);
    }
    // The next start offers the sports again.
    if (ZBLPlayerPersistenceManager* save = ZBLDataParser::CurrentSave()) save->setCurrentAvailableCategories({});
    MetaGameBehavior::Current().ShowUGUIMonolith(kLevelCompleteWindow, false);
    KVAudioController::FadeOutSceneMusic();
}
