#pragma once
// Clubs and their members as the leagues server sends them, and the maps that
// hold them by server id. The maps keep insertion order: ties in ranks and the
// order of lists follow it, not the ids.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/persistence/EncodableModel.h"
#include "engine/json/JsonFwd.h"
#include "engine/text/Decimal.h"
#include "social/leagues/Profile.h"

namespace MXR::Social::Leagues {

class Guild;
class GuildJoinRequest;
struct GuildLevel;

// The club's chat or log: one text line per entry, as the server sends it.
using Conversation = std::vector<std::string>;

// Membership server id -> profile, in insertion order.
class GuildMembers {
public:
    using Entry = std::pair<int, std::shared_ptr<MXR::Social::Profile>>;

    std::shared_ptr<MXR::Social::Profile> Find(int id) const;
    bool Contains(int id) const { return Find(id) != nullptr; }
    // Adds at the end, or replaces the profile of a known id in its place.
    void Set(int id, std::shared_ptr<MXR::Social::Profile> profile);
    bool Remove(int id);
    void Clear() { entries_.clear(); }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    const std::vector<Entry>& entries() const { return entries_; }
    std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
    std::vector<Entry>::const_iterator end() const { return entries_.end(); }

    // Each entry of the server's list (an object) decoded into a new profile and
    // merged into the known one of its "id", or added; `excludeId` (unless -1)
    // is skipped.
    void UpdateMembers(const engine::Json& guildMembers, EncodableModel::TemplateModel fromModel, int excludeId);
    // Each request's sender merged into the known profile, or added.
    void UpdateMembers(const std::vector<std::shared_ptr<GuildJoinRequest>>& requests);

    // Merges into the known profile of that id, or adds the given one; the
    // profile now held under the id.
    std::shared_ptr<MXR::Social::Profile> AddOrMerge(const std::shared_ptr<MXR::Social::Profile>& profile);

    // "[GuildMembers] {...}" with the members' JSON by id.
    std::string ToString() const;

private:
    std::vector<Entry> entries_;
};

// A player's request to join a private club.
class GuildJoinRequest {
public:
    std::shared_ptr<MXR::Social::Profile> sender;
    std::weak_ptr<Guild> requestedGuild;
    // The request's id on the server (the accept and reject paths).
    int ServerId = 0;

    // Asks the data controller to accept it, then adds the sender to the club's
    // members and removes the request from the club.
    void AcceptRequest();
    // Asks the data controller to reject it, then removes it from the club.
    void RejectRequest();
};

class Guild : public EncodableModel, public std::enable_shared_from_this<Guild> {
public:
    std::string Name;
    int AvatarId = 0;
    std::string Motto;
    int tier = 15;  // GuildTier; Bronze_VI for a new club
    int group = 0;
    int rank = 0;
    int maximumMembers = 0;
    // Joining needs a request that a leader accepts.
    bool InviteRequired = false;
    // The entry requirement (one of the economy's requirement options).
    int requiredVIPLevel = 0;
    int ServerId = 0;
    int MemberCount = 0;
    engine::Decimal LeaguePoints;
    engine::Decimal LeaguePointsMultiplier = engine::Decimal(1);
    // Coins contributed to the club level, as decimal text.
    std::string LeagueContributedCoins;
    // Coins the club has paid out, as decimal text.
    std::string TotalRewardedCoins;
    engine::Decimal TotalPoints;
    int EventPoints = 0;
    int TotalLeagues = 0;
    int guildLevel = 1;
    int ActiveMemberCount = 0;

    // Unkeyed: these survive every merge.
    std::shared_ptr<MXR::Social::Profile> guildMaster;
    GuildMembers members;
    std::vector<std::shared_ptr<GuildJoinRequest>> pendingRequests;
    Conversation chat;
    Conversation log;

    // A new club; its server id stays 0 until the server's reply is merged.
    // The master becomes its leader.
    static std::shared_ptr<Guild> Create(std::string name, int iconIndex, std::string motto,
                                         std::shared_ptr<MXR::Social::Profile> master, bool inviteRequired,
                                         int requiredLevel);

    GuildLevel Level() const;
    GuildLevel NextLevel() const;
    // League points times the multiplier, rounded down.
    engine::Decimal LeaguePointsFinal() const;
    engine::Decimal GetLeagueContributedCoins() const;
    // The coins needed to reach `currentLevel`: the summed coin support of the
    // economy's first `currentLevel` levels (0 for level 1).
    engine::Decimal ProgressThisLevel(int currentLevel) const;

    void AddMember(const std::shared_ptr<MXR::Social::Profile>& toAdd);
    void RemoveMember(const MXR::Social::Profile* toRemove);
    std::vector<std::shared_ptr<MXR::Social::Profile>> GetMembers() const;
    // Replaces the join requests with the server's list of {"membership", "id"}.
    void MergeInvites(const engine::Json& invitesToParse);
    void MergeChat(const engine::Json& toParse);
    void MergeLog(const engine::Json& toParse);
    void RemoveInvite(const GuildJoinRequest* toRemove);
    // 1-based place by points, then coins, both descending; ties keep the
    // members' order. 0 for a non-member.
    int GetRankInGuildById(int id) const;

    // "[Guild: {...}]"
    std::string ToString() const;

protected:
    const EncodableFields& EncodedFields() const override;
};

// Club server id -> club, in insertion order.
class Guilds {
public:
    using Entry = std::pair<int, std::shared_ptr<Guild>>;

    std::shared_ptr<Guild> Find(int id) const;
    bool Contains(int id) const { return Find(id) != nullptr; }
    // Merges into the known club of that id, or adds the given one.
    void AddGuild(int id, const std::shared_ptr<Guild>& toAdd);
    // Each entry of the server's list decoded into a new club, then merged or added.
    void Update(const engine::Json& guilds, EncodableModel::TemplateModel fromModel);
    void RemoveKnownGuild(int id);
    void Clear() { entries_.clear(); }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
    std::vector<Entry>::const_iterator end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
};

}  // namespace MXR::Social::Leagues
