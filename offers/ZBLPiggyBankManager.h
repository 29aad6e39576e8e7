#pragma once
// The gem piggy bank: unlocked at the economy's level, full at 720 gems, shown
// automatically at most once a day after a level was played. The banking
// itself comes with the offers issue; the banked gems and played levels are
// plain fields until then.
#include "core/app/Singletons.h"
#include "store/purchases/TrackerPurchasePoints.h"

class ZBLPiggyBankManager : public MonoSingleton<ZBLPiggyBankManager> {
public:
    static constexpr int kFullBank = 720;
    static constexpr const char* kAutoShowKey = "date_piggy_bank_show";

    int bankedGems = 0;
    int levelsPlayed = 0;
    TrackerPurchasePoints purchasePoint = TrackerPurchasePoints::Unknown;

    bool IsUnlocked() const;
    bool IsBankFull() const { return bankedGems >= kFullBank; }
    int CurrentTotallyBanked() const { return bankedGems; }
    // A level was played and the bank was not auto-shown today.
    bool CanAutoShow() const;
    void SetTrackerPurchasePoints(TrackerPurchasePoints point) { purchasePoint = point; }
    // Stores today (short date text) as the auto-show date.
    void RecordAutoShow();
};

class ZBLPiggyBankButton {
public:
    static inline bool CanShowPiggyBankButton = false;
    static void ResetStatics() { CanShowPiggyBankButton = false; }
};

// The piggy bank live event's handler; none while no such event runs.
class PiggyBankHandler : public MonoSingleton<PiggyBankHandler> {
public:
    static inline bool EventEnded = false;
    static void ResetStatics() { EventEnded = false; }
};
