/*
 * Runs the stars leaderboard from registration to display. A routine started at creation waits for
 * the player, Initialize posts the player's id, and a successful answer leads to Refresh, which
 * sends a GET either at once or after a PUT that resynchronises the lifetime value. An accepted
 * reply goes through OnLeaderboardDataUpdated to ParseData, which replaces the stored ranking, and
 * then a notification tells listeners. The lifetime value kept from one reply decides whether the
 * next lifetime Refresh needs the PUT.
 */
#include "social/competition/KVLeaderboardManager.h"

#include <charconv>

#include "core/app/App.h"
#include "core/app/CompanyDevices.h"
#include "core/app/KVManagerLoader.h"
#include "core/app/NotificationCenter.h"
#include "core/net/JsonApiRequester.h"
#include "core/net/ServerHandler.h"
#include "core/persistence/Player.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Templates.h"
#include "engine/text/Region.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "social/competition/KVLeaderboardWindow.h"
#include "social/leagues/SocialManager.h"
#include "ui/windows/LevelCompletePopup.h"
#include "ui/windows/MXRWindow.h"
#include "ui/windows/WindowTypeName.h"

namespace {

using engine::Json;

// Numbers arrive as numbers or as their text; whatever does not read as a
// whole number counts as 0.
int NumberOf(const Json& value) {
    // Integers are turned into text first so that both forms share one range check: 3000000000
    // does not fit an int and gives 0 instead of a wrapped value. A floating-point number such as
    // 3.0 also gives 0.
    std::string text;
    if (value.is_string())
        text = value.get<std::string>();
    else if (value.is_number_integer())
        text = engine::Dump(value);
    else
        return 0;
    int out = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // The whole text has to be consumed: "42" gives 42, while "42 stars", "4.2", "+7" and an empty
    // text give 0.
    return ec == std::errc() && ptr == end ? out : 0;
}

std::string TextOf(const Json& value) {
    if (value.is_string()) return value.get<std::string>();
    // Without this case a null would be dumped as the word "null" and shown as a name.
    if (value.is_null()) return {};
    return engine::Dump(value);
}

// An empty id stands for "no player yet"; ReadyToRegister relies on that.
std::string PlayerId() {
    ::Player* player = App::Player();
    return player ? player->id : std::string();
}

}  // namespace

std::string KVLeaderboardManager::GeoTypeName(LeaderboardGeoType type) {
    return type == LeaderboardGeoType::Country ? "country" : "global";
}

std::string KVLeaderboardManager::IntervalName(LeaderboardInterval interval) {
    return interval == LeaderboardInterval::Lifetime ? "lifetime" : "monthly";
}

// The two flags are true only while nothing, or -1, is stored under their keys; a stored 0 or 1
// turns them off. They do not depend on the server, so they are read without waiting for the
// routine.
void KVLeaderboardManager::InitMonoSingleton() {
    StartRoutine(InitializeWhenReady());
    canShowLeaderBoardFTUX = engine::PlayerPrefs::GetInt(kLeaderboardFtuxKey, -1) == -1;
    canShowPlayerProfileFTUX = engine::PlayerPrefs::GetInt(kProfileFtuxKey, -1) == -1;
}

bool KVLeaderboardManager::ReadyToRegister() {
    if (!App::ApiRequester() || PlayerId().empty()) return false;
    // The player's id and session are the back-end's once a user sync has answered.
    ServerHandler* sync = ServerHandler::Existing();
    // With no ServerHandler in existence there is no sync to wait for, so the player's id alone is
    // enough.
    return !sync || sync->AnsweredOnce();
}

engine::Routine KVLeaderboardManager::InitializeWhenReady() {
    // Made with the start-up's managers, before the player is loaded and
    // synced: a registration before then could only be refused.
    co_await engine::Until{[] { return ReadyToRegister(); }};
    Initialize();
}

void KVLeaderboardManager::Initialize() {
    GeoType = LeaderboardGeoType::Global;
    Interval = LeaderboardInterval::Monthly;
    harbrook::net::JsonApiRequester* requester = App::ApiRequester();
    if (!requester) return;
    // The answer may come after the manager is gone, so each callback tests this reference before
    // touching a member.
    engine::Ref<KVLeaderboardManager> self(this);
    requester->DoPost(
        kPath, Json{{"user_id", PlayerId()}},
        [self](const std::string&, const std::shared_ptr<Json>& reply) {
            if (!self || !reply || !reply->is_object()) return;
            // A missing "success" counts as failure, and then no ranking is requested. Passing
            // true forces the resync, since lifetimeBalance holds no server value yet.
            if (engine::GetBool(*reply, "success", false))
                self->Refresh(LeaderboardGeoType::Global, LeaderboardInterval::Monthly, true);
        },
        kTimeout);
}

// The chosen type and interval are stored before anything is sent, so they describe the ranking
// asked for, not the one last received.
void KVLeaderboardManager::Refresh(LeaderboardGeoType geoType, LeaderboardInterval interval, bool toInitialize) {
    GeoType = geoType;
    Interval = interval;
    const std::string path = std::string(kPath) + "/" + PlayerId();
    const Json query{{"type", GeoTypeName(geoType)}, {"interval", IntervalName(interval)}};
    ::Player* player = App::Player();
    const int localStars = player ? player->stars() : 0;
    // With a stored lifetime value of 120 and 135 local stars, a Lifetime request sends the PUT
    // first, while a Monthly one goes straight to the GET.
    const bool resync =
        toInitialize || (interval == LeaderboardInterval::Lifetime && playerInfo_Self.lifetimeBalance != localStars);
    if (!resync) {
        SendGet(path, query);
        return;
    }
    engine::Log::Warning("Lifetime value resync, is this a Initialize call: " +
                         std::string(toInitialize ? "True" : "False") +
                         " From Last Get: " + std::to_string(playerInfo_Self.lifetimeBalance) +
                         ", Local value: " + std::to_string(localStars));
    engine::Log::Warning(std::string("Has League info updated: ") + (LeagueInfoAlreadyUpdated ? "True" : "False"));
    harbrook::net::JsonApiRequester* requester = App::ApiRequester();
    if (!requester) return;
    // Path and query are copied into the callback because both are locals that end with this call,
    // before the PUT is answered.
    engine::Ref<KVLeaderboardManager> self(this);
    // The resync's answer is not read: whatever it says, the ranking follows.
    requester->DoPut(
        path, Json{{"value", 0}, {"update_lifetime", "true"}},
        [self, path, query](const std::string&, const std::shared_ptr<Json>&) {
            if (self) self->SendGet(path, query);
        },
        kTimeout);
}

void KVLeaderboardManager::SendGet(const std::string& path, const Json& query) {
    harbrook::net::JsonApiRequester* requester = App::ApiRequester();
    if (!requester) return;
    engine::Ref<KVLeaderboardManager> self(this);
    requester->DoGet(
        path,
        [self](const std::string& url, const std::shared_ptr<Json>& reply) {
            if (self) self->OnLeaderboardDataUpdated(url, reply);
        },
        false, false, &query, kTimeout);
}

// The reply is checked before ParseData clears anything, so a failed request leaves the previous
// ranking in place. "success" has to be a JSON boolean; the text "true" is turned away.
void KVLeaderboardManager::OnLeaderboardDataUpdated(const std::string&, const std::shared_ptr<Json>& reply) {
    if (!reply || !reply->is_object()) return;
    auto success = reply->find("success");
    if (success == reply->end() || !success->is_boolean() || !success->get<bool>()) return;
    ParseData(*reply);
    // Has to follow ParseData, which replaces the player's own row with a blank one and reads no
    // name or avatar for it.
    playerInfo_Self.setName(MXR::Social::SocialManager::ProfileName());
    playerInfo_Self.setAvatar(MXR::Social::SocialManager::AvatarID());
    // Posted last, so listeners find the ranking and the player's row complete.
    if (NotificationCenter* center = NotificationCenter::DefaultCenter())
        center->PostNotification(this, REFRESH_LEADERBOARD);
}

void KVLeaderboardManager::ParseData(const Json& reply) {
    // Fields the reply leaves out fall back to their defaults instead of keeping old values:
    // without "lifetime_value" the balance is 0, and the next Lifetime request resynchronises if
    // the player has stars.
    ResetData();
    if (CompanyDevices* devices = CompanyDevices::Instance(); devices && devices->CompanyDevice()) {
        QAHACK_RawLeaderboardData = engine::DumpIndented(reply);
        QAHack_LastLeaderboardDataTime = ServerHandler::ServerTime();
    }
    if (!reply.is_object()) return;
    // The country is not part of ResetData, so a reply without one keeps the last known value.
    if (auto it = reply.find("country"); it != reply.end() && !it->is_null()) currentCountry = TextOf(*it);
    if (auto it = reply.find("total"); it != reply.end()) playerInfo_Self.setApples(NumberOf(*it));
    if (auto it = reply.find("lifetime_value"); it != reply.end()) playerInfo_Self.lifetimeBalance = NumberOf(*it);
    if (auto it = reply.find("rank"); it != reply.end()) playerInfo_Self.setRank(NumberOf(*it));
    auto rankings = reply.find("rankings");
    if (rankings == reply.end() || !rankings->is_array()) return;
    // Each array element adds one entry, even one that is not an object, which stays at its
    // defaults; the list therefore has as many rows as the reply.
    for (const Json& row : *rankings) {
        LeaderboardPlayerInfo info;
        if (row.is_object()) {
            if (auto it = row.find("rank"); it != row.end()) info.setRank(NumberOf(*it));
            if (auto it = row.find("name"); it != row.end()) info.setName(TextOf(*it));
            if (auto it = row.find("value"); it != row.end() && !it->is_null()) info.setApples(NumberOf(*it));
            if (auto it = row.find("avatar_id"); it != row.end()) info.setAvatar(NumberOf(*it));
            // The presence of the key marks the player's own row. The local profile is applied
            // after the server's name and avatar so that it wins over them.
            if (row.contains("is_me")) {
                info.setName(MXR::Social::SocialManager::ProfileName());
                info.setAvatar(MXR::Social::SocialManager::AvatarID());
            }
        }
        rankedPlayerInfoList.push_back(std::move(info));
    }
}

void KVLeaderboardManager::ResetData() {
    // Assigning a new object clears the inherited rank, name and apples together with
    // lifetimeBalance.
    playerInfo_Self = LeaderboardPlayerInfo_Self();
    rankedPlayerInfoList.clear();
}

void KVLeaderboardManager::ShowLeaderboardWindow() {
    MetaGameBehavior& meta = MetaGameBehavior::Current();
    if (MXRWindow* levelComplete = meta.getWindowInQueueLevelComplete()) {
        // A queued window without a LevelCompletePopup component falls through to the ordinary way
        // of opening below.
        if (auto* stacking = levelComplete->GetComponent<LevelCompletePopup>()) {
            stacking->OpenStackingMonolith<KVLeaderboardWindow>();
            return;
        }
    }
    meta.ShowUGUIMonolith(WindowTypeName<KVLeaderboardWindow>(), true);
}

// Changes the selection only; the stored ranking stays as it was until a Refresh is answered.
void KVLeaderboardManager::ResetLeaderboardGeoAndInterval() {
    GeoType = LeaderboardGeoType::Global;
    Interval = LeaderboardInterval::Monthly;
}

std::string KVLeaderboardManager::LeaderBoardCountry() const {
    std::string code, error;
    if (engine::ThreeLetterRegionCode(currentCountry, code, error)) return code;
    engine::Log::Error(error);
    return currentCountry;
}

// The template path given to the loader has to be the one registered with Templates, hence the
// shared constant.
void KVLeaderboardManager::Register() {
    engine::TypeRegistry::Register<KVLeaderboardManager>("KVLeaderboardManager");
    engine::Templates::Register(kTemplatePath,
                                [](engine::GameObject& root) { root.AddComponent<KVLeaderboardManager>(); });
    // The main title ranks its players by stars.
    KVManagerLoader::AddManagerTemplate(kTemplatePath, {Kavelin::GameNames::Zorbalee});
}
