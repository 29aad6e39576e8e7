/*
 * Fills an economy's coin tables from title data. Tiers turns literal rows into reward tiers, and
 * ReadDailyBonusTables decodes the daily-bonus knobs straight into the GameEcon it is given, so
 * the base reading has to come first for its tiers to win.
 */
#include "framework/economy/TitleGiftTables.h"

#include <memory>

#include "engine/json/Json.h"
#include "framework/economy/GameEcon.h"
#include "framework/economy/KnobValue.h"

namespace title_gifts {

std::vector<GiftRewardTier> Tiers(std::initializer_list<std::pair<const char*, std::vector<int>>> rows) {
    std::vector<GiftRewardTier> tiers;
    for (const auto& [threshold, rewards] : rows) tiers.emplace_back(threshold, rewards);
    return tiers;
}

void ReadDailyBonusTables(GameEcon& econ, const engine::Json& dailyBonus) {
    GameEcon::TierMap& tiers = econ.GiftRewardCoinRewardTiers();
    if (const engine::Json* cbt = KnobValue::Get(dailyBonus, "cbt"); cbt && cbt->is_array()) {
        std::vector<GiftRewardTier> regular;
        int index = 0;
        for (const engine::Json& element : *cbt) {
            DailyBonusTier tier;
            tier.Decode(element, EncodableModel::TemplateModel::Server);
            econ.dailyBonusTiers->emplace(index++, std::move(tier));  // an index already there keeps its tier
            // The same element is decoded a second time as a plain reward tier, which feeds the
            // regular coin table.
            GiftRewardTier giftTier;
            giftTier.Decode(element, EncodableModel::TemplateModel::Server);
            regular.push_back(std::move(giftTier));
        }
        // An empty list leaves the regular entry as it was.
        if (!regular.empty()) tiers[GiftRewardSource::DailyBonusRegular] = std::move(regular);
    }
    if (const engine::Json* rv = KnobValue::Get(dailyBonus, "rv"); rv && rv->is_array()) {
        auto rewards = std::make_shared<std::vector<int>>();
        // An element that does not parse becomes 0 instead of being dropped, so later amounts keep
        // their positions.
        for (const engine::Json& element : *rv) rewards->push_back(KnobValue::ToInt(element));
        econ.dailyBonusVideoRewards = rewards;
        tiers[GiftRewardSource::DailyBonusPickAnother] = {GiftRewardTier("0", *rewards)};
    }
}

}  // namespace title_gifts
