/*
 * Fills, stores and reports the player's property bag through one table of rows, each tying a
 * member to its store key, server name, new value and load rule. The full constructor first gives
 * the rows their new values, then either resets the bag for a new player or loads it from the
 * preference store, and builds the saver last. Two kinds of data need more than a plain row: the
 * collection lists, which are accepted only as a pair, and the access token, which lives in
 * protected storage. Save hands the members to the saver, and the store write is a separate,
 * optional step.
 */
#include "core/persistence/PlayerProperties.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>

#include "core/app/App.h"
#include "core/app/GDPRHelper.h"
#include "core/net/JsonDictionary.h"
#include "core/persistence/EasySaver.h"
#include "core/persistence/PrefsSerializationManager.h"
#include "core/persistence/ProtectedCredentials.h"
#include "core/persistence/SavedRows.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/economy/GameEcon.h"
#include "services/AdsManager.h"

using engine::DateTime;
using engine::Decimal;
using engine::Json;
using engine::PlayerPrefs;

namespace {

// The key of the access token in protected storage.
constexpr const char* kAccessToken = "fb_access_token";
// Serves as store key, server name and the key the load rule tests, so those three uses stay the
// same.
constexpr const char* kCategories = "categories";

using B = PlayerProperties;
using PropertyRows = SavedRows<B>;

// Fixes the owner type so that only V is deduced, and it is deduced from the argument. That is why
// the rows pass std::string("Player") and not a bare literal, which would make V a const char*.
template <class V>
LoadRule<B, V> PropertyStored(V def) {
    return LoadRule<B, V>::Stored(def);
}
// V is deduced from the argument here too, so the value must have the member's exact type, such as
// 0 for an int or false for a bool.
template <class V>
LoadRule<B, V> PropertyNotRead(V value) {
    return LoadRule<B, V>::NotRead(value);
}

// A field whose stored key is also its server name.
SavedAt Both(const char* key) { return {key, false, key}; }

// An integer read out of a JSON number or a text of digits.
bool IntOf(const Json& value, int& out) {
    // Real JSON numbers are settled here; the rest of the function handles numbers that arrive as
    // text.
    if (engine::AsInt(value, out)) return true;
    if (!value.is_string()) return false;
    const std::string text = value.get<std::string>();
    char* end = nullptr;
    // strtol reports overflow only through errno and does not clear it on success, so an old error
    // would otherwise reject a good number.
    errno = 0;
    const long v = std::strtol(text.c_str(), &end, 10);
    // Each test catches a different case. An empty text also leaves end at the terminator, so it
    // needs its own check; "12a" stops at the letter; and "3000000000" fits a 64-bit long without
    // an error but not an int. On these failures out is not written.
    if (text.empty() || *end != '\0' || errno != 0 || v < INT32_MIN || v > INT32_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

// A JSON array of texts; false when the text is not an array.
bool ReadTextList(const std::string& text, std::vector<std::string>& out) {
    bool ok = false;
    Json doc = engine::ParseJson(text, &ok);
    // Returns before out is touched, so a text that is not an array leaves the caller's list as it
    // was.
    if (!ok || !doc.is_array()) return false;
    out.clear();
    // Items that are not texts are kept in their JSON form, so [1,"a"] gives "1" and "a" and the
    // number of items does not change.
    for (const Json& item : doc) out.push_back(item.is_string() ? item.get<std::string>() : engine::Dump(item));
    return true;
}

}  // namespace

// Each row names the member, then its store key, lite flag and server name, then the new value,
// then the load rule. A row without a server name has only a store key, and a row with an empty
// store key is only sent. Changing a store key cuts existing players off from the value saved
// under the old one.
SavedRows<PlayerProperties> PlayerProperties::BuildRows() {
    const DateTime earliest = DateTime::MinValue;
    // The new value and the load default are separate and sometimes differ on purpose of the
    // table: gridSize starts at 10 for a new bag but loads as 6 when nothing is stored, and
    // GoldenMultiplier has -1 and 1. Check both when changing either.
    PropertyRows rows;
    // Identity, social login and profile.
    rows.Field("offline_fb_id", &B::offline_fb_id, {"player_offline_fb_id"}, std::string(), PropertyStored(std::string()))
        .Field("online_fb_id", &B::online_fb_id, {"player_online_fb_id", false, "word_fbid"}, std::string(),
               PropertyStored(std::string()))
        .Field("appleUserId", &B::appleUserId, Both("apple_user_id"), std::string(), PropertyStored(std::string()))
        .Field("verifiedEmail", &B::verifiedEmail, Both("verified_email"), false, PropertyStored(false))
        .Field("_profile_name", &B::_profile_name, {"player_profile_name"}, std::string("Player"),
               PropertyStored(std::string("Player")))
        .Field("profile_avatar_id", &B::profile_avatar_id, {"player_profile_avatar_id"}, -1, PropertyStored(-1))
        .Field("profile_location", &B::profile_location, {"player_profile_location"}, std::string(),
               PropertyStored(std::string()))
        .Field("LifetimeProfileAvatarChanges", &B::LifetimeProfileAvatarChanges, {"profile_avatar_changes"}, 0,
               PropertyStored(0))
        .Field("LifetimeProfileNameChanges", &B::LifetimeProfileNameChanges, {"profile_name_changes"}, 0, PropertyStored(0))
        .Field("ProfileChangeCollectionButton", &B::ProfileChangeCollectionButton, {"ProfileChangeCollectionButton"},
               0, PropertyStored(0))
        .Field("ProfileChangeEventButton", &B::ProfileChangeEventButton, {"ProfileChangeEventButton"}, 0, PropertyStored(0))
        .Field("ProfileChangeLeaguesButton", &B::ProfileChangeLeaguesButton, {"ProfileChangeLeaguesButton"}, 0,
               PropertyStored(0))
        .Field("ProfileChangeCollectionCompleteButton", &B::ProfileChangeCollectionCompleteButton,
               {"ProfileChangeCollectionCompleteButton"}, 0, PropertyStored(0))
        .Field("imported", &B::imported, {"imported_user"}, false, PropertyStored(false))
        .Field("oldSupportId", &B::oldSupportId, {"old_support_id"}, std::string(), PropertyStored(std::string()))
        .Field("gdprConsent", &B::gdprConsent, {"player_gdpr_consent", false, "gdpr_consent"}, false, PropertyStored(false))
        .Field("WHDPlayerVarsTokenized", &B::WHDPlayerVarsTokenized, Both("whd_pl_vars"), std::string(),
               PropertyStored(std::string()))
        .Field("story_mode_vote", &B::story_mode_vote, {"story_mode_vote"}, std::string("None"),
               PropertyStored(std::string("None")))
        // Mini-game, hints and play counters.
        .Field("InstalledFromMGDeeplink", &B::InstalledFromMGDeeplink, Both("inst_mg_deeplink"), false, PropertyStored(false))
        .Field("MGPlaysCount", &B::MGPlaysCount, Both("mg_play_ct"), 0, PropertyStored(0))
        .Field("MGCoinsRewarded", &B::MGCoinsRewarded, Both("mg_coins_rwd"), Decimal(), PropertyStored(Decimal()))
        .Field("MGAdsCount", &B::MGAdsCount, Both("mg_ads_ct"), 0, PropertyStored(0))
        .Field("MGHintsCount", &B::MGHintsCount, Both("mg_hnts_ct"), 0, PropertyStored(0))
        .Field("LifetimeHints", &B::LifetimeHints, Both("total_hnts"), 0, PropertyStored(0))
        .Field("LifetimeFreeHints", &B::LifetimeFreeHints, Both("free_hnts"), 0, PropertyStored(0))
        .Field("LifetimeStruggleHints", &B::LifetimeStruggleHints, Both("str_hints"), 0, PropertyStored(0))
        .Field("LifetimeDCHints", &B::LifetimeDCHints, Both("dc_hnts"), 0, PropertyStored(0))
        .Field("LifetimeHintPickers", &B::LifetimeHintPickers, Both("total_hntpck"), 0, PropertyStored(0))
        .Field("LifetimeMegaHints", &B::LifetimeMegaHints, Both("total_mga_hnt"), 0, PropertyStored(0))
        .Field("LifetimeCheckHints", &B::LifetimeCheckHints, Both("total_chk_hnt"), 0, PropertyStored(0))
        .Field("ChaptersPlayedWithoutHints", &B::ChaptersPlayedWithoutHints, Both("ch_no_hnts"), 0, PropertyStored(0))
        .Field("HintsUsedOnCurrentChapter", &B::HintsUsedOnCurrentChapter, Both("hnts_used_ch"), 0, PropertyStored(0))
        .Field("LifetimeDefinitionsViewed", &B::LifetimeDefinitionsViewed, {"defs_seen"}, 0, PropertyStored(0))
        .Field("LifetimeApplesEarnedFromExtraWords", &B::LifetimeApplesEarnedFromExtraWords,
               Both("lt_extra_word_apples"), 0, PropertyStored(0))
        .Field("PlayerIQ", &B::PlayerIQ, Both("word_player_iq"), 0.0f, PropertyStored(0.0f))
        .Field("LifetimeLargestStreak", &B::LifetimeLargestStreak, Both("largest_word_streak"), 0, PropertyStored(0))
        .Field("LifetimeRemoveXsUsage", &B::LifetimeRemoveXsUsage, Both("lifetime_remove_xs_usage"), 0, PropertyStored(0))
        .Field("LifetimeEndRound", &B::LifetimeEndRound, Both("total_end_round_used"), 0, PropertyStored(0))
        .Field("GoldenMultiplier", &B::GoldenMultiplier, Both("g_mult"), -1.0f, PropertyStored(1.0f))
        .Field("DailyChallengeTutorialStatus", &B::DailyChallengeTutorialStatus, Both("dct_seen"), 0, PropertyStored(0))
        .Field("SkippedTutorial", &B::SkippedTutorial, {"pp_skp_t"}, false, PropertyStored(false))
        .Field("AdvancedSkipLevel", &B::AdvancedSkipLevel, {"pp_adv_l"}, 0, PropertyStored(0))
        .Field("gridSize", &B::gridSize, Both("pp_grid_size"), 10.0f, PropertyStored(6.0f))
        .Field("prizeBalloonTapped", &B::prizeBalloonTapped, Both("balloon_tapped"), 0, PropertyStored(0))
        .Field("prizeBalloonAppeared", &B::prizeBalloonAppeared, Both("balloon_appeared"), 0, PropertyStored(0))
        .Field("treasure_chest", &B::treasure_chest, Both("treasure_chest"), std::string("{}"),
               PropertyStored(std::string("{}")))
        .Field("MysteryGiftReceived", &B::MysteryGiftReceived, {"mystery_gift_received"}, false, PropertyStored(false))
        .Field("FTUXWasBlockedByKnob", &B::FTUXWasBlockedByKnob, {"ftux_tracking"}, false, PropertyNotRead(false))
        // Goals.
        .Field("GoalExtraWords", &B::GoalExtraWords, Both("goal_extra_words"), 0, PropertyStored(0))
        .Field("GoalUseHints", &B::GoalUseHints, Both("goal_use_hints"), 0, PropertyStored(0))
        .Field("GoalGoldenCurrency", &B::GoalGoldenCurrency, Both("goal_golden_curr"), 0, PropertyStored(0))
        .Field("GoalDailyChallenge", &B::GoalDailyChallenge, Both("goal_daily_chal"), 0, PropertyStored(0))
        .Field("GoalTwitterPosts", &B::GoalTwitterPosts, Both("goal_twitter_post"), 0, PropertyStored(0))
        .Field("GoalFriendInvites", &B::GoalFriendInvites, Both("goal_friend_invite"), 0, PropertyStored(0))
        // The timed collection event; its two lists are read together (LoadCollectionLists).
        .Field("ab_currentCollectionIndex", &B::ab_currentCollectionIndex, Both("ab_curr_coll_ind"), 0, PropertyStored(0))
        .Field("ab_totalCollectionsComplete", &B::ab_totalCollectionsComplete, Both("ab_tot_coll_com"), 0, PropertyStored(0))
        .Field("ab_currentCollectionBonus", &B::ab_currentCollectionBonus, Both("ab_curr_coll_bns"), Decimal(),
               PropertyStored(Decimal()))
        .FieldWith("ab_currentCollectionBox", &B::ab_currentCollectionBox, Both("ab_curr_coll_box"),
                   [](B& b) { b.ab_currentCollectionBox.clear(); }, {})
        .FieldWith("ab_currentCollectionProgress", &B::ab_currentCollectionProgress, Both("ab_curr_coll_prg"),
                   [](B& b) { b.ab_currentCollectionProgress.clear(); }, {})
        .Field("ab_nextLevel", &B::ab_nextLevel, Both("ab_next_lvl"), 0, PropertyStored(0))
        .Field("ab_currentLanguage", &B::ab_currentLanguage, Both("ab_curr_lng"), std::string(), PropertyStored(std::string()))
        .Field("ab_lifeftime_redraws", &B::ab_lifeftime_redraws, Both("ab_tot_red"), 0, PropertyStored(0))
        // The server-driven event.
        .Field("WWWServerTimestamp", &B::WWWServerTimestamp, Both("www_ts"), -1, PropertyStored(0))
        .Field("WWWEventProgress", &B::WWWEventProgress, Both("www_prg"), -1, PropertyStored(0))
        .Field("wWWEventCollected", &B::wWWEventCollected, Both("www_col"), 0,
               LoadRule<B, int>::Custom(
                   [](B&, const std::string& key) { return PlayerPrefs::GetInt(key, 0) == 1 ? 1 : 0; }))
        // Advertising, purchases and subscriptions.
        .Field("adsNotClicked", &B::adsNotClicked, {"ads_not_clicked"}, 0, PropertyStored(0))
        .Field("AdsLastClickedTime", &B::AdsLastClickedTime, {"ads_last_clicked_time"}, earliest, PropertyStored(earliest))
        .Field("ads_segment", &B::ads_segment, {"ads_segment"}, std::string(), PropertyStored(std::string()))
        .Field("incentivisedVideosWatched", &B::incentivisedVideosWatched, Both("total_ivds"), 0, PropertyStored(0))
        .Field("LevelsPlayedPostPurchase", &B::LevelsPlayedPostPurchase, Both("lvls_post_purch"), -1, PropertyStored(-1))
        .Field("NoAdsEndTime", &B::NoAdsEndTime, {"no_ads_end"}, earliest, PropertyStored(earliest))
        .Field("credits_purchased", &B::credits_purchased, {"pp_credits_purchas"}, Decimal(), PropertyStored(Decimal()))
        .Field("gems_spent", &B::gems_spent, {"pp_gems_spent"}, 0, PropertyNotRead(0))
        .Field("LastCoinSpent", &B::LastCoinSpent, Both("LastCoinSpent"), earliest, PropertyStored(earliest))
        .Field("LastGemSpent", &B::LastGemSpent, Both("LastGemSpent"), earliest, PropertyNotRead(earliest))
        .Field("LifetimeVipPartyPurchases", &B::LifetimeVipPartyPurchases, {"vip_party_lifetime_purchases"}, 0,
               PropertyStored(0))
        .Field("has_Active_Subscription", &B::has_Active_Subscription, {"hasGoldenTicketSub"}, false, PropertyStored(false))
        .Field("numSubscriptionsPurchased", &B::numSubscriptionsPurchased, {"numSubscriptionPurchases"}, 0, PropertyStored(0))
        .Field("numTrialSubs", &B::numTrialSubs, {"numTrialSubs"}, 0, PropertyStored(0))
        .Field("has_Active_Subscription_Silver", &B::has_Active_Subscription_Silver, {"hasSilverTicketSub"}, false,
               PropertyStored(false))
        .Field("numSubscriptionsPurchased_Silver", &B::numSubscriptionsPurchased_Silver,
               {"numSubscriptionPurchasesSilver"}, 0, PropertyStored(0))
        .Field("numTrialSubs_Silver", &B::numTrialSubs_Silver, {"numTrialSubsSilver"}, 0, PropertyStored(0))
        // Cross-promotion.
        .Field("GOTDLastShownTime", &B::GOTDLastShownTime, {"gotd_last_shown_time"}, earliest, PropertyStored(earliest))
        .Field("GOTDDaysSeenWoInstallation", &B::GOTDDaysSeenWoInstallation, {"gotd_days_seen_wo_installation"}, 0,
               PropertyStored(0))
        .Field("GOTDDontShowUntil", &B::GOTDDontShowUntil, {"gotd_dont_show_until"}, earliest, PropertyStored(earliest))
        .Field("LastSeenDateString", &B::LastSeenDateString, {"last_seen_date"}, std::string("unknown"),
               PropertyStored(std::string("unknown")))
        // Properties: the token lives in protected storage and is only sent.
        .Property("fb_access_token", &B::fb_access_token, {"", false, "fb_access_token"},
                  [](B& b) { b._fb_access_token.clear(); },
                  [](B& b) { b._fb_access_token = ProtectedCredentials::Current().Get(kAccessToken).value_or(""); })
        .Property("PurchaseHackUser", &B::PurchaseHackUser, {"purchase_hack_user"},
                  [](B& b) { b._purchaseHackUser = false; },
                  [](B& b) { b._purchaseHackUser = saved_rows::Read("purchase_hack_user", false); })
        .Property("noAdsEndTimestamp", &B::noAdsEndTimestamp, {"", false, "no_ads_end"})
        .Property("adsWatchedCooldown", &B::adsWatchedCooldown, {"", false, "ads_w_cooldown"})
        .Property("CategoriesJson", &B::CategoriesJson, {kCategories, false, kCategories},
                  [](B& b) {
                      // These new values are also set for a bag that is about to be loaded, since
                      // the constructor runs SetNew in both cases. The target comes from the
                      // economy, so App::getGameEcon() must be ready before a bag is built with
                      // the full constructor.
                      b.cpPackProgress.clear();
                      b.cpRewardTargetPacks = App::getGameEcon()->categoryCompletionGoal;
                      b.cpRewardCurrentPacks = 0;
                  },
                  [](B& b) {
                      // Without a stored document the parse is skipped, and the values from SetNew
                      // stay in place.
                      if (PlayerPrefs::HasKey(kCategories))
                          b.ParseCategoryPacksPlayerData(PlayerPrefs::GetString(kCategories));
                  });
    return rows;
}

// The table is built on the first call and shared by all bags after that. C++ guarantees that the
// static is initialised once, even when two threads make the first call together.
const SavedRows<PlayerProperties>& PlayerProperties::SavedMemberRows() {
    static const PropertyRows rows = BuildRows();
    return rows;
}

// The reference stays valid because the rows behind it are a function static.
const SavedMemberTable<PlayerProperties>& PlayerProperties::SavedMembers() { return SavedMemberRows().table(); }

// The members' initialisers are their new values; the economy's pack target
// is left to the full constructor, so a placeholder bag consults nothing.
PlayerProperties::PlayerProperties() : mySaver(std::make_unique<EasySaver<PlayerProperties>>(this)) {}

// The order matters. SetNew gives defined values to members that loading may leave alone, such as
// the category progress when no document is stored; running it after the load would wipe what was
// read.
PlayerProperties::PlayerProperties(bool isPlayerNew) {
    SavedMemberRows().SetNew(*this);
    if (isPlayerNew)
        CreateNew();
    else
        LoadFromLocal();
    // Built after the values are settled. Until then mySaver is null, which Save allows for.
    mySaver = std::make_unique<EasySaver<PlayerProperties>>(this);
}

// Defined here because destroying the unique_ptr needs the complete EasySaver type, which this
// file includes.
PlayerProperties::~PlayerProperties() = default;

// The plain fields get the same values that SetNew has just given them in the constructor. The
// step with a further effect is SetFbAccessToken, which reaches protected storage.
void PlayerProperties::CreateNew() {
    profile_avatar_id = -1;
    _profile_name = "Player";
    _purchaseHackUser = false;
    offline_fb_id.clear();
    online_fb_id.clear();
    appleUserId.clear();
    // SetNew clears only the member. This call also removes the stored token, so a new player does
    // not pick up the previous login on the next load.
    SetFbAccessToken("");
    credits_purchased = Decimal();
    gems_spent = 0;
    NoAdsEndTime = DateTime::MinValue;
}

// The rows of the two collection lists have an empty load rule, so the second call must follow to
// fill them.
void PlayerProperties::LoadFromLocal() {
    SavedMemberRows().Load(*this);
    LoadCollectionLists();
}

// Reads both lists into locals first and accepts them together or not at all. If the box holds
// ["a"] and the progress text is broken, both members end up empty, so a box is never paired with
// progress from another state.
void PlayerProperties::LoadCollectionLists() {
    std::vector<std::string> box, progress;
    // A missing key reads as "[]", a valid empty list, so a player without the event does not take
    // the failure path. The two keys must match those in the rows, where the saver writes them.
    if (ReadTextList(PlayerPrefs::GetString("ab_curr_coll_box", "[]"), box) &&
        ReadTextList(PlayerPrefs::GetString("ab_curr_coll_prg", "[]"), progress)) {
        ab_currentCollectionBox = std::move(box);
        ab_currentCollectionProgress = std::move(progress);
    } else {
        ab_currentCollectionBox.clear();
        ab_currentCollectionProgress.clear();
    }
}

// With writePrefs false the values reach the preferences but no store write is requested. That
// lets a caller such as Player::SaveState save the record and the bag and then ask for one write
// for both.
void PlayerProperties::Save(bool writePrefs) {
    if (mySaver) mySaver->SoftSaveFull();
    if (writePrefs) PrefsSerializationManager::SavePlayerPrefs();
}

// Keeps the member and protected storage in step, so the token should be changed through here and
// not by assigning the field.
void PlayerProperties::SetFbAccessToken(const std::string& value) {
    // Only an unchanged, non-empty token returns early. An empty value always goes on to Remove,
    // because the member can already be blank while storage still holds a token, as happens in
    // CreateNew after SetNew.
    if (_fb_access_token == value && !value.empty()) return;
    _fb_access_token = value;
    ProtectedCredentials& storage = ProtectedCredentials::Current();
    if (value.empty())
        storage.Remove(kAccessToken);
    else
        storage.Set(kAccessToken, value);
}

// The helper alone gives the answer; the bag's own gdprConsent flag is not passed to it.
bool PlayerProperties::ShouldShowGdprConsent() const { return GDPRHelper::ShouldShowGdprConsent(); }

// A negative amount is stored as zero, so -5 becomes 0.
void PlayerProperties::SetCreditsPurchased(const Decimal& value) {
    credits_purchased = value.IsNegative() ? Decimal() : value;
}

// Limits the target on reading and leaves the stored field unchanged. With a goal of 5 and a
// maximum of 10, a stored 12 gives 10 and a stored 0 gives 5.
int PlayerProperties::CategoryRewardTargetPacks() const {
    GameEcon* econ = App::getGameEcon();
    const int goal = econ->categoryCompletionGoal;
    // std::clamp is undefined when the lower bound exceeds the upper one. Should the economy give
    // a goal of 5 and a maximum of 3, the maximum is raised to 5 and the target is always 5.
    const int max = std::max(goal, econ->categoryCompletionGoalMax);
    return std::clamp(cpRewardTargetPacks, goal, max);
}

// The date is what gets stored, under "no_ads_end". This number has no store key of its own and
// goes to the server under that same name.
long long PlayerProperties::noAdsEndTimestamp() const {
    return harbrook::storage::JsonDictionary::TotalSeconds(NoAdsEndTime);
}

// Asked from AdsManager on each call; the bag keeps no copy, so there is nothing to load or reset
// for it.
long long PlayerProperties::adsWatchedCooldown() const {
    return harbrook::storage::JsonDictionary::TotalSeconds(AdsManager::AdsCooldownEnd());
}

// The counterpart of ParseCategoryPacksPlayerData, used for both the store and the server, so the
// three key names must match on both sides.
std::string PlayerProperties::CategoriesJson() const {
    Json levels = Json::object();
    // JSON object keys are texts, so pack 3 with progress 7 becomes "3":7, and the parser turns
    // the key back into a number.
    for (const auto& [pack, progress] : cpPackProgress) levels[std::to_string(pack)] = progress;
    Json doc = Json::object();
    doc["ctpk_lvls"] = std::move(levels);
    // Writes the limited target, not the raw field, so a value outside the economy's range comes
    // back corrected after a save and a load.
    doc["ctpk_rewtar"] = CategoryRewardTargetPacks();
    doc["ctpk_rewcur"] = cpRewardCurrentPacks;
    return engine::Dump(doc);
}

// Each of the three parts is applied on its own. A missing part keeps its current value, and a
// document that is not an object changes nothing.
void PlayerProperties::ParseCategoryPacksPlayerData(const std::string& json) {
    bool ok = false;
    Json doc = engine::ParseJson(json, &ok);
    if (!ok || !doc.is_object()) {
        engine::Log::Warning("PlayerProperties: category document is not an object, kept the current progress");
        return;
    }
    if (const Json* levels = engine::Find(doc, "ctpk_lvls")) {
        // A present level list replaces the old progress instead of merging with it. The clearing
        // comes before the type test, so a value that is not an object leaves the map empty.
        cpPackProgress.clear();
        if (levels->is_object())
            for (const auto& [key, value] : levels->items()) {
                int pack = 0, progress = 0;
                // Wrapping the key as a JSON text lets IntOf parse it like a value. "12":"4" gives
                // pack 12 a progress of 4, while an entry such as "x":4 is skipped and the others
                // are still read.
                if (IntOf(Json(key), pack) && IntOf(value, progress)) cpPackProgress[pack] = progress;
            }
    }
    // Shared by the next two reads. Each one uses it only after IntOf succeeds, so the first
    // number cannot slip into the target when the second is unreadable.
    int n = 0;
    if (const Json* current = engine::Find(doc, "ctpk_rewcur"); current && IntOf(*current, n)) cpRewardCurrentPacks = n;
    // Stored as read, without a range check; CategoryRewardTargetPacks applies the economy's
    // limits whenever the target is asked for.
    if (const Json* target = engine::Find(doc, "ctpk_rewtar"); target && IntOf(*target, n)) cpRewardTargetPacks = n;
}
