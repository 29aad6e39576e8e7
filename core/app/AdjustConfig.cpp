/*
 * Maps a fixed list of event names to token texts and loads them from JSON for two platforms. The
 * name table and the token array run in parallel: position i in one belongs to position i in the
 * other, and lookup, reading and linking all rely on that. Read fills the tokens first; LinkTokens
 * then passes the Android set on to a callback.
 */
#include "core/app/AdjustConfig.h"

#include "engine/base/Log.h"
#include "engine/json/Json.h"

namespace {
// The order here is the order of linking and the index into tokens_. The size must stay equal to
// kFieldCount: one name too many does not compile, while one too few leaves an empty name at the
// end.
constexpr std::array<std::string_view, AdjustProductConfig::kFieldCount> kNames{
    "daily_bonus", "hint_used", "hint_used_16", "hint_used_20",
    "hint_used_25", "hint_used_30", "hint_used_35", "hint_used_40",
    "hint_used_50", "struggle_hint_used", "subscription_purchase", "purchase_499_starter_pack",
    "revenue_iap", "first_purchase", "repeat_purchaser", "purchase_099",
    "purchase_199", "purchase_299", "purchase_399", "purchase_499",
    "purchase_599", "purchase_799", "purchase_999", "purchase_1199",
    "purchase_1499", "purchase_1699", "purchase_1999", "purchase_2999",
    "purchase_4999", "purchase_9999", "purchase_19999", "total_purchase_threshold_50",
    "total_purchase_threshold_100", "total_purchase_threshold_500", "total_purchase_threshold_1000", "purchase_gems",
    "purchase_bundle", "sound_on", "sound_off", "purchase_food",
    "purchase_2499", "purchase_piggy_nonbuyer", "purchase_piggy_lapse1", "purchase_piggy_lapse2",
    "purchase_piggy_lapse3", "d1_subscription_purchase", "d3_subscription_purchase", "ad_seen_non_rewarded",
    "fb_login", "ad_seen_all", "ad_seen_rewarded_video", "ad_seen_interstitial",
    "ad_seen_banner", "rewarded_video_05", "rewarded_video_10", "rewarded_video_15",
    "rewarded_video_20", "rewarded_video_25", "rewarded_video_50", "rewarded_video_100",
    "rewarded_video_250", "rewarded_video_500", "ad_clicked_05", "ad_clicked_10",
    "ad_clicked_15", "ad_clicked_20", "ad_clicked_30", "ad_clicked_50",
    "ad_clicked_100", "ad_disabled_rewarded", "d1_ad_clicked_10", "d3_ad_clicked_10",
    "d1_rewarded_video_05", "d3_rewarded_video_05", "retention_d1", "retention_d2",
    "retention_d3", "retention_d6", "retention_d7", "retention_d30",
    "retention_d2_consecutive", "retention_d3_consecutive", "retention_d6_consecutive", "retention_d7_consecutive",
    "purchase_retention_0101", "purchase_retention_1007", "level_2", "level_3",
    "level_4", "level_5", "level_6", "level_7",
    "level_8", "level_9", "level_10", "level_20",
    "level_30", "level_40", "level_50", "level_60",
    "level_70", "level_80", "level_90", "level_100",
    "level_200", "level_300", "level_400", "level_500",
    "level_600", "level_700", "level_800", "level_900",
    "level_1000", "level_1250", "level_1500", "level_2000",
    "d1_lvl_100", "d3_lvl_100", "iq_milestone_1", "iq_milestone_2",
    "iq_milestone_3", "iq_milestone_4", "coin_spent2000", "coin_spent3000",
    "coin_spent4000", "special_category_start_1", "special_category_start_2", "special_category_start_3",
    "purchase_7999",
};
}  // namespace

std::span<const std::string_view> AdjustProductConfig::FieldNames() { return kNames; }

// Linear search by exact, case-sensitive name: "hint_used" stops at index 1 and yields tokens_[1].
// The pointer refers into this object, so it must not outlive it.
const std::string* AdjustProductConfig::Get(std::string_view name) const {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return &tokens_[i];
    return nullptr;
}

std::string* AdjustProductConfig::Get(std::string_view name) {
    // Reuses the const search; casting const away is valid because this overload runs only on a
    // non-const object.
    return const_cast<std::string*>(static_cast<const AdjustProductConfig*>(this)->Get(name));
}

void AdjustProductConfig::Read(const engine::Json& json) {
    // Anything but an object leaves all tokens as they were.
    if (!json.is_object()) return;
    for (size_t i = 0; i < kNames.size(); ++i) {
        auto it = json.find(std::string(kNames[i]));
        // A missing key keeps the earlier token, so a second Read overlays the first instead of
        // clearing it. A value that is not text also keeps it, with a warning.
        if (it == json.end()) continue;
        if (it->is_string())
            tokens_[i] = it->get<std::string>();
        else
            engine::Log::Warning("AdjustProductConfig: ignored " + std::string(kNames[i]) + " of the wrong type");
    }
}

void AdjustConfig::LinkTokens(const TokenSink& addEventToken) const {
    // Calling an empty std::function would throw, so no sink means no work. The dereference below
    // needs no null check because each name comes from the table that Get searches. Empty tokens
    // are handed over too.
    if (!addEventToken) return;
    for (std::string_view name : AdjustProductConfig::FieldNames())
        addEventToken(std::string(name), *Free_Android.Get(name));
}

void AdjustConfig::Read(const engine::Json& json) {
    if (!json.is_object()) return;
    if (auto it = json.find("Free_Android"); it != json.end()) Free_Android.Read(*it);
    if (auto it = json.find("Free_Ios"); it != json.end()) Free_Ios.Read(*it);
}
