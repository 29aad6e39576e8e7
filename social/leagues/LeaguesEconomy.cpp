/*
 * Keeps the club economy in class-wide tables that start from built-in values and can be replaced
 * by server JSON. UpdateFromServer picks sections out of one object and passes the lists to the
 * update methods, which read into a local first and touch the live table only at the end. The
 * lookups read whichever table is current and clamp their index or fall back to a default, so a
 * table of another length or an empty one still gives an answer. ResetStatics puts the built-in
 * values back.
 */
#include "social/leagues/LeaguesEconomy.h"

#include <algorithm>
#include <cctype>

#include "core/app/Localization.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "framework/economy/KnobValue.h"

namespace MXR::Social::Leagues {

namespace {

// Parses text under the invariant culture, so "0.1" means one tenth whatever decimal separator the
// device uses. Text also avoids a binary floating-point literal, which cannot hold 0.1 exactly.
engine::Decimal Dec(const char* text) {
    return engine::Decimal::Parse(text, engine::NumberStyles::Number, engine::Culture::Invariant());
}

// Pairs of maximum members and required coins, in level order, because the lookups go by position:
// level 1 is {10, 0} and level 20 is {100, 35000}.
std::vector<GuildLevel> DefaultLevels() {
    return {{10, 0},     {15, 1000},  {20, 1250},  {25, 1500},  {30, 2000},  {35, 2500},  {40, 3000},
            {45, 4000},  {50, 5000},  {55, 7500},  {60, 10000}, {65, 12500}, {70, 15000}, {75, 17500},
            {80, 20000}, {85, 22500}, {90, 25000}, {95, 27500}, {97, 30000}, {100, 35000}};
}
std::vector<engine::Decimal> DefaultSupportOptions() { return {50, 150, 250}; }
std::vector<engine::Decimal> DefaultRequirementOptions() { return {0, 500, 1000, 2500, 5000, 10000, 25000}; }
std::vector<engine::Decimal> DefaultMultiplierOptions() { return {Dec("0.1"), Dec("0.2"), Dec("0.5"), Dec("1.0")}; }

// Returns void so that the update methods, void as well, can log and leave in a single return
// statement.
void Unreadable(const std::string& key) { engine::Log::Warning("LeaguesEconomy: unreadable " + key); }

// Every element read as an invariant decimal, or nothing.
bool ReadDecimals(const engine::Json& list, std::vector<engine::Decimal>& out) {
    if (!list.is_array()) return false;
    std::vector<engine::Decimal> values;
    for (const engine::Json& element : list) {
        engine::Decimal value;
        // One null or unreadable element rejects the whole list; skipping it instead would shift
        // the later options to other indices.
        if (element.is_null() || !KnobValue::TryDecimal(element, value)) return false;
        values.push_back(value);
    }
    // The only write to `out`, so a caller may pass a live table directly and keep its old content
    // on failure. An empty array counts as success and empties the table.
    out = std::move(values);
    return true;
}

}  // namespace

// The single values here (120, one day, 100) are written out again in ResetStatics, so a changed
// default must be changed in both places; the lists share the Default functions.
engine::Decimal LeaguesEconomy::CostToCreate = 120;
std::vector<GuildLevel> LeaguesEconomy::GuildLevels = DefaultLevels();
std::vector<engine::Decimal> LeaguesEconomy::SupportOptions = DefaultSupportOptions();
engine::TimeSpan LeaguesEconomy::AllowedDonationInterval = engine::TimeSpan::FromDays(1);
std::vector<engine::Decimal> LeaguesEconomy::RequirementOptions = DefaultRequirementOptions();
engine::Decimal LeaguesEconomy::MultiplierCostScale = 100;
std::vector<engine::Decimal> LeaguesEconomy::MultiplierOptions = DefaultMultiplierOptions();
SeasonRewards LeaguesEconomy::seasonRewards;

GuildLevel LeaguesEconomy::GetCurrentLevel(int level) {
    // Must come before the clamp: with a count of 0 the upper bound would lie below the lower one,
    // which std::clamp does not allow.
    if (GuildLevels.empty()) return {};
    const int count = static_cast<int>(GuildLevels.size());
    return GuildLevels[static_cast<size_t>(std::clamp(level, 1, count) - 1)];
}

GuildLevel LeaguesEconomy::GetNextLevel(int level) {
    if (GuildLevels.empty()) return {};
    const int count = static_cast<int>(GuildLevels.size());
    // Level n sits at element n-1, so element `level` is the one after it. With the built-in table
    // level 1 gives {15, 1000}, while level 20 is clamped to element 19 and gives its own entry
    // again.
    return GuildLevels[static_cast<size_t>(std::clamp(level, 0, count - 1))];
}

engine::Decimal LeaguesEconomy::GetSupportOption(int index) {
    if (SupportOptions.empty()) return {};
    const int count = static_cast<int>(SupportOptions.size());
    return SupportOptions[static_cast<size_t>(std::clamp(index, 0, count - 1))];
}

int LeaguesEconomy::GetIndexOfRequirementOption(const engine::Decimal& requirement) {
    // The test runs before the decrement, so the body sees size-1 down to 0 and the unsigned index
    // never wraps inside it. In the built-in list index 0 is the requirement 0, so an unknown
    // value falls back to no requirement.
    for (size_t i = RequirementOptions.size(); i-- > 0;)
        if (RequirementOptions[i] == requirement) return static_cast<int>(i);
    return 0;
}

SeasonReward LeaguesEconomy::GetSeasonRewardForTier(GuildTier tier) {
    std::string key = GuildTierName(tier);
    std::replace(key.begin(), key.end(), '_', ' ');
    // Looks up with find because operator[] would add an empty entry for a tier that is not
    // listed.
    if (auto it = seasonRewards.find(key); it != seasonRewards.end()) return it->second;
    SeasonReward none;
    none.cat1 = none.cat2 = none.cat3 = none.cat4 = "0";
    return none;
}

void LeaguesEconomy::UpdateGuildRanksEconomy(const engine::Json& list) {
    if (!list.is_array()) return Unreadable("club_members_coins");
    std::vector<GuildLevel> levels;
    for (const engine::Json& element : list) {
        GuildLevel level;
        // An element that is no object yields two null pointers and so takes the same rejection as
        // a missing member.
        const engine::Json* members = element.is_object() ? KnobValue::Get(element, "max_members") : nullptr;
        const engine::Json* coins = element.is_object() ? KnobValue::Get(element, "coin_support") : nullptr;
        if (!members || !coins || !KnobValue::TryInt(*members, level.MaximumMembers) ||
            !KnobValue::TryInt(*coins, level.RequiredCoinSupport))
            return Unreadable("club_members_coins");
        levels.push_back(level);
    }
    // Level numbers come from this order, not from the order of the reply: member limits 20, 10,
    // 15 become levels 3, 1, 2. Only the member limit is compared, and entries with equal limits
    // keep their order from the reply.
    std::stable_sort(levels.begin(), levels.end(),
                     [](const GuildLevel& a, const GuildLevel& b) { return a.MaximumMembers < b.MaximumMembers; });
    GuildLevels = std::move(levels);
}

void LeaguesEconomy::UpdateRequirementOptions(const engine::Json& list) {
    if (!ReadDecimals(list, RequirementOptions)) Unreadable("requirement_opts");
}

void LeaguesEconomy::UpdateContributionOptions(const engine::Json& list) {
    if (!ReadDecimals(list, SupportOptions)) Unreadable("contribution_opts");
}

void LeaguesEconomy::UpdateMultiplierOptions(const engine::Json& list) {
    // Read into a local, unlike the two updates above, because the sign check comes after the
    // read; with the live list as target, a 0 among the options would be noticed only after the
    // old list was gone.
    std::vector<engine::Decimal> options;
    if (!ReadDecimals(list, options)) return Unreadable("m_io");
    for (const engine::Decimal& value : options)
        if (value <= engine::Decimal()) return;
    MultiplierOptions = std::move(options);
}

void LeaguesEconomy::UpdateSeasonRewardsEconomy(const engine::Json& object) {
    if (!object.is_object()) return Unreadable("season_rewards");
    SeasonRewards rewards;
    for (auto it = object.begin(); it != object.end(); ++it) {
        SeasonReward reward;
        if (it.value().is_object()) reward.Decode(it.value(), EncodableModel::TemplateModel::Server);
        rewards[it.key()] = std::move(reward);
    }
    // Replaces the map as a whole, so a tier absent from this object loses its earlier reward and
    // gets the "0" texts from GetSeasonRewardForTier.
    seasonRewards = std::move(rewards);
}

void LeaguesEconomy::UpdateFromServer(const engine::Json& economy) {
    if (!economy.is_object()) return;
    if (const engine::Json* cost = KnobValue::Get(economy, "cost_of_club")) {
        engine::Decimal value;
        if (KnobValue::TryDecimal(*cost, value))
            CostToCreate = value;
        else
            Unreadable("cost_of_club");
    }
    // Gives null both for a missing section and for one that is no object, so each table below
    // stays as it was when its part is absent.
    auto definition = [&](const char* section, const char* key) -> const engine::Json* {
        const engine::Json* object = KnobValue::Get(economy, section);
        return object && object->is_object() ? KnobValue::Get(*object, key) : nullptr;
    };
    if (const engine::Json* list = definition("requirement_opts", "definition")) UpdateRequirementOptions(*list);
    if (const engine::Json* list = definition("contribution_opts", "definition")) UpdateContributionOptions(*list);
    // The wait arrives in whole minutes: 1440 equals the built-in day.
    if (const engine::Json* minutes = definition("contribution_opts", "cooldown_min")) {
        int value = 0;
        if (KnobValue::TryInt(*minutes, value))
            AllowedDonationInterval = engine::TimeSpan::FromMinutes(value);
        else
            Unreadable("cooldown_min");
    }
    if (const engine::Json* rewards = KnobValue::Get(economy, "season_rewards")) UpdateSeasonRewardsEconomy(*rewards);
    if (const engine::Json* list = definition("club_members_coins", "definition")) UpdateGuildRanksEconomy(*list);
}

void LeaguesEconomy::ResetStatics() {
    CostToCreate = 120;
    LeaguesPerGroup = 15;
    GuildLevels = DefaultLevels();
    SupportOptions = DefaultSupportOptions();
    AllowedDonationInterval = engine::TimeSpan::FromDays(1);
    RequirementOptions = DefaultRequirementOptions();
    MultiplierCostScale = 100;
    MultiplierOptions = DefaultMultiplierOptions();
    seasonRewards.clear();
}

// Splits the tier name at its first underscore: "Gold_II" gives the key "gold_upper" and the
// numeral "II". Without an underscore the whole name is the word, the numeral is empty and the
// result ends in a blank.
std::string GuildTierLoc::GetLocalizedTier(GuildTier tier) {
    const std::string name = GuildTierName(tier);
    const size_t cut = name.find('_');
    std::string word = name.substr(0, cut);
    const std::string numeral = cut == std::string::npos ? std::string() : name.substr(cut + 1);
    std::string key = word;
    // The cast to unsigned char is needed because std::tolower is undefined for negative char
    // values.
    for (char& ch : key) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return Localization::Localize(key + "_upper", "") + " " + numeral;
}

}  // namespace MXR::Social::Leagues
