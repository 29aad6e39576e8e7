#pragma once
// The rating prompt. Least form: the delay the economy's knob read sets; the
// engagement issue builds the prompt itself.
class KVReviewManager {
public:
    // Days until the prompt may return after a five-star answer.
    static inline int ReviewFiveStarDelay = 16;

    static void ResetStatics() { ReviewFiveStarDelay = 16; }
};
