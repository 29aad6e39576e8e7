/*
 * Builds the reward tables and the rank grouping once at static initialisation, and formats tier
 * names for display. A reward is found in two steps: the rank gives a group through
 * rewardIndexByRank, then tier and group index a coin, gem or gift table. The eight columns of
 * each table therefore have to keep the order of the rank groups.
 */
#include "social/competition/TournamentsEconomy.h"

#include <cctype>

#include "core/app/Localization.h"
#include "engine/text/Unicode.h"

namespace {

using Row = std::array<int, 8>;

// One row per tier index, repeated across the tiers of a band.
TournamentsEconomy::RewardTable Banded(const std::vector<std::pair<int, Row>>& bands) {
    // Each band names its last tier, inclusive, and continues where the previous one ended: {0},
    // {2} fills tier 0 from the first row and tiers 1 and 2 from the second. Bands must ascend and
    // end at 19; a tier left uncovered would stay all zero.
    TournamentsEconomy::RewardTable table{};
    int tier = 0;
    for (const auto& [last, row] : bands)
        for (; tier <= last; ++tier) table[size_t(tier)] = row;
    return table;
}

// Rank 1 is group 0, rank 7 is group 4 and rank 31 is group 7. Rank 0 also lands in group 0.
std::array<int, 51> RankGroups() {
    std::array<int, 51> groups{};
    for (int rank = 0; rank <= 50; ++rank)
        groups[size_t(rank)] = rank <= 1 ? 0 : rank == 2 ? 1 : rank == 3 ? 2 : rank <= 5 ? 3 : rank <= 10 ? 4
                               : rank <= 20 ? 5 : rank <= 30 ? 6 : 7;
    return groups;
}

}  // namespace

const std::array<int, 51> TournamentsEconomy::rewardIndexByRank = RankGroups();

// For example, tier 3 lies in the band ending at 4, so rank 4 (group 3) earns 150 coins.
const TournamentsEconomy::RewardTable TournamentsEconomy::coinRewardsByTier = Banded({
    {0, {0, 0, 0, 250, 125, 75, 0, 0}},
    {2, {0, 0, 0, 200, 100, 50, 0, 0}},
    {4, {0, 0, 0, 150, 75, 35, 0, 0}},
    {7, {0, 0, 0, 100, 50, 25, 0, 0}},
    {10, {0, 0, 0, 50, 25, 15, 0, 0}},
    {12, {0, 0, 0, 25, 15, 10, 0, 0}},
    {15, {0, 0, 0, 15, 10, 0, 0, 0}},
    {19, {0, 0, 0, 5, 3, 0, 0, 0}},
});

const TournamentsEconomy::RewardTable TournamentsEconomy::gemRewardsByTier = Banded({
    {0, {250, 125, 75, 35, 25, 0, 0, 0}},
    {2, {200, 100, 50, 25, 10, 0, 0, 0}},
    {4, {150, 75, 35, 15, 10, 0, 0, 0}},
    {7, {100, 50, 25, 15, 10, 0, 0, 0}},
    {10, {50, 25, 15, 10, 5, 0, 0, 0}},
    {12, {25, 15, 10, 5, 3, 0, 0, 0}},
    {15, {15, 10, 5, 3, 1, 0, 0, 0}},
    {19, {5, 3, 2, 1, 0, 0, 0, 0}},
});

// Only groups 0 to 2 hold cards, so ranks from 4 on draw none.
const TournamentsEconomy::RewardTable TournamentsEconomy::giftRewardsByTier = Banded({
    {0, {8, 7, 6, 0, 0, 0, 0, 0}},
    {2, {7, 6, 5, 0, 0, 0, 0, 0}},
    {4, {6, 5, 4, 0, 0, 0, 0, 0}},
    {7, {5, 4, 3, 0, 0, 0, 0, 0}},
    {12, {4, 3, 2, 0, 0, 0, 0, 0}},
    {19, {3, 2, 1, 0, 0, 0, 0, 0}},
});

// "Gold II" looks up "gold_upper" with "Gold" as the second argument, and the rest of the name is
// kept.
std::string TournamentsEconomy::GetLocalizedTierNameForTierName(const std::string& tierName) {
    size_t end = 0;
    while (end < tierName.size() && !std::isspace(static_cast<unsigned char>(tierName[end]))) ++end;
    const std::string first = tierName.substr(0, end);
    // An empty name or one starting with a space has no first word; returning here also keeps the
    // loop below from searching for an empty text, which would never advance.
    if (first.empty()) return tierName;
    std::string key;
    for (char c : first) key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string localized = Localization::Localize(key + "_upper", first);
    std::string out;
    size_t from = 0;
    for (size_t at = tierName.find(first); at != std::string::npos; at = tierName.find(first, from)) {
        out += tierName.substr(from, at - from);
        out += localized;
        // Continues after the replaced word in the source, so the localised text is not searched
        // again.
        from = at + first.size();
    }
    out += tierName.substr(from);
    return out;
}

std::string TournamentsEconomy::GetHexColorForTier(int tierIndex) {
    auto it = TierToHexColorIndex.find(tierIndex);
    if (it == TierToHexColorIndex.end()) return {};
    return TierTextHexColors[size_t(it->second)];
}

std::string TournamentsEconomy::GetFormattedColorizedTierName(int tierIndex) {
    // Upper-casing follows localisation because the lookup key is made from the plain tier name.
    const std::string name = engine::ToUpper(GetLocalizedTierNameForTierName(TierName(tierIndex)));
    return "<color=#" + GetHexColorForTier(tierIndex) + ">" + name + "</color>";
}
