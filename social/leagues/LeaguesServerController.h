#pragma once
// The REST client of the leagues API: one operation per endpoint, each handing
// its path and parameters to DoRequest. Every reply runs the same pipeline: the
// success check (PreProcessFilter), the data controller's filter, the caller's
// callback, then for routed requests the notifications that tell the screens
// what changed (TryPostUpdate).
//
// While a blocking request (a member's removal) is pending, other replies still
// update the data and run their callbacks but post nothing; its own reply or
// failure clears the marker, and so does the lack of any answer 25 s after it
// was sent (the request layer drops requests silently while the server
// connection is off).
#include <functional>
#include <memory>
#include <string>

#include "core/net/JsonRequest.h"
#include "engine/json/JsonFwd.h"
#include "engine/object/Component.h"
#include "engine/routine/Routine.h"
#include "social/leagues/GuildTier.h"

namespace engine {
class Decimal;
class GameObject;
}  // namespace engine

namespace MXR::Social {
class Profile;
}

namespace MXR::Social::Leagues {

class Guild;

enum class RequestType { POST = 0, PUT = 1, GET = 2, DELETE = 3 };
const char* RequestTypeName(RequestType verb);

class LeaguesServerController : public engine::Behaviour {
public:
    using DataFilter = std::function<void(const engine::Json& reply)>;
    using ReplyCallback = std::function<void(const engine::Json& reply)>;
    using FailureCallback = std::function<void(const std::string& address)>;
    // How a request leaves: the game's request layer unless replaced (a
    // scripted stand-in in tests). The callback gets the address and the reply
    // (null when it was no JSON object).
    using Transport = std::function<void(RequestType verb, const std::string& uri, const engine::Json& parameters,
                                         int timeoutSeconds, harbrook::net::JsonCallback onReply)>;
    static void SetTransport(Transport transport);

    static constexpr const char* api_ns = "/api/league";
    static constexpr const char* clubs_index = "/clubs/";
    static constexpr const char* clubs_open = "/clubs/open/";
    static constexpr const char* clubs_ranks = "/ranks/";
    static constexpr const char* clubs_search = "/clubs/search/";
    static constexpr const char* clubs_join = "/join/";
    static constexpr const char* clubs_private_join = "/invites/";
    static constexpr const char* clubs_members = "/members/";
    static constexpr const char* accept_invite = "/accept/";
    static constexpr const char* reject_invite = "/reject/";
    static constexpr const char* co_leaders = "/co_leaders/";
    static constexpr const char* points_index = "/points/";
    static constexpr const char* non_club_points = "non_club_points";
    static constexpr const char* memberships_index = "/memberships/";
    static constexpr const char* coins_index = "/coins/";
    static constexpr const char* reset_index = "/resets/";
    static constexpr const char* multiplier_index = "/points_multiplier/";

    static inline int REQUEST_TIMEOUT = 20;
    // The pending blocking request's marker object; none otherwise.
    static engine::Ref<engine::GameObject> BlockingRequest;
    static constexpr const char* kBlockingRequestName = "Leagues_RemoveGuildMember_BlockingRequest";
    // How long a blocking request may stay without any answer.
    static constexpr float kBlockingRequestLimitSeconds = 25.0f;

    DataFilter dataFilter;

    // ---- virtual operations, in slot order ----
    // Whether the reply is usable: a missing reply or "success" false goes to the
    // manager's HandleError; otherwise the data filter runs, and "data_flush"
    // true still makes it unusable.
    virtual bool PreProcessFilter(const std::string& apiCall, const engine::Json* response);
    virtual void RegisterDataFilter(DataFilter callback);
    virtual void DoRequest(RequestType verb, const std::string& uri, const engine::Json& requestParameters,
                           ReplyCallback onCompleteCallback, bool doPostUpdate, engine::GameObject* request,
                           FailureCallback onRequestFails);
    virtual void AwakeLogic() {}

    // The notifications of a reply's keys, then OnDataUpdate; nothing while
    // another request's marker is set.
    void TryPostUpdate(const engine::Json& responseObject, engine::GameObject* request);

    // ---- endpoints ----
    void InitialRequest(ReplyCallback onComplete);
    void CreateGuild(const Guild& guild, ReplyCallback onComplete);
    void GetOtherGuild(int guildId, int membershipId, ReplyCallback onComplete);
    void UpdateGuildInfo(const Guild& guild, int membershipId, ReplyCallback onComplete);
    // Points sends keep their answer across scene changes: the sender must
    // learn whether the server took them, or the points are sent twice or lost.
    void ContributePoints(int guildId, int points, int membershipId, ReplyCallback onComplete,
                          FailureCallback onRequestFails = nullptr);
    void ContributePointsNoGuild(int points, int membershipId, ReplyCallback onComplete,
                                 FailureCallback onRequestFails = nullptr);
    // `requestId` makes a repeat of one tap harmless; empty draws a fresh one.
    void ContributeCoins(int guildId, const engine::Decimal& coins, int membershipId, ReplyCallback onComplete,
                         std::string requestId = {});
    void ContributeMultiplier(int guildId, const engine::Decimal& multiplier, int membershipId,
                              ReplyCallback onComplete, std::string requestId = {});
    void JoinGuild(int guildId, ReplyCallback onComplete);
    void JoinPrivateGuild(int guildId, ReplyCallback onComplete);
    void PromoteMember(int guildId, int membershipId, int promotedId, ReplyCallback onComplete);
    void DemoteMember(int guildId, int membershipId, int demotedId, ReplyCallback onComplete);
    void RemoveGuildMember(int guildId, int membershipId, int removedId, ReplyCallback onComplete);
    void AcceptInviteRequest(int requestId, int membershipId, ReplyCallback onComplete);
    void RejectInviteRequest(int requestId, int membershipId);
    void GetEligibleGuildsToJoin(ReplyCallback onComplete);
    void GetGuildsByName(const std::string& query, ReplyCallback onComplete);
    void GetGuildsInMyTier(int guildId, ReplyCallback onComplete);
    void UpdateUserInfo(const MXR::Social::Profile& profile, bool firstReward, ReplyCallback onComplete);
    void ConsumeClubInvite(int profileId, int guildId, bool accepted, ReplyCallback onComplete);

    // A fresh "request_id": 32 hex digits from the shared random source.
    static std::string NewRequestId();
    static void ResetStatics();

protected:
    void Awake() override { AwakeLogic(); }

    static std::string PlayerId();
    static std::string ClubPath(int guildId, const char* tail = "");

private:
    void HandleReply(const std::string& address, const engine::Json* reply, const ReplyCallback& onComplete,
                     bool doPostUpdate, const engine::Ref<engine::GameObject>& marker,
                     const FailureCallback& onRequestFails);
    engine::Routine ExpireBlockingRequest(engine::Ref<engine::GameObject> marker);
};

class LeaguesChatController : public LeaguesServerController {
public:
    static constexpr const char* chat_index = "/chat/";
    static constexpr const char* log_index = "/log/";

    // "count": the chat lines the club already holds.
    void GetGuildChat(int guildId, int membershipId, int count, ReplyCallback onComplete);
    // Not routed; the only operation with a failure callback.
    void SendChat(int guildId, int membershipId, const std::string& message, ReplyCallback onComplete,
                  FailureCallback onRequestFails);
};

class LeaguesNotifyController : public LeaguesServerController {
public:
    // Posts the kind's name as a message, with this notifier as sender.
    void Notify(LeaguesNotifyType note);
};

}  // namespace MXR::Social::Leagues
