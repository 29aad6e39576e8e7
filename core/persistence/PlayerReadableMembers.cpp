// The readable-member rows of the player record and its property bag, in the
// declaration order of Player.h and PlayerProperties.h. A member added to a
// header gets its row here, at the same place.
#include "core/persistence/EasySaver.h"
#include "core/persistence/Player.h"
#include "core/persistence/PlayerProperties.h"
#include "core/persistence/ReadableMembers.h"
#include "core/util/PrettyPrint.h"
#include "engine/json/Json.h"
#include "engine/text/Culture.h"
#include "engine/text/Format.h"

namespace readable {

// These overloads are picked by the static type of the member a row names, so changing a member's
// type in its header can change how it is printed without any edit to its row.
std::string Text(int value) { return std::to_string(value); }
std::string Text(long long value) { return std::to_string(value); }
// The invariant culture keeps the decimal point the same on every device, where a local culture
// might print a comma. Without this overload a float would be promoted to double and formatted as
// one.
std::string Text(float value) { return engine::Format(engine::Culture::Invariant(), "{0}", value); }
std::string Text(double value) { return engine::Format(engine::Culture::Invariant(), "{0}", value); }
// Without this overload a bool would be promoted to int and print as 1 or 0. The WWW event shows
// the difference: when collected, its getter row reads "True" while the raw int member's row reads
// "1".
std::string Text(bool value) { return value ? "True" : "False"; }
std::string Text(const engine::Decimal& value) { return value.ToInvariantString(); }
// Hours run from 00 to 23, so half past two in the afternoon prints as 14:30:00. Fractions of a
// second are dropped, which means two times within the same second look alike, and no time zone is
// written.
std::string Text(engine::DateTime value) { return value.ToString("yyyy-MM-dd HH:mm:ss", engine::Culture::Invariant()); }

}  // namespace readable

namespace {

// Serves the members that hold many entries, maps and lists, for which a single line of text would
// be hard to read.
template <class V>
std::string PrettyJson(const V& value) {
    // The container is first turned into a JSON value and then laid out as text, so a new
    // container type can be used in a table row only if ToJson accepts it.
    return PrettyPrint::printJSON(saved_detail::ToJson(value));
}

}  // namespace

// The row's name is the spelling of the member itself, so renaming a member also renames it in the
// read-out. HB_FIELD(P, gems) gives a row called "gems" whose function returns Text(r.gems). The
// function captures nothing and takes the record as an argument, so the value is read at the time
// of the call.
#define HB_FIELD(T, m) \
    ReadableMember<T> { #m, ReadableKind::Value, [](const T& r) { return readable::Text(r.m); } }
// Works as HB_FIELD does but calls the member, whose name is given without parentheses. The record
// is passed as const, so a getter that is not const does not compile here.
#define HB_GETTER(T, m) \
    ReadableMember<T> { #m, ReadableKind::Value, [](const T& r) { return readable::Text(r.m()); } }
// The `read` argument is pasted into the function body and has to be written in terms of `r`, the
// function's parameter. Name and expression are separate so that a row can carry one name and read
// another member: PromotedGames reads r.promotedGames.
#define HB_TABLE(T, kind, m, read) \
    ReadableMember<T> { #m, ReadableKind::kind, [](const T& r) { return PrettyJson(read); } }
// The text function is null for these rows, so code that walks the table has to look at the kind
// before calling it. The return type is spelled out because a deduced one would be a plain vector,
// a copy, instead of a reference to the record's own list. That reference is good only while the
// record lives.
#define HB_LINES(T, m) \
    ReadableMember<T> { #m, ReadableKind::TextQueue, nullptr, [](const T& r) -> const std::vector<std::string>& { return r.m; } }

// Properties come first and stored members after them, so a value can appear twice under two
// names, such as level and _level. Some names differ only in case, like PromotedGames and
// promotedGames, so a lookup by name has to be case-sensitive.
template <>
const std::vector<ReadableMember<Player>>& ReadableMembers<Player>() {
    using P = Player;
    // Built once, on the first call, and shared from then on. The rows hold functions and no
    // values, so one table serves every Player. The "Properties" row has only a name and a kind;
    // the bag's own rows come from the specialisation below.
    static const std::vector<ReadableMember<Player>> rows = {
        HB_GETTER(P, level),
        HB_GETTER(P, level_progress),
        HB_GETTER(P, stars),
        HB_GETTER(P, monthlyStars),
        HB_GETTER(P, bonusRewardPoints),
        HB_GETTER(P, experience),
        HB_GETTER(P, RemovedAds),
        HB_GETTER(P, RestoredTransactions),
        HB_GETTER(P, NetworkPurchaser),
        HB_GETTER(P, networkPurchaserExcludedFromAds),
        // Country() is left out: its first read asks the device and keeps the
        // answer, and a read-out changes nothing. `country` below holds it.
        HB_TABLE(P, Dictionary, PromotedGames, r.promotedGames),
        HB_GETTER(P, MaxPurchasePrice),
        HB_GETTER(P, playerStats_json),
        HB_GETTER(P, network_promo_json),
        HB_GETTER(P, SynchedGoldenCurrency),
        ReadableMember<P>{"Properties", ReadableKind::Bag},
        HB_FIELD(P, id),
        HB_FIELD(P, uuid),
        HB_FIELD(P, support),
        HB_FIELD(P, credits),
        HB_FIELD(P, _stars),
        HB_FIELD(P, _monthlyStars),
        HB_FIELD(P, _bonusRewardPoints),
        HB_FIELD(P, gems),
        HB_FIELD(P, _experience),
        HB_FIELD(P, created_at),
        HB_FIELD(P, playerBucket),
        HB_FIELD(P, clientCreated),
        HB_FIELD(P, _level),
        HB_FIELD(P, _leve_progl),
        HB_FIELD(P, dcStars),
        HB_FIELD(P, last_daily_credits),
        HB_FIELD(P, last_daily_amount),
        HB_FIELD(P, no_ads),
        HB_FIELD(P, restoredTransactions),
        HB_FIELD(P, lifetimePlays),
        HB_FIELD(P, email),
        HB_FIELD(P, last_purchase),
        HB_FIELD(P, max_item_purchased),
        HB_FIELD(P, last_item_purchased),
        HB_FIELD(P, lastItemPrice),
        HB_FIELD(P, levelsRemoved),
        HB_FIELD(P, network_purchaser),
        HB_FIELD(P, total_purchased),
        HB_FIELD(P, num_purchase),
        HB_FIELD(P, num_ad_clicks),
        HB_FIELD(P, transactionsAverageAmount),
        HB_FIELD(P, totalFreeCreditsCollected),
        HB_FIELD(P, _avg_hours_played),
        HB_FIELD(P, _continue_played_days),
        HB_FIELD(P, _before_yesterday_played_days),
        HB_FIELD(P, _challengeData),
        HB_FIELD(P, lastPurchasePrice),
        HB_FIELD(P, samePurchases),
        HB_FIELD(P, isTroll),
        HB_FIELD(P, IsLapsingPurchaser),
        HB_FIELD(P, IsLapsingNonPurchaser),
        HB_FIELD(P, rvp_progress),
        HB_FIELD(P, rvp_unlock_time),
        HB_FIELD(P, lft_banner_rev),
        HB_FIELD(P, lft_rv_rev),
        HB_FIELD(P, lft_int_rev),
        HB_FIELD(P, total_revenue_sub),
        HB_TABLE(P, Dictionary, playerStats, r.playerStats),
        HB_TABLE(P, Dictionary, promotedGames, r.promotedGames),
        HB_FIELD(P, isNew),
        HB_FIELD(P, forceUpdateFromServer),
        HB_FIELD(P, prevBalance),
        HB_FIELD(P, playerCreated),
        HB_FIELD(P, playerLoaded),
        HB_FIELD(P, totalRevenue),
        HB_FIELD(P, country),
        HB_FIELD(P, isHacker),
        HB_FIELD(P, hackerType),
        HB_FIELD(P, banner_ad_revenue),
        HB_FIELD(P, experiment_name),
        HB_FIELD(P, adExcludedNetworkPurchaser),
        HB_FIELD(P, synchedGoldenCurrency),
        HB_LINES(P, QAHACK_FreeCoinsTrace),
        HB_LINES(P, QAHACK_NonCoinsAwardTrace),
    };
    // Returned by reference to the static table, so callers may hold on to it between calls and
    // nothing is copied.
    return rows;
}

// The token and the purchase-hack flag are private in the bag, so they are reachable here only
// through their getters; a field row for either would not compile.
template <>
const std::vector<ReadableMember<PlayerProperties>>& ReadableMembers<PlayerProperties>() {
    using B = PlayerProperties;
    // The token's row is written by hand because HB_GETTER would print the token itself; an empty
    // token gives an empty text and any other "(hidden)", which still shows whether one is held.
    // Getter and field rows can differ on purpose: with a stored target of 2 and an economy
    // minimum of 3, CategoryRewardTargetPacks reads 3 and cpRewardTargetPacks reads 2.
    static const std::vector<ReadableMember<PlayerProperties>> rows = {
        HB_GETTER(B, profile_name),
        // The access token never leaves protected storage in the clear: the
        // read-outs are copied and shared.
        ReadableMember<B>{"fb_access_token", ReadableKind::Value,
                          [](const B& b) { return b.fb_access_token().empty() ? std::string() : std::string("(hidden)"); }},
        HB_GETTER(B, PurchaseHackUser),
        HB_GETTER(B, WWWEventCollected),
        HB_GETTER(B, CreditsPurchased),
        HB_GETTER(B, GemsSpent),
        HB_TABLE(B, Dictionary, CategoryPacksProgress, r.CategoryPacksProgress()),
        HB_GETTER(B, CategoryRewardTargetPacks),
        HB_GETTER(B, CategoryRewardCurrentPacks),
        HB_GETTER(B, noAdsEndTimestamp),
        HB_GETTER(B, adsWatchedCooldown),
        HB_GETTER(B, CategoriesJson),
        HB_FIELD(B, offline_fb_id),
        HB_FIELD(B, online_fb_id),
        HB_FIELD(B, appleUserId),
        HB_FIELD(B, verifiedEmail),
        HB_FIELD(B, _profile_name),
        HB_FIELD(B, profile_avatar_id),
        HB_FIELD(B, profile_location),
        HB_FIELD(B, LifetimeProfileAvatarChanges),
        HB_FIELD(B, LifetimeProfileNameChanges),
        HB_FIELD(B, ProfileChangeCollectionButton),
        HB_FIELD(B, ProfileChangeEventButton),
        HB_FIELD(B, ProfileChangeLeaguesButton),
        HB_FIELD(B, ProfileChangeCollectionCompleteButton),
        HB_FIELD(B, imported),
        HB_FIELD(B, oldSupportId),
        HB_FIELD(B, gdprConsent),
        HB_FIELD(B, WHDPlayerVarsTokenized),
        HB_FIELD(B, story_mode_vote),
        HB_FIELD(B, InstalledFromMGDeeplink),
        HB_FIELD(B, MGPlaysCount),
        HB_FIELD(B, MGCoinsRewarded),
        HB_FIELD(B, MGAdsCount),
        HB_FIELD(B, MGHintsCount),
        HB_FIELD(B, LifetimeHints),
        HB_FIELD(B, LifetimeFreeHints),
        HB_FIELD(B, LifetimeStruggleHints),
        HB_FIELD(B, LifetimeDCHints),
        HB_FIELD(B, LifetimeHintPickers),
        HB_FIELD(B, LifetimeMegaHints),
        HB_FIELD(B, LifetimeCheckHints),
        HB_FIELD(B, ChaptersPlayedWithoutHints),
        HB_FIELD(B, HintsUsedOnCurrentChapter),
        HB_FIELD(B, LifetimeDefinitionsViewed),
        HB_FIELD(B, LifetimeApplesEarnedFromExtraWords),
        HB_FIELD(B, PlayerIQ),
        HB_FIELD(B, LifetimeLargestStreak),
        HB_FIELD(B, LifetimeRemoveXsUsage),
        HB_FIELD(B, LifetimeEndRound),
        HB_FIELD(B, GoldenMultiplier),
        HB_FIELD(B, DailyChallengeTutorialStatus),
        HB_FIELD(B, SkippedTutorial),
        HB_FIELD(B, AdvancedSkipLevel),
        HB_FIELD(B, gridSize),
        HB_FIELD(B, prizeBalloonTapped),
        HB_FIELD(B, prizeBalloonAppeared),
        HB_FIELD(B, treasure_chest),
        HB_FIELD(B, MysteryGiftReceived),
        HB_FIELD(B, FTUXWasBlockedByKnob),
        HB_FIELD(B, GoalExtraWords),
        HB_FIELD(B, GoalUseHints),
        HB_FIELD(B, GoalGoldenCurrency),
        HB_FIELD(B, GoalDailyChallenge),
        HB_FIELD(B, GoalTwitterPosts),
        HB_FIELD(B, GoalFriendInvites),
        HB_FIELD(B, ab_currentCollectionIndex),
        HB_FIELD(B, ab_totalCollectionsComplete),
        HB_FIELD(B, ab_currentCollectionBonus),
        HB_TABLE(B, List, ab_currentCollectionBox, r.ab_currentCollectionBox),
        HB_TABLE(B, List, ab_currentCollectionProgress, r.ab_currentCollectionProgress),
        HB_FIELD(B, ab_nextLevel),
        HB_FIELD(B, ab_currentLanguage),
        HB_FIELD(B, ab_lifeftime_redraws),
        HB_FIELD(B, WWWServerTimestamp),
        HB_FIELD(B, WWWEventProgress),
        HB_FIELD(B, wWWEventCollected),
        HB_FIELD(B, adsNotClicked),
        HB_FIELD(B, AdsLastClickedTime),
        HB_FIELD(B, ads_segment),
        HB_FIELD(B, incentivisedVideosWatched),
        HB_FIELD(B, LevelsPlayedPostPurchase),
        HB_FIELD(B, NoAdsEndTime),
        HB_FIELD(B, credits_purchased),
        HB_FIELD(B, gems_spent),
        HB_FIELD(B, LastCoinSpent),
        HB_FIELD(B, LastGemSpent),
        HB_FIELD(B, LifetimeVipPartyPurchases),
        HB_FIELD(B, has_Active_Subscription),
        HB_FIELD(B, numSubscriptionsPurchased),
        HB_FIELD(B, numTrialSubs),
        HB_FIELD(B, has_Active_Subscription_Silver),
        HB_FIELD(B, numSubscriptionsPurchased_Silver),
        HB_FIELD(B, numTrialSubs_Silver),
        HB_FIELD(B, GOTDLastShownTime),
        HB_FIELD(B, GOTDDaysSeenWoInstallation),
        HB_FIELD(B, GOTDDontShowUntil),
        HB_FIELD(B, LastSeenDateString),
        HB_TABLE(B, Dictionary, cpPackProgress, r.cpPackProgress),
        HB_FIELD(B, cpRewardTargetPacks),
        HB_FIELD(B, cpRewardCurrentPacks),
    };
    // As with the player's table, the rows keep no pointer to a bag, so the result stays usable
    // after a bag is destroyed and can be applied to another.
    return rows;
}

#undef HB_FIELD
#undef HB_GETTER
#undef HB_TABLE
#undef HB_LINES
