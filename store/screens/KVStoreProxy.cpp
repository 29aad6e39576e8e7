/*
 * Enabling the window starts a routine that waits out the frame, so the values from Init are in
 * place before ShowContent reads them. A short-of-coins opening may show the waterfall sale first,
 * and a sale that ends without a purchase leads on to the store. Both routes end in
 * OnCloseCallback. The callbacks test their Ref first, because the window may be gone when they
 * fire.
 */
#include "store/screens/KVStoreProxy.h"

#include <utility>

#include "core/app/NotificationCenter.h"
#include "core/persistence/CPlayerPrefs.h"
#include "engine/object/GameObject.h"
#include "engine/resources/Templates.h"
#include "engine/ui/RectTransform.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "offers/waterfall/KVWaterfallSaleManager.h"
#include "store/purchases/PurchaseProxy.h"
#include "store/screens/GameStoreManager.h"
#include "ui/windows/MXRWindowSetting.h"

void KVStoreProxy::Init(bool outOfCredits, std::function<void()> onCloseAction) {
    oocFlow = outOfCredits;
    onClose = std::move(onCloseAction);
}

void KVStoreProxy::OnEnable() {
    MXRWindow::OnEnable();
    StartRoutine(Opening());
    // Moves the flag from 1 to 2 a single time; 0, 2 and other values stay as they are and cause
    // no save.
    if (CPlayerPrefs::GetInt(kNoAdsNotifKey, 0) == 1) {
        CPlayerPrefs::SetInt(kNoAdsNotifKey, 2);
        CPlayerPrefs::Save();
    }
}

engine::Routine KVStoreProxy::Opening() {
    // The opener calls Init in the frame it showed the window.
    co_await engine::EndOfFrame{};
    ShowContent();
}

void KVStoreProxy::ShowContent() {
    originalEntryPoint = PurchaseProxy::CurrentPurchasePoint();
    KVWaterfallSaleManager* waterfall = KVWaterfallSaleManager::Instance();
    if (oocFlow && waterfall && waterfall->CanDisplayWaterfallSale(true)) {
        engine::Ref<KVStoreProxy> self(this);
        waterfall->ShowPopup(true, [self](bool bought) {
            if (!self) return;
            if (bought) {
                // A purchase in the sale counts as a forced close, so the after-store logic and
                // the opener's action are skipped.
                self->OnCloseCallback(true, true);
                return;
            }
            // The sale may have changed the current purchase point, so the saved one goes back
            // before the store opens.
            PurchaseProxy::SetCurrentPurchasePoint(self->originalEntryPoint);
            self->OpenStore();
        });
        return;
    }
    OpenStore();
}

void KVStoreProxy::OpenStore() {
    engine::Ref<KVStoreProxy> self(this);
    GameStoreManager::Instance()->ShowStore("", [self](bool purchased, bool forcedClose) {
        if (self) self->OnCloseCallback(purchased, forcedClose);
    });
}

void KVStoreProxy::OnCloseCallback(bool purchased, bool forcedClose) {
    MXRWindow::CloseWindow(&gameObject());
    if (NotificationCenter* bus = NotificationCenter::DefaultCenter()) bus->PostNotification(this, kClosedMessage);
    if (!forcedClose) {
        MetaGameBehavior::Current().DoStoreCloseVideoLogic(purchased, oocFlow);
        if (onClose) {
            // Emptied before the call, so a nested close cannot run the action twice.
            auto action = std::move(onClose);
            onClose = nullptr;
            action();
        }
    }
    // After a forced close this drops the action unrun.
    onClose = nullptr;
}

void KVStoreProxy::RegisterTemplate() {
    engine::Templates::Register(kTemplatePath, [](engine::GameObject& root) {
        root.AddComponent<engine::RectTransform>();
        auto& setting = root.AddComponent<MXRWindowSetting>();
        // The store scene draws over everything: no dimmed background here.
        setting.backgroundType = KVWindowBackgroundHandler::KVWindowBackgroundType::UNBLOCKED;
        setting.backButtonCanClose = false;
        root.AddComponent<KVStoreProxy>();
    });
}
