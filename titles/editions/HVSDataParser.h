#pragma once
// The religious edition's question data rules, as the scene's data parser:
// its primary categories, which sub-categories are available, a roll of one
// sub-category, the first-use phase on "General" questions and the locale
// of the question files.
#include <memory>
#include <string>
#include <vector>

#include "trivia/quiz/ZBLDataParser.h"

class HVSDataParser : public ZBLDataParser {
public:
    // The locales that have question files; with "-" written "_".
    enum class HVSSupportedLocales { en_us, en_ca, en_gb, en_in, en_ph, en_au, es_419, pt_br };
    static const std::vector<std::string>& HVSSupportedLocaleNames();
    // "General", "HalvestaQs", "QOTD".
    static const std::vector<std::string>& PrimaryNames();

    // ---- overrides, in slot order ----
    int categoryChooseThreshold() const override { return 1; }
    const std::vector<std::string>& categoryNames() const override { return PrimaryNames(); }
    const std::vector<std::string>& excludedCateogries() const override { return hvsExcludedCategories; }
    // Unfinished sub-categories per primary whose unlock level is reached (or
    // that were unlocked early); one missing from the unlock table is always
    // available. A primary without data is logged and left out.
    std::shared_ptr<CategoryMap> getAvailableSubCategories() override;
    // Only the edition's trivia save; nothing else happens at start.
    void Start() override;
    std::string GetFormattedLangaugeAndLocale() override;
    // At most one name: a "General" one while the first-use phase lasts, then
    // a "HalvestaQs" one drawn with that primary's weight.
    std::vector<std::string> RollSelectedCateogries(CategoryMap& availableCatData) override;

    // The first-use phase is over once "General" has no unfinished sub-category.
    bool IsFtuxFinished(const CategoryMap& availableSubCategories);

    std::vector<std::string> hvsExcludedCategories = {"QOTD"};
};
