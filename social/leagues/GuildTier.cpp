/*
 * Turns tier numbers and notification kinds into their enum names. Both functions are stateless,
 * and their strings must stay in step with the enums because lookups and posted messages go by
 * these names.
 */
#include "social/leagues/GuildTier.h"

namespace MXR::Social::Leagues {

std::string GuildTierName(GuildTier tier) {
    static const char* const kNames[] = {"Master_I",  "Diamond_I",  "Platinum_I", "Gold_I",    "Gold_II",
                                         "Gold_III",  "Silver_I",   "Silver_II",  "Silver_III", "Bronze_I",
                                         "Bronze_II", "Bronze_III", "Bronze_IV",  "Bronze_V",  "Bronze_VI"};
    // The table starts at tier 1, so the index is the value less one: Gold_II is 5 and reads
    // kNames[4]. A value such as 0 or 16 comes back as "0" or "16" instead of reading outside the
    // table. A new tier needs a table entry and new bounds together.
    const int value = static_cast<int>(tier);
    if (value < kFirstGuildTier || value > kLastGuildTier) return std::to_string(value);
    return kNames[value - kFirstGuildTier];
}

const char* LeaguesNotifyName(LeaguesNotifyType type) {
    switch (type) {
        case LeaguesNotifyType::OnDataUpdate: return "OnDataUpdate";
        case LeaguesNotifyType::OnMyProfileUpdate: return "OnMyProfileUpdate";
        case LeaguesNotifyType::OnMyGuildUpdate: return "OnMyGuildUpdate";
        case LeaguesNotifyType::OnGuildMembersUpdate: return "OnGuildMembersUpdate";
        case LeaguesNotifyType::OnMyGuildChatUpdate: return "OnMyGuildChatUpdate";
        case LeaguesNotifyType::OnMyGuildLogsUpdate: return "OnMyGuildLogsUpdate";
        case LeaguesNotifyType::OnLeagueEventUpdate: return "OnLeagueEventUpdate";
        case LeaguesNotifyType::OnGuildListUpdate: return "OnGuildListUpdate";
        case LeaguesNotifyType::IGNORE: return "IGNORE";
        case LeaguesNotifyType::OnError_Null_Response: return "OnError_Null_Response";
        case LeaguesNotifyType::OnLeagueEventRewardsUpdate: return "OnLeagueEventRewardsUpdate";
        case LeaguesNotifyType::OnLoadingLeagues: return "OnLoadingLeagues";
    }
    // Reached only by a number outside the enum or a kind without a case above, so a new kind
    // needs its own case to be posted under its own name.
    return "IGNORE";
}

}  // namespace MXR::Social::Leagues
