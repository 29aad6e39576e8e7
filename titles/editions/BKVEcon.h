#pragma once
// The sports edition's economy (title 26): the main quiz's economy with its
// own difficulty orders, fewer and slower extra lives, the chapter coin table,
// a hint powerup of its own, a plain entry cost and the knobs "dif_ar",
// "hint_cost", "hint_tutorial_level" and "sat".
#include <memory>
#include <utility>
#include <vector>

#include "trivia/quiz/ZBLEcon.h"

class BKVEcon : public ZBLEcon {
public:
    using ChapterRewardTable = std::vector<std::pair<int, std::vector<int>>>;

    BKVEcon();

    // ---- overrides, in slot order ----
    void ReadFromKnobs() override;
    // The base cost as it stands: no tiers, no free-entry event.
    int dynamicQuizEntryCost() override { return _quizEntryCost; }
    std::shared_ptr<ChapterRewardTable> ChapterRewardData() override { return BKVChapterRewardData; }

    // (coin-balance limit, coin amounts), limits ascending.
    std::shared_ptr<ChapterRewardTable> BKVChapterRewardData;
    // The hint: shows from level 3, its tip at level 3 (knob
    // "hint_tutorial_level"), glows at 12 s left, costs 40 gems (knob "hint_cost").
    PowerupEcon HintPowerupEcon{3, 3, 4, 12, 40};
    // Every answer goes to the timeline tracker while set (knob "sat").
    bool shouldTrackPlayerAnswers = true;

private:
    // "dif_ar": quiz length by level and the order of each length.
    void ReadDifficultyArray(const engine::Json& section);
};
