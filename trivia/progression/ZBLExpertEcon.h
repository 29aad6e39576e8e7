#pragma once
// The experts' catalogue and tuning: category rows of experts (rarity,
// portrait, proficiencies per sub-category), the experts a new player owns,
// the upgrade steps per rarity, card chances and the advice outcome weights.
// The catalogue comes from the title's packaged JSON; the card and outcome
// tables are fixed here.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/json/JsonFwd.h"
#include "trivia/quiz/ZBLEcon.h"

enum class ZBLExpertOutcomes { Remove1 = 0, Remove2 = 1, GiveAnswer = 2 };

class ZBLCategoryProficiencies {
public:
    ZBLCategoryProficiencies() = default;
    // From authoring texts; an unparsable number becomes 0. Current = default.
    // Logs the result at error level, as the authoring tool reads it back.
    ZBLCategoryProficiencies(std::string subCategory, const std::string& maxText, const std::string& defaultText);

    // Sub-category name as the question bank uses it.
    std::string subCat;
    int defaultPotential = 0;
    int maxPotential = 0;
    // Mirrors the default in the catalogue.
    int currentPotential = 0;

    // Reads "c", "mp" and "sc" from an object or from the JSON text of one;
    // absent keys leave their fields alone. False (logged "broken prof data")
    // when the data is no non-empty object or a number does not read.
    bool Deserialize(const engine::Json& data);
    // {"c": current, "sc": subCat[, "mp": max]}, the numbers as texts.
    engine::Json SerializeToDictionary(bool includeMaxPotential) const;
    std::string Serialize(bool includeMaxPotential) const;
};

class ZBLExpert {
public:
    // Unique over the whole catalogue.
    std::string expertName;
    ZBLExpertRarites rarity = ZBLExpertRarites::Common;
    // Resource path of the portrait.
    std::string mySprite;
    // Sum of the maximum stars (informative).
    int totalPotential = 0;
    // Level of a newly obtained expert: the sum of the default stars.
    int totalDefault = 0;
    std::vector<ZBLCategoryProficiencies> myProfs;

    // "experts_<name in lower case, blanks as _>", the name in capitals by default.
    std::string GetLocalizedName() const;

    // Fills the expert from one TAB-separated authoring row: name, rarity by
    // its member name, total potential, total default, then (sub-category,
    // max stars, default stars) triples wherever a field names a known
    // sub-category. False when a total is missing or not a number. Only the
    // authoring tools call it.
    bool SetupExpert(const std::string& row);
};

class ZBLCategoryExpertEcon {
public:
    std::string Category;
    std::vector<ZBLExpert> experts;
    // Only the run-time "UPGRADE READY!" row sets it.
    bool upgradeOnlyEcon = false;

    // "category_<lower-cased Category>" with the upper-cased text as default;
    // an upgrade-only row shows its text as it is.
    std::string GetLocalizedName() const;
};

class ExpertCardEcon {
public:
    class ExpertLevelReq {
    public:
        // Expert level the step leads to.
        int targetLevel = 0;
        int cardsNeeded = 0;
        // 0 = free.
        int coinsNeeded = 0;
    };

    ZBLExpertRarites rarity = ZBLExpertRarites::Common;
    // Ascending by targetLevel.
    std::vector<ExpertLevelReq> myReqs;
};

class ZBLExpertEcon {
public:
    // Ordered tables: rolls walk them in this order.
    using SlotChances = std::vector<std::pair<int, int>>;
    using OutcomeWeights = std::vector<std::pair<ZBLExpertOutcomes, int>>;

    // ---- fields, in declared order ----
    std::vector<std::string> defaultUnlockedExperts;
    // Gems to skip an expert's cooldown.
    int expertSpeedUpCost = 15;
    // Per card slot, the percent chance of a card: daily bonus sources.
    SlotChances DailyBonusCardProbabilities{{1, 100}, {2, 80}, {3, 20}};
    // The same for every other source.
    SlotChances ChapterRewardCardProbabilities{{1, 100}, {2, 100}, {3, 50}, {4, 20}};
    // Advice outcome weights by the expert's stars in the asked sub-category.
    std::vector<std::pair<int, OutcomeWeights>> expertProbibilites{
        {1, {{ZBLExpertOutcomes::Remove1, 30}, {ZBLExpertOutcomes::Remove2, 50}, {ZBLExpertOutcomes::GiveAnswer, 20}}},
        {2, {{ZBLExpertOutcomes::Remove1, 20}, {ZBLExpertOutcomes::Remove2, 40}, {ZBLExpertOutcomes::GiveAnswer, 40}}},
        {3, {{ZBLExpertOutcomes::Remove1, 10}, {ZBLExpertOutcomes::Remove2, 30}, {ZBLExpertOutcomes::GiveAnswer, 60}}},
        {4, {{ZBLExpertOutcomes::Remove2, 20}, {ZBLExpertOutcomes::GiveAnswer, 80}}},
        {5, {{ZBLExpertOutcomes::GiveAnswer, 100}}},
    };
    std::vector<ExpertCardEcon> expertLevelUpEcon;
    std::vector<ZBLCategoryExpertEcon> econs;

    // ---- accessors ----
    const std::vector<std::string>& getDefaultUnlocked() const { return defaultUnlockedExperts; }
    const SlotChances& getDBProbabilities() const { return DailyBonusCardProbabilities; }
    const SlotChances& getCRProbabilities() const { return ChapterRewardCardProbabilities; }
    const std::vector<ExpertCardEcon>& cardEcon() const { return expertLevelUpEcon; }
    // The trivia economy's expertCooldownHours.
    static int getExpertCooldown();
    // The trivia economy's rarity weights of a card.
    static const std::map<ZBLExpertRarites, int>& getCardRarityProbabilities();
    // The outcome weights of a star count; null (logged) when there are none.
    const OutcomeWeights* getOutcomesByLevel(int level) const;
    // The next upgrade step of an expert at `progressLevel` (the first step
    // above it), or, without a level, the first step at or above the expert's
    // totalDefault. None: the expert is at its top level.
    std::optional<ExpertCardEcon::ExpertLevelReq> getReqFromExpert(const ZBLExpert& expert,
                                                                   std::optional<int> progressLevel) const;

    // "<title root>config/ZBLExpertEcon".
    static std::string DefaultPath();
    // The catalogue at a resource path; null (logged) when it is missing or not
    // a JSON object. Entries of the wrong form are skipped and logged; with
    // `problems` they are also listed there.
    static std::shared_ptr<ZBLExpertEcon> Load(std::string_view resourcePath,
                                               std::vector<std::string>* problems = nullptr);
    static std::shared_ptr<ZBLExpertEcon> FromJson(const engine::Json& json,
                                                   std::vector<std::string>* problems = nullptr);

    // The rarity by its member name ("Common" .. "Epic"), or none.
    static std::optional<ZBLExpertRarites> ParseRarity(std::string_view name);
    static const char* RarityName(ZBLExpertRarites rarity);
};
