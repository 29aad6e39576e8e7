#pragma once
// The religious edition's economy (title 25): the main quiz's economy with
// its own hint powerup, answer tracking switch, card values, chapter coin
// table and a plain entry cost.
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "trivia/quiz/ZBLEcon.h"

class HVSEcon : public ZBLEcon {
public:
    using ChapterRewardTable = std::vector<std::pair<int, std::vector<int>>>;

    HVSEcon();

    // ---- overrides, in slot order ----
    void ReadFromKnobs() override;
    int levelsPerChapter() override { return 12; }
    // The knob "qec_c" as it stands: no free-entry event, no tier table, no floor.
    int dynamicQuizEntryCost() override;
    std::shared_ptr<ChapterRewardTable> ChapterRewardData() override { return chapterRewardData; }
    std::map<ChestType, std::vector<int>>& chestRewardMultis() override { return hvsChestRewardMultis; }

    // The hint powerup: shows from level 3, its tip at level 3 (knob
    // "hint_tutorial_level"), free below level 4, glows at 12 s left, costs
    // 40 gems (knob "hint_cost").
    PowerupEcon HintPowerupEcon{3, 3, 4, 12, 40};
    // Every answer goes to the timeline tracker while set (knob "sat").
    bool shouldTrackPlayerAnswers = true;
    // Card values of the pick-a-card game by chest.
    std::map<ChestType, std::vector<int>> hvsChestRewardMultis;
    // (coin-balance limit, coin amounts), limits ascending.
    std::shared_ptr<ChapterRewardTable> chapterRewardData;

    // Bundles popup openings allowed within one offer.
    int maxLTBPopupCanBeShown = 8;
};
