#pragma once
// The starter pack offer. Here the unlock-level popup: it opens once, at the
// economy's starter pack level, while the offer is relevant. Whether the
// offer is relevant (purchases, its timer) comes with the offers issue; until
// then it is a plain field.
#include "core/app/Singletons.h"
#include "engine/text/DateTime.h"
#include "store/purchases/TrackerPurchasePoints.h"

class KVStarterPackController : public MonoSingleton<KVStarterPackController> {
public:
    static constexpr const char* kPromptedKey = "starterPackPrompted";

    static inline bool relevant = false;
    // Time left of the running offer; its timer comes with the offer.
    static inline engine::TimeSpan timeRemaining;
    static bool featureRelevant() { return relevant; }

    // The purchase point of the next starter pack purchase.
    TrackerPurchasePoints ap = TrackerPurchasePoints::Unknown;

    // Opens KVStarterPackPopup when "starterPackPrompted" is not set, the offer
    // is relevant and the player is at the starter pack level.
    bool TryShowPopup();

    static void ResetStatics() {
        relevant = false;
        timeRemaining = engine::TimeSpan();
    }
};
