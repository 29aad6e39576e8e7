#pragma once
// A special category of the phrase title as its reply parser leaves it: the
// single reward table {10: 100} and questions whose right answers are short
// phrases, three of difficulty 0 in block order and one harder one that no
// level may take.
#include <memory>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "tests/support/PromoRecords.h"
#include "titles/phrase/modes/OMBPromoCategoriesHandler.h"

namespace phrase_test {

constexpr int kGardenId = 31;
constexpr const char* kGarden = "Garden Sayings";

// Question, right answer, difficulty.
struct GardenLine {
    const char* question;
    const char* answer;
    int difficulty;
};

inline const std::vector<GardenLine>& GardenLines() {
    static const std::vector<GardenLine> lines = {
        {"What the first one out at dawn catches", "Early bird", 0},
        {"Plant it and wait, says the gardener", "Patience grows", 1},
        {"What you should never do once the seeds are in", "Don't look back", 0},
        {"Where weeds take hold", "Every gap", 0},
    };
    return lines;
}

inline std::string GardenBlock() {
    std::string block;
    int n = 0;
    for (const GardenLine& l : GardenLines())
        block += "GARDEN-" + std::to_string(++n) + "\t" + kGarden + "\t" + std::to_string(l.difficulty) + "\t" +
                 l.question + "\tWrong A\tWrong B\tWrong C\t" + l.answer + "\t\n";
    return block;
}

// The promo handler on an object that outlives scene loads.
inline OMBPromoCategoriesHandler& MakePromoHandler() {
    engine::GameObject* go = engine::GameObject::Create("OMBPromoCategoriesHandler");
    engine::DontDestroyOnLoad(go);
    auto& handler = go->AddComponent<OMBPromoCategoriesHandler>();
    handler.genericIcon = ZBLPromoCategoriesHandler::MakeGenericIcon();
    return handler;
}

inline std::shared_ptr<ZBLPromoCategory> AddGardenSayings(OMBPromoCategoriesHandler& handler) {
    auto promo = hbtest::PlayablePromo(kGarden, kGardenId);
    promo->rewards = ZBLPromoCategory::OrderedTable<int>{{10, 100}};
    promo->questionsDataBlock = GardenBlock();
    handler.currentPromos.push_back(promo);
    return promo;
}

}  // namespace phrase_test
