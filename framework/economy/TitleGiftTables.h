#pragma once
// What the title economies share on top of the base's knob reading: their
// coin tables and their second reading of the daily-bonus knobs.
#include <initializer_list>
#include <utility>
#include <vector>

#include "engine/json/JsonFwd.h"
#include "framework/economy/GiftRewardTier.h"

class GameEcon;

namespace title_gifts {

// A coin table from (threshold, amounts) rows.
std::vector<GiftRewardTier> Tiers(std::initializer_list<std::pair<const char*, std::vector<int>>> rows);

// "dly_bn_v2" read after the base: each "cbt" element adds its daily-bonus
// tier under its index (an index already there keeps its tier) and, when
// there are any, the elements become the regular coin tiers; "rv" becomes the
// video rewards and the one pick-another tier.
void ReadDailyBonusTables(GameEcon& econ, const engine::Json& dailyBonus);

}  // namespace title_gifts
