#pragma once
// Special-category records for the suites that only need a promo to exist:
// a playable record (rewards 2 -> 20, 5 -> 50, questions of its own) listed
// in the handler.
#include <memory>
#include <string>

#include "events/trivia/ZBLPromoCategoriesHandler.h"

namespace hbtest {

// Question lines of `name` in the question file format: `perDifficulty`
// questions of each difficulty 0 and 1, the right answer always "Right".
inline std::string PromoQuestionLines(const std::string& name, int perDifficulty = 3) {
    std::string text;
    for (int d = 0; d < 2; ++d)
        for (int i = 0; i < perDifficulty; ++i)
            text += "PROMO-" + std::to_string(d) + "-" + std::to_string(i) + "\t" + name + "\t" + std::to_string(d) +
                    "\tPromo question " + std::to_string(i) + "?\tWrong A\tWrong B\tWrong C\tRight\n";
    return text;
}

inline std::shared_ptr<ZBLPromoCategory> PlayablePromo(const std::string& name, int id) {
    auto promo = std::make_shared<ZBLPromoCategory>();
    promo->subCategoryName = name;
    promo->promoId = id;
    promo->timeEnd = engine::DateTime::UtcNow().AddDays(14);
    promo->quizDifficultyOrders = ZBLPromoCategory::OrderedTable<std::vector<int>>{{3, {0, 0, 1}}};
    promo->quizLenngthLevelUnlocks = ZBLPromoCategory::OrderedTable<int>{{3, 0}};
    promo->rewards = ZBLPromoCategory::OrderedTable<int>{{2, 20}, {5, 50}};
    promo->questionsDataBlock = PromoQuestionLines(name);
    return promo;
}

// Lists a playable promo named `name` in the handler and returns it.
inline std::shared_ptr<ZBLPromoCategory> AddPromo(ZBLPromoCategoriesHandler& handler, const std::string& name,
                                                  int id = 1) {
    auto promo = PlayablePromo(name, id);
    handler.currentPromos.push_back(promo);
    return promo;
}

}  // namespace hbtest
