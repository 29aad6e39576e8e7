/*
 * Holds the fixed list of milestone names and finds one by a piece of its text. Current builds the
 * shared set from kNames on first use, and FirstNameContaining walks the entries from the front,
 * so the order of the table decides which of several matching names wins. Adding or moving a name
 * can therefore change the answer of an existing search.
 */
#include "core/app/AttributionEventConfig.h"

namespace {

// The milestone names in their declared order.
constexpr const char* kNames[] = {
    "daily_bonus", "hint_used", "hint_used_16", "hint_used_20", "hint_used_25", "hint_used_30", "hint_used_35",
    "hint_used_40", "hint_used_50", "struggle_hint_used", "sound_on", "sound_off", "special_category_start_1",
    "special_category_start_2", "special_category_start_3", "revenue_iap", "first_purchase", "repeat_purchaser",
    "purchase_199", "purchase_099", "purchase_299", "purchase_399", "purchase_499", "purchase_599",
    "purchase_799", "purchase_999", "purchase_1199", "purchase_1499", "purchase_1699", "purchase_1999",
    "purchase_2999", "purchase_4999", "purchase_7999", "purchase_9999", "purchase_19999",
    "total_purchase_threshold_50", "total_purchase_threshold_100", "total_purchase_threshold_500",
    "total_purchase_threshold_1000", "subscription_purchase", "purchase_bundle", "purchase_gems",
    "purchase_499_starter_pack", "purchase_food", "purchase_2499", "purchase_piggy_nonbuyer",
    "purchase_piggy_lapse1", "purchase_piggy_lapse2", "purchase_piggy_lapse3", "d1_subscription_purchase",
    "d3_subscription_purchase", "ad_seen_non_rewarded", "fb_login", "ad_seen_all", "ad_seen_rewarded_video",
    "ad_seen_interstitial", "ad_seen_banner", "rewarded_video_05", "rewarded_video_10", "rewarded_video_15",
    "rewarded_video_20", "rewarded_video_25", "rewarded_video_50", "rewarded_video_100", "rewarded_video_250",
    "rewarded_video_500", "ad_clicked_05", "ad_clicked_10", "ad_clicked_15", "ad_clicked_20", "ad_clicked_30",
    "ad_clicked_50", "ad_clicked_100", "ad_disabled_rewarded", "d1_ad_clicked_10", "d1_rewarded_video_05",
    "d3_ad_clicked_10", "d3_rewarded_video_05", "retention_d1", "retention_d2", "retention_d3", "retention_d6",
    "retention_d7", "retention_d30", "retention_d2_consecutive", "retention_d3_consecutive",
    "retention_d6_consecutive", "retention_d7_consecutive", "purchase_retention_0101",
    "purchase_retention_1007", "level_2", "level_3", "level_4", "level_5", "level_6", "level_7", "level_8",
    "level_9", "level_10", "level_20", "level_30", "level_40", "level_50", "level_60", "level_70", "level_80",
    "level_90", "level_100", "level_200", "level_300", "level_400", "level_500", "level_600", "level_700",
    "level_800", "level_900", "level_1000", "level_1250", "level_1500", "level_2000", "d1_lvl_100",
    "d3_lvl_100", "iq_milestone_1", "iq_milestone_2", "iq_milestone_3", "iq_milestone_4", "coin_spent2000",
    "coin_spent3000", "coin_spent4000",
};

}  // namespace

// The reference is not const and every caller gets the same object, so a token filled in through
// it is seen by all later users.
AttributionEventConfig& AttributionEventConfig::Current() {
    // The language runs this initialiser once, even when several threads make the first call
    // together.
    static AttributionEventConfig config = [] {
        AttributionEventConfig c;
        for (const char* name : kNames) c.entries.push_back({name, ""});
        return c;
    }();
    return config;
}

std::optional<std::string> AttributionEventConfig::FirstNameContaining(std::string_view text) const {
    // The text may stand anywhere in the name. In the built-in set "199" is also in purchase_1199
    // and purchase_1999, but purchase_199 comes first and wins; "level_1" gives level_10, and
    // empty text matches the first entry, daily_bonus.
    for (const Entry& e : entries)
        if (e.name.find(text) != std::string::npos) return e.name;
    return std::nullopt;
}
