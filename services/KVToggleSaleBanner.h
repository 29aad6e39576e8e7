#pragma once
// A small sale ribbon that shows while a starter pack or limited-time bundles
// are on offer, or while the remove-ads offer may still sell; it checks again
// every 200 frames.
#include "engine/object/Component.h"

namespace engine {
class CanvasGroup;
}

class KVToggleSaleBanner : public engine::Behaviour {
public:
    // The remove-ads popup's progress; 2: the store was opened after it.
    static constexpr const char* NO_ADS_NOTIF_PROGRESS = "noAdsNotifProg";
    static constexpr int kFramesBetweenChecks = 200;

    engine::Ref<engine::CanvasGroup> cg;

    static bool ShouldShowBanner();
    void UpdateDisplay();

    static void Register();

protected:
    void OnEnable() override;
};
