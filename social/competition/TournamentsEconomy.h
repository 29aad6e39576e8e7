#pragma once
// The fixed rules of tournaments, built into the client: the twenty tiers
// (index 0 = "Master" at the top, 19 = "Bronze VII"), their text colours, the
// eight rank groups, which groups move up or down, and what each group earns
// in each tier. Every member is class-wide; ranks count from 1.
#include <array>
#include <map>
#include <string>
#include <vector>

class TournamentsEconomy {
public:
    // No operation reads it: the live unlock level is the "t_u_l" knob.
    static constexpr int TournamentUnlockLevel = 50;
    static constexpr int TournamentLengthHours = 48;
    static constexpr int TopPromotionsCount = 10;
    static constexpr int BottomDemotionsCount = 20;
    // The row count of the last current ranking read.
    static inline int PlayersInTournament = 50;

    static inline const std::vector<std::string> TierNames = {
        "Master",      "Diamond I",  "Diamond II", "Platinum I", "Platinum II", "Gold I",    "Gold II",
        "Gold III",    "Silver I",   "Silver II",  "Silver III", "Silver IV",   "Silver V",  "Bronze I",
        "Bronze II",   "Bronze III", "Bronze IV",  "Bronze V",   "Bronze VI",   "Bronze VII"};
    static inline const std::vector<std::string> TierTextHexColors = {"FFDA58", "BCEBF7", "B8B5D1",
                                                                      "F5DA45", "C4C1C1", "F67C3A"};
    // Tier 8 ("Silver I") shares the gold tiers' colour.
    static inline const std::map<int, int> TierToHexColorIndex = {
        {0, 0},  {1, 1},  {2, 1},  {3, 2},  {4, 2},  {5, 3},  {6, 3},  {7, 3},  {8, 3},  {9, 4},
        {10, 4}, {11, 4}, {12, 4}, {13, 5}, {14, 5}, {15, 5}, {16, 5}, {17, 5}, {18, 5}, {19, 5}};
    static inline const std::vector<std::string> rankGroupStrings = {"1",    "2",     "3",     "4-5",
                                                                     "6-10", "11-20", "21-30", "31-50"};
    // Rank (1 = first) to rank group; entry 0 exists and gives group 0.
    static const std::array<int, 51> rewardIndexByRank;
    // +1 promoted, 0 stays, -1 demoted, per rank group.
    static inline const std::vector<int> promotionByRankGroup = {1, 1, 1, 1, 1, 0, 0, -1};

    using RewardTable = std::array<std::array<int, 8>, 20>;
    static const RewardTable coinRewardsByTier;
    static const RewardTable gemRewardsByTier;
    static const RewardTable giftRewardsByTier;
    static const RewardTable& gemOrPetFoodRewardsByTier() { return gemRewardsByTier; }

    // The name with its first word localised ("<first word lower-cased>_upper").
    static std::string GetLocalizedTierNameForTierName(const std::string& tierName);
    static std::string GetHexColorForTier(int tierIndex);
    // "<color=#RRGGBB>NAME</color>" with the localised name in upper case.
    static std::string GetFormattedColorizedTierName(int tierIndex);
    // Both take the zero-based position, rank - 1.
    static bool RankIndexIsPromotion(int rankIndex) { return rankIndex < TopPromotionsCount; }
    static bool RankIndexIsDemotion(int rankIndex) {
        return rankIndex >= PlayersInTournament - BottomDemotionsCount;
    }
    static bool TierIndexCanPromote(int tierIndex) {
        return tierIndex != 0 && tierIndex < static_cast<int>(TierNames.size()) - 1;
    }
    static bool TierIndexCanDemote(int tierIndex) {
        return tierIndex > 0 && tierIndex < static_cast<int>(TierNames.size());
    }
    // Tier index to ladder index (0 = "Bronze VII") and back.
    static int GetV2TierIndex(int v1Index) { return static_cast<int>(TierNames.size()) - 1 - v1Index; }

    // The name of a tier index; "" for an index outside the list.
    static std::string TierName(int index) {
        return index >= 0 && index < static_cast<int>(TierNames.size()) ? TierNames[size_t(index)] : std::string();
    }

    static void ResetStatics() { PlayersInTournament = 50; }
};
