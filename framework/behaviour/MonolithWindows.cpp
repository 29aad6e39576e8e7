/*
 * Picks the manager that opens a window by asking for each singleton in a fixed order and handing
 * the request to the first one available. The choice is made anew on every call, so the same
 * window type can take another route once a scene has changed. The queries at the end ask the
 * queue controller alone.
 */
#include "framework/behaviour/MonolithWindows.h"

#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "social/leagues/LeaguesFlyoutManager.h"
#include "social/leagues/LeaguesWindowManager.h"
#include "store/screens/GameStoreWindowManager.h"
#include "ui/windows/JNXWindowQueueController.h"
#include "ui/windows/MXRWindow.h"

namespace monolith {

MXRWindow* Show(const std::string& windowType, bool showNext) {
    if (auto* leagues = MXR::Social::Leagues::LeaguesWindowManager::Instance())
        return leagues->ShowUGUIMonolith(windowType, showNext);
    // A store manager that exists but may not show windows is passed over, and the request falls
    // through to the main queue.
    if (auto* store = GameStoreWindowManager::Instance(); store && store->CanShowWindows)
        return store->ShowUGUIMonolith(windowType, showNext);
    if (auto* controller = JNXWindowQueueController::Instance())
        return controller->ShowPopup(windowType, kQueueName, showNext);
    engine::Log::Error("no monolith controller?");
    return nullptr;
}

MXRWindow* ShowFlyOut(const std::string& windowType, bool showNext) {
    if (auto* flyouts = MXR::Social::Leagues::LeaguesFlyoutManager::Instance())
        return flyouts->ShowUGUIMonolith(windowType, showNext);
    if (auto* controller = JNXWindowQueueController::Instance())
        return controller->ShowPopup(windowType, kFlyoutQueueName, showNext);
    engine::Log::Error("no monolith controller?");
    return nullptr;
}

// Null covers three cases: no controller, nothing shown, or a shown object without an MXRWindow
// component.
MXRWindow* Current() {
    auto* controller = JNXWindowQueueController::Instance();
    engine::GameObject* shown = controller ? controller->CurrentWindowForQueue(kQueueName) : nullptr;
    return shown ? shown->GetComponent<MXRWindow>() : nullptr;
}

int Count() {
    auto* controller = JNXWindowQueueController::Instance();
    // Without a controller the count is 0, the same answer as for an empty queue.
    return controller ? controller->GetActiveAndQueuedWindowCountForQueue(kQueueName) : 0;
}

}  // namespace monolith
