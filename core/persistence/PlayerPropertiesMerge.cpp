// The property bag's share of the merge with the server's record: three values
// taken with every answer, the rest only in a trusted merge (Player.TrustServerData).
#include <exception>
#include <string>

#include "core/app/NotificationCenter.h"
#include "core/persistence/PlayerProperties.h"
#include "core/persistence/ServerValues.h"
#include "core/util/D.h"
#include "core/util/MXRDateTime.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/json/JsonHelpers.h"
#include "engine/prefs/PlayerPrefs.h"

namespace {

// Reloaded from the local store when the server names them; the server's value is not used.
constexpr const char* kLocalOnlyCounters[] = {"balloon_tapped", "balloon_appeared", "lifetime_remove_xs_usage"};

// Taken only when the value parses; an unreadable one is left out silently.
void TakeIntWhenItParses(server_values::Reader& in, const char* key, int& member) {
    // An absent key gives a null pointer and a value that does not parse gives an empty result. In
    // both cases the member keeps what it had, so the caller cannot tell the two apart.
    if (const engine::Json* value = in.Find(key))
        if (auto parsed = server_values::Int(*value)) member = *parsed;
}

}  // namespace

// TrustServerData reads the same three keys again from its own diff, so neither method relies on
// the other having run first.
void PlayerProperties::UpdateData(const engine::Json& diff) {
    server_values::Reader in(diff, "PlayerProperties.UpdateData");
    in.TakeText("word_fbid", online_fb_id);
    in.TakeUnixDate("no_ads_end", NoAdsEndTime);
    in.TakeInt("total_ivds", incentivisedVideosWatched);
}

void PlayerProperties::TrustServerData(const engine::Json& diff) {
    server_values::Reader in(diff, "PlayerProperties.TrustServerData");
    in.TakeText("word_fbid", online_fb_id);
    in.TakeBool("inst_mg_deeplink", InstalledFromMGDeeplink);
    in.TakeInt("mg_play_ct", MGPlaysCount);
    in.TakeInt("mg_ads_ct", MGAdsCount);
    in.TakeInt("mg_hnts_ct", MGHintsCount);
    in.TakeDecimal("mg_coins_rwd", MGCoinsRewarded);
    in.TakeInt("total_hnts", LifetimeHints);
    in.TakeInt("free_hnts", LifetimeFreeHints);
    in.TakeInt("str_hints", LifetimeStruggleHints);
    in.TakeInt("dc_hnts", LifetimeDCHints);
    in.TakeInt("total_hntpck", LifetimeHintPickers);
    in.TakeInt("total_mga_hnt", LifetimeMegaHints);
    in.TakeInt("ch_no_hnts", ChaptersPlayedWithoutHints);
    in.TakeInt("hnts_used_ch", HintsUsedOnCurrentChapter);
    in.TakeInt("www_ts", WWWServerTimestamp);
    in.TakeInt("www_prg", WWWEventProgress);
    // Stored as 0 or 1 whatever number arrives: 1 gives 1, while 0, 2 or -1 give 0.
    // WWWEventCollected() tests for exactly 1, so the flag and the raw member agree after a merge.
    if (auto collected = in.ReadInt("www_col")) wWWEventCollected = *collected == 1 ? 1 : 0;
    in.TakeUnixDate("no_ads_end", NoAdsEndTime);
    in.TakeInt("lvls_post_purch", LevelsPlayedPostPurchase);
    in.TakeBool("gdpr_consent", gdprConsent);
    in.TakeText("whd_pl_vars", WHDPlayerVarsTokenized);
    in.TakeInt("lt_extra_word_apples", LifetimeApplesEarnedFromExtraWords);
    // MinValue doubles as the mark for a failed parse, which is what sends the text on to the
    // second, culture-dependent attempt.
    if (auto text = in.ReadText("LastCoinSpent")) {
        // Sent in the invariant stored form; older clients wrote the device culture's.
        engine::DateTime spent = MXRDateTime::ParseInvariant(*text, engine::DateTime::MinValue);
        if (spent == engine::DateTime::MinValue) spent = MXRDateTime::Parse(*text, engine::DateTime::MinValue);
        // When neither form can be read this stores MinValue, so a text that is present but
        // unreadable replaces the earlier date instead of keeping it.
        LastCoinSpent = spent;
    }
    in.TakeInt("total_ivds", incentivisedVideosWatched);
    // The event's values sit one level down and get a reader of their own. If the key is missing
    // or holds something other than an object, the whole block is skipped and every ab_ member
    // stays as it was.
    if (const engine::Json* progress = in.Find("alphabet_progress"); progress && progress->is_object()) {
        server_values::Reader ab(*progress, "PlayerProperties.TrustServerData alphabet_progress");
        ab.TakeInt("ab_next_lvl", ab_nextLevel);
        if (const engine::Json* box = ab.Find("ab_curr_coll_box")) {
            // A list that converts replaces the old one whole, with no merging of entries; one
            // that does not is logged and the old list stays. The box and the progress list are
            // judged separately, so one can change while the other is kept.
            if (auto list = server_values::TextList(*box)) ab_currentCollectionBox = *list;
            else engine::Log::Error("PlayerProperties.TrustServerData: ab_curr_coll_box is not a list of texts");
        }
        ab.TakeDecimal("ab_curr_coll_bns", ab_currentCollectionBonus);
        ab.TakeInt("ab_curr_coll_ind", ab_currentCollectionIndex);
        if (const engine::Json* prg = ab.Find("ab_curr_coll_prg")) {
            if (auto list = server_values::TextList(*prg)) ab_currentCollectionProgress = *list;
            else engine::Log::Error("PlayerProperties.TrustServerData: ab_curr_coll_prg is not a list of texts");
        }
        ab.TakeText("ab_curr_lng", ab_currentLanguage);
        ab.TakeInt("ab_tot_coll_com", ab_totalCollectionsComplete);
        ab.TakeInt("ab_tot_red", ab_lifeftime_redraws);
    }
    in.TakeFloat("word_player_iq", PlayerIQ);
    // Assigned directly and not through SetLifetimeLargestStreak, so a trusted record can also
    // lower the streak: 12 here and 9 in the record leaves 9.
    TakeIntWhenItParses(in, "largest_word_streak", LifetimeLargestStreak);
    TakeIntWhenItParses(in, "profile_avatar_changes", LifetimeProfileAvatarChanges);
    TakeIntWhenItParses(in, "profile_name_changes", LifetimeProfileNameChanges);
    // The chest is kept as JSON text. Anything but an object, a list or a number for instance, is
    // stored as the text "null", not as the member's initial "{}".
    if (const engine::Json* chest = in.Find("treasure_chest"))
        treasure_chest = chest->is_object() ? engine::Dump(*chest) : std::string("null");
    // The document may arrive as text holding JSON or as a nested object. The object is dumped
    // back to text so that both forms go through the one parser.
    if (const engine::Json* categories = in.Find("categories")) {
        if (categories->is_string()) ParseCategoryPacksPlayerData(categories->get<std::string>());
        else if (categories->is_object()) ParseCategoryPacksPlayerData(engine::Dump(*categories));
        else engine::Log::Error("PlayerProperties.TrustServerData: categories is not a category document");
    }
    in.TakeFloat("g_mult", GoldenMultiplier);
    if (const engine::Json* verified = in.Find("verified_email")) {
        if (auto parsed = server_values::Bool(*verified)) verifiedEmail = *parsed;
    } else {
        // Here absence counts as an answer: a record without the key clears the flag, whereas a
        // value that is present but unreadable leaves it alone.
        verifiedEmail = false;
    }
    in.TakeText("apple_user_id", appleUserId);
    TakeIntWhenItParses(in, "dct_seen", DailyChallengeTutorialStatus);
    // Paired by position with kLocalOnlyCounters. The loop takes its length from the names, so a
    // name added there needs its member at the same index here, or the loop would read past the
    // end of this array.
    int* localOnly[] = {&prizeBalloonTapped, &prizeBalloonAppeared, &LifetimeRemoveXsUsage};
    for (size_t i = 0; i < std::size(kLocalOnlyCounters); ++i)
        if (in.Has(kLocalOnlyCounters[i])) *localOnly[i] = engine::PlayerPrefs::GetInt(kLocalOnlyCounters[i], 0);
    in.TakeInt("total_end_round_used", LifetimeEndRound);

    // Posted after the last member is set, so a listener that reads the bag finds the merged
    // values.
    try {
        if (NotificationCenter* bus = NotificationCenter::DefaultCenter())
            bus->PostNotification(nullptr, "OnServerDataReceived");
    } catch (const std::exception& e) {
        // An exception out of the post is logged and goes no further; the members are already
        // merged and stay so.
        D::LogClientError(std::string("PlayerProperties.Update : ") + e.what() + ", ", "default", nullptr);
    }
}
