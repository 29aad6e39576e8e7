#pragma once
// One player's leagues membership, as the leagues server sends it. Decoded from
// a reply into a new record, then merged into the known one of the same server
// id, so views keep their objects while the values change. A key missing from
// the reply resets that field to its default on merge.
#include <string>

#include "core/persistence/EncodableModel.h"
#include "engine/text/Decimal.h"

namespace engine {
class DateTime;
}

namespace MXR::Social {

class Profile : public EncodableModel {
public:
    // The name of a profile whose player has not taken a name yet.
    static constexpr const char* kDefaultName = "Player";

    // Membership id on the leagues server: the key in every dictionary and the
    // "membership_id" of requests.
    int ServerId = 0;
    std::string Name = kDefaultName;
    int Level = 1;
    int LifetimeLeaguePoints = 0;
    int LastSeasonLeaguePoints = 0;
    engine::Decimal BestSeasonLeaguePoints;
    int LastSeasonRankInClub = -1;
    int AvatarId = 0;
    // Portrait name; empty for none.
    std::string Portrait_ID;
    std::string FacebookId;
    // Show the social-network picture instead of the avatar.
    bool UseFacebook = false;
    bool IsAdmin = false;
    int GuildServerId = -1;
    int UserId = 0;
    // When the member first joined a club; 0 for never.
    int firstJoinedClubAt = 0;
    engine::Decimal leaguePoints;
    bool GuildMaster = false;
    bool Officer = false;
    // The last coin contribution, in seconds since 1970-01-01 00:00:00 UTC.
    int contributedAt = 0;
    // Coins contributed to the club, as decimal text.
    std::string leagueCoins;
    // Id of the member's pending join request; 0 for none.
    int PendingGuildRequestId = 0;
    bool mvp = false;
    engine::Decimal mvpReward;
    // The member's stars (golden currency).
    int goldenCurrency = 0;
    bool hasSubscriptionActive = false;
    bool isMemberActive = false;

    bool hasJoinedClub() const { return firstJoinedClubAt != 0; }
    engine::DateTime GetContributedAt() const;
    // `leagueCoins` read as an invariant decimal; 0 when it is no number.
    engine::Decimal GetLeagueCoins() const;

    void Merge(const EncodableModel& model) override;

    // "[Profile: {...}]" with the indented JSON.
    std::string ToString() const;

protected:
    const EncodableFields& EncodedFields() const override;
};

}  // namespace MXR::Social
