#pragma once
// The phrase game's economy (title 19). Least form: the values the shared
// framework reads; the phrase game's issue adds its settings and knobs.
#include "engine/text/Decimal.h"
#include "framework/economy/GameEcon.h"

class OMBEcon : public GameEcon {
public:
    // Coins to start a level.
    int levelEntryFee = 500;
    // Gems per rewarded video.
    int rewardedVideoGemReward = 15;
    // Balances of a new player.
    engine::Decimal startingCoins = 3000;
    int startingGems = 350;

    void ReadFromKnobs() override;
};
