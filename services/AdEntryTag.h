/*
 * Names the places a rewarded video or other ad can be opened from and the currencies a video pays
 * out, and declares the functions that turn both into tracked text. The numbers are written out,
 * so a new member takes the next free value, 52 for AdEntryTag, and leaves the others as they are.
 * The spelling varies on purpose-neutral grounds such as "OOC" beside "ooc" and "ad_seen_" beside
 * "ads_seen_"; evening it out would change the tracked vocabulary.
 */
#pragma once
#include <string_view>

// The entry point of a rewarded video. The member names are tracked as the
// video's entry point, so they are part of the analytics vocabulary.
enum class AdEntryTag : int {
    // Zero is also what a value-initialised AdEntryTag holds, so a tag nobody set reads as
    // unknown.
    unknown = 0,
    rewarded_ads_control_auto = 1,
    rewarded_ads_control_settings = 2,
    rewarded_ads_control_button = 3,
    rewarded_popup_auto = 4,
    rewarded_popup_ooc = 5,
    rewarded_popup_button = 6,
    static_post_level = 7,
    static_quit = 8,
    static_minimize = 9,
    banner = 10,
    rewarded_ads_speed_challenge_time = 11,
    rewarded_level_complete = 12,
    rewarded_ads_control_pause = 13,
    rewarded_ads_club_contribute_ooc = 14,
    rewarded_ads_create_club_ooc = 15,
    rewarded_DC_game_retry_OOC = 16,
    rewarded_DC_menu_retry_OOC = 17,
    rewarded_popup_db = 18,
    rewarded_mg_hint_OOC = 19,
    rewarded_mg_continue = 20,
    rewarded_mg_lives = 21,
    rewarded_mg_continue_OOC = 22,
    rewarded_ad_waterfall = 23,
    rewarded_ads_control_level_complete = 24,
    rewarded_alphabet_redraw_OOC = 25,
    rewarded_ads_out_of_words = 26,
    rewarded_ads_pet_escaped = 27,
    rewarded_ads_out_of_lives = 28,
    rewarded_chapter_complete = 29,
    zbl_question_complete = 30,
    rewarded_ads_chapter_complete = 31,
    ad_seen_rewarded_continue = 32,
    ad_seen_rewarded_video_last_category_oog = 33,
    ad_seen_rewarded_video_oog = 34,
    ad_seen_rewarded_video_gems = 35,
    ad_seen_low_gem_balance = 36,
    ad_seen_rewarded_video_category_unlock = 37,
    ad_seen_rewarded_video_prize_balloon = 38,
    zbl_you_betcha_bet_popup = 39,
    rewarded_ads_club_contribute_oog = 40,
    ads_seen_rewarded_club_contribute = 41,
    rewarded_extra_lives = 42,
    ad_seen_rewarded_video_oos = 43,
    ad_seen_rewarded_video_oos_button = 44,
    ad_seen_rewarded_video_extra_life_button = 45,
    ad_seen_rewarded_video_extra_life_button_incorrect_answer = 46,
    gameplay_hint_oog = 47,
    daily_phrase_hint_oog = 48,
    ad_seen_rewarded_love_stories_OOC = 49,
    ad_seen_rewarded_video_last_remove_xs_OOG = 50,
    ad_seen_rewarded_video_primer = 51,
};

// The currency a rewarded video pays out.
enum class CurrencyRewardType : int { Coins = 0, Gems = 1, Spin = 2 };

// The member names, as tracked.
std::string_view AdEntryTagName(AdEntryTag tag);
// The result is a view that does not own its characters, so the text behind it has to outlive the
// caller's use of it.
std::string_view CurrencyRewardTypeName(CurrencyRewardType type);
