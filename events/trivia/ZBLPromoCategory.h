#pragma once
// One special category as the back-end sends it: its own questions, art and
// colour theme, quiz lengths and difficulty orders, gem rewards per number of
// completed quizzes, its end and the install campaigns it is limited to.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Math.h"
#include "engine/text/DateTime.h"

class ZBLPromoCategory {
public:
    // Entries keep the order the reply listed them in: the quiz length and the
    // thresholds walk them in that order.
    template <class V>
    using OrderedTable = std::vector<std::pair<int, V>>;

    // Declared only; the popup charges the economy's entry cost.
    int entryCost = 0;
    engine::DateTime timeEnd = engine::DateTime::MinValue;
    // The key of every lookup by name.
    std::string subCategoryName;
    int promoId = -1;
    std::string rewardUrl;
    std::string iconUrlPath;
    // The file name part of the path: the picture cache's key.
    std::string iconSpriteName;
    // Question lines in the packaged question file format.
    std::string questionsDataBlock;
    std::string expertCategoryName;
    // Made when the first id is added.
    std::optional<std::vector<std::string>> campaignIds;
    std::string gameplayBackgroundUrlPath;
    std::string gameplayBackgroundSpriteName;
    std::string popupBackgroundUrlPath;
    std::string popupBackgroundSpriteName;
    // Lower case.
    std::string buttonStyle;
    std::string eventButtonText1;
    std::string eventButtonText2;
    std::string eventItemTitle;
    std::string popupTitle;
    std::string popupBodyText1;
    std::string popupBodyText2;
    // All zero: not set.
    engine::Color question_txt_color{0, 0, 0, 0};
    bool is_dark_question_bg = true;
    // Quiz length -> difficulty per question slot.
    std::optional<OrderedTable<std::vector<int>>> quizDifficultyOrders;
    // Quiz length -> completed quizzes from which it applies.
    std::optional<OrderedTable<int>> quizLenngthLevelUnlocks;
    // Completed quizzes -> gems paid on reaching that count.
    std::optional<OrderedTable<int>> rewards;

    // The largest reward key; 0 without rewards.
    int RequiredQuizzesToComplete() const {
        int most = 0;
        bool any = false;
        if (rewards)
            for (const auto& [count, gems] : *rewards) {
                (void)gems;
                most = any ? std::max(most, count) : count;
                any = true;
            }
        return most;
    }
    // Without a non-empty length, difficulty and reward table there is no quiz
    // to build and nothing to reach, so the promo is listed but never played.
    bool IsPlayable() const {
        return quizDifficultyOrders && !quizDifficultyOrders->empty() && quizLenngthLevelUnlocks &&
               !quizLenngthLevelUnlocks->empty() && rewards && !rewards->empty();
    }
};
