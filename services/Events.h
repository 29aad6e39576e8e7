/*
 * Holds the analytics names as compile-time strings, with no state and no logic apart from All,
 * which hands them out as one array. Callers pick a constant by its identifier, while the text on
 * the right is what gets sent, and the two do not always agree. A new name has to go into three
 * places: the constant, kCount and the list in All. When a report has to be traced back to the
 * code, search for the text, not for the identifier.
 */
#pragma once
// The analytics event and property names, sent exactly as written (case,
// blanks and underscores count). Three hold a "{0}" the caller fills; "level"
// is a stem that callers extend with "_" and a level number.
#include <array>

// No object of this class is needed, as every member is static. Static constexpr data members are
// implicitly inline since C++17, so many source files can include the header without a separate
// definition. Compare names by their text, for instance through std::string_view: == on two const
// char* compares addresses, and equal literals in different places need not share one.
class Events {
public:
    // Names here start out in title case with blanks, and from APP_LAUNCHED on many are in lower
    // case with underscores. The border is not strict: "Ad Revenue" stands among lower case names
    // and "ad_impression" among title case ones. Use the constant instead of working out the text
    // from the identifier.
    static constexpr const char* PLAY_PORTRAIT = "Play Portrait";
    static constexpr const char* PLAY_LANDSCAPE = "Play Landscape";
    // Its counterpart APP_CLOSED is written "App closed" with a small c. The two do not follow one
    // pattern, so a search for "App Closed" finds nothing.
    static constexpr const char* APP_OPENED = "App Opened";
    static constexpr const char* LOGIN = "Login";
    static constexpr const char* SIGN_UP = "Sign Up";
    static constexpr const char* BUCKET = "Bucket";
    // This is a label alone; the value that goes with it comes from the caller. Events and
    // properties share the type const char*, so the compiler accepts one where the other is meant,
    // and the caller has to keep them apart.
    static constexpr const char* PROCESSOR_TYPE = "Processor Type";
    static constexpr const char* PROCESSOR_COUNT = "Processor Count";
    static constexpr const char* SYSTEM_MEMORY_SIZE = "System Memory Size";
    static constexpr const char* GRAPHICS_MEMORY_SIZE = "Graphics Memory Size";
    static constexpr const char* GRAPHICS_DEVICE_NAME = "Graphics Device Name";
    static constexpr const char* GRAPHICS_DEVICE_VENDOR = "Graphics Device Vendor";
    static constexpr const char* GAME_INITIATED = "Game Initiated";
    static constexpr const char* VIP_POINTS_COLLECTED = "Vip Points Collected";
    static constexpr const char* DEEPLINK_PARSED = "Deeplink Parsed";
    static constexpr const char* LUCKY_DAY = "Lucky Day";
    static constexpr const char* REVIEW_PROMPT = "Review Prompt";
    static constexpr const char* TRANSACTION = "Transaction";
    static constexpr const char* TRANSACTION_FAILED = "Transaction Failed";
    static constexpr const char* NAME = "Name";
    static constexpr const char* PURCHASE_CREDITS = "Purchase Credits";
    static constexpr const char* PERIODIC_CREDITS = "Periodic Credits";
    // A complete name, to be sent as it stands. LEVEL_UP_0 further down is the variant with a
    // place for a value, and LEVEL_REACHED is the stem for level numbers; the three give different
    // texts, such as "Level Up", "Level Up 7" and "level_7".
    static constexpr const char* LEVEL_UP = "Level Up";
    static constexpr const char* CURRENT_LEVEL = "Current Level";
    // The "of" is in lower case. Title-casing the identifier by rule would give "Out Of Credits",
    // which is a different name.
    static constexpr const char* OUT_OF_CREDITS = "Out of Credits";
    static constexpr const char* PURCHASE_INTENT = "Purchase Intent";
    static constexpr const char* MOST_RECENT_PURCHASE = "Most Recent Purchase";
    static constexpr const char* LIFETIME_REVENUE = "Lifetime Revenue";
    static constexpr const char* APPLICATION_VERSION = "Application Version";
    static constexpr const char* FOOD_SPENT = "Food Spent";
    static constexpr const char* CARDS_SPENT = "Cards Spent";
    static constexpr const char* APP_LAUNCHED = "app_launched";
    static constexpr const char* DAILY_BONUS = "daily_bonus";
    // The name without a number is a constant of its own beside the numbered ones. The steps are
    // uneven: 16, 20, 25, 30, 35, 40 and 50. Code that builds a name from a count has to check it
    // against these, since 45 would give "hint_used_45", which is not listed.
    static constexpr const char* HINT_USED = "hint_used";
    static constexpr const char* HINT_USED_16 = "hint_used_16";
    static constexpr const char* HINT_USED_20 = "hint_used_20";
    static constexpr const char* HINT_USED_25 = "hint_used_25";
    static constexpr const char* HINT_USED_30 = "hint_used_30";
    static constexpr const char* HINT_USED_35 = "hint_used_35";
    static constexpr const char* HINT_USED_40 = "hint_used_40";
    static constexpr const char* HINT_USED_50 = "hint_used_50";
    static constexpr const char* DC_BUY_GUESS = "dc_buy_guess";
    static constexpr const char* STRUGGLE_HINT_USED = "struggle_hint_used";
    static constexpr const char* SOUND_ON = "sound_on";
    static constexpr const char* SOUND_OFF = "sound_off";
    static constexpr const char* REVENUE_IAP = "revenue_iap";
    static constexpr const char* FIRST_PURCHASE = "first_purchase";
    static constexpr const char* REPEAT_PURCHASER = "repeat_purchaser";
    // The leading zero is part of the name: printing the number 99 gives "purchase_99", which
    // matches no constant. The longer names in this series have no padding, so text order differs
    // from number order, and "purchase_1199" sorts before "purchase_199".
    static constexpr const char* PURCHASE_099 = "purchase_099";
    static constexpr const char* PURCHASE_199 = "purchase_199";
    static constexpr const char* PURCHASE_299 = "purchase_299";
    static constexpr const char* PURCHASE_399 = "purchase_399";
    // Match the whole text and not the start of it. "purchase_499" is also the beginning of
    // "purchase_4999" and of "purchase_499_starter_pack", so a prefix test would count three
    // different names as one. In the same way "purchase_199" begins "purchase_1999" and
    // "purchase_19999".
    static constexpr const char* PURCHASE_499 = "purchase_499";
    static constexpr const char* PURCHASE_599 = "purchase_599";
    static constexpr const char* PURCHASE_799 = "purchase_799";
    static constexpr const char* PURCHASE_999 = "purchase_999";
    static constexpr const char* PURCHASE_1199 = "purchase_1199";
    static constexpr const char* PURCHASE_1499 = "purchase_1499";
    static constexpr const char* PURCHASE_1699 = "purchase_1699";
    static constexpr const char* PURCHASE_1999 = "purchase_1999";
    static constexpr const char* PURCHASE_2999 = "purchase_2999";
    static constexpr const char* PURCHASE_4999 = "purchase_4999";
    static constexpr const char* PURCHASE_9999 = "purchase_9999";
    static constexpr const char* PURCHASE_19999 = "purchase_19999";
    // These numbers are written without padding: 50 becomes "total_purchase_threshold_50" and 1000
    // becomes "total_purchase_threshold_1000". The thresholds are part of the text and nothing
    // here compares an amount with them; the caller decides when one is reached.
    static constexpr const char* TOTAL_PURCHASE_THRESHOLD_50 = "total_purchase_threshold_50";
    static constexpr const char* TOTAL_PURCHASE_THRESHOLD_100 = "total_purchase_threshold_100";
    static constexpr const char* TOTAL_PURCHASE_THRESHOLD_500 = "total_purchase_threshold_500";
    static constexpr const char* TOTAL_PURCHASE_THRESHOLD_1000 = "total_purchase_threshold_1000";
    static constexpr const char* SUBSCRIPTION_PURCHASE = "subscription_purchase";
    static constexpr const char* SUBSCRIPTION_TRIAL_START = "subscription_trial_start";
    static constexpr const char* PURCHASE_499_STARTER_PACK = "purchase_499_starter_pack";
    static constexpr const char* PURCHASE_BUNDLE = "purchase_bundle";
    static constexpr const char* PURCHASE_GEMS = "purchase_gems";
    static constexpr const char* PURCHASE_FOOD = "purchase_food";
    // Stands apart from the other numbered purchase names, which run from 099 to 19999 further up.
    // All lists the names in the order of declaration, so moving this one between 1999 and 2999
    // would change its index and that of the names in between.
    static constexpr const char* PURCHASE_2499 = "purchase_2499";
    // The number is padded to at least two digits: 1 gives "01", 12 and 24 stay as they are, and
    // 168 keeps its three digits. A format such as %02d yields all four.
    static constexpr const char* PURCHASE_HOURS_01 = "purchase_hours_01";
    static constexpr const char* PURCHASE_HOURS_12 = "purchase_hours_12";
    static constexpr const char* PURCHASE_HOURS_24 = "purchase_hours_24";
    static constexpr const char* PURCHASE_HOURS_168 = "purchase_hours_168";
    static constexpr const char* AD_SEEN_NON_REWARDED = "ad_seen_non_rewarded";
    static constexpr const char* FB_LOGIN = "fb_login";
    // A separate name and not a sum over the other ad_seen names. Nothing in this class links
    // them, so a caller that wants an ad counted under both a general and a specific name has to
    // send both.
    static constexpr const char* AD_SEEN_ALL = "ad_seen_all";
    // This text is also the start of several longer names, such as "ad_seen_rewarded_video_ooc"
    // and "ad_seen_rewarded_video_button". A prefix filter on it therefore takes in those variants
    // too, while an exact comparison takes in this one alone.
    static constexpr const char* AD_SEEN_REWARDED_VIDEO = "ad_seen_rewarded_video";
    static constexpr const char* AD_SEEN_REWARDED_VIDEO_OOC = "ad_seen_rewarded_video_ooc";
    // Identifier and text differ here: the identifier ends in FTUX, the text in "auto". The
    // shortened REW_VID is also written out as "rewarded_video" in the text, as it is for
    // AD_SEEN_REW_VID_BUTTON. Changing the text to fit the identifier would start a new name in
    // the reports.
    static constexpr const char* AD_SEEN_REW_VID_FTUX = "ad_seen_rewarded_video_auto";
    static constexpr const char* AD_SEEN_REWARDED_VIDEO_DB = "ad_seen_rewarded_video_db";
    static constexpr const char* AD_SEEN_REWARDED_PICK_ANOTHER_DB = "ad_seen_rewarded_pick_another_db";
    static constexpr const char* AD_SEEN_REW_VID_BUTTON = "ad_seen_rewarded_video_button";
    static constexpr const char* AD_SEEN_REWARDED_LEVEL_COMPLETE = "ad_seen_rewarded_level_complete";
    static constexpr const char* AD_SEEN_REWARDED_CLUB_CONTRIBUTE = "ad_seen_rewarded_club_contribute";
    static constexpr const char* AD_SEEN_REWARDED_CLUB_CREATE = "ad_seen_rewarded_club_create";
    static constexpr const char* AD_SEEN_REWARDED_VIDEO_MG_OOC = "ad_seen_rewarded_video_mg_ooc";
    static constexpr const char* AD_SEEN_REWARDED_VIDEO_WATERFALL = "ad_seen_rewarded_video_waterfall";
    static constexpr const char* AD_REVENUE = "Ad Revenue";
    // Differs from AD_SEEN_REWARDED_VIDEO_OOC in the last letter alone, in the identifier as well
    // as in the text. Both compile in the same place, so a mix-up shows up in the reports and not
    // in the build.
    static constexpr const char* AD_SEEN_REWARDED_VIDEO_OOS = "ad_seen_rewarded_video_oos";
    static constexpr const char* AD_SEEN_REWARDED_VIDEO_OOS_BUTTON = "ad_seen_rewarded_video_oos_button";
    static constexpr const char* AD_SEEN_INTERSTITIAL = "ad_seen_interstitial";
    static constexpr const char* AD_SEEN_BANNER = "ad_seen_banner";
    // Numbers below 10 are padded to two digits: a count of 5 has to become "05", as
    // "rewarded_video_5" is not listed. The steps are 5, 10, 15, 20, 25, 50, 100, 250 and 500, and
    // three-digit numbers are written as they are.
    static constexpr const char* REWARDED_VIDEO_05 = "rewarded_video_05";
    static constexpr const char* REWARDED_VIDEO_10 = "rewarded_video_10";
    static constexpr const char* REWARDED_VIDEO_15 = "rewarded_video_15";
    static constexpr const char* REWARDED_VIDEO_20 = "rewarded_video_20";
    static constexpr const char* REWARDED_VIDEO_25 = "rewarded_video_25";
    static constexpr const char* REWARDED_VIDEO_50 = "rewarded_video_50";
    static constexpr const char* REWARDED_VIDEO_100 = "rewarded_video_100";
    static constexpr const char* REWARDED_VIDEO_250 = "rewarded_video_250";
    static constexpr const char* REWARDED_VIDEO_500 = "rewarded_video_500";
    // Padded like the rewarded_video names but with other steps: 5, 10, 15, 20, 30, 50 and 100.
    // There is a 30 here and no 25, so one shared table of steps would not serve both series.
    // AD_CLICKED, "Ad Clicked", is a further name with blanks and capitals.
    static constexpr const char* AD_CLICKED_05 = "ad_clicked_05";
    static constexpr const char* AD_CLICKED_10 = "ad_clicked_10";
    static constexpr const char* AD_CLICKED_15 = "ad_clicked_15";
    static constexpr const char* AD_CLICKED_20 = "ad_clicked_20";
    static constexpr const char* AD_CLICKED_30 = "ad_clicked_30";
    static constexpr const char* AD_CLICKED_50 = "ad_clicked_50";
    static constexpr const char* AD_CLICKED_100 = "ad_clicked_100";
    static constexpr const char* AD_DISABLED_REWARDED = "ad_disabled_rewarded";
    static constexpr const char* PURCHASE_PIGGY_NONBUYER = "purchase_piggy_nonbuyer";
    // The digit follows the word directly, as in "lapse1", with no underscore between them. The
    // coin_spent names below do the same, whereas "iq_milestone_1" has the underscore. A common
    // helper that joins stem and number with "_" would get these wrong.
    static constexpr const char* PURCHASE_PIGGY_LAPSE1 = "purchase_piggy_lapse1";
    static constexpr const char* PURCHASE_PIGGY_LAPSE2 = "purchase_piggy_lapse2";
    static constexpr const char* PURCHASE_PIGGY_LAPSE3 = "purchase_piggy_lapse3";
    static constexpr const char* COIN_SPENT2000 = "coin_spent2000";
    static constexpr const char* COIN_SPENT3000 = "coin_spent3000";
    static constexpr const char* COIN_SPENT4000 = "coin_spent4000";
    static constexpr const char* OFFER_WALL_COMPLETE = "offer_wall_complete";
    // The offer wall and survey series share the same steps, 5, 10, 15, 20, 25 and 50, both padded
    // to two digits. Each also has a "_complete" name without a number, which stands for itself
    // and is not a stem: the numbered names are built on "offer_wall" and "survey".
    static constexpr const char* OFFER_WALL_05 = "offer_wall_05";
    static constexpr const char* OFFER_WALL_10 = "offer_wall_10";
    static constexpr const char* OFFER_WALL_15 = "offer_wall_15";
    static constexpr const char* OFFER_WALL_20 = "offer_wall_20";
    static constexpr const char* OFFER_WALL_25 = "offer_wall_25";
    static constexpr const char* OFFER_WALL_50 = "offer_wall_50";
    static constexpr const char* SURVEY_COMPLETE = "survey_complete";
    static constexpr const char* SURVEY_05 = "survey_05";
    static constexpr const char* SURVEY_10 = "survey_10";
    static constexpr const char* SURVEY_15 = "survey_15";
    static constexpr const char* SURVEY_20 = "survey_20";
    static constexpr const char* SURVEY_25 = "survey_25";
    static constexpr const char* SURVEY_50 = "survey_50";
    // The plain series has the numbers 1, 2, 3, 6, 7 and 30, without padding. Each of them except
    // 1 also has a form ending in "_consecutive". Code that appends that ending must leave out 1,
    // since "retention_d1_consecutive" is not listed.
    static constexpr const char* RETENTION_D1 = "retention_d1";
    static constexpr const char* RETENTION_D2 = "retention_d2";
    static constexpr const char* RETENTION_D3 = "retention_d3";
    static constexpr const char* RETENTION_D6 = "retention_d6";
    static constexpr const char* RETENTION_D7 = "retention_d7";
    static constexpr const char* RETENTION_D30 = "retention_d30";
    static constexpr const char* RETENTION_D2_CONSECUTIVE = "retention_d2_consecutive";
    static constexpr const char* RETENTION_D3_CONSECUTIVE = "retention_d3_consecutive";
    static constexpr const char* RETENTION_D6_CONSECUTIVE = "retention_d6_consecutive";
    static constexpr const char* RETENTION_D7_CONSECUTIVE = "retention_d7_consecutive";
    static constexpr const char* RETENTION_D30_CONSECUTIVE = "retention_d30_consecutive";
    // The names from here to D3_REWARDED_VIDEO_05 are an existing name with "d1_" or "d3_" in
    // front: "d1_" and "ad_clicked_10" make "d1_ad_clicked_10". There are such forms for 1 and 3
    // and for three base names, so not every combination has a constant.
    static constexpr const char* D1_SUBSCRIPTION_PURCHASE = "d1_subscription_purchase";
    static constexpr const char* D3_SUBSCRIPTION_PURCHASE = "d3_subscription_purchase";
    static constexpr const char* D1_AD_CLICKED_10 = "d1_ad_clicked_10";
    static constexpr const char* D1_REWARDED_VIDEO_05 = "d1_rewarded_video_05";
    static constexpr const char* D3_AD_CLICKED_10 = "d3_ad_clicked_10";
    static constexpr const char* D3_REWARDED_VIDEO_05 = "d3_rewarded_video_05";
    // The four digits are two padded pairs. The first is 01, 05 or 10 and the second 01, 03 or 07,
    // and all nine combinations are listed. The pair 5 and 3 gives "0503"; without padding it
    // would give "53". Keep the digits as text, because an integer drops the leading zero.
    static constexpr const char* PURCHASE_RETENTION_0101 = "purchase_retention_0101";
    static constexpr const char* PURCHASE_RETENTION_0103 = "purchase_retention_0103";
    static constexpr const char* PURCHASE_RETENTION_0107 = "purchase_retention_0107";
    static constexpr const char* PURCHASE_RETENTION_0501 = "purchase_retention_0501";
    static constexpr const char* PURCHASE_RETENTION_0503 = "purchase_retention_0503";
    static constexpr const char* PURCHASE_RETENTION_0507 = "purchase_retention_0507";
    static constexpr const char* PURCHASE_RETENTION_1001 = "purchase_retention_1001";
    static constexpr const char* PURCHASE_RETENTION_1003 = "purchase_retention_1003";
    static constexpr const char* PURCHASE_RETENTION_1007 = "purchase_retention_1007";
    // For level 12 a caller builds "level_12". Such a finished name is not an entry of All, which
    // holds the bare stem, so a check of sent names against All has to allow for it. The same goes
    // for the names with a filled "{0}".
    static constexpr const char* LEVEL_REACHED = "level";
    // Uses "lvl" and not the stem "level", so it can't be made by putting "d1_" in front of a
    // finished level name: that would give "d1_level_100".
    static constexpr const char* D1_LVL_100 = "d1_lvl_100";
    static constexpr const char* D3_LVL_100 = "d3_lvl_100";
    // Exists both bare and with the numbers 1 to 4. Unlike "level", the numbered forms have
    // constants of their own, and a fifth milestone would need a new one.
    static constexpr const char* IQ_MILESTONE = "iq_milestone";
    static constexpr const char* IQ_MILESTONE_1 = "iq_milestone_1";
    static constexpr const char* IQ_MILESTONE_2 = "iq_milestone_2";
    static constexpr const char* IQ_MILESTONE_3 = "iq_milestone_3";
    static constexpr const char* IQ_MILESTONE_4 = "iq_milestone_4";
    // From here to APP_CLOSED the names capitalise the first word alone, as in "Purchase failed".
    // TRANSACTION_FAILED, "Transaction Failed", has both words in capitals, so the two differ in
    // style as well as in wording.
    static constexpr const char* PACK_CLICKED = "Pack clicked";
    static constexpr const char* PURCHASE_SUCCESSFUL = "Purchase successful";
    static constexpr const char* PURCHASE_FAILED = "Purchase failed";
    static constexpr const char* ALL_NOTIFICATION_CHANGED = "All notification changed";
    static constexpr const char* BONUS_CREDITS_NOTIFICATION_CHANGED = "Bonus credits notification changed";
    static constexpr const char* HAPPY_HOUR_NOTIFICATION_CHANGED = "Happy hour notification changed";
    static constexpr const char* DAILY_REMINDER_NOTIFICATION_CHANGED = "Daily reminder notification changed";
    static constexpr const char* REBUY_BONUS_REMINDER_NOTIFICATION_CHANGED = "Rebuy bonus reminder notification changed";
    static constexpr const char* QUIT_POP_UP_OPEN = "Quit pop up open";
    static constexpr const char* YES_QUIT_BUTTON = "Yes quit button";
    static constexpr const char* NO_QUIT_BUTTON = "No quit button";
    static constexpr const char* APP_CLOSED = "App closed";
    static constexpr const char* RECEIVED_FREE_KEY = "Received Free Key";
    static constexpr const char* BUY_BUTTON = "Buy Button";
    static constexpr const char* START_SESSION = "Start Session";
    static constexpr const char* END_SESSION = "End Session";
    // The text ends with a blank, which makes it 20 characters long. Trimming it, or retyping it
    // without the blank, gives a different name of 19 characters. Keep that in mind when comparing
    // it with names that went through a trimming step.
    static constexpr const char* NOTIFICATION_OPENED = "Notification Opened ";
    static constexpr const char* NOT_TRACKED = "Not Tracked";
    // Written as one word with inner capitals, like "MoreGamesBonus" and "LowMemory" below. The
    // identifiers have no underscore to mark where a word begins, so the text can't be worked out
    // from them.
    static constexpr const char* PURCHASESHANDLER = "PurchasesHandler";
    static constexpr const char* MOREGAMESBONUS = "MoreGamesBonus";
    static constexpr const char* AWARD = "Award";
    static constexpr const char* LOWMEMORY = "LowMemory";
    static constexpr const char* FREE_COINS = "Free Coins";
    static constexpr const char* NONCOIN_AWARD = "NonCoin Award";
    static constexpr const char* DAILY_BONUS_HINT_DISCOUNT = "Daily Bonus Hint Discount";
    static constexpr const char* ADS_CONTROL_TIME_FROM_ADS = "Ads Control Time From Ads";
    // The 0 in the identifier marks the place "{0}" in the text and is not a number to send.
    // Filled with 3, the name becomes "Daily Bonus Reward 3". A function of the printf kind leaves
    // the braces as they are; std::format understands this form. Sent unfilled, the braces would
    // end up in the name.
    static constexpr const char* DAILY_BONUS_REWARD_0 = "Daily Bonus Reward {0}";
    static constexpr const char* CHAPTER_COMPLETE = "Chapter Complete";
    static constexpr const char* CHAPTER_COMPLETE_HINT_DISCOUNT = "Chapter Complete Hint Discount";
    static constexpr const char* EXTRA_WORDS = "Extra Words";
    static constexpr const char* WORD_COIN_BONUS = "Word Coin Bonus";
    static constexpr const char* RATE_BONUS = "Rate Bonus";
    static constexpr const char* FRIEND_INVITER = "Friend Inviter";
    static constexpr const char* FB_CONNECT_BONUS = "FB Connect Bonus";
    static constexpr const char* DAILY_CHALLENGE_STAGE_0 = "Daily Challenge Stage {0}";
    // The identifier speaks of credits, the text of coins. Look for "Coins Spent" in the reports,
    // and do not confuse it with the numbered "coin_spent2000" series, which is singular, in lower
    // case and written with an underscore.
    static constexpr const char* KV_CREDITS_SPENT = "Coins Spent";
    static constexpr const char* HINT = "Hint";
    static constexpr const char* PICKER_HINT = "Picker Hint";
    static constexpr const char* MEGA_HINT = "Mega Hint";
    static constexpr const char* AD_DISPLAY = "Ad Display";
    static constexpr const char* AD_CLICKED = "Ad Clicked";
    static constexpr const char* LEVEL_START = "Level Start";
    static constexpr const char* LEVEL_COMPLETE = "Level Complete";
    static constexpr const char* LEVEL_COMPLETE_RV_EXTRA_COINS = "Level Complete RV Extra Coins";
    static constexpr const char* LEVEL_END = "Level End";
    static constexpr const char* DAILY_CHALLENGES = "Daily Challenges";
    static constexpr const char* WILD_WEEKEND_COMPLETE = "Wild Weekend Complete";
    static constexpr const char* EMAIL_COLLECTION = "Email Collection";
    static constexpr const char* DAILY_BONUS_FB_FRIENDS = "Daily Bonus FB Friends";
    static constexpr const char* GOTD_SHOWN = "GOTD Shown";
    static constexpr const char* GOTD_CLICKED = "GOTD Clicked";
    static constexpr const char* SPEED_CHALLENGE_REWARD = "Speed Challenge Reward";
    // Singular "Ad", whereas ADS_CONTROL_TIME_FROM_ADS and the two MG names end in the plural
    // "Ads". A filter on the ending "From Ads" misses this one.
    static constexpr const char* SPEED_CHALLENGE_TIME_FROM_AD = "Speed Challenge Time From Ad";
    static constexpr const char* SPEED_CHALLENGE_END = "Speed Challenge End";
    static constexpr const char* SPEED_CHALLENGE_START = "Speed Challenge Start";
    static constexpr const char* INTERSTITIAL_SHOWN = "Interstitial Shown";
    static constexpr const char* DAILY_CHALLENGE_PARTNER_REWARD = "Daily Challenge Partner Reward";
    static constexpr const char* DAILY_CHALLENGE_GUESS_AGAIN = "Daily Challenge Guess Again";
    static constexpr const char* MG_CONTINUE_FROM_ADS = "MG Continue From Ads";
    static constexpr const char* MG_LIVES_FROM_ADS = "MG Lives From Ads";
    static constexpr const char* ALPHABET_COLLECTION = "Alphabet Collection";
    // Mixes both styles, with capitals and underscores. Neither a rule for title case names nor
    // one for lower case names gives this text.
    static constexpr const char* VIDEO_AD_ALPHABET_TILE = "Video_Ad_Alphabet_Tile";
    static constexpr const char* BONUS_GAME_WHEEL = "Bonus Game Wheel";
    static constexpr const char* BONUS_GAME_SLOT_MACHINE = "Bonus Game Slot Machine";
    static constexpr const char* LEAGUES_JOIN_REWARD = "Leagues Join Reward";
    static constexpr const char* LEAGUES_JOIN_CLUB = "Leagues Join Club";
    static constexpr const char* LEAGUES_LEAVE_CLUB = "Leagues Leave Club";
    static constexpr const char* LEAGUES_DAILY_ROLLOVER = "Leagues Daily Rollover";
    static constexpr const char* LEAGUES_SEASON_ROLLOVER = "Leagues Season Rollover";
    static constexpr const char* LEAGUES_SEASON_REWARD = "Leagues Season Reward";
    static constexpr const char* LEAGUES_CONTRIBUTION = "Leagues Contribution";
    static constexpr const char* DAILY_FIRST_GOLDEN_CURRENCY_REWARD = "Daily First Golden Currency Reward";
    static constexpr const char* TOTAL_CLUB_WALL_POSTS_MADE = "Total Club Wall Posts Made";
    static constexpr const char* CHECK = "Check";
    static constexpr const char* LEVEL_UP_0 = "Level Up {0}";
    static constexpr const char* LEVEL_CHALLENGE = "Level_Challenge";
    // Differs from LEVEL_CHALLENGE by a blank in place of the underscore. The 2 keeps the
    // identifiers apart and does not appear in the text. As blanks and underscores count, these
    // are two names, and replacing one by the other would move events from one to the other.
    static constexpr const char* LEVEL_CHALLENGE_2 = "Level Challenge";
    static constexpr const char* ALPHABET_HINT_DISCOUNT_REWARD = "Alphabet Hint Discount Reward";
    static constexpr const char* MYSTERY_GIFT = "Mystery Gift";
    static constexpr const char* MINI_GAME_SESSION = "Mini Game Session";
    static constexpr const char* TIMELINE = "Timeline";
    static constexpr const char* GOLDEN_CURRENCY_SPENT = "Golden Currency Spent";
    static constexpr const char* GEMS_SPENT = "Gems Spent";
    static constexpr const char* AUTO_BREADCRUMB = "auto_breadcrumb";
    static constexpr const char* AUTO_ERRORS = "auto_errors";
    static constexpr const char* AUTO_STOP_ACTIONS = "auto_stop_actions";
    static constexpr const char* ZEN_MODE_START = "Zen Mode Start";
    static constexpr const char* ZEN_MODE_COMPLETE = "Zen Mode Complete";
    static constexpr const char* ZBL_LEVEL_START = "ZBL Level Start";
    static constexpr const char* ZBL_LEVEL_COMPLETE = "ZBL Level Complete";
    // The numbers run from 1 to 3 and, unlike with IQ_MILESTONE, there is no constant for the bare
    // stem.
    static constexpr const char* SPECIAL_CATEGORY_START_1 = "special_category_start_1";
    static constexpr const char* SPECIAL_CATEGORY_START_2 = "special_category_start_2";
    static constexpr const char* SPECIAL_CATEGORY_START_3 = "special_category_start_3";
    static constexpr const char* CHALLENGE_FRIEND = "Challenge Friend";
    static constexpr const char* CHALLENGE_FRIEND_END = "Challenge Friend End";
    static constexpr const char* INITIAL_FOREST_ENTRY = "Initial Forest Entry";
    static constexpr const char* RAID_COMPLETE = "Raid Complete";
    static constexpr const char* RAIDED = "Raided";
    static constexpr const char* ATTACK_COMPLETE = "Attack Complete";
    static constexpr const char* ATTACKED = "Attacked";
    static constexpr const char* SLOT_GAME_SESSION_COMPLETE = "Slot Game Session Complete";
    static constexpr const char* TOURNAMENT_ROLLOVER = "Tournament Rollover";
    static constexpr const char* AD_IMPRESSION = "ad_impression";
    static constexpr const char* QUESTION_DATA = "Question Data";
    // Belongs by its text to the ad_seen names further up but is declared near the end. A search
    // for "ad_seen_" finds the whole family; reading the block above does not.
    static constexpr const char* AD_SEEN_REWARDED_VIDEO_PRIMER = "ad_seen_rewarded_video_primer";
    static constexpr const char* PRIVACY_POPUP_SHOWN = "Privacy Popup Shown";

    // Must equal the number of names above and of entries in All; raise it by one for each new
    // name. If All lists more entries than this, the build fails. If it lists fewer, the build
    // passes and the remaining places at the end hold null pointers, which a reader of the array
    // would take for strings.
    static constexpr int kCount = 276;
    // Every name, in declaration order.
    static constexpr std::array<const char*, kCount> All() {
        // The array is returned by value, 276 pointers, so a caller that loops over it by index
        // should keep one copy instead of calling All each time. The pointers refer to string
        // literals and stay valid after the array is gone. PLAY_PORTRAIT has index 0 and
        // PRIVACY_POPUP_SHOWN index 275. A name put in the middle shifts all later ones, so do not
        // store an index in place of the text.
        return {
            PLAY_PORTRAIT,
            PLAY_LANDSCAPE,
            APP_OPENED,
            LOGIN,
            SIGN_UP,
            BUCKET,
            PROCESSOR_TYPE,
            PROCESSOR_COUNT,
            SYSTEM_MEMORY_SIZE,
            GRAPHICS_MEMORY_SIZE,
            GRAPHICS_DEVICE_NAME,
            GRAPHICS_DEVICE_VENDOR,
            GAME_INITIATED,
            VIP_POINTS_COLLECTED,
            DEEPLINK_PARSED,
            LUCKY_DAY,
            REVIEW_PROMPT,
            TRANSACTION,
            TRANSACTION_FAILED,
            NAME,
            PURCHASE_CREDITS,
            PERIODIC_CREDITS,
            LEVEL_UP,
            CURRENT_LEVEL,
            OUT_OF_CREDITS,
            PURCHASE_INTENT,
            MOST_RECENT_PURCHASE,
            LIFETIME_REVENUE,
            APPLICATION_VERSION,
            FOOD_SPENT,
            CARDS_SPENT,
            APP_LAUNCHED,
            DAILY_BONUS,
            HINT_USED,
            HINT_USED_16,
            HINT_USED_20,
            HINT_USED_25,
            HINT_USED_30,
            HINT_USED_35,
            HINT_USED_40,
            HINT_USED_50,
            DC_BUY_GUESS,
            STRUGGLE_HINT_USED,
            SOUND_ON,
            SOUND_OFF,
            REVENUE_IAP,
            FIRST_PURCHASE,
            REPEAT_PURCHASER,
            PURCHASE_099,
            PURCHASE_199,
            PURCHASE_299,
            PURCHASE_399,
            PURCHASE_499,
            PURCHASE_599,
            PURCHASE_799,
            PURCHASE_999,
            PURCHASE_1199,
            PURCHASE_1499,
            PURCHASE_1699,
            PURCHASE_1999,
            PURCHASE_2999,
            PURCHASE_4999,
            PURCHASE_9999,
            PURCHASE_19999,
            TOTAL_PURCHASE_THRESHOLD_50,
            TOTAL_PURCHASE_THRESHOLD_100,
            TOTAL_PURCHASE_THRESHOLD_500,
            TOTAL_PURCHASE_THRESHOLD_1000,
            SUBSCRIPTION_PURCHASE,
            SUBSCRIPTION_TRIAL_START,
            PURCHASE_499_STARTER_PACK,
            PURCHASE_BUNDLE,
            PURCHASE_GEMS,
            PURCHASE_FOOD,
            PURCHASE_2499,
            PURCHASE_HOURS_01,
            PURCHASE_HOURS_12,
            PURCHASE_HOURS_24,
            PURCHASE_HOURS_168,
            AD_SEEN_NON_REWARDED,
            FB_LOGIN,
            AD_SEEN_ALL,
            AD_SEEN_REWARDED_VIDEO,
            AD_SEEN_REWARDED_VIDEO_OOC,
            AD_SEEN_REW_VID_FTUX,
            AD_SEEN_REWARDED_VIDEO_DB,
            AD_SEEN_REWARDED_PICK_ANOTHER_DB,
            AD_SEEN_REW_VID_BUTTON,
            AD_SEEN_REWARDED_LEVEL_COMPLETE,
            AD_SEEN_REWARDED_CLUB_CONTRIBUTE,
            AD_SEEN_REWARDED_CLUB_CREATE,
            AD_SEEN_REWARDED_VIDEO_MG_OOC,
            AD_SEEN_REWARDED_VIDEO_WATERFALL,
            AD_REVENUE,
            AD_SEEN_REWARDED_VIDEO_OOS,
            AD_SEEN_REWARDED_VIDEO_OOS_BUTTON,
            AD_SEEN_INTERSTITIAL,
            AD_SEEN_BANNER,
            REWARDED_VIDEO_05,
            REWARDED_VIDEO_10,
            REWARDED_VIDEO_15,
            REWARDED_VIDEO_20,
            REWARDED_VIDEO_25,
            REWARDED_VIDEO_50,
            REWARDED_VIDEO_100,
            REWARDED_VIDEO_250,
            REWARDED_VIDEO_500,
            AD_CLICKED_05,
            AD_CLICKED_10,
            AD_CLICKED_15,
            AD_CLICKED_20,
            AD_CLICKED_30,
            AD_CLICKED_50,
            AD_CLICKED_100,
            AD_DISABLED_REWARDED,
            PURCHASE_PIGGY_NONBUYER,
            PURCHASE_PIGGY_LAPSE1,
            PURCHASE_PIGGY_LAPSE2,
            PURCHASE_PIGGY_LAPSE3,
            COIN_SPENT2000,
            COIN_SPENT3000,
            COIN_SPENT4000,
            OFFER_WALL_COMPLETE,
            OFFER_WALL_05,
            OFFER_WALL_10,
            OFFER_WALL_15,
            OFFER_WALL_20,
            OFFER_WALL_25,
            OFFER_WALL_50,
            SURVEY_COMPLETE,
            SURVEY_05,
            SURVEY_10,
            SURVEY_15,
            SURVEY_20,
            SURVEY_25,
            SURVEY_50,
            RETENTION_D1,
            RETENTION_D2,
            RETENTION_D3,
            RETENTION_D6,
            RETENTION_D7,
            RETENTION_D30,
            RETENTION_D2_CONSECUTIVE,
            RETENTION_D3_CONSECUTIVE,
            RETENTION_D6_CONSECUTIVE,
            RETENTION_D7_CONSECUTIVE,
            RETENTION_D30_CONSECUTIVE,
            D1_SUBSCRIPTION_PURCHASE,
            D3_SUBSCRIPTION_PURCHASE,
            D1_AD_CLICKED_10,
            D1_REWARDED_VIDEO_05,
            D3_AD_CLICKED_10,
            D3_REWARDED_VIDEO_05,
            PURCHASE_RETENTION_0101,
            PURCHASE_RETENTION_0103,
            PURCHASE_RETENTION_0107,
            PURCHASE_RETENTION_0501,
            PURCHASE_RETENTION_0503,
            PURCHASE_RETENTION_0507,
            PURCHASE_RETENTION_1001,
            PURCHASE_RETENTION_1003,
            PURCHASE_RETENTION_1007,
            LEVEL_REACHED,
            D1_LVL_100,
            D3_LVL_100,
            IQ_MILESTONE,
            IQ_MILESTONE_1,
            IQ_MILESTONE_2,
            IQ_MILESTONE_3,
            IQ_MILESTONE_4,
            PACK_CLICKED,
            PURCHASE_SUCCESSFUL,
            PURCHASE_FAILED,
            ALL_NOTIFICATION_CHANGED,
            BONUS_CREDITS_NOTIFICATION_CHANGED,
            HAPPY_HOUR_NOTIFICATION_CHANGED,
            DAILY_REMINDER_NOTIFICATION_CHANGED,
            REBUY_BONUS_REMINDER_NOTIFICATION_CHANGED,
            QUIT_POP_UP_OPEN,
            YES_QUIT_BUTTON,
            NO_QUIT_BUTTON,
            APP_CLOSED,
            RECEIVED_FREE_KEY,
            BUY_BUTTON,
            START_SESSION,
            END_SESSION,
            NOTIFICATION_OPENED,
            NOT_TRACKED,
            PURCHASESHANDLER,
            MOREGAMESBONUS,
            AWARD,
            LOWMEMORY,
            FREE_COINS,
            NONCOIN_AWARD,
            DAILY_BONUS_HINT_DISCOUNT,
            ADS_CONTROL_TIME_FROM_ADS,
            DAILY_BONUS_REWARD_0,
            CHAPTER_COMPLETE,
            CHAPTER_COMPLETE_HINT_DISCOUNT,
            EXTRA_WORDS,
            WORD_COIN_BONUS,
            RATE_BONUS,
            FRIEND_INVITER,
            FB_CONNECT_BONUS,
            DAILY_CHALLENGE_STAGE_0,
            KV_CREDITS_SPENT,
            HINT,
            PICKER_HINT,
            MEGA_HINT,
            AD_DISPLAY,
            AD_CLICKED,
            LEVEL_START,
            LEVEL_COMPLETE,
            LEVEL_COMPLETE_RV_EXTRA_COINS,
            LEVEL_END,
            DAILY_CHALLENGES,
            WILD_WEEKEND_COMPLETE,
            EMAIL_COLLECTION,
            DAILY_BONUS_FB_FRIENDS,
            GOTD_SHOWN,
            GOTD_CLICKED,
            SPEED_CHALLENGE_REWARD,
            SPEED_CHALLENGE_TIME_FROM_AD,
            SPEED_CHALLENGE_END,
            SPEED_CHALLENGE_START,
            INTERSTITIAL_SHOWN,
            DAILY_CHALLENGE_PARTNER_REWARD,
            DAILY_CHALLENGE_GUESS_AGAIN,
            MG_CONTINUE_FROM_ADS,
            MG_LIVES_FROM_ADS,
            ALPHABET_COLLECTION,
            VIDEO_AD_ALPHABET_TILE,
            BONUS_GAME_WHEEL,
            BONUS_GAME_SLOT_MACHINE,
            LEAGUES_JOIN_REWARD,
            LEAGUES_JOIN_CLUB,
            LEAGUES_LEAVE_CLUB,
            LEAGUES_DAILY_ROLLOVER,
            LEAGUES_SEASON_ROLLOVER,
            LEAGUES_SEASON_REWARD,
            LEAGUES_CONTRIBUTION,
            DAILY_FIRST_GOLDEN_CURRENCY_REWARD,
            TOTAL_CLUB_WALL_POSTS_MADE,
            CHECK,
            LEVEL_UP_0,
            LEVEL_CHALLENGE,
            LEVEL_CHALLENGE_2,
            ALPHABET_HINT_DISCOUNT_REWARD,
            MYSTERY_GIFT,
            MINI_GAME_SESSION,
            TIMELINE,
            GOLDEN_CURRENCY_SPENT,
            GEMS_SPENT,
            AUTO_BREADCRUMB,
            AUTO_ERRORS,
            AUTO_STOP_ACTIONS,
            ZEN_MODE_START,
            ZEN_MODE_COMPLETE,
            ZBL_LEVEL_START,
            ZBL_LEVEL_COMPLETE,
            SPECIAL_CATEGORY_START_1,
            SPECIAL_CATEGORY_START_2,
            SPECIAL_CATEGORY_START_3,
            CHALLENGE_FRIEND,
            CHALLENGE_FRIEND_END,
            INITIAL_FOREST_ENTRY,
            RAID_COMPLETE,
            RAIDED,
            ATTACK_COMPLETE,
            ATTACKED,
            SLOT_GAME_SESSION_COMPLETE,
            TOURNAMENT_ROLLOVER,
            AD_IMPRESSION,
            QUESTION_DATA,
            AD_SEEN_REWARDED_VIDEO_PRIMER,
            PRIVACY_POPUP_SHOWN,
        };
    }
};
