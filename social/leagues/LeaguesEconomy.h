#pragma once
// The club economy as class-wide tables: the cost of a club, its levels, the
// contribution and requirement options, the points multiplier and the season
// rewards by tier. Each run starts from the built-in values; the initial
// leagues answer's "economy" object and the gameplay knob "c_m" replace them.
#include <map>
#include <string>
#include <vector>

#include "engine/json/JsonFwd.h"
#include "engine/text/DateTime.h"
#include "engine/text/Decimal.h"
#include "social/leagues/GuildTier.h"
#include "social/leagues/SeasonReward.h"

namespace MXR::Social::Leagues {

// One club level.
struct GuildLevel {
    int MaximumMembers = 0;
    // The coins the club must have contributed to reach this level.
    int RequiredCoinSupport = 0;

    engine::Decimal CoinSupportRequired() const { return engine::Decimal(RequiredCoinSupport); }
    bool operator==(const GuildLevel&) const = default;
};

// A tier's display key ("Gold II") -> its reward.
using SeasonRewards = std::map<std::string, SeasonReward>;

class LeaguesEconomy {
public:
    static engine::Decimal CostToCreate;
    static inline int LeaguesPerGroup = 15;
    // Ascending; level n is element n-1.
    static std::vector<GuildLevel> GuildLevels;
    static std::vector<engine::Decimal> SupportOptions;
    // The wait between two coin contributions of one member.
    static engine::TimeSpan AllowedDonationInterval;
    // Requirement values a leader can set for joining; 0 means none.
    static std::vector<engine::Decimal> RequirementOptions;
    static engine::Decimal MultiplierCostScale;
    static std::vector<engine::Decimal> MultiplierOptions;
    static SeasonRewards seasonRewards;

    // The level's entry, the level clamped to the table (a zero level when the
    // table is empty).
    static GuildLevel GetCurrentLevel(int level);
    // Element `level`, or the last one at or past the end.
    static GuildLevel GetNextLevel(int level);
    // Element `index`, the index clamped to the list (0 when it is empty).
    static engine::Decimal GetSupportOption(int index);
    static const std::vector<engine::Decimal>& GetRequirementOptions() { return RequirementOptions; }
    // The last index whose option equals the value; 0 when none does.
    static int GetIndexOfRequirementOption(const engine::Decimal& requirement);
    // The entry under the tier's name with blanks for "_"; a tier the server
    // did not list gets four "0" texts.
    static SeasonReward GetSeasonRewardForTier(GuildTier tier);

    // List updates: the whole list is read before it replaces the old one; an
    // element that is no number leaves the old list and logs
    // "LeaguesEconomy: unreadable <key>".
    static void UpdateGuildRanksEconomy(const engine::Json& list);
    static void UpdateRequirementOptions(const engine::Json& list);
    static void UpdateContributionOptions(const engine::Json& list);
    // A value of 0 or less stops the update: the earlier options stay.
    static void UpdateMultiplierOptions(const engine::Json& list);
    static void UpdateSeasonRewardsEconomy(const engine::Json& object);
    // The "economy" object of the initial leagues answer; each member only when present.
    static void UpdateFromServer(const engine::Json& economy);

    static void ResetStatics();
};

class GuildTierLoc {
public:
    // The localised "<first word>_upper" (empty default), a blank and the numeral.
    static std::string GetLocalizedTier(GuildTier tier);
};

}  // namespace MXR::Social::Leagues
