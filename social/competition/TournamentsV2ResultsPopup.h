#pragma once
// The results window of a finished tournament: what was granted (coins, gems,
// expert cards) and the tournament itself. It opens on the shared placeholder
// layout; collecting acknowledges the results with the tournaments manager.
#include <memory>
#include <vector>

#include "framework/economy/GiftReward.h"
#include "ui/windows/KVWindow.h"

class TournamentInfo;

class TournamentsV2ResultsPopup : public KVWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/TournamentsV2ResultsPopup";

    int coins = 0;
    int gems = 0;
    std::vector<GiftReward> gifts;
    std::shared_ptr<TournamentInfo> tournament;

    // Keeps the inputs and shows them.
    void ShowResults(int coinReward, int gemReward, std::vector<GiftReward> giftRewards,
                     std::shared_ptr<TournamentInfo> info);
    // The close button: the results are collected.
    void Collect();

    static void Register();
};
