#pragma once
// The rating prompt: the delay the economy's knob read sets and whether the
// prompt is due. The prompt's timing and the connectivity check come with the
// engagement issue; until then whether it is due is a plain field.
#include "core/app/Singletons.h"

class KVReviewManager : public MonoSingleton<KVReviewManager> {
public:
    // Days until the prompt may return after a five-star answer.
    static inline int ReviewFiveStarDelay = 16;
    // The player level of the rating prompt (the ad knobs set it).
    static inline int ReviewPopupLevel = 15;

    bool promptDue = false;
    bool CheckAvailable() const { return promptDue; }

    static void ResetStatics() {
        ReviewFiveStarDelay = 16;
        ReviewPopupLevel = 15;
    }
};
