#pragma once
// Club tiers, best first, and the leagues notification kinds. Tier names are
// shown and looked up by their enum names; a notification kind's name is also
// the NotificationCenter message the leagues notifier posts for it.
#include <string>

namespace MXR::Social::Leagues {

enum class GuildTier {
    Master_I = 1,
    Diamond_I = 2,
    Platinum_I = 3,
    Gold_I = 4,
    Gold_II = 5,
    Gold_III = 6,
    Silver_I = 7,
    Silver_II = 8,
    Silver_III = 9,
    Bronze_I = 10,
    Bronze_II = 11,
    Bronze_III = 12,
    Bronze_IV = 13,
    Bronze_V = 14,
    Bronze_VI = 15,
};

inline constexpr int kFirstGuildTier = 1;
inline constexpr int kLastGuildTier = 15;

// "Gold_II" for Gold_II; the number's text for a value outside the enum.
std::string GuildTierName(GuildTier tier);

enum class LeaguesNotifyType {
    OnDataUpdate = 0,
    OnMyProfileUpdate = 1,
    OnMyGuildUpdate = 2,
    OnGuildMembersUpdate = 3,
    OnMyGuildChatUpdate = 4,
    OnMyGuildLogsUpdate = 5,
    OnLeagueEventUpdate = 6,
    OnGuildListUpdate = 7,
    IGNORE = 8,
    OnError_Null_Response = 9,
    OnLeagueEventRewardsUpdate = 10,
    OnLoadingLeagues = 11,
};

// The message name of a kind ("OnDataUpdate" ...).
const char* LeaguesNotifyName(LeaguesNotifyType type);

}  // namespace MXR::Social::Leagues
