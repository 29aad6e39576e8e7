#pragma once
// The guess-the-answers title's economy (title 23). Least form: the values the
// shared framework reads; the title's issue adds its settings and knobs.
#include "engine/text/Decimal.h"
#include "framework/economy/GameEcon.h"

class CVNEcon : public GameEcon {
public:
    // Coins to start a level.
    int questionEntryCost = 100;
    // Gems per rewarded video.
    int rewardedVideoGemReward = 10;
    // Balances of a new player.
    engine::Decimal startingCoins = 5000;
    int startingGems = 500;
    // A round ending on the maximum X's scores nothing.
    bool threeXsNoPointsEnabled = false;
    // Protected preference: the player's lifetime round retries.
    static constexpr const char* kLifetimeRetrysKey = "lifetimeRetrys";

    void ReadFromKnobs() override;
};
