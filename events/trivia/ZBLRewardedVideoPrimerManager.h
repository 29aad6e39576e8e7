#pragma once
// The rewarded-video primer of the quiz titles. Whether the primer is active
// comes with its issue; until then it is a plain field.
#include "core/app/Singletons.h"

class ZBLRewardedVideoPrimerManager : public MonoSingleton<ZBLRewardedVideoPrimerManager> {
public:
    bool primerActive = false;

    // Opens ZBLRewardVideoPrimerPopup while the primer is active; answers
    // whether it is.
    bool TryShowRewardedVidPrimerPopup();
};
