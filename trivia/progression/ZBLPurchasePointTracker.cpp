/*
 * Hooks the button on its own object once in Start; a tap then stores in PurchaseProxy's shared
 * static which store point the active scene stands for, and other scenes leave the earlier value
 * in place.
 */
#include "trivia/progression/ZBLPurchasePointTracker.h"

#include "engine/ui/controls/Button.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "store/purchases/PurchaseProxy.h"

void ZBLPurchasePointTracker::Start() {
    auto* button = GetComponent<engine::Button>();
    // Without a Button on the same object the tracker stays idle.
    if (!button) return;
    engine::Ref<ZBLPurchasePointTracker> self(this);
    button->onClick().AddListener([self] {
        if (self) self->OnClick();
    });
}

void ZBLPurchasePointTracker::OnClick() {
    switch (MetaGameBehavior::Current().getActiveSceneType()) {
        case SceneType::Game: PurchaseProxy::currentPurchasePoint = TrackerPurchasePoints::Game_Store; break;
        case SceneType::Lobby: PurchaseProxy::currentPurchasePoint = TrackerPurchasePoints::Lobby_Store; break;
        default: break;
    }
}
