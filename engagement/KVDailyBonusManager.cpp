#include "engagement/KVDailyBonusManager.h"

#include "framework/behaviour/MetaGameBehavior.h"

bool KVDailyBonusManager::CheckAvailable() const {
    const MetaGameBehavior& meta = MetaGameBehavior::Current();
    if (!meta.IsDailyBonusAvailable()) return false;
    return bonusReady || (!seenThisSession && meta.AutoDailyBonusPopupWhenNotReady());
}

bool KVDailyBonusManager::TryShowDailyBonus(bool showNext) {
    if (!MetaGameBehavior::Current().ShowUGUIMonolith("KVDailyBonusPopup", showNext)) return false;
    seenThisSession = true;
    return true;
}
