/*
 * Turns league actions into JSON requests and routes the answers back to the game. An endpoint
 * method builds a path and parameters and hands them to DoRequest, which sends them through an
 * installed transport or the app's request layer. The answer comes back through HandleReply:
 * PreProcessFilter rejects errors and feeds the data filter, then the caller's callback runs, and
 * TryPostUpdate tells listeners which data arrived. The static BlockingRequest marker, set while a
 * member removal is pending, holds back the notifications of other replies until that removal is
 * answered or expires.
 */
#include "social/leagues/LeaguesServerController.h"

#include "core/app/App.h"
#include "core/app/NotificationCenter.h"
#include "core/net/JsonApiRequester.h"
#include "core/persistence/Player.h"
#include "core/util/Logger.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/random/Random.h"
#include "engine/text/Decimal.h"
#include "social/leagues/Guild.h"
#include "social/leagues/LeaguesManager.h"
#include "social/leagues/Profile.h"

namespace MXR::Social::Leagues {

using engine::Json;

// Static, so one marker covers all controllers: a pending removal also holds back the
// notifications of chat replies that go through LeaguesChatController.
engine::Ref<engine::GameObject> LeaguesServerController::BlockingRequest;

namespace {

// Holds the replaceable transport in a function-local static, which is built on first use and so
// does not depend on the initialization order of other statics. An empty function means that
// DoRequest uses the app's request layer.
LeaguesServerController::Transport& CurrentTransport() {
    static LeaguesServerController::Transport transport;
    return transport;
}

// A points send is answered even when the active scene changes meanwhile, and
// so is the update of a membership: the profile reads as synced once it is sent,
// so a dropped update would never be sent again.
bool KeptAcrossScenes(RequestType verb, const std::string& uri) {
    const std::string_view path(uri);
    auto endsWith = [&](std::string_view tail) {
        // The size test comes first because the subtraction is unsigned: a path shorter than the
        // tail would wrap around to a huge offset and make substr throw.
        return path.size() >= tail.size() && path.substr(path.size() - tail.size()) == tail;
    };
    if (endsWith(LeaguesServerController::points_index) || endsWith(LeaguesServerController::non_club_points))
        return true;
    const std::string membership =
        std::string(LeaguesServerController::api_ns) + LeaguesServerController::memberships_index;
    // Only a PUT to the membership path followed by nothing but digits counts. With id 42, the
    // prefix plus "42" is kept, while the prefix plus "42/invites/accept" is not. UpdateUserInfo
    // builds exactly this shape, so a change to its path must be matched here.
    if (verb != RequestType::PUT || path.substr(0, membership.size()) != membership) return false;
    const std::string_view id = path.substr(membership.size());
    return !id.empty() && id.find_first_not_of("0123456789") == std::string_view::npos;
}

// The request layer of the app, by verb: GET and DELETE carry the parameters
// in the query, POST and PUT in the body.
void SendThroughApp(RequestType verb, const std::string& uri, const Json& parameters, int timeout,
                    harbrook::net::JsonCallback onReply) {
    harbrook::net::JsonApiRequester* requester = App::networkManager.get();
    if (!requester) {
        // The reply callback is not called on this path, so neither the completion nor the failure
        // callback of the caller runs.
        engine::Log::Warning("LEAGUES: no request layer for " + uri);
        return;
    }
    // An empty parameter object becomes a null query, as for GetGuildsInMyTier. Otherwise the
    // pointer refers to the caller's object, often a temporary that ends with the DoRequest call.
    const Json* query = parameters.empty() ? nullptr : &parameters;
    const bool destroy = !KeptAcrossScenes(verb, uri);
    switch (verb) {
        case RequestType::POST: requester->DoPost(uri, parameters, std::move(onReply), timeout, destroy, false); break;
        case RequestType::PUT: requester->DoPut(uri, parameters, std::move(onReply), timeout, destroy, false); break;
        case RequestType::GET: requester->DoGet(uri, std::move(onReply), destroy, false, query, timeout); break;
        case RequestType::DELETE: requester->DoDelete(uri, std::move(onReply), timeout, destroy, false, query); break;
    }
}

// Matches "/log/" and "/chat/" with both slashes, so a path that merely ends in "/chat" is still
// logged. DoRequest and PreProcessFilter both ask it, which keeps a request and its response out
// of the log together.
bool Quiet(const std::string& path) {
    return path.find("/log/") != std::string::npos || path.find("/chat/") != std::string::npos;
}

// Does nothing when there is no notification center.
void Post(engine::Component* sender, LeaguesNotifyType type) {
    if (NotificationCenter* center = NotificationCenter::DefaultCenter())
        center->PostNotification(sender, LeaguesNotifyName(type));
}

// Amounts travel as JSON strings rather than numbers, so they are never rounded to a double on the
// way, and the text does not vary with the device's locale.
std::string InvariantText(const engine::Decimal& value) { return value.ToInvariantString(); }

}  // namespace

const char* RequestTypeName(RequestType verb) {
    switch (verb) {
        case RequestType::POST: return "POST";
        case RequestType::PUT: return "PUT";
        case RequestType::GET: return "GET";
        case RequestType::DELETE: return "DELETE";
    }
    // Reached only by a value outside the four enumerators.
    return "GET";
}

void LeaguesServerController::SetTransport(Transport transport) { CurrentTransport() = std::move(transport); }

void LeaguesServerController::ResetStatics() {
    // An empty transport sends later requests through the app again.
    CurrentTransport() = nullptr;
    BlockingRequest.reset();
    REQUEST_TIMEOUT = 20;
}

std::string LeaguesServerController::NewRequestId() {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    // The index has to stay within 0 to 15, since kHex[16] is the string's terminating zero. The
    // loop yields 32 lowercase hex digits without dashes.
    for (int i = 0; i < 32; ++i) id += kHex[engine::Random::Shared().Range(0, 16)];
    return id;
}

// Gives an empty string when no player is loaded; InitialRequest relies on this to send nothing.
std::string LeaguesServerController::PlayerId() {
    ::Player* player = App::Player();
    return player ? player->id : std::string();
}

// Joins the pieces without adding separators, so every slash has to come from the path constants
// or the tail.
std::string LeaguesServerController::ClubPath(int guildId, const char* tail) {
    return std::string(api_ns) + clubs_index + std::to_string(guildId) + tail;
}

// There is one filter at a time: a new one replaces the last, and an empty function turns
// filtering off.
void LeaguesServerController::RegisterDataFilter(DataFilter callback) { dataFilter = std::move(callback); }

// The single way out for all endpoints. The request argument is the blocking marker, or null for
// an ordinary request; doPostUpdate decides whether an accepted reply raises notifications.
void LeaguesServerController::DoRequest(RequestType verb, const std::string& uri, const Json& requestParameters,
                                        ReplyCallback onCompleteCallback, bool doPostUpdate,
                                        engine::GameObject* request, FailureCallback onRequestFails) {
    if (Logger::Leagues && !Quiet(uri))
        Logger::Log(std::string("LEAGUES API REQUEST ") + RequestTypeName(verb) + " : " + uri + " " +
                    requestParameters.dump());
    // The reply may arrive after this controller or the marker is gone, so the callback keeps
    // engine references and checks the controller before using it, instead of holding raw
    // pointers.
    engine::Ref<LeaguesServerController> self(this);
    engine::Ref<engine::GameObject> marker(request);
    harbrook::net::JsonCallback onReply = [self, marker, onCompleteCallback, doPostUpdate, onRequestFails](
                                              const std::string& address, const std::shared_ptr<Json>& answer) {
        if (LeaguesServerController* controller = self.get())
            controller->HandleReply(address, answer.get(), onCompleteCallback, doPostUpdate, marker, onRequestFails);
    };
    const Transport& transport = CurrentTransport();
    if (transport)
        transport(verb, uri, requestParameters, REQUEST_TIMEOUT, std::move(onReply));
    else
        SendThroughApp(verb, uri, requestParameters, REQUEST_TIMEOUT, std::move(onReply));
}

void LeaguesServerController::HandleReply(const std::string& address, const Json* reply,
                                          const ReplyCallback& onComplete, bool doPostUpdate,
                                          const engine::Ref<engine::GameObject>& marker,
                                          const FailureCallback& onRequestFails) {
    // A true result guarantees a non-null JSON object, which the dereferences below depend on. The
    // data filter has already run by then, so the order is filter, caller's callback,
    // notifications.
    if (PreProcessFilter(address, reply)) {
        if (onComplete) onComplete(*reply);
        if (doPostUpdate) TryPostUpdate(*reply, marker.get());
        return;
    }
    // Reached for failed replies and also for those carrying a true data_flush, which the data
    // filter has already seen.
    if (onRequestFails) onRequestFails(address);
    // Clears the marker only while it is still the current one. If it stayed after a failed
    // removal, TryPostUpdate would keep dropping the notifications of other replies until the time
    // limit.
    if (marker && BlockingRequest.get() == marker.get()) {
        engine::Destroy(marker.get());
        BlockingRequest.reset();
    }
}

bool LeaguesServerController::PreProcessFilter(const std::string& apiCall, const Json* response) {
    if (Logger::Leagues && !Quiet(apiCall))
        Logger::Log("LEAGUES API RESPONSE: " + apiCall + " :: " + (response ? response->dump(4) : "null"));
    // A reply without "success" passes, but if the key is present it must be the boolean true: 1
    // or "true" counts as failure, as does a null or non-object reply.
    const bool failed = !response || !response->is_object() ||
                        (response->contains("success") && !((*response)["success"].is_boolean() &&
                                                            (*response)["success"].get<bool>()));
    if (failed) {
        // Without a manager instance the error is only logged, through the static LogError, and
        // the response body is not passed on.
        if (LeaguesManager* manager = LeaguesManager::Instance())
            manager->HandleError(apiCall, response);
        else
            LeaguesManager::LogError(apiCall);
        return false;
    }
    if (dataFilter) dataFilter(*response);
    auto flush = response->find("data_flush");
    // Only a boolean true has this effect; a data_flush of another type is ignored.
    if (flush != response->end() && flush->is_boolean() && flush->get<bool>()) return false;
    return true;
}

void LeaguesServerController::TryPostUpdate(const Json& responseObject, engine::GameObject* request) {
    // While a removal is pending, only the reply that carries its marker gets through. Other
    // replies have already run their data filter and completion callback; just their notifications
    // are dropped.
    if (BlockingRequest && BlockingRequest.get() != request) return;
    // Maps top-level reply keys to notifications, posted in table order. A reply with "guild" and
    // "myself" posts OnMyProfileUpdate, OnMyGuildUpdate and then OnDataUpdate. Only the presence
    // of a key counts, not its value, and a reply with both "events" and "event" posts
    // OnLeagueEventUpdate twice.
    static constexpr std::pair<const char*, LeaguesNotifyType> kKeys[] = {
        {"myself", LeaguesNotifyType::OnMyProfileUpdate},   {"guild", LeaguesNotifyType::OnMyGuildUpdate},
        {"chat", LeaguesNotifyType::OnMyGuildChatUpdate},   {"log", LeaguesNotifyType::OnMyGuildLogsUpdate},
        {"events", LeaguesNotifyType::OnLeagueEventUpdate}, {"event", LeaguesNotifyType::OnLeagueEventUpdate},
        {"event_rewards", LeaguesNotifyType::OnLeagueEventUpdate},
        {"guilds", LeaguesNotifyType::OnGuildListUpdate},   {"memberships", LeaguesNotifyType::OnGuildMembersUpdate},
        {"membership", LeaguesNotifyType::OnGuildMembersUpdate},
    };
    for (const auto& [key, type] : kKeys) {
        if (!responseObject.contains(key)) continue;
        Post(this, type);
        // The key is a const char*, so it is wrapped in a string_view to compare the text and not
        // the addresses.
        if (std::string_view(key) == "event_rewards") Post(this, LeaguesNotifyType::OnLeagueEventRewardsUpdate);
    }
    // Posted for any reply that gets this far, even if none of the keys matched.
    Post(this, LeaguesNotifyType::OnDataUpdate);
    if (request) engine::Destroy(request);
    BlockingRequest.reset();
}

// Takes the marker by value because a coroutine copies its parameters into its frame; a reference
// could dangle by the time the wait ends.
engine::Routine LeaguesServerController::ExpireBlockingRequest(engine::Ref<engine::GameObject> marker) {
    co_await engine::RealSeconds{kBlockingRequestLimitSeconds};
    // Ends quietly if the reply has already cleared the marker or a later removal has put its own
    // in place, so an old timer cannot cancel a newer request.
    if (!marker || BlockingRequest.get() != marker.get()) co_return;
    engine::Log::Warning("LEAGUES: no answer to the blocking request; its marker is cleared");
    engine::Destroy(marker.get());
    BlockingRequest.reset();
}

// ---- endpoints ----

void LeaguesServerController::InitialRequest(ReplyCallback onComplete) {
    const std::string player = PlayerId();
    // With no player id nothing is sent, and onComplete is not called.
    if (player.empty()) return;
    DoRequest(RequestType::GET, std::string(api_ns) + clubs_index, Json{{"user_id", player}}, std::move(onComplete),
              true, nullptr, nullptr);
}

void LeaguesServerController::CreateGuild(const Guild& guild, ReplyCallback onComplete) {
    DoRequest(RequestType::POST, std::string(api_ns) + clubs_index,
              Json{{"guild", guild.Encode(EncodableModel::TemplateModel::Server)}, {"user_id", PlayerId()}},
              std::move(onComplete), true, nullptr, nullptr);
}

// Posts no update: a "guild" key in this reply describes another club, and would otherwise be
// announced as OnMyGuildUpdate. The data filter still sees the reply.
void LeaguesServerController::GetOtherGuild(int guildId, int membershipId, ReplyCallback onComplete) {
    DoRequest(RequestType::GET, ClubPath(guildId), Json{{"membership_id", membershipId}, {"user_id", PlayerId()}},
              std::move(onComplete), false, nullptr, nullptr);
}

void LeaguesServerController::UpdateGuildInfo(const Guild& guild, int membershipId, ReplyCallback onComplete) {
    DoRequest(RequestType::PUT, ClubPath(guild.ServerId),
              Json{{"guild", guild.Encode(EncodableModel::TemplateModel::Server)}, {"membership_id", membershipId}},
              std::move(onComplete), true, nullptr, nullptr);
}

// Takes a failure callback so that the caller can learn the points were not accepted. The path
// ends in points_index, which KeptAcrossScenes looks for.
void LeaguesServerController::ContributePoints(int guildId, int points, int membershipId, ReplyCallback onComplete,
                                               FailureCallback onRequestFails) {
    DoRequest(RequestType::POST, ClubPath(guildId, points_index),
              Json{{"points", points}, {"membership_id", membershipId}, {"version", 2}}, std::move(onComplete), true,
              nullptr, std::move(onRequestFails));
}

void LeaguesServerController::ContributePointsNoGuild(int points, int membershipId, ReplyCallback onComplete,
                                                      FailureCallback onRequestFails) {
    DoRequest(RequestType::POST, std::string(api_ns) + clubs_index + non_club_points,
              Json{{"points", points}, {"membership_id", membershipId}, {"version", 2}}, std::move(onComplete), true,
              nullptr, std::move(onRequestFails));
}

void LeaguesServerController::ContributeCoins(int guildId, const engine::Decimal& coins, int membershipId,
                                              ReplyCallback onComplete, std::string requestId) {
    // A caller repeating a contribution can pass the earlier id, so that both requests carry the
    // same request_id; an empty one gets a fresh id on each call.
    if (requestId.empty()) requestId = NewRequestId();
    DoRequest(RequestType::POST, ClubPath(guildId, coins_index),
              Json{{"coins", InvariantText(coins)}, {"membership_id", membershipId}, {"request_id", requestId}},
              std::move(onComplete), true, nullptr, nullptr);
}

void LeaguesServerController::ContributeMultiplier(int guildId, const engine::Decimal& multiplier, int membershipId,
                                                   ReplyCallback onComplete, std::string requestId) {
    if (requestId.empty()) requestId = NewRequestId();
    DoRequest(RequestType::POST, ClubPath(guildId, multiplier_index),
              Json{{"multiplier", InvariantText(multiplier)}, {"membership_id", membershipId},
                   {"request_id", requestId}},
              std::move(onComplete), true, nullptr, nullptr);
}

void LeaguesServerController::JoinGuild(int guildId, ReplyCallback onComplete) {
    DoRequest(RequestType::POST, ClubPath(guildId, clubs_join), Json{{"user_id", PlayerId()}}, std::move(onComplete),
              true, nullptr, nullptr);
}

// Unlike JoinGuild, the club id goes in the body and not in the path.
void LeaguesServerController::JoinPrivateGuild(int guildId, ReplyCallback onComplete) {
    DoRequest(RequestType::POST, std::string(api_ns) + clubs_private_join,
              Json{{"user_id", PlayerId()}, {"guild_id", guildId}}, std::move(onComplete), true, nullptr, nullptr);
}

void LeaguesServerController::PromoteMember(int guildId, int membershipId, int promotedId, ReplyCallback onComplete) {
    DoRequest(RequestType::POST, ClubPath(guildId, co_leaders),
              Json{{"membership_id", membershipId}, {"co_leader_membership_id", promotedId}}, std::move(onComplete),
              true, nullptr, nullptr);
}

// Uses the same path as PromoteMember; only the verb and the id differ. As a DELETE, it carries
// its parameters in the query when sent through the app.
void LeaguesServerController::DemoteMember(int guildId, int membershipId, int demotedId, ReplyCallback onComplete) {
    DoRequest(RequestType::DELETE, ClubPath(guildId, co_leaders),
              Json{{"membership_id", membershipId}, {"co_leader_membership_id", demotedId}}, std::move(onComplete),
              true, nullptr, nullptr);
}

void LeaguesServerController::RemoveGuildMember(int guildId, int membershipId, int removedId,
                                                ReplyCallback onComplete) {
    engine::GameObject* marker = engine::GameObject::Create(kBlockingRequestName);
    // Set before sending, because a transport may answer inside DoRequest, and TryPostUpdate and
    // HandleReply must already find the marker then.
    BlockingRequest = marker;
    DoRequest(RequestType::DELETE, ClubPath(guildId, clubs_members),
              Json{{"membership_id", membershipId}, {"membership_id_to_remove", removedId}}, std::move(onComplete),
              true, marker, nullptr);
    // If the reply came during DoRequest, the marker is already destroyed and no timer is needed.
    // The raw pointer is therefore only compared until the test has passed.
    if (BlockingRequest.get() == marker) StartRoutine(ExpireBlockingRequest(engine::Ref<engine::GameObject>(marker)));
}

// The requestId here is a number placed in the path, unrelated to the random request_id text of
// the contributions.
void LeaguesServerController::AcceptInviteRequest(int requestId, int membershipId, ReplyCallback onComplete) {
    DoRequest(RequestType::POST,
              std::string(api_ns) + clubs_private_join + std::to_string(requestId) + accept_invite,
              Json{{"membership_id", membershipId}}, std::move(onComplete), true, nullptr, nullptr);
}

void LeaguesServerController::RejectInviteRequest(int requestId, int membershipId) {
    // Passes no completion callback, so the outcome shows only through the notifications or the
    // error handling.
    DoRequest(RequestType::POST,
              std::string(api_ns) + clubs_private_join + std::to_string(requestId) + reject_invite,
              Json{{"membership_id", membershipId}}, nullptr, true, nullptr, nullptr);
}

void LeaguesServerController::GetEligibleGuildsToJoin(ReplyCallback onComplete) {
    DoRequest(RequestType::GET, std::string(api_ns) + clubs_open, Json{{"user_id", PlayerId()}},
              std::move(onComplete), true, nullptr, nullptr);
}

void LeaguesServerController::GetGuildsByName(const std::string& query, ReplyCallback onComplete) {
    DoRequest(RequestType::GET, std::string(api_ns) + clubs_search, Json{{"user_id", PlayerId()}, {"q", query}},
              std::move(onComplete), true, nullptr, nullptr);
}

void LeaguesServerController::GetGuildsInMyTier(int guildId, ReplyCallback onComplete) {
    DoRequest(RequestType::GET, ClubPath(guildId, clubs_ranks), Json::object(), std::move(onComplete), true, nullptr,
              nullptr);
}

// The membership id in the path is the profile's ServerId, while user_id in the body is the
// player's own id. The flag first_rew is sent as a JSON boolean, but use_fb_pic as 1 or 0.
void LeaguesServerController::UpdateUserInfo(const MXR::Social::Profile& profile, bool firstReward,
                                             ReplyCallback onComplete) {
    DoRequest(RequestType::PUT, std::string(api_ns) + memberships_index + std::to_string(profile.ServerId),
              Json{{"user_id", PlayerId()},
                   {"name", profile.Name},
                   {"avatar", profile.AvatarId},
                   {"portrait_id", profile.Portrait_ID},
                   {"fbid", profile.FacebookId},
                   {"level", profile.Level},
                   {"first_rew", firstReward},
                   {"golden_currency", profile.goldenCurrency},
                   {"use_fb_pic", profile.UseFacebook ? 1 : 0}},
              std::move(onComplete), true, nullptr, nullptr);
}

// Both answers share one path that differs only in its last word, and onComplete runs for a
// rejection as well.
void LeaguesServerController::ConsumeClubInvite(int profileId, int guildId, bool accepted, ReplyCallback onComplete) {
    DoRequest(RequestType::POST,
              std::string(api_ns) + memberships_index + std::to_string(profileId) + "/invites/" +
                  (accepted ? "accept" : "reject"),
              Json{{"user_id", PlayerId()}, {"guild_id", guildId}}, std::move(onComplete), true, nullptr, nullptr);
}

// ---- chat ----

void LeaguesChatController::GetGuildChat(int guildId, int membershipId, int count, ReplyCallback onComplete) {
    DoRequest(RequestType::GET, ClubPath(guildId, chat_index), Json{{"membership_id", membershipId}, {"count", count}},
              std::move(onComplete), true, nullptr, nullptr);
}

// Raises no notifications, so the sender follows the result through the two callbacks.
// GetGuildChat does post updates, and a "chat" key in its reply raises OnMyGuildChatUpdate.
void LeaguesChatController::SendChat(int guildId, int membershipId, const std::string& message,
                                     ReplyCallback onComplete, FailureCallback onRequestFails) {
    DoRequest(RequestType::POST, ClubPath(guildId, chat_index), Json{{"membership_id", membershipId}, {"message", message}},
              std::move(onComplete), false, nullptr, std::move(onRequestFails));
}

// Posts directly without a request, so a pending blocking request does not hold it back.
void LeaguesNotifyController::Notify(LeaguesNotifyType note) { Post(this, note); }

}  // namespace MXR::Social::Leagues
