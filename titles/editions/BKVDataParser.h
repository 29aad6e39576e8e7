#pragma once
// The sports edition's question data rules, as the scene's data parser: the
// four sport folders and the question of the day, which sub-categories are
// available, the same four sports offered every time, and the built-in
// question pictures under "game/Brockvale/UI/GameplayImages/".
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "trivia/quiz/ZBLDataParser.h"

class BKVDataParser : public ZBLDataParser {
public:
    static constexpr const char* kTitle = "Brockvale";
    // "Baseball", "Basketball", "Football", "Soccer", "QOTD".
    static const std::vector<std::string>& PrimaryNames();
    // "FootballQS", "BasketballQS", "BaseballQS", "SoccerQS": the offer, in this order.
    static const std::vector<std::string>& OfferedSports();
    // The sport of a ZBLCategoryID name (any case): its id, or none.
    static std::optional<ZBLCategoryID> SportOf(const std::string& name);

    // ---- overrides, in slot order ----
    int categoryChooseThreshold() const override { return 4; }
    const std::vector<std::string>& categoryNames() const override { return PrimaryNames(); }
    const std::vector<std::string>& excludedCateogries() const override { return bkvExcludedCategories; }
    // Unfinished sub-categories per sport whose unlock level is reached (or
    // that were unlocked early); one missing from the unlock table is always
    // available. No unlock-all switch.
    std::shared_ptr<CategoryMap> getAvailableSubCategories() override;
    // A built-in picture only for an "FTUXPIC" id, from the folder of the
    // category's English icon name less its "QS".
    std::shared_ptr<const engine::render::Sprite> GetQuestionImageFromID(const std::string& subCategory,
                                                                        const std::string& questionID) override;
    // The four sports, whatever is available.
    std::vector<std::string> RollSelectedCateogries(CategoryMap& availableCatData) override;

    std::vector<std::string> bkvExcludedCategories = {"QOTD"};
};
