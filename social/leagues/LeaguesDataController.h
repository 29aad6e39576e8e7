#pragma once
// The client-side store of leagues data and the one place through which
// features act on clubs. Every leagues reply passes its data filter first: it
// takes in the common keys, the player's own profile, and notices from one
// reply to the next that the player's club status changed (kept in plain
// preferences, so a change made while the game was closed is noticed too).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/JsonFwd.h"
#include "engine/object/Component.h"
#include "engine/routine/Routine.h"
#include "engine/text/Decimal.h"
#include "social/leagues/Guild.h"
#include "social/leagues/GuildStateChange.h"
#include "social/leagues/Profile.h"

class Notification;

namespace MXR::Social::Leagues {

class LeaguesDataController : public engine::Behaviour {
public:
    using ResultAction = std::function<void(bool)>;
    using ReplyCallback = std::function<void(const engine::Json& reply)>;
    using MessageResponse = std::function<void(bool sent, const std::string& message)>;

    // Preference keys (plain store, ints).
    static constexpr const char* kPrefGuildId = "guild_id";
    static constexpr const char* kPrefIsMaster = "is_master";
    static constexpr const char* kPrefIsOfficer = "is_officer";
    static constexpr const char* kPrefPendingInvite = "is_pending";
    static constexpr const char* kPrefCreatingGuild = "is_creating";

    // ---- public state ----
    bool FirstGuild = false;
    bool HasCollectedFirstGuildReward = true;
    GuildStateChange statusChangeToShowThisSession = GuildStateChange::none;
    bool needToShowSeasonResultsThisSession = false;
    engine::Decimal DailyRewardAmount;
    engine::Decimal SeasonRewardAmount;
    bool SeasonPromotion = false;
    bool SeasonDemotion = false;
    int LastSeasonRank = -1;
    int LastSeasonTier = -1;
    engine::Decimal LastSeasonMultiplier = engine::Decimal(1);
    std::vector<std::shared_ptr<Guild>> LastSeasonGuildRanking;
    GuildMembers SeasonMvpMembers;
    int MyId = -1;

    // ---- stored status (the state at the last reply with "myself") ----
    // -1 for no club, -2 when never stored.
    static int Pref_GuildId();
    static void SetPref_GuildId(int value);
    static bool IsMaster();
    static void SetIsMaster(bool value);
    static bool IsOfficer();
    static void SetIsOfficer(bool value);
    static int Pref_PendingInviteId();
    static void SetPref_PendingInviteId(int value);
    static bool Pref_CreatedGuild();
    static void SetPref_CreatedGuild(bool value);

    // ---- lookups ----
    // The known member of MyId; the placeholder (server id -1, club -1) until
    // the player's own profile has arrived. Never absent.
    MXR::Social::Profile& MyProfile() const { return *MyProfileShared(); }
    std::shared_ptr<MXR::Social::Profile> MyProfileShared() const;
    // The player's own profile has arrived from the server.
    bool HasMyProfile() const;
    // The player's club, or null.
    Guild* MyGuild() const { return MyGuildShared().get(); }
    std::shared_ptr<Guild> MyGuildShared() const;
    int MyGuildServerId() const;
    std::shared_ptr<MXR::Social::Profile> GetGuildMember(int memberId) const;
    // Known, then ranked, then ranked in a chosen tier, then invitations.
    std::shared_ptr<Guild> GetGuild(int guildId) const;
    std::vector<std::shared_ptr<Guild>> GuildsToJoin() const;
    std::vector<std::shared_ptr<Guild>> GuildsInvited() const;
    std::vector<std::shared_ptr<Guild>> GuildsInMyTier() const;
    std::vector<std::shared_ptr<Guild>> GuildsInSearchedTier() const;
    // Known clubs whose lower-case name starts with the lower-case query.
    std::vector<std::shared_ptr<Guild>> GetKnownGuildsByName(const std::string& queryString) const;
    void RemoveGuildInviteById(int guildId);
    const GuildMembers& KnownMembers() const { return knownMembers; }
    const Guilds& KnownGuilds() const { return knownGuilds; }

    // ---- ingestion ----
    void DataFilter(const engine::Json& responseObject);
    void AddOrMergeKnownMember(const std::shared_ptr<MXR::Social::Profile>& toKnow);
    void AddOrMergeKnownGuild(const std::shared_ptr<Guild>& toKnow);
    // The known club after the merge, or null for no club object.
    std::shared_ptr<Guild> DecodeAndAddOrMergeGuild(const engine::Json& responseObject);

    // ---- own profile ----
    void UpdateMyProfileInfo(bool force);
    bool ProfileNeedsUpdate() const;
    void UpdateMyProfileBeforeSync();
    void SyncGoldenCurrency();
    void SynchedProfileCallback(const engine::Json& response);
    void OnFacebookPluginUpdate(const Notification& notification);

    // ---- contributions ----
    // Batched league points; the manager hears whether the server took them.
    void ContributePoints(int points);
    void ContributeCoins(const engine::Decimal& coinsToContribute, ResultAction resultAction);
    void ContributeMultiplier(int multiplierOption, const engine::Decimal& multiplierToContribute,
                              const engine::Decimal& multiplierCost, ResultAction resultAction);

    // ---- membership ----
    // The new club (no server id yet), or null when the coins do not reach the cost.
    std::shared_ptr<Guild> PurchaseGuild(int guildIconIndex, const std::string& guildName, const std::string& motto,
                                         bool requiresInvite, int vipLevelRequired);
    std::shared_ptr<Guild> JoinGuild(int idToJoin);
    void JoinPrivateGuild(int idToJoin);
    // A leader's kick, or the player's own leave.
    void RemoveGuildMember(const std::shared_ptr<MXR::Social::Profile>& toRemove);
    void RespondToClubInvite(int clubID, bool accepted);

    // ---- administration ----
    void UpdateMyGuildInfo(ResultAction resultAction);
    void PromoteMember(MXR::Social::Profile& toPromote, ReplyCallback responseCallback);
    void DemoteMember(MXR::Social::Profile& toDemote, ReplyCallback responseCallback);
    // Only a leader or co-leader decides: the request leaves the club's list
    // and its decision goes to the server.
    virtual void AcceptGuildRequest(GuildJoinRequest& inviteRequest);
    virtual void RejectGuildRequest(GuildJoinRequest& inviteRequest);

    // ---- club lists ----
    void UpdateEligibleGuildsToJoin();
    // None (and nothing sent) for a query shorter than 2 characters; else the
    // known matches at once, while the search goes out.
    std::optional<std::vector<std::shared_ptr<Guild>>> GetGuildsByName(const std::string& queryString);
    std::vector<std::shared_ptr<Guild>> GetGuildsInMyTier();
    void GetMembersAndUpdateMyGuild();
    std::shared_ptr<Guild> GetGuildAndMembers(int guildId);
    // Does nothing: no feature fills the invitations.
    void UpdateMyGuildInvites() {}

    // ---- chat ----
    void GetGuildChat();
    void SendChatMessage(const std::string& message, MessageResponse OnMessagerResponse);

    static void Register();

protected:
    void Start() override;
    void OnDestroy() override;
    bool MayDecideRequests() const;

private:
    void DetectStatusChanges();
    // Decodes each club of the list, merges it into the known clubs and puts
    // the known object into `rebuilt` (emptied first) when given.
    void MergeGuildList(const engine::Json& list, Guilds* rebuilt);
    engine::Routine LoadGuildRoutine(engine::Json reply);

    GuildMembers knownMembers;
    Guilds knownGuilds;
    Guilds rankedGuilds;
    Guilds rankedGuildsInTier;
    Guilds eligibleGuilds;
    Guilds myGuildInvites;
    mutable std::shared_ptr<MXR::Social::Profile> dummyProfile;
};

}  // namespace MXR::Social::Leagues
