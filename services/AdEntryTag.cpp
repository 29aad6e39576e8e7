/*
 * Turns ad entry tags and currency reward types into their text names. Both functions are plain
 * switches over an enum that return views of string literals, so they allocate nothing, share no
 * state and can be called in any order. A value that matches no case falls through to a fixed name
 * after the switch, so the caller gets a usable name and no error signal.
 */
#include "services/AdEntryTag.h"

// Each case returns the enumerator's own spelling, so renaming an enumerator means changing its
// string as well, and anything that compares or stores the text sees the difference. The returned
// view points at a literal with static lifetime, so callers may keep it without copying. There is
// no default label, which lets a compiler that checks enum switches warn when a new tag has no
// case here.
std::string_view AdEntryTagName(AdEntryTag tag) {
    switch (tag) {
        case AdEntryTag::unknown: return "unknown";
        case AdEntryTag::rewarded_ads_control_auto: return "rewarded_ads_control_auto";
        case AdEntryTag::rewarded_ads_control_settings: return "rewarded_ads_control_settings";
        case AdEntryTag::rewarded_ads_control_button: return "rewarded_ads_control_button";
        case AdEntryTag::rewarded_popup_auto: return "rewarded_popup_auto";
        // Letter case is part of the name: this one ends in a lower-case ooc, while others such as
        // rewarded_mg_hint_OOC end in capitals, so a case-sensitive comparison needs the exact
        // form.
        case AdEntryTag::rewarded_popup_ooc: return "rewarded_popup_ooc";
        case AdEntryTag::rewarded_popup_button: return "rewarded_popup_button";
        case AdEntryTag::static_post_level: return "static_post_level";
        case AdEntryTag::static_quit: return "static_quit";
        case AdEntryTag::static_minimize: return "static_minimize";
        case AdEntryTag::banner: return "banner";
        case AdEntryTag::rewarded_ads_speed_challenge_time: return "rewarded_ads_speed_challenge_time";
        case AdEntryTag::rewarded_level_complete: return "rewarded_level_complete";
        case AdEntryTag::rewarded_ads_control_pause: return "rewarded_ads_control_pause";
        case AdEntryTag::rewarded_ads_club_contribute_ooc: return "rewarded_ads_club_contribute_ooc";
        case AdEntryTag::rewarded_ads_create_club_ooc: return "rewarded_ads_create_club_ooc";
        case AdEntryTag::rewarded_DC_game_retry_OOC: return "rewarded_DC_game_retry_OOC";
        case AdEntryTag::rewarded_DC_menu_retry_OOC: return "rewarded_DC_menu_retry_OOC";
        case AdEntryTag::rewarded_popup_db: return "rewarded_popup_db";
        case AdEntryTag::rewarded_mg_hint_OOC: return "rewarded_mg_hint_OOC";
        case AdEntryTag::rewarded_mg_continue: return "rewarded_mg_continue";
        case AdEntryTag::rewarded_mg_lives: return "rewarded_mg_lives";
        case AdEntryTag::rewarded_mg_continue_OOC: return "rewarded_mg_continue_OOC";
        case AdEntryTag::rewarded_ad_waterfall: return "rewarded_ad_waterfall";
        case AdEntryTag::rewarded_ads_control_level_complete: return "rewarded_ads_control_level_complete";
        case AdEntryTag::rewarded_alphabet_redraw_OOC: return "rewarded_alphabet_redraw_OOC";
        case AdEntryTag::rewarded_ads_out_of_words: return "rewarded_ads_out_of_words";
        case AdEntryTag::rewarded_ads_pet_escaped: return "rewarded_ads_pet_escaped";
        case AdEntryTag::rewarded_ads_out_of_lives: return "rewarded_ads_out_of_lives";
        case AdEntryTag::rewarded_chapter_complete: return "rewarded_chapter_complete";
        case AdEntryTag::zbl_question_complete: return "zbl_question_complete";
        // Distinct from rewarded_chapter_complete above; the two differ only by the ads_ part and
        // must not be merged.
        case AdEntryTag::rewarded_ads_chapter_complete: return "rewarded_ads_chapter_complete";
        case AdEntryTag::ad_seen_rewarded_continue: return "ad_seen_rewarded_continue";
        case AdEntryTag::ad_seen_rewarded_video_last_category_oog: return "ad_seen_rewarded_video_last_category_oog";
        case AdEntryTag::ad_seen_rewarded_video_oog: return "ad_seen_rewarded_video_oog";
        case AdEntryTag::ad_seen_rewarded_video_gems: return "ad_seen_rewarded_video_gems";
        case AdEntryTag::ad_seen_low_gem_balance: return "ad_seen_low_gem_balance";
        case AdEntryTag::ad_seen_rewarded_video_category_unlock: return "ad_seen_rewarded_video_category_unlock";
        case AdEntryTag::ad_seen_rewarded_video_prize_balloon: return "ad_seen_rewarded_video_prize_balloon";
        case AdEntryTag::zbl_you_betcha_bet_popup: return "zbl_you_betcha_bet_popup";
        case AdEntryTag::rewarded_ads_club_contribute_oog: return "rewarded_ads_club_contribute_oog";
        // This name starts with ads_seen_, unlike the ad_seen_ names around it, so a prefix test
        // for ad_seen_ does not match it.
        case AdEntryTag::ads_seen_rewarded_club_contribute: return "ads_seen_rewarded_club_contribute";
        case AdEntryTag::rewarded_extra_lives: return "rewarded_extra_lives";
        case AdEntryTag::ad_seen_rewarded_video_oos: return "ad_seen_rewarded_video_oos";
        case AdEntryTag::ad_seen_rewarded_video_oos_button: return "ad_seen_rewarded_video_oos_button";
        case AdEntryTag::ad_seen_rewarded_video_extra_life_button: return "ad_seen_rewarded_video_extra_life_button";
        case AdEntryTag::ad_seen_rewarded_video_extra_life_button_incorrect_answer: return "ad_seen_rewarded_video_extra_life_button_incorrect_answer";
        case AdEntryTag::gameplay_hint_oog: return "gameplay_hint_oog";
        case AdEntryTag::daily_phrase_hint_oog: return "daily_phrase_hint_oog";
        case AdEntryTag::ad_seen_rewarded_love_stories_OOC: return "ad_seen_rewarded_love_stories_OOC";
        case AdEntryTag::ad_seen_rewarded_video_last_remove_xs_OOG: return "ad_seen_rewarded_video_last_remove_xs_OOG";
        case AdEntryTag::ad_seen_rewarded_video_primer: return "ad_seen_rewarded_video_primer";
    }
    // Reached when the value matches no case, for example an unlisted integer cast to the enum.
    // The text equals that of AdEntryTag::unknown, so a caller cannot tell the two apart from the
    // name.
    return "unknown";
}

// Works like AdEntryTagName, with the same static lifetime for the result, but its names are
// capitalised.
std::string_view CurrencyRewardTypeName(CurrencyRewardType type) {
    switch (type) {
        case CurrencyRewardType::Coins: return "Coins";
        case CurrencyRewardType::Gems: return "Gems";
        case CurrencyRewardType::Spin: return "Spin";
    }
    // An unlisted value is reported as Coins, so this result alone does not prove that the type
    // was CurrencyRewardType::Coins.
    return "Coins";
}
