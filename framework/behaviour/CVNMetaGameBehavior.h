#pragma once
// The guess-the-answers title's meta behaviour. The title's answers come with its issues.
#include "framework/behaviour/MetaGameBehavior.h"

class CVNMetaGameBehavior : public MetaGameBehavior {
public:
    // The leagues benefits window was shown in this run.
    static inline bool hasShownBenefitsWindowThisSession = false;

    static void ResetStatics() { hasShownBenefitsWindowThisSession = false; }
};
