#pragma once
// Feature settings of the quiz titles.
class TriviaFeatureSettings {
public:
    // Gems per rewarded video.
    static inline int rewardedVideoGemReward = 5;
    static void ResetStatics() { rewardedVideoGemReward = 5; }
};
