#include "events/framework/KavelinEventsController.h"

#include "framework/behaviour/MetaGameBehavior.h"

// No handler types exist yet, so there is nobody to tell.
void KavelinEventsController::OnAppleAwarded(int /*amount*/) {}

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
