// What the game scene starts with, by how it was entered: the category offer,
// the question of the day, a special category or the daily quiz show.
#include <memory>

#include "events/framework/DailyQuizShowGameBoard.h"
#include "events/framework/DailyQuizShowManager.h"
#include "events/framework/DailyQuizShowStartPopup.h"
#include "events/trivia/ZBLPromoCategoriesHandler.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "trivia/progression/ZBLPlayerPersistenceManager.h"
#include "trivia/quiz/ZBLDataParser.h"
#include "trivia/quiz/ZBLMainController.h"
#include "trivia/quiz/ZBLQuestionOfTheDayManager.h"
#include "trivia/quiz/ZBLQuizProgress.h"
#include "trivia/quiz/ZBLSubCategoryData.h"

// Any one of three sources is enough: the question of the day manager, the playingChallenge flag
// or the PlayingChallenge callback. The last two names differ only in their first letter. The
// callback may be unset, so it is tested before it is called.
bool ZBLMainController::IsPlayingChallenge() const {
    if (ZBLQuestionOfTheDayManager* qotd = ZBLQuestionOfTheDayManager::Instance(); qotd && qotd->IsPlaying()) return true;
    if (playingChallenge) return true;
    return PlayingChallenge && PlayingChallenge();
}

void ZBLMainController::Start() {
    // Only the game scene starts a quiz; tools and tests that hold a controller
    // elsewhere drive it themselves.
    if (MetaGameBehavior::Current().getActiveSceneType() == SceneType::Game) OnGameSceneStart();
}

void ZBLMainController::OnGameSceneStart() {
    switch (entryType) {
        case ZBLMainControllerEntry::questionOfTheDay:
            // Zero is an index into the economy's multiplier list, as EntryTierMultiplier uses it,
            // and not a factor of zero.
            setCurrentMultiplier(0);
            InitQOTD();
            return;
        case ZBLMainControllerEntry::promoCategory: InitPromoCategories(); return;
        case ZBLMainControllerEntry::dailyQuizShow: InitDailyQuizShow(); return;
        // Leaves the switch for the ordinary offer below, which also catches an entry value
        // outside the enumerators.
        case ZBLMainControllerEntry::normal: break;
    }
    Init(std::nullopt, false, false);
}

void ZBLMainController::InitQOTD() {
    CheckLowGems();
    ZBLQuestionOfTheDayManager* qotd = ZBLQuestionOfTheDayManager::Instance();
    // Without a manager the quiz still starts, using the fixed subcategory that tracking reports
    // as Question of the Day.
    const ZBLCategorySelectionInfo set =
        qotd ? qotd->GetRandomSubCategory() : ZBLCategorySelectionInfo("QOTD_AllQuestions");
    OnCategorySelected(set, ZBLQuestionOfTheDayManager::QOTD_QUESTION_SET_CATEGORY);
}

void ZBLMainController::InitPromoCategories() {
    CheckLowGems();
    ZBLPromoCategoriesHandler* promo = ZBLPromoCategoriesHandler::Instance();
    if (!promo) {
        // The special categories are gone: the ordinary offer instead.
        Init(std::nullopt, false, false);
        return;
    }
    OnCategorySelected(promo->GetCurrentlyShownSubCategory(), promo->GetPrimaryCategory());
    // Comes after the shown subcategory has been read and selected, so this quiz starts from the
    // offer as it stood before the update.
    promo->UpdateHotSwap();
}

void ZBLMainController::InitSpecialCategories(const ZBLCategorySelectionInfo& selectedSubCat,
                                              const std::string& primaryCategory) {
    CheckLowGems();
    OnCategorySelected(selectedSubCat, primaryCategory);
}

// The fresh progress object replaces any earlier quiz and must exist before TrackLevelStart, which
// returns silently without one. If the manager is missing or the start popup was not seen today,
// the popup is shown and no start is tracked here.
void ZBLMainController::InitDailyQuizShow() {
    currentGame = std::make_shared<ZBLQuizProgress>();
    MetaGameBehavior& meta = MetaGameBehavior::Current();
    DailyQuizShowManager* show = DailyQuizShowManager::Instance();
    if (show && show->HasSeenStartPopupToday()) {
        // Set before TrackLevelStart, because that event reads IsShowPlaying for its Quiz Show
        // property.
        show->SetIsPlaying(true);
        if (auto* board = meta.ShowUGUIMonolith<DailyQuizShowGameBoard>(false)) board->ShowBoard(true, false);
        TrackLevelStart();
        return;
    }
    meta.ShowUGUIMonolith<DailyQuizShowStartPopup>(false);
}

// The check runs first, so that a fully seen set is cleared before the next question is started.
void ZBLMainController::StartNextQOTDQuestion() {
    CheckQOTDQuestionSet();
    StartNextQuestion();
}

void ZBLMainController::CheckQOTDQuestionSet() {
    ZBLDataParser* parser = ZBLDataParser::Instance();
    ZBLPlayerPersistenceManager* save = parser ? parser->playerPersistance.get() : nullptr;
    if (!save || !currentGame || !currentGame->myData) return;
    ZBLSubCategoryProgress& progress = save->GetSubCatProgress(currentGame->quizCategory);
    // Only a fully seen set is reset: with 50 questions, 49 seen changes nothing and 50 seen
    // clears the list so the questions can come round again.
    if (progress.totalQuestionsSeen() != static_cast<int>(currentGame->myData->QuestionCount())) return;
    // progress is a reference into the persistence manager's data, so the list is cleared in place
    // and the save that follows has to come after it.
    progress.seenQuestions.clear();
    save->SaveProgress();
}
