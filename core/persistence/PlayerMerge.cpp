// The player's merge with the server's copy of the record: the identity and
// status values are always taken, the progress and wallet values together and
// only when the server is trusted for this answer. A value that does not parse
// skips only its own key (logged); the merge, the save and the messages go on.
#include <algorithm>
#include <cctype>
#include <memory>

#include "core/app/NotificationCenter.h"
#include "core/persistence/Player.h"
#include "core/persistence/ServerValues.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/prefs/PlayerPrefs.h"
#include "services/AdsManager.h"
#include "services/DeviceIdPlugin.h"

namespace {

// A single space, not an empty text, marks a record whose id may still be taken from the server.
constexpr const char* kUnnamedId = " ";
constexpr float kTrustingServerDataDelay = 3.0f;

// The unsigned char parameter matters: tolower is undefined for negative char values. Lower-casing
// is needed because NetworkPurchaser() compares with exactly "true", so an answer of "True" would
// otherwise count as no.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return text;
}

}  // namespace

void Player::UpdateData(const engine::Json& diff) {
    server_values::Reader in(diff, "Player.UpdateData");
    if (auto serverId = in.ReadText("id"); serverId && id == kUnnamedId) id = *serverId;
    in.TakeText("support", support);
    in.TakeBool("hacker", isHacker);
    if (const engine::Json* type = in.Find("hacker_type"); type && !type->is_null()) in.TakeText("hacker_type", hackerType);
    in.TakeBool("troll", isTroll);
    if (auto purchaser = in.ReadText("network_purchaser")) network_purchaser = Lower(*purchaser);
    in.TakeText("ex_n", experiment_name);
    if (auto upgrade = in.ReadBool("client_upgrade"); upgrade && *upgrade) {
        engine::Log::Info("Player: Client Update Found");
        // Still the local total here; a trusted answer can raise it only later, in
        // ProcessRemainingAttributes.
        if (total_purchased > 0) {
            const std::string version = DeviceIdPlugin::GetClientVersion();
            if (version == "1.113") AdsManager::AddAdsWatchedFromVersionUpdate();
            else if (version == "1.123") AdsManager::AddPurchaseCooldownFromVersionUpdate();
        }
    }
    // The larger value wins: with 5 stored, an answer of 3 changes nothing and 8 gives 8.
    if (auto revenue = in.ReadInt("total_sub_p"); revenue && *revenue > total_revenue_sub) total_revenue_sub = *revenue;
    properties_->UpdateData(diff);
    ProcessRemainingAttributes(diff);
}

void Player::ProcessRemainingAttributes(const engine::Json& diff) {
    server_values::Reader in(diff, "Player.ProcessRemainingAttributes");
    // An answer without a level ends here, before forceUpdateFromServer is looked at, so a pending
    // forced update waits for an answer that has one.
    if (!in.Has("level")) return;
    bool trust = false;
    if (auto overrideData = in.ReadBool("override_user_data"); overrideData && *overrideData) {
        trust = true;
    } else if (forceUpdateFromServer) {
        // Cleared before the merge, so one request forces one answer. When override_user_data
        // decides instead, the flag is left as it was.
        forceUpdateFromServer = false;
        trust = true;
    } else {
        trust = ShouldTakeServerData(diff);
    }
    if (trust) TrustServerData(diff);
}

// Either value being strictly ahead is enough, and equal values keep the local record. With local
// level 40 and 4.99 purchased against server level 38 and 9.99, the purchase test passes, and
// TrustServerData then also sets the level to 38.
bool Player::ShouldTakeServerData(const engine::Json& diff) {
    server_values::Reader in(diff, "Player.ShouldTakeServerData");
    if (auto serverLevel = in.ReadInt("level"); serverLevel && *serverLevel > level()) return true;
    if (auto serverPurchases = in.ReadFloat("total_purchase"); serverPurchases && total_purchased < *serverPurchases)
        return true;
    return false;
}

void Player::TrustServerData(const engine::Json& diff) {
    server_values::Reader in(diff, "Player.TrustServerData");
    // An unreadable level sets the current one again, so the effects of SetLevel happen in both
    // cases.
    if (auto serverLevel = in.ReadInt("level")) SetLevel(*serverLevel);
    else SetLevel(level());
    if (auto coins = in.ReadDecimal("credits")) SetCredits(*coins);
    // Written to the field directly, because SetStars would also update the league profile and run
    // a lite save in the middle of the merge.
    if (auto serverStars = in.ReadInt("stars"); serverStars && *serverStars > _stars) _stars = *serverStars;
    if (auto points = in.ReadInt("bonus_reward_points"); points && *points > _bonusRewardPoints)
        _bonusRewardPoints = *points;
    if (auto serverGems = in.ReadInt("gems")) gems = std::max(0, *serverGems);
    in.TakeInt("dc_stars", dcStars);
    // A missing key resets the experience to zero, while a present value that does not parse keeps
    // the current one.
    if (in.Has("experience_bind")) in.TakeDecimal("experience_bind", _experience);
    else _experience = engine::Decimal();
    if (auto purchases = in.ReadFloat("total_purchase"); purchases && *purchases > total_purchased)
        total_purchased = *purchases;
    // With 10 local plays and 12 on the server the result is 13. The sum is made in long long so
    // that a server value of 2147483647 is capped instead of overflowing.
    if (auto plays = in.ReadInt("lifetime_plays"); plays && *plays > lifetimePlays)
        lifetimePlays = static_cast<int>(std::min<long long>(static_cast<long long>(*plays) + 1, MaxLifetimePlays));
    if (in.Has("free_item")) engine::PlayerPrefs::SetInt(Player::key_got_free_item, 1);
    // 2 means ads removed, so a server value of 1 cannot take away a local removal.
    if (auto noAds = in.ReadInt("no_ads"); noAds && *noAds >= 2) no_ads = *noAds;
    if (auto progress = in.ReadInt("level_progress")) SetLevelProgress(*progress);
    in.TakeBool("same_purchases", samePurchases);
    in.TakeText("challenge_data", _challengeData);
    if (auto days = in.ReadInt("continue_played_days")) _continue_played_days = static_cast<float>(*days);
    if (auto days = in.ReadInt("before_yesterday_played_days")) _before_yesterday_played_days = static_cast<float>(*days);
    in.TakeText("email", email);
    in.TakeUnixDate("last_purchase", last_purchase);
    in.TakeInt("num_purchases", num_purchase);
    in.TakeInt("rvp_progress", rvp_progress);
    in.TakeText("rvp_unlock_time", rvp_unlock_time);

    // The bag merges first so that SaveState stores both halves of the record together.
    properties_->TrustServerData(diff);
    SaveState();
    if (NotificationCenter* bus = NotificationCenter::DefaultCenter()) {
        // The message is delivered later, so it owns a copy of the answer instead of pointing at
        // the caller's object.
        auto data = std::make_shared<engine::Json>(engine::Json::object());
        (*data)["response"] = diff;
        bus->PostNotificationDelayed(nullptr, "TrustingServerData", data, kTrustingServerDataDelay);
    }
}
