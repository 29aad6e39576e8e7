#pragma once
// The daily bonus. Here whether its popup is due and how it opens; the bonus
// timer and rewards come with the engagement issue, until then whether a
// bonus is ready is a plain field.
#include "core/app/Singletons.h"

class KVDailyBonusManager : public MonoSingleton<KVDailyBonusManager> {
public:
    // A bonus is ready to collect.
    bool bonusReady = false;
    // The popup was seen in this run.
    bool seenThisSession = false;

    // The title has a daily bonus for the player and it is ready, or (not yet
    // seen in this run) the title shows the popup even when not ready.
    bool CheckAvailable() const;
    // Opens KVDailyBonusPopup; true when it opened.
    bool TryShowDailyBonus(bool showNext);
};
