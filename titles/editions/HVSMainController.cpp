/*
 * Runs a quiz from the roll of its category to the window that follows its last answer. Init
 * refreshes the category list when needed, then plays either a quiz supplied by a feature or one
 * picked at random from that list. An answer goes through OnAnswerClicked, which scores and
 * records it, then through displayAnswerResult, which waits and opens the fitting window.
 * ConcludeQuestionComplete decides between the next question, success and failure. These steps
 * share currentGame and the static entryType, and the stored category list is emptied at a quiz's
 * end so that the next Init rolls again.
 */
#include "titles/editions/HVSMainController.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/app/App.h"
#include "core/persistence/CPlayerPrefs.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/random/Random.h"
#include "events/framework/KavelinEventsController.h"
#include "events/trivia/ZBLCrazyCategoriesEventHandler.h"
#include "events/trivia/ZBLPromoCategoriesHandler.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "services/AdEntryTag.h"
#include "services/KVTimelineTracker.h"
#include "titles/editions/HVSEcon.h"
#include "titles/editions/HVSQuizProgress.h"
#include "trivia/progression/ZBLPlayerPersistenceManager.h"
#include "trivia/progression/ZBLQuestionComplete.h"
#include "trivia/quiz/ZBLDataParser.h"
#include "trivia/quiz/ZBLExtraLifePopup.h"
#include "trivia/quiz/ZBLGameplayUI.h"
#include "trivia/quiz/ZBLLossAversionPopup.h"
#include "trivia/quiz/ZBLQotdIncorrectPopup.h"
#include "trivia/quiz/ZBLQotdRewardPopup.h"
#include "trivia/quiz/ZBLQuestionOfTheDayManager.h"
#include "trivia/quiz/ZBLScreenBlocker.h"
#include "ui/audio/KVAudioController.h"
#include "ui/audio/KVMusicController.h"
#include "ui/audio/KVSoundController.h"
#include "ui/currency/CurrencySounds.h"
#include "ui/themes/HBHotSwapperManager.h"

namespace {

bool Empty(const std::vector<std::string>& list) { return list.empty(); }

}  // namespace

// ---- chapter and entry state ----

int HVSMainController::currentChapterIndex() { return engine::PlayerPrefs::GetInt(kChapterIndexKey, 0); }

void HVSMainController::setCurrentChapterIndex(int value) { engine::PlayerPrefs::SetInt(kChapterIndexKey, value); }

std::string HVSMainController::ChapterStyleName(int chapterIndex) {
    // A damaged negative counter still names one of the ten styles.
    const int chapter = ((chapterIndex % 10) + 10) % 10 + 1;
    // Index 0 gives chapter_01 and 23 gives chapter_04. For -1 the remainder is -1, adding 10
    // makes it 9, and the result is chapter_10.
    return fmt::format("chapter_{:02}", chapter);
}

bool HVSMainController::PlayingSpecialCategories() {
    return entryType == ZBLMainControllerEntry::promoCategory && ZBLPromoCategoriesHandler::Instance() != nullptr;
}

// ---- start of a quiz ----

void HVSMainController::Init(const std::optional<std::vector<std::string>>& currentlySelectedCategores,
                             bool fromReroll, bool /*tryPopups*/) {
    ReceivedLevelCompleteReward = false;
    if (!fromReroll) CheckLowGems();
    ZBLPlayerPersistenceManager* save = ZBLDataParser::CurrentSave();
    // The bookkeeping stands first in the condition, so it runs even when there is no save.
    if (!RerollBookkeeping(currentlySelectedCategores) || !save) {
        engine::Log::Error("HVSMainController.Init(): no trivia save to roll a category from.");
        return;
    }
    // The edition shows the start-up popups on every normal entry.
    if (entryType == ZBLMainControllerEntry::normal) ShowStartPopupsGuarded();

    bool newRoll = false;
    if (Empty(save->getCurrentAvailableCategories()) || CheckDataIsOld(save->getCurrentAvailableCategories())) {
        GetNewCategories(currentlySelectedCategores);
        newRoll = true;
    }
    // The bonus is rolled from the list as it stands now, so this has to follow the refresh above.
    // An existing bonus is kept as long as the list was not rolled anew.
    if (ZBLCrazyCategoriesEventHandler* crazy = ZBLCrazyCategoriesEventHandler::Instance;
        crazy && (newRoll || crazy->bonusCategory.empty()))
        ZBLCrazyCategoriesEventHandler::RollBonusCategory(save->getCurrentAvailableCategories());
    if (ZBLDataParser* parser = ZBLDataParser::Instance())
        ApplyTestDeviceCategories(parser->categoryChooseThreshold());

    // The old quiz is dropped before the feature hook is asked, so currentGame is empty if neither
    // the hook nor the pick below supplies a new one.
    currentGame.reset();
    std::shared_ptr<ZBLQuizProgress> featureQuiz = GetNewQuizFromFeature ? GetNewQuizFromFeature() : nullptr;

    // The style is set ahead of the branch, so feature quizzes and rolled ones both get the
    // chapter's art.
    if (HBHotSwapperManager* styles = HBHotSwapperManager::Instance())
        styles->SetStyle(ChapterStyleName(currentChapterIndex()));

    if (featureQuiz) {
        currentGame = std::move(featureQuiz);
        SetupAndAnimateNewQuiz();
        TrackLevelStart();
        if (OnQuizBegin) OnQuizBegin();
        return;
    }
    // The player never picks: the rolled sub-category is played at once.
    const ZBLCategorySelectionInfo cat = PickACat(currentlySelectedCategores);
    // An empty name means that PickACat has already told the player that nothing can be offered.
    if (!cat.categoryName.empty()) PlayCategory(cat);
}

std::vector<ZBLCategorySelectionInfo> HVSMainController::OfferedEntries() const {
    std::vector<ZBLCategorySelectionInfo> out;
    if (ZBLPlayerPersistenceManager* save = ZBLDataParser::CurrentSave())
        for (const std::string& name : save->getCurrentAvailableCategories()) out.emplace_back(name);
    return out;
}

// Starts from the saved categories, lets the events controller change the list, and draws one
// entry from what remains.
ZBLCategorySelectionInfo HVSMainController::PickACat(
    const std::optional<std::vector<std::string>>& currentlySelectedCategores) {
    std::vector<ZBLCategorySelectionInfo> entries = OfferedEntries();
    if (KavelinEventsController* events = KavelinEventsController::Instance())
        entries = events->GetEventsRegisteredCategories(std::move(entries));
    // A single empty name discards the whole list, the events' changes included. The replacement
    // is read straight from the save and does not go through the events again.
    if (std::any_of(entries.begin(), entries.end(), [](const auto& e) { return e.categoryName.empty(); })) {
        engine::Log::Error(
            "GETTING AN EMPTY NAME FOR A CATOGORY THAT USED TO RESULT IN A CRASH. OVERRIDING WITH NEW CATEGORIES, "
            "CHECK ACTIVE EVENTS WHEN THIS OCCURS");
        GetNewCategories(currentlySelectedCategores);
        entries = OfferedEntries();
    }
    // The fresh roll may hold an empty name too, so such entries are removed before the draw.
    entries.erase(std::remove_if(entries.begin(), entries.end(), [](const auto& e) { return e.categoryName.empty(); }),
                  entries.end());
    if (entries.empty()) {
        // No sub-category data at all: nothing can be played.
        ShowNoCategories();
        return {};
    }
    // The index relies on Range leaving out its upper bound: with three entries it has to yield 0,
    // 1 or 2.
    return entries[static_cast<size_t>(engine::Random::Shared().Range(0, static_cast<int>(entries.size())))];
}

void HVSMainController::PlayCategory(const ZBLCategorySelectionInfo& cat) {
    CPlayerPrefs::SetString(kLastCategoryKey, cat.categoryName);
    CurrencySounds::PlayGameSpecific("ZBLCategorySelected");
    // A quiz started here counts as normal even if Init was entered for a promo category. The type
    // is set before OnCategorySelected so that code run from there sees the new value.
    entryType = ZBLMainControllerEntry::normal;
    if (ZBLMainController* controller = Instance()) controller->OnCategorySelected(cat, "");
    CPlayerPrefs::Save();
}

// Every quiz made through this factory is an HVSQuizProgress, so the edition's own progress rules
// apply to it.
std::shared_ptr<ZBLQuizProgress> HVSMainController::CreatZBLQuizProgress(
    std::shared_ptr<ZBLSubCategoryData> quizCategoryData) {
    return std::make_shared<HVSQuizProgress>(std::move(quizCategoryData));
}

// ---- answers ----

void HVSMainController::OnAnswerClicked(const std::string& selectedAnswer) {
    if (!currentGame || !currentGame->currentGameplayState || !currentGame->currentQuestionData) return;
    ZBLQuizProgress& quiz = *currentGame;
    ZBLGameplayState& state = *quiz.currentGameplayState;
    // A start time of MinValue means the question's clock has not been set. Together with the test
    // for an earlier answer, this makes early and repeated clicks do nothing.
    if (state.quizStartTime == engine::DateTime::MinValue || state.hasSelectedAnswer()) return;

    const double elapsed = ElapsedSinceQuestionStart(state);
    // The elapsed time can turn the click into a time-out, so everything below uses the returned
    // answer and not the clicked one.
    const std::string selected = AnswerOrTimeOut(state, selectedAnswer, elapsed);
    state.activeButtons.clear();
    state.selectedAnswer = selected;
    const QuestionData& question = *quiz.currentQuestionData;
    const bool correct = selected == question.answer;
    ZBLPlayerPersistenceManager* save = ZBLDataParser::CurrentSave();
    if (correct) {
        state.pointsEarned = PointsForCorrectAnswer(state, elapsed);
        CurrencySounds::PlayGameSpecific("ZBLQuestionCorrect");
        if (save) ++save->totalCorrectQuestions;
    } else if (selected != noAnswerSelectedCharacter) {
        CurrencySounds::PlayGameSpecific("ZBLQuestionIncorrect");
    }

    // Without the economy object nothing is tracked, just as when its flag is off.
    HVSEcon* econ = App::GetGameSpecificEcon<HVSEcon>();
    if (KVTimelineTracker* timeline = KVTimelineTracker::Instance(); timeline && econ && econ->shouldTrackPlayerAnswers) {
        engine::Json props = engine::Json::object();
        props["id"] = question.questionID;
        props["difficulty"] = question.difficulty;
        props["question"] = question.question;
        props["answer"] = question.answer;
        props["user_answer"] = selected;
        timeline->LevelComplete(props);
    }
    if (ZBLGameplayUI* screen = ZBLGameplayUI::Instance()) screen->UpdateGameState();

    // The routine started below counts the answers before its first wait, so the retry bookkeeping
    // and the record of this answer come first.
    ExtraLifeRetryBookkeeping(correct, true);
    RecordAnswer(state, question);
    StartRoutine(displayAnswerResult(correct));
    if (OnQuestionAnswered) OnQuestionAnswered(correct);
}

// Works in two halves around a wait. Events and quiz completion are settled at once, with the
// blocker up; the window for the result opens afterwards.
engine::Routine HVSMainController::displayAnswerResult(bool correct) {
    if (ZBLScreenBlocker* blocker = ZBLScreenBlocker::Instance()) blocker->SetActive(true);
    const bool qotd = ZBLQuestionOfTheDayManager::IsQotdPlaying();
    // Read before ProcessQuizComplete and the hooks run, so a change of entryType in them does not
    // alter which completion call follows.
    const bool special = PlayingSpecialCategories();
    KavelinEventsController* events = KavelinEventsController::Instance();
    if (!qotd && events) events->OnLevelComplete(correct ? 1 : 0);
    if (currentGame) {
        const int counted = currentGame->countedAnswers();
        // With a quizLength of 5 the quiz is completed at a count of 5, while a question of the
        // day is also completed when the count is exactly 2.
        if (counted >= currentGame->quizLength || (qotd && counted == 2)) {
            ProcessQuizComplete(true);
            if (special) {
                if (ZBLPromoCategoriesHandler* promo = ZBLPromoCategoriesHandler::Instance(); promo && currentGame)
                    promo->OnCategoryQuizComplete(*currentGame);
            } else if (correct && !qotd && events) {
                events->OnCategoryComplete();
            }
        }
    }
    // The answer's result stays on screen for this long; the hurry switch cuts 1.5 seconds to 0.1.
    co_await engine::Seconds{QAHACK_HURRY ? 0.1f : 1.5f};
    // The screen and the blocker are looked up again because either may have gone during the wait.
    if (ZBLGameplayUI* screen = ZBLGameplayUI::Instance()) screen->SetGameplayAlpha(false);
    if (ZBLScreenBlocker* blocker = ZBLScreenBlocker::Instance()) blocker->SetActive(false);
    MetaGameBehavior& meta = MetaGameBehavior::Current();
    if (correct) {
        co_await engine::NextFrame{};
        if (qotd) {
            // An index above 0 means the player is past the first question, which selects the
            // bonus reward.
            const bool bonus = currentGame && currentGame->quizProgressIndex > 0;
            ZBLQuestionOfTheDayManager* manager = ZBLQuestionOfTheDayManager::Instance();
            auto* popup = meta.ShowUGUIMonolith<ZBLQotdRewardPopup>(false);
            if (popup && manager) popup->Init(manager->GetReward(bonus), bonus);
            co_return;
        }
        ZBLPromoCategoriesHandler* promo = ZBLPromoCategoriesHandler::Instance();
        // A finished promo quiz with a reward to show skips the question-complete window and goes
        // straight to its conclusion.
        if (entryType == ZBLMainControllerEntry::promoCategory && promo && promo->ShouldShowReward() && currentGame &&
            currentGame->quizCompleted && currentGame->countedAnswers() >= currentGame->correctAnswerRequirement) {
            ConcludeQuestionComplete();
            co_return;
        }
        meta.ShowUGUIMonolith(kQuestionCompleteWindow, false);
        co_return;
    }
    ZBLPlayerPersistenceManager* save = ZBLDataParser::CurrentSave();
    // Counted for every wrong answer or time-out when a save and a quiz exist, the question of the
    // day included.
    if (save && currentGame) ++save->GetSubCatProgress(currentGame->quizCategory).incorrectQuestions;
    if (qotd) {
        meta.ShowUGUIMonolith<ZBLQotdIncorrectPopup>(false);
    } else if (save && save->freeLifeAvailable()) {
        OnExtraLifeClicked();
        if (auto* popup = meta.ShowUGUIMonolith<ZBLExtraLifePopup>(false))
            popup->Init(false, AdEntryTag::ad_seen_rewarded_video_extra_life_button_incorrect_answer);
    } else {
        meta.ShowUGUIMonolith<ZBLLossAversionPopup>(false);
    }
}

bool HVSMainController::CanAddlevel() {
    return ZBLMainController::CanAddlevel() && entryType != ZBLMainControllerEntry::promoCategory;
}

// Picks what follows a question: the first question's start, the success path, the next question
// or the failure path, tested in that order.
void HVSMainController::ConcludeQuestionComplete() {
    if (!currentGame) return;
    ZBLQuizProgress& quiz = *currentGame;
    if (quiz.previousQuestions.empty()) {
        if (ZBLGameplayUI* screen = ZBLGameplayUI::Instance()) screen->StartGameplay();
        KVAudioController* audio = KVAudioController::Instance();
        if (audio && audio->music) audio->music->Play(MusicType::Gameplay, 0);
        return;
    }
    MetaGameBehavior& meta = MetaGameBehavior::Current();
    ZBLPlayerPersistenceManager* save = ZBLDataParser::CurrentSave();
    ZBLPromoCategoriesHandler* promo = ZBLPromoCategoriesHandler::Instance();
    const bool promoEntry = entryType == ZBLMainControllerEntry::promoCategory && promo;
    if (quiz.quizCompleted && quiz.countedAnswers() >= quiz.correctAnswerRequirement) {
        // A hook that returns true takes over completely: the category list is not cleared, the
        // music is not faded and no window opens from here.
        if (ShowLevelComplete && ShowLevelComplete()) return;
        // The next start rolls again.
        if (save) save->setCurrentAvailableCategories({});
        KVAudioController::FadeOutSceneMusic();
        if (promoEntry) {
            promo->OnQuestionComplete(quiz);
            return;
        }
        meta.ShowUGUIMonolith(kLevelCompleteWindow, false);
        return;
    }
    const auto counted = quiz.countedAnswerData();
    // A missing list counts as no records.
    const int countedRecords = counted ? static_cast<int>(counted->size()) : 0;
    // The quiz goes on while the requirement is within reach. With a length of 10, 8 records and a
    // requirement of 7, a count of 5 leaves 2 questions for 2 missing answers and play continues;
    // a count of 4 leaves 2 for 3 and the quiz fails, unless it is marked completed or the last
    // question used an extra life.
    if (quiz.quizLength - countedRecords >= quiz.correctAnswerRequirement - quiz.countedAnswers() ||
        quiz.quizCompleted || quiz.previousQuestions.back().extraLifeUsed()) {
        StartNextQuestion();
        return;
    }
    if (ShowLevelFailed && ShowLevelFailed()) return;
    KVAudioController::FadeOutSceneMusic();
    if (promoEntry) {
        promo->OnQuestionFailed(quiz);
        return;
    }
    // Reached by ordinary quizzes; a failed promo quiz has already been handed to its handler and
    // returned.
    ProcessQuizComplete(false);
    if (save) save->setCurrentAvailableCategories({});
    meta.ShowUGUIMonolith(kLevelCompleteWindow, false);
}
