// An answer or a time-out, the wait after it, extra lives, the decision after
// the between-question screen and the end of a quiz.
#include <cmath>
#include <exception>
#include <fmt/format.h>

#include "core/app/App.h"
#include "core/app/NotificationCenter.h"
#include "core/app/TrackerManager.h"
#include "core/net/ServerHandler.h"
#include "core/persistence/Player.h"
#include "core/util/DateTimeCheat.h"
#include "engagement/MysteryGiftManager.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "events/framework/DailyQuizShowCompletePopup.h"
#include "events/framework/DailyQuizShowGameBoard.h"
#include "events/framework/DailyQuizShowManager.h"
#include "events/trivia/ZBLPromoCategoriesHandler.h"
#include "services/AdsUIController.h"
#include "trivia/progression/ZBLAskExpertPopup.h"
#include "trivia/progression/ZBLExpertAdvicePopup.h"
#include "trivia/progression/ZBLExpertsController.h"
#include "trivia/progression/ZBLMissionsManager.h"
#include "trivia/quiz/ZBLCategoryRankController.h"
#include "trivia/quiz/ZBLQotdIncorrectPopup.h"
#include "trivia/quiz/ZBLQotdRewardPopup.h"
#include "ui/windows/JNXWindowQueueController.h"
#include "events/framework/KavelinEventsController.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "offers/bundles/LimitedTimeBundlesManager.h"
#include "services/KVTimelineTracker.h"
#include "trivia/progression/ZBLLevelComplete.h"
#include "trivia/progression/ZBLLevelCompleteV2.h"
#include "trivia/progression/ZBLOutOfQuestionsPopup.h"
#include "trivia/progression/ZBLPlayerPersistenceManager.h"
#include "trivia/progression/ZBLQuestionComplete.h"
#include "trivia/progression/ZBLUtils.h"
#include "trivia/quiz/ZBLDataParser.h"
#include "trivia/quiz/ZBLEcon.h"
#include "trivia/quiz/ZBLExtraLifePopup.h"
#include "trivia/quiz/ZBLGameplayUI.h"
#include "trivia/quiz/ZBLLossAversionPopup.h"
#include "trivia/quiz/ZBLMainController.h"
#include "trivia/quiz/ZBLQuestionOfTheDayManager.h"
#include "trivia/quiz/ZBLQuizProgress.h"
#include "trivia/quiz/ZBLScreenBlocker.h"
#include "trivia/quiz/ZBLSubCategoryData.h"
#include "ui/audio/KVAudioController.h"
#include "ui/audio/KVMusicController.h"
#include "ui/audio/KVSoundController.h"
#include "ui/currency/CurrencySounds.h"

// Seconds displayAnswerResult waits before it leaves the answered question. The QA flag is tested
// first, so it shortens the show's waits as well as the normal one.
float ZBLMainController::AnswerResultWait() {
    if (QAHACK_HURRY) return 0.1f;
    if (!DailyQuizShowManager::IsShowPlaying()) return 1.5f;
    // The show's final round moves straight on to its result.
    return DailyQuizShowManager::Instance()->CurrentRound() == DailyQuizShowManager::kFinalRound ? 0.1f : 2.5f;
}

// Decides whether ProcessQuizComplete pays the win itself. All three conditions must hold, so a
// question of the day or a challenge is not paid on that path even where the V2 screen is in use.
bool ZBLMainController::PaysWinOnCompletion() const {
    return MetaGameBehavior::Current().IsV2LevelComplete() &&
           (entryType == ZBLMainControllerEntry::normal || entryType == ZBLMainControllerEntry::promoCategory) &&
           !IsPlayingChallenge();
}

// Settles the current question: fixes the answer, scores it, records it and starts the result
// routine. A call is ignored while quizStartTime is still MinValue, meaning the clock has not been
// started, and once the state reports a selected answer, so a second tap cannot score again.
void ZBLMainController::OnAnswerClicked(const std::string& answer) {
    if (!currentGame || !currentGame->currentGameplayState || !currentGame->currentQuestionData) return;
    ZBLQuizProgress& quiz = *currentGame;
    ZBLGameplayState& state = *quiz.currentGameplayState;
    if (state.quizStartTime == engine::DateTime::MinValue || state.hasSelectedAnswer()) return;

    // Measured once and used for both the time-out test and the points, so the two cannot disagree
    // about how late the tap was.
    const double elapsed = ElapsedSinceQuestionStart(state);
    // From here on the settled answer counts, not the tapped one: a right answer tapped too late
    // becomes the no-answer marker and is treated as wrong.
    const std::string selected = AnswerOrTimeOut(state, answer, elapsed);
    // The choices are emptied and the answer stored before UpdateGameState is called below, so the
    // screen is refreshed from the settled state.
    state.activeButtons.clear();
    state.selectedAnswer = selected;

    if (ZBLExpertsController::Instance())
        if (JNXWindowQueueController* queues = JNXWindowQueueController::Instance()) {
            const char* flyouts = JNXWindowQueueController::kFlyoutQueue;
            // Just these two expert popups are closed, because their question has now been
            // answered. Another window showing in the flyout queue stays open.
            if (queues->ShowingWindowForQueue<ZBLAskExpertPopup>(flyouts) ||
                queues->ShowingWindowForQueue<ZBLExpertAdvicePopup>(flyouts))
                queues->CloseCurrentWindowForQueue(flyouts);
        }

    const QuestionData& question = *quiz.currentQuestionData;
    const bool correct = selected == question.answer;
    ZBLPlayerPersistenceManager* save = ZBLDataParser::CurrentSave();
    if (DailyQuizShowManager::IsShowPlaying())
        if (ZBLGameplayUI* screen = ZBLGameplayUI::Instance()) screen->SwapOutTimerForCoinStatView();
    if (correct) {
        // Points are given for a right answer alone; a wrong one or a time-out leaves pointsEarned
        // as the fresh state had it.
        state.pointsEarned = PointsForCorrectAnswer(state, elapsed);
        ZBLCategoryRankController* ranks = ZBLCategoryRankController::Instance();
        if (ranks && save && ranks->CanRankUpCategory(quiz.quizCategory)) {
            // This is a reference into the save, so ProcessCategoryRank changes the stored
            // progress directly. The rank and the progress value have to be copied into the step
            // before that call, and the new value after it, or both ends of the change would read
            // the same.
            ZBLSubCategoryProgress& progress = save->GetSubCatProgress(quiz.quizCategory);
            auto step = std::make_shared<ZBLCategoryRankProgress>();
            step->categoryName = quiz.quizCategory;
            step->rank = progress.rank;
            step->lastRankProgress = ranks->GetCategoryProcess(progress);
            ranks->ProcessCategoryRank(quiz.quizCategory, progress);
            step->currentRankProgress = ranks->GetCategoryProcess(progress);
            quiz.categoryRankProgress = std::move(step);
        }
        CurrencySounds::PlayGameSpecific("ZBLQuestionCorrect");
        // Raised for each right answer, including one to a replacement question;
        // ExtraLifeRetryBookkeeping takes that one back further down.
        if (save) ++save->totalCorrectQuestions;
    } else if (selected != noAnswerSelectedCharacter) {
        // A time-out reaches neither sound, since its answer is the no-answer marker.
        CurrencySounds::PlayGameSpecific("ZBLQuestionIncorrect");
    }

    // The reported user answer is the settled one, so a late tap shows up as the no-answer marker
    // rather than as the button that was tapped.
    if (KVTimelineTracker* timeline = KVTimelineTracker::Instance()) {
        engine::Json props = engine::Json::object();
        props["id"] = question.questionID;
        props["category"] = quiz.quizCategory;
        props["difficulty"] = question.difficulty;
        props["question"] = question.question;
        props["answer"] = question.answer;
        props["user_answer"] = selected;
        timeline->LevelComplete(props);
    }
    if (ZBLGameplayUI* screen = ZBLGameplayUI::Instance()) screen->UpdateGameState();

    // Must run before RecordAnswer. It looks at the last history entry, which has to be the
    // previous question still; once this answer is appended, the last entry would be the new one
    // with no extra life on it.
    ExtraLifeRetryBookkeeping(correct, false);
    RecordAnswer(state, question);

    // Started after RecordAnswer because the routine compares the quiz's counted answers with its
    // length, and this answer has to be in the history by then.
    StartRoutine(displayAnswerResult(correct));
    if (entryType != ZBLMainControllerEntry::questionOfTheDay)
        ZBLMissionsManager::TrackAnswerQuestion(correct);
    if (OnQuestionAnswered) OnQuestionAnswered(correct);
}

// Clamped at zero, so a clock that has moved backwards since the question started cannot give more
// than the full time.
double ZBLMainController::ElapsedSinceQuestionStart(const ZBLGameplayState& state) {
    const double elapsed = (DateTimeCheat::UtcNow() - state.quizStartTime).TotalSeconds();
    return elapsed < 0 ? 0 : elapsed;
}

// The limit itself already counts as too late: for a 20-second question, 19.9 seconds keeps the
// answer and 20.0 turns it into the no-answer marker.
std::string ZBLMainController::AnswerOrTimeOut(const ZBLGameplayState& state, const std::string& answer,
                                               double elapsed) {
    return elapsed >= state.quizDuration ? std::string(noAnswerSelectedCharacter) : answer;
}

// One point for each second left, with a started second counted as whole: 20 seconds allowed and
// 3.4 used leaves 16.6, which gives 17. An answer that beat the time-out therefore earns at least
// 1. The min caps the result at the full duration should elapsed be negative.
int ZBLMainController::PointsForCorrectAnswer(const ZBLGameplayState& state, double elapsed) {
    return static_cast<int>(std::ceil(std::min<double>(state.quizDuration, state.quizDuration - elapsed)));
}

// Corrects the lifetime totals when the question just answered replaced a wrongly answered one
// through an extra life. It does nothing for the first question of a quiz, or when the previous
// entry was right or had no extra life.
void ZBLMainController::ExtraLifeRetryBookkeeping(bool correct, bool logRetry) {
    if (!currentGame || currentGame->previousQuestions.empty()) return;
    const ZBLQuestionHistory& last = currentGame->previousQuestions.back();
    if (!last.extraLifeUsed() || last.answeredCorrectly()) return;
    if (logRetry)
        engine::Log::Error(
            fmt::format("This WAS an extra life question and was answered: {0}", correct ? "True" : "False"));
    // The replacement question leaves the lifetime totals as they were.
    if (ZBLPlayerPersistenceManager* save = ZBLDataParser::CurrentSave()) {
        // OnAnswerClicked has just added one for this right answer, so the subtraction brings the
        // total back to its earlier value. A wrong answer added nothing and needs no correction
        // here.
        if (correct) --save->totalCorrectQuestions;
        --save->totalSeenQuestions;
    }
}

// Appends the settled question to the quiz's history, which the end-of-quiz tests, the extra life
// and the retry logic all read.
void ZBLMainController::RecordAnswer(const ZBLGameplayState& state, const QuestionData& question) {
    if (!currentGame) return;
    ZBLQuestionHistory entry(state, question);
    // Starts at zero; OnExtraLifeClicked raises it later on this same entry if the player uses a
    // life on the answer.
    entry.extraLivesUsed = 0;
    // RemoveTwo restarts the clock and shortens the duration, so after a hint this and the start
    // time describe the restarted countdown, not the first one.
    entry.questionMaxDuration = state.quizDuration;
    entry.questionStartTime = state.quizStartTime;
    entry.questionEndTime = DateTimeCheat::UtcNow();
    currentGame->previousQuestions.push_back(entry);
}

// Runs as a routine after an answer. The events and a completed quiz are settled before the first
// wait, so rewards and saves do not depend on the wait running to its end. Only the choice of the
// next screen comes after it.
engine::Routine ZBLMainController::displayAnswerResult(bool correct) {
    if (ZBLScreenBlocker* blocker = ZBLScreenBlocker::Instance()) blocker->SetActive(true);
    // Read once and kept across the waits, so one answer is handled in the same mode from start to
    // finish.
    const bool qotd = ZBLQuestionOfTheDayManager::IsQotdPlaying();
    KavelinEventsController* events = KavelinEventsController::Instance();
    if (!qotd && events) events->OnLevelComplete(correct ? 1 : 0);
    if (currentGame) {
        const int counted = currentGame->countedAnswers();
        // A question-of-the-day quiz ends at two counted answers even if its quizLength is
        // greater.
        if (counted >= currentGame->quizLength || (qotd && counted == 2)) {
            ProcessQuizComplete(true);
            if (correct && !qotd) {
                if (events) events->OnCategoryComplete();
                // currentGame is tested again because ProcessQuizComplete and the event calls run
                // listeners that may have changed it.
                if (ZBLPromoCategoriesHandler* promo = ZBLPromoCategoriesHandler::Instance(); promo && currentGame)
                    promo->OnCategoryQuizComplete(*currentGame);
            }
        }
    }
    // Control returns to the engine here. The screen and the blocker are looked up afresh
    // afterwards instead of being kept in pointers, as either may have gone during the wait.
    co_await engine::Seconds{AnswerResultWait()};
    if (ZBLGameplayUI* screen = ZBLGameplayUI::Instance()) screen->SetGameplayAlpha(false);
    if (ZBLScreenBlocker* blocker = ZBLScreenBlocker::Instance()) blocker->SetActive(false);
    MetaGameBehavior& meta = MetaGameBehavior::Current();
    if (correct) {
        co_await engine::NextFrame{};
        if (qotd) {
            // The second question pays the bonus.
            const bool bonus = currentGame && currentGame->quizProgressIndex > 0;
            ZBLQuestionOfTheDayManager* manager = ZBLQuestionOfTheDayManager::Instance();
            auto* popup = meta.ShowUGUIMonolith<ZBLQotdRewardPopup>(false);
            if (popup && manager) popup->Init(manager->GetReward(bonus), bonus);
        } else if (DailyQuizShowManager::IsShowPlaying()) {
            DailyQuizShowStep(true);
        } else {
            meta.ShowUGUIMonolith<ZBLQuestionComplete>(false);
            if (ZBLPromoCategoriesHandler* promo = ZBLPromoCategoriesHandler::Instance(); promo && currentGame)
                promo->OnQuestionComplete(*currentGame);
        }
        co_return;
    }
    // A wrong answer in the show skips everything below: it is not added to the category's
    // incorrect count and brings up neither an extra life nor the loss popup.
    if (DailyQuizShowManager::IsShowPlaying()) {
        DailyQuizShowStep(false);
        co_return;
    }
    ZBLPlayerPersistenceManager* save = ZBLDataParser::CurrentSave();
    if (save && currentGame) ++save->GetSubCatProgress(currentGame->quizCategory).incorrectQuestions;
    if (qotd) {
        meta.ShowUGUIMonolith<ZBLQotdIncorrectPopup>(false);
    } else if (save && save->freeLifeAvailable()) {
        // A life in stock is spent before the popup opens. That marks the wrong answer in the
        // history, so the next question set up is treated as its replacement.
        OnExtraLifeClicked();
        if (auto* popup = meta.ShowUGUIMonolith<ZBLExtraLifePopup>(false))
            popup->Init(false, AdEntryTag::ad_seen_rewarded_video_extra_life_button_incorrect_answer);
    } else {
        meta.ShowUGUIMonolith<ZBLLossAversionPopup>(false);
    }
}

// Stores the result of one show question and picks the next screen: the final popup once the show
// is past its last round, otherwise the game board.
void ZBLMainController::DailyQuizShowStep(bool correct) {
    DailyQuizShowManager* show = DailyQuizShowManager::Instance();
    if (!show) return;
    // A borrowed pointer into currentGame's question. Its last use has to stay above the line that
    // replaces currentGame.
    const DailyQuizQuestionData* asked =
        currentGame && currentGame->currentQuestionData ? currentGame->currentQuestionData->dailyQuizQuestionData.get()
                                                        : nullptr;
    // Fixed before UpdateSave, which may move the show to its next round. The comparison below
    // needs the round in which the question was asked.
    const int round = asked ? asked->round : show->CurrentRound();
    show->UpdateSave(round, asked ? asked->indexInList : 0, correct);
    MetaGameBehavior& meta = MetaGameBehavior::Current();
    if (show->CurrentRound() > DailyQuizShowManager::kFinalRound) {
        if (auto* popup = meta.ShowUGUIMonolith<DailyQuizShowCompletePopup>(false)) popup->ShowPopup(correct);
        return;
    }
    // If the question belonged to round 1 and the show now stands at round 2, that answer finished
    // the round. If both are still 1, more questions of the round follow.
    const bool roundFinished = round < show->CurrentRound();
    if (!roundFinished)
        if (AdsUIController* ads = AdsUIController::Instance()) ads->ShowInterstitial(InterstitialContext::OnLevelComplete);
    // An empty quiz takes the old one's place, so the answered question and its history do not
    // carry over into the next one.
    currentGame = std::make_shared<ZBLQuizProgress>();
    if (auto* board = meta.ShowUGUIMonolith<DailyQuizShowGameBoard>(false)) {
        // The second flag is true just when the finished round has brought the show to round 2.
        if (roundFinished) board->ShowBoard(true, show->CurrentRound() == 2);
        else board->ShowBoard(false, false);
    }
}

// Spends a free life on the latest answer. Without a save, a quiz or a recorded answer it returns
// before touching the stock, so no life is lost with nothing to apply it to.
void ZBLMainController::OnExtraLifeClicked() {
    ZBLPlayerPersistenceManager* save = ZBLDataParser::CurrentSave();
    if (!save || !currentGame || currentGame->previousQuestions.empty()) return;
    save->UseFreeLife(ServerHandler::ServerTime());
    ++currentGame->previousQuestions.back().extraLivesUsed;
}

// Buys a life but does not use it; OnExtraLifeClicked does that. With no player or too few gems it
// returns false and changes nothing. A caller that passes false for updateGems gets no gem view
// notification.
bool ZBLMainController::PurchaseExtraLife(bool updateGems, bool addExtraLife) {
    Player* player = App::Player();
    const int cost = App::GetGameSpecificEcon<ZBLEcon>()->extraLifeCost;
    if (!player || player->gems < cost) return false;
    // The spend is booked under the event tied to the quiz, if there is one, and under a general
    // label otherwise.
    const std::string source =
        currentGame && !currentGame->associatedEventID.empty() ? currentGame->associatedEventID : "Extra Life";
    player->AddGems(-cost, source, "");
    if (ZBLPlayerPersistenceManager* save = ZBLDataParser::CurrentSave()) save->AddFreeLife(addExtraLife);
    if (currentGame && !currentGame->previousQuestions.empty())
        currentGame->previousQuestions.back().extraLifePurchased = true;
    if (updateGems)
        if (NotificationCenter* center = NotificationCenter::DefaultCenter())
            center->PostNotification(this, "GemStatViewUpdate");
    return true;
}

bool ZBLMainController::CanAddlevel() { return currentGame && currentGame->quizLevelsPlayer(); }

// Chooses what follows the between-question screen: start the first question, go on to the next,
// or close the quiz as won or lost.
void ZBLMainController::ConcludeQuestionComplete() {
    if (!currentGame) return;
    ZBLQuizProgress& quiz = *currentGame;
    // An empty history means the screen was introducing the first question. SetupAndAnimateNewQuiz
    // has already prepared that question, so it is started without advancing the quiz.
    if (quiz.previousQuestions.empty()) {
        if (ZBLGameplayUI* screen = ZBLGameplayUI::Instance()) screen->StartGameplay();
        KVAudioController* audio = KVAudioController::Instance();
        if (audio && audio->music) audio->music->Play(MusicType::Gameplay, 0);
        return;
    }
    // quizCompleted is set by ProcessQuizComplete, so a win has been paid and saved before this
    // point is reached.
    const bool won = quiz.quizCompleted && quiz.countedAnswers() >= quiz.correctAnswerRequirement;
    if (won) {
        // A hook that returns true has taken over the result, and nothing below runs, including
        // the clearing of the category offer.
        if (ShowLevelComplete && ShowLevelComplete()) return;
    } else {
        const auto counted = quiz.countedAnswerData();
        const int countedEntries = counted ? static_cast<int>(counted->size()) : 0;
        // Goes on while enough questions remain to reach the requirement. With a length of 5, a
        // requirement of 3 and 3 entries used, 2 remain: one counted answer leaves 2 to get, so
        // play continues, while none leaves 3 and the quiz is lost. An extra life on the last
        // answer also continues.
        const bool goOn = quiz.quizLength - countedEntries >= quiz.correctAnswerRequirement - quiz.countedAnswers() ||
                          quiz.quizCompleted || quiz.previousQuestions.back().extraLifeUsed();
        if (goOn) {
            if (IsOutOfQuestions()) {
                ShowOutOfQuestionsPopup(false);
                KVAudioController::FadeOutSceneMusic();
            } else {
                StartNextQuestion();
            }
            return;
        }
        if (ShowLevelFailed && ShowLevelFailed()) return;
        // A loss is settled here and not when the wrong answer was given, because until now an
        // extra life could still have replaced that answer.
        ProcessQuizComplete(false);
    }
    // Emptying the offer makes the next Init draw new categories instead of reusing this one.
    if (ZBLPlayerPersistenceManager* save = ZBLDataParser::CurrentSave()) save->setCurrentAvailableCategories({});
    // A title without the second screen pays its win through the card game.
    MetaGameBehavior& meta = MetaGameBehavior::Current();
    if (meta.IsV2LevelComplete())
        meta.ShowUGUIMonolith<ZBLLevelCompleteV2>(false);
    else
        meta.ShowUGUIMonolith<ZBLLevelComplete>(false);
    KVAudioController::FadeOutSceneMusic();
}

// More than a query: when the seen count equals the size of the question bank, it also marks the
// category finished, saves that and asks for the availability list to be rebuilt. Missing data
// gives false, so play goes on.
bool ZBLMainController::IsOutOfQuestions() {
    ZBLPlayerPersistenceManager* save = ZBLDataParser::CurrentSave();
    if (!currentGame || !currentGame->myData || !save) return false;
    ZBLSubCategoryProgress& progress = save->GetSubCatProgress(currentGame->quizCategory);
    if (static_cast<int>(currentGame->myData->QuestionCount()) != progress.totalQuestionsSeen()) return false;
    progress.isFinished = true;
    save->SaveProgress();
    if (ZBLDataParser* parser = ZBLDataParser::Instance()) parser->ForceUpdateSubCategories = true;
    return true;
}

void ZBLMainController::ShowOutOfQuestionsPopup(bool showFlyout) {
    MetaGameBehavior& meta = MetaGameBehavior::Current();
    if (showFlyout) meta.ShowUGUIFlyOut<ZBLOutOfQuestionsPopup>(false);
    else meta.ShowUGUIMonolith<ZBLOutOfQuestionsPopup>(false);
}

// Settles a finished quiz. A win arrives from displayAnswerResult, a loss from
// ConcludeQuestionComplete. Challenges skip levels, rewards and category counts, but still reach
// the listeners, the save and the tracking.
void ZBLMainController::ProcessQuizComplete(bool success) {
    if (!currentGame) return;
    ZBLQuizProgress& quiz = *currentGame;
    ZBLPlayerPersistenceManager* save = ZBLDataParser::CurrentSave();
    // Notes whether the player used help in this quiz; CheckLowGems reads that note at the next
    // entry.
    CheckShouldShowLowGems();
    const bool challenge = IsPlayingChallenge();
    quiz.successfullyCompletedQuiz = success;
    MetaGameBehavior& meta = MetaGameBehavior::Current();
    if (success && !challenge) {
        if (CanAddlevel()) {
            // The level goes up before the win is paid, the player saved and the level tracked, so
            // each of those steps works with the new level.
            meta.SetPlayerLevel(meta.PlayerLevel() + 1);
            if (MysteryGiftManager* mystery = MysteryGiftManager::Instance()) mystery->OnPlayerLevelUp();
        }
        // The main title pays its win here, so leaving the level-complete
        // screen early cannot lose it.
        if (PaysWinOnCompletion()) PayQuizWin();
        // Saved at once, so a crash cannot keep the counted quiz and lose the
        // level or the reward.
        if (Player* player = App::Player()) player->SoftSave();
        // These counts belong to the trivia save and are written by SaveProgress below, not by the
        // player save just above.
        if (save) {
            ZBLSubCategoryProgress& progress = save->GetSubCatProgress(quiz.quizCategory);
            ++progress.quizzesComplete;
            if (quiz.incorrecctAnswers() == 0) ++progress.crownsCollected;
        }
        if (ZBLUtils* utils = ZBLUtils::Instance()) utils->Init(true);
        const int level = meta.PlayerLevel();
        // Levels below 10 are each tracked, after that every tenth one: 9, 10 and 20 are sent, 11
        // and 19 are not.
        if (level < 10 || level % 10 == 0) {
            std::shared_ptr<engine::Json> props = TrackLevelEnd(currentGame, false);
            const std::string name = fmt::format("level_{}", level);
            if (props) TrackerManager::Instance()->track(name, *props);
            else TrackerManager::Instance()->track(name);
        }
        if (LimitedTimeBundlesManager* bundles = LimitedTimeBundlesManager::Instance()) bundles->OnLevelComplete();
    } else if (!success && !challenge) {
        if (save) ++save->GetSubCatProgress(quiz.quizCategory).quizzesComplete;
        RewardMultiPicked(1);
    }
    // Listeners run before SaveProgress, so changes they make to the trivia save are written with
    // it. This call has not yet set quizCompleted when they run.
    if (!ZBLQuestionOfTheDayManager::IsQotdPlaying() && OnQuizComplete) OnQuizComplete(success, currentGame);
    if (save) save->SaveProgress();
    // Rewards and saves are done by now, so an exception from the tracking is logged and goes no
    // further.
    try {
        // First in the block, so it is set even if a tracking call throws.
        // ConcludeQuestionComplete needs it to recognise a win.
        quiz.quizCompleted = true;
        if (entryType != ZBLMainControllerEntry::questionOfTheDay)
            ZBLMissionsManager::TrackLevelComplete(quiz.quizCategory);
        std::shared_ptr<engine::Json> props = TrackLevelEnd(currentGame, false);
        if (props) TrackerManager::Instance()->track("ZBL Level Complete", *props);
        else TrackerManager::Instance()->track("ZBL Level Complete");
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("ZBLMainController.ProcessQuizComplete(): ") + e.what());
    }
}
