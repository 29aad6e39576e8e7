#pragma once
// The window every feature opens when it wants the store. It draws nothing of
// its own: shown, it opens the store scene (or first the out-of-coins sale),
// and when the store closes it closes itself, posts "OnKVStoreClosed" and runs
// the title's after-store logic and the opener's action.
#include <functional>

#include "store/purchases/TrackerPurchasePoints.h"
#include "ui/windows/MXRWindow.h"

class KVStoreProxy : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/KVStoreProxy";
    static constexpr const char* kNoAdsNotifKey = "noAdsNotifProg";
    static constexpr const char* kClosedMessage = "OnKVStoreClosed";

    // Opened because the player ran short of coins.
    bool oocFlow = false;
    // The purchase point that was current when the content showed.
    TrackerPurchasePoints originalEntryPoint = TrackerPurchasePoints::Unknown;
    // The opener's action: runs after a normal (not forced) store close only.
    std::function<void()> onClose;

    // Called by the opener right after it showed the window, in the same frame.
    void Init(bool outOfCredits, std::function<void()> onCloseAction);
    // The store's close callback.
    void OnCloseCallback(bool purchased, bool forcedClose);

    static void RegisterTemplate();

protected:
    void OnEnable() override;

private:
    engine::Routine Opening();
    void ShowContent();
    void OpenStore();
};
