/*
 * Maps a purchase point to its rewarded-video offer: the entry tag, the analytics event and the
 * reward currency. The three lookups are independent, hold no state and answer for every point,
 * since a point without a rule of its own gets a general default. Two of them test numeric ranges
 * before their switch.
 */
#include "services/AdsUIController.h"

namespace {
using P = TrackerPurchasePoints;

// The range tests work on raw enum values, so renumbering TrackerPurchasePoints moves points in or
// out of the groups without a compile error.
int N(P point) { return static_cast<int>(point); }
// The mini-game hint points (23 to 25, 28 to 30) and continue points (39 to 44).
bool MiniGameHint(P point) { return (N(point) >= 23 && N(point) <= 25) || (N(point) >= 28 && N(point) <= 30); }
bool MiniGameContinue(P point) { return N(point) >= 39 && N(point) <= 44; }
}  // namespace

AdEntryTag AdsUIController::GetTagForPurchasePoint(TrackerPurchasePoints point) {
    // Ranges win over the switch: 24 returns here, while 26 and 27 lie in the gap and go on.
    if (MiniGameHint(point)) return AdEntryTag::rewarded_mg_hint_OOC;
    if (MiniGameContinue(point)) return AdEntryTag::rewarded_mg_continue_OOC;
    switch (point) {
        case P::Club_Contribute_OOC: return AdEntryTag::rewarded_ads_club_contribute_ooc;
        case P::Club_Create_OOC: return AdEntryTag::rewarded_ads_create_club_ooc;
        case P::spin_button_oos: return AdEntryTag::ad_seen_rewarded_video_oos_button;
        case P::spin_end_oos: return AdEntryTag::ad_seen_rewarded_video_oos;
        case P::Love_Stories_OOC: return AdEntryTag::ad_seen_rewarded_love_stories_OOC;
        default: return AdEntryTag::rewarded_popup_ooc;
    }
}

std::string AdsUIController::GetFreeCoinsEventForPurchasePoint(TrackerPurchasePoints point) {
    // Continue points have no test here, so 39 to 44 go on to the switch, unlike in the tag
    // lookup.
    if (MiniGameHint(point)) return "ad_seen_rewarded_video_mg_ooc";
    switch (point) {
        case P::Club_Contribute_OOC: return "ad_seen_rewarded_club_contribute";
        case P::Club_Create_OOC: return "ad_seen_rewarded_club_create";
        case P::Game_DailyChallengeRetry_OOC: return "ad_seen_rewarded_dc_game_retry_ooc";
        case P::Menu_DailyChallengeRetry_OOC: return "ad_seen_rewarded_dc_menu_retry_ooc";
        case P::wfo_streak_saver_ooc: return "ad_seen_rewarded_streak_saver_ooc";
        case P::Love_Stories_OOC: return "ad_seen_rewarded_love_stories_ooc";
        default: return "ad_seen_rewarded_video_ooc";
    }
}

CurrencyRewardType AdsUIController::GetCurrencyRewardForPurchasePoint(TrackerPurchasePoints point) {
    return point == P::OOG_library_book_pack ? CurrencyRewardType::Gems : CurrencyRewardType::Coins;
}
