#include "events/framework/KavelinEventsController.h"

#include "framework/behaviour/MetaGameBehavior.h"

// No handler types exist yet, so there is nobody to tell.
void KavelinEventsController::OnAppleAwarded(int /*amount*/) {}

void KavelinEventsController::AppendLeaguesRolloverData(engine::Json& /*properties*/) {}

void KavelinEventsController::InjectGemSpentTrackingInfo(engine::Json& /*properties*/) {}

bool KavelinEventsController::OnGameSceneBegan() {
    ++gameSceneBeganCalls;
    const MetaGameBehavior& meta = MetaGameBehavior::Current();
    if (!meta.supportsEvents() || !meta.isEventsDisplayable() || !meta.canShowGameSceneEventUpdates()) return false;
    return handlerShows;
}

bool KavelinEventsController::OnMenuLoaded() {
    ++menuLoadedCalls;
    const MetaGameBehavior& meta = MetaGameBehavior::Current();
    if (!meta.supportsEvents() || !meta.isEventsDisplayable()) return false;
    wordRegionLoaded = false;
    return handlerShows;
}

void KavelinEventsController::OnWindowStateChanged(bool /*anyActiveWindows*/) {
    const MetaGameBehavior& meta = MetaGameBehavior::Current();
    if (!meta.supportsEvents() || !meta.isEventsDisplayable()) return;
    // No handler types exist yet, so the flag reaches nobody.
}

// ---- quiz hooks ----

void KavelinEventsController::AppendLevelCompleteData(engine::Json& /*properties*/) {}

bool KavelinEventsController::EventsEnabled() {
    if (!Instance()) return false;
    const MetaGameBehavior& meta = MetaGameBehavior::Current();
    // No event counts as running while no handler types exist.
    return meta.supportsEvents() && meta.isEventsDisplayable() && Instance()->GetCurrentEventsCount() > 0;
}

std::vector<ZBLCategorySelectionInfo> KavelinEventsController::GetEventsRegisteredCategories(
    std::vector<ZBLCategorySelectionInfo> categories) {
    return categories;
}

void KavelinEventsController::OnCategoryComplete() { ++categoryCompleteCalls; }

void KavelinEventsController::OnEventCategorySelected(const ZBLCategorySelectionInfo& category) {
    selectedCategories.push_back(category.categoryName);
}

void KavelinEventsController::OnLevelComplete(int levelsProgressed) { levelsProgressedCalls.push_back(levelsProgressed); }

void KavelinEventsController::OnLevelCompletedRewarded() { ++levelRewardedCalls; }

void KavelinEventsController::OnLevelCompleteRewardAnimFinished() { ++rewardAnimFinishedCalls; }

MXRWindow* KavelinEventsController::OnZBLQuestionStart(const ZBLQuizProgress* /*quiz*/) { return nullptr; }
