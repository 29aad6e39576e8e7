/*
 * Collects league activity in named totals and stored dates and turns it into analytics events
 * about the player's club. Contributions and points add to the totals as they happen;
 * CheckDailyRollover compares the clock with a stored UTC midnight and, once that has passed, the
 * daily totals are reported, flushed and the next midnight is scheduled. Joining a club flushes
 * them too. Club data comes from the LeaguesManager's data controller, and the club events are not
 * sent while it is absent. InjectLeaguesPlayerGlobals writes a snapshot of the same state into a
 * caller's JSON object.
 */
#include "social/leagues/LeaguesTracker.h"

#include "core/app/App.h"
#include "core/app/CompanyDevices.h"
#include "core/app/TrackerManager.h"
#include "core/net/ServerHandler.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/persistence/Player.h"
#include "core/persistence/PlayerProperties.h"
#include "core/persistence/PrefsSerializationManager.h"
#include "core/util/DateTimeCheat.h"
#include "engine/json/Json.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Format.h"
#include "events/framework/KavelinEventsController.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "services/AggregateEventCalculator.h"
#include "services/AmplitudePluginHelper.h"
#include "social/leagues/Guild.h"
#include "social/leagues/GuildTier.h"
#include "social/leagues/LeaguesManager.h"

namespace MXR::Social::Leagues {

using engine::Json;

namespace {

// The quoted parts are literal text, the closing Z included, so formatting converts nothing: the
// time passed in must already be UTC.
constexpr const char* kIsoFormat = "yyyy'-'MM'-'dd'T'HH':'mm':'ss'Z'";

// A decimal as a JSON number: whole values stay exact.
Json Number(const engine::Decimal& value) {
    // 1500 goes out as the integer 1500 and 2.5 as a double; a whole value that TryToInt refuses
    // also takes the double path.
    int whole = 0;
    if (engine::Decimal::Truncate(value) == value && value.TryToInt(whole)) return whole;
    return value.ToDouble();
}

void Track(const std::string& name, const Json& properties) {
    if (TrackerManager* tracker = TrackerManager::Instance()) tracker->track(name, properties);
}

// The calculator is a temporary built for this one call, so the running total lives under the
// aggregate's name, not in the object.
void AddTo(const char* aggregate, const engine::Decimal& value) { AggregateEventCalculator(aggregate).Calculate(value); }

// Date() drops the time before the day is added: 17:30 on the 4th gives 00:00 on the 5th, and
// exactly 00:00 on the 5th gives the 6th.
engine::DateTime NextUtcMidnight() { return DateTimeCheat::UtcNow().Date().AddDays(1); }

// Null without a manager, and DAO() itself may give null, so callers test the result before use.
LeaguesDataController* Data() { return LeaguesManager::Instance() ? LeaguesManager::DAO() : nullptr; }

std::string TierName(int tier) { return GuildTierName(static_cast<GuildTier>(tier)); }

// The six shared properties of a club, in the order each event lists them.
void ClubName(Json& p, const Guild& g) { p["Club Name"] = g.Name; }
void ClubId(Json& p, const Guild& g) { p["Club ID"] = g.ServerId; }
void ClubLevel(Json& p, const Guild& g) { p["Club Level"] = g.guildLevel; }
void ClubRequirement(Json& p, const Guild& g) { p["Club Requirement"] = g.requiredVIPLevel; }
void LeagueTier(Json& p, const Guild& g) { p["League Tier"] = TierName(g.tier); }
void NumMembers(Json& p, const Guild& g) { p["Num Members"] = g.MemberCount; }

bool TestDevice() {
    CompanyDevices* devices = CompanyDevices::Instance();
    return devices && devices->CompanyDevice();
}

}  // namespace

// ---- dates ----

std::string LeaguesTracker::DateText(engine::DateTime utc) {
    return utc.ToString(kIsoFormat, engine::Culture::Invariant());
}

// Tries the format DateText writes first, then any form the current culture can parse. Both read a
// text without a zone as UTC, not local time. Empty or unreadable text gives the fallback.
engine::DateTime LeaguesTracker::ReadDate(const std::string& text, engine::DateTime fallback) {
    if (text.empty()) return fallback;
    engine::DateTime read;
    if (engine::DateTime::TryParseExact(text, kIsoFormat, read, engine::Culture::Invariant(),
                                        engine::DateTimeStyles::AdjustToUniversal |
                                            engine::DateTimeStyles::AssumeUniversal))
        return read;
    if (engine::DateTime::TryParse(text, read, engine::Culture::Current(), engine::DateTimeStyles::AssumeUniversal |
                                                                               engine::DateTimeStyles::AdjustToUniversal))
        return read;
    return fallback;
}

engine::DateTime LeaguesTracker::ScheduledDailyRollover() {
    // The first read also writes: it stores the coming midnight, so a new player has no rollover
    // due before then.
    if (!engine::PlayerPrefs::HasKey(pref_key_date_daily_rollover)) {
        const engine::DateTime first = NextUtcMidnight();
        SetScheduledDailyRollover(first);
        return first;
    }
    return ReadDate(engine::PlayerPrefs::GetString(pref_key_date_daily_rollover, ""), NextUtcMidnight());
}

void LeaguesTracker::SetScheduledDailyRollover(engine::DateTime value) {
    engine::PlayerPrefs::SetString(pref_key_date_daily_rollover, DateText(value));
    // Saves the preferences at once, which the name and avatar dates below do not do themselves.
    PrefsSerializationManager::SavePlayerPrefs();
}

engine::DateTime LeaguesTracker::LastNameChange() {
    // With no stored date this is MinValue, which never equals yesterday, so the daily event
    // reports no change.
    return ReadDate(CPlayerPrefs::GetString(pref_key_last_name_change), engine::DateTime::MinValue);
}

void LeaguesTracker::SetLastNameChange(engine::DateTime value) {
    CPlayerPrefs::SetString(pref_key_last_name_change, DateText(value));
}

engine::DateTime LeaguesTracker::LastAvatarChange() {
    return ReadDate(CPlayerPrefs::GetString(pref_key_last_avatar_change), engine::DateTime::MinValue);
}

void LeaguesTracker::SetLastAvatarChange(engine::DateTime value) {
    CPlayerPrefs::SetString(pref_key_last_avatar_change, DateText(value));
}

int LeaguesTracker::NumCompletedEvents() { return engine::PlayerPrefs::GetInt(pref_key_num_completed_events, 0); }

void LeaguesTracker::SetNumCompletedEvents(int value) {
    engine::PlayerPrefs::SetInt(pref_key_num_completed_events, value);
}

engine::Decimal LeaguesTracker::Aggregate(const char* name) { return AggregateEventCalculator(name).aggregate(); }

// ---- counts and events ----

void LeaguesTracker::AddDebugLine(const std::string& colour, const engine::Decimal& amount, const char* unit,
                                  const char* labelColour, const char* label) {
    // The on-screen log is filled on company devices only; the totals and events do not depend on
    // it.
    if (!TestDevice()) return;
    // Amounts get thousands separators whatever the device's culture: 12500 coins reads "+12,500
    // COINS".
    debugLogicLogs_.push_back(engine::Format("<color=#{0}>+{1} {2}</color> : <color=#{3}>{4}</color>", colour,
                                             amount.ToString("#,##0", engine::Culture::Invariant()), unit, labelColour,
                                             label));
    while (debugLogicLogs_.size() > kDebugLogLines) debugLogicLogs_.pop_front();
}

void LeaguesTracker::AddLeaguePointsContributionFromSlots(int points) {
    AddTo(key_league_points_contrib_winnings, engine::Decimal(points));
    AddDebugLine(pointsColor, engine::Decimal(points), "POINTS", "C7325F", "From Slots Winnings");
}

void LeaguesTracker::AddToChatMessageCount() { AddTo(key_chat_posts, engine::Decimal(1)); }

void LeaguesTracker::AddContribution(const engine::Decimal& amount, const std::string& source, bool gems) {
    LeaguesDataController* data = Data();
    Guild* club = data ? data->MyGuild() : nullptr;
    // Without a club the amount is neither counted nor reported.
    if (!club) return;
    // The same amount enters two totals: the direct one is flushed with the daily data, the
    // lifetime one is not and feeds "League Contributions" in the player globals.
    AddTo(key_credit_direct_contribution, amount);
    AddTo(key_lifetime_credit_direct, amount);
    Json p = Json::object();
    p["Source"] = source;
    p["Amount Contributed"] = Number(amount);
    ClubName(p, *club);
    ClubId(p, *club);
    LeagueTier(p, *club);
    ClubLevel(p, *club);
    NumMembers(p, *club);
    p[gems ? "Total Gem Contribution of Club" : "Total Coin Contribution of Club"] =
        Number(club->GetLeagueContributedCoins());
    Track("Leagues Contribution", p);
    AddDebugLine(coinsColor, amount, gems ? "GEMS" : "COINS", "5F7AB9", "Leagues Contribution");
}

void LeaguesTracker::AddDirectCreditContribution(const engine::Decimal& amount, const std::string& source) {
    AddContribution(amount, source, false);
}

void LeaguesTracker::AddDirectGemContribution(const engine::Decimal& amount, const std::string& source) {
    AddContribution(amount, source, true);
}

void LeaguesTracker::CheckDailyRollover() {
    // Strictly later: at the scheduled instant itself nothing is due yet.
    if (DateTimeCheat::UtcNow() > ScheduledDailyRollover()) TrackDailyRollover();
}

void LeaguesTracker::TrackDailyRollover() {
    LeaguesDataController* data = Data();
    Guild* club = data ? data->MyGuild() : nullptr;
    // Leaving here skips the flush as well, so the stored date stays as it is and a later check
    // comes back to this point.
    if (!club) return;
    Json p = Json::object();
    ClubName(p, *club);
    ClubId(p, *club);
    ClubLevel(p, *club);
    ClubRequirement(p, *club);
    LeagueTier(p, *club);
    NumMembers(p, *club);
    // The totals must be read before FlushDailyData below clears them for the new day.
    p["My Point Contribution"] = Number(Aggregate(key_league_points_contrib_winnings));
    p["My Coin Contribution"] = Number(Aggregate(key_credit_direct_contribution));
    p["Total Coin Contribution of Club"] = Number(club->GetLeagueContributedCoins());
    // The rollover is reported after midnight, so the day it describes is yesterday: a check at
    // 00:05 on the 5th compares the change dates with the 4th.
    const engine::DateTime yesterday = DateTimeCheat::UtcNow().AddDays(-1).Date();
    p["Profile Avatar Changed"] = LastAvatarChange().Date() == yesterday;
    p["Profile Name Changed"] = LastNameChange().Date() == yesterday;
    // The events controller adds its own properties to the same object, so it has to run before
    // the event is sent.
    if (KavelinEventsController* events = KavelinEventsController::Instance()) events->AppendLeaguesRolloverData(p);
    Track("Leagues Daily Rollover", p);
    FlushDailyData();
}

void LeaguesTracker::FlushDailyData() {
    AggregateEventCalculator(key_event_credit_contribution).Flush();
    AggregateEventCalculator(key_league_points_contrib_winnings).Flush();
    AggregateEventCalculator(key_credit_direct_contribution).Flush();
    SetNumCompletedEvents(0);
    // Moving the date on is what stops CheckDailyRollover from reporting again on its next call.
    SetScheduledDailyRollover(NextUtcMidnight());
}

void LeaguesTracker::TrackGuildJoined(bool createdGuild) {
    // Runs before any early return, so the daily totals start afresh for the new club even when no
    // data controller is there to report the join.
    FlushDailyData();
    LeaguesDataController* data = Data();
    if (!data) return;
    const MXR::Social::Profile& me = data->MyProfile();
    Json p = Json::object();
    if (Guild* club = data->MyGuild()) {
        ClubName(p, *club);
        ClubId(p, *club);
        ClubLevel(p, *club);
        ClubRequirement(p, *club);
        LeagueTier(p, *club);
        NumMembers(p, *club);
    } else {
        // The club's record may not have arrived yet. The profile still knows its id; the other
        // numbers become -1 and the texts a placeholder.
        p["Club Name"] = "Guild Not Yet Known";
        p["Club ID"] = me.GuildServerId;
        p["Club Level"] = -1;
        p["Club Requirement"] = -1;
        p["League Tier"] = "Guild Not Yet Known";
        p["Num Members"] = -1;
    }
    p["Existing Club"] = !createdGuild;
    p["Leader"] = me.GuildMaster;
    // The property is left out altogether, not set to false, when the running game does not
    // support events.
    if (MetaGameBehavior::Current().supportsEvents())
        p["Join From Rodore Zado"] = AmplitudePluginHelper::lastFeatureAccessPoint ==
                                     AmplitudePluginHelper::FeatureAccessPoints::letter_bank_event_leagues_entry;
    Track("Leagues Join Club", p);
}

void LeaguesTracker::TrackGuildLeft(int guildId, bool wasKicked) {
    LeaguesDataController* data = Data();
    if (!data) return;
    Json p = Json::object();
    // Looked up by id, so the event does not rely on MyGuild still being the club that was left.
    if (auto club = data->GetGuild(guildId)) {
        ClubName(p, *club);
        ClubId(p, *club);
        ClubLevel(p, *club);
        NumMembers(p, *club);
        LeagueTier(p, *club);
    } else {
        // For a club not held locally only the id is real; level and member count turn into text
        // here, unlike the -1 of the join event.
        p["Club Name"] = "n/a";
        p["Club ID"] = guildId;
        p["Club Level"] = "n/a";
        p["Num Members"] = "n/a";
        p["League Tier"] = "n/a";
    }
    p["Was Kicked"] = wasKicked;
    const bool inactive = !data->MyProfile().isMemberActive;
    // An active player who leaves unprompted gets no such property; a kicked active one gets it as
    // false.
    if (wasKicked || inactive) p["Inactive Member"] = inactive;
    Track("Leagues Leave Club", p);
}

void LeaguesTracker::TrackSeasonRollover() {
    LeaguesDataController* data = Data();
    Guild* club = data ? data->MyGuild() : nullptr;
    if (!club) return;
    const MXR::Social::Profile& me = data->MyProfile();
    Json p = Json::object();
    // The earlier tier comes from the stored season result and the current one from the club, so
    // both must already be updated when this is called.
    p["Previous Tier"] = TierName(data->LastSeasonTier);
    p["Current Tier"] = TierName(club->tier);
    p["Multiplier Level"] = Number(data->LastSeasonMultiplier);
    p["Club Promoted"] = data->SeasonPromotion;
    p["Club Demoted"] = data->SeasonDemotion;
    p["Amount Earned"] = Number(data->SeasonRewardAmount);
    p["Rank"] = data->LastSeasonRank;
    p["Member Rank"] = me.LastSeasonRankInClub;
    p["Player League Points"] = me.LastSeasonLeaguePoints;
    Track("Leagues Season Rollover", p);
}

void LeaguesTracker::TrackAvatarChanged() {
    ::Player* player = App::Player();
    // Without a player no counter moves and no change date is stored.
    if (!player) return;
    PlayerProperties& bag = player->Properties();
    switch (lastKnownEntryPoint) {
        case PortraitChangeEntryPoints::EditProfileCollectionButton: ++bag.ProfileChangeCollectionButton; break;
        case PortraitChangeEntryPoints::EditProfileEventButton: ++bag.ProfileChangeEventButton; break;
        case PortraitChangeEntryPoints::EditProfileLeaguesButton: ++bag.ProfileChangeLeaguesButton; break;
        case PortraitChangeEntryPoints::EditProfilePortraitCompleteButton:
            ++bag.ProfileChangeCollectionCompleteButton;
            break;
        // An unknown entry point adds to no button's counter, but the lifetime count below still
        // rises.
        case PortraitChangeEntryPoints::unknown: break;
    }
    ++bag.LifetimeProfileAvatarChanges;
    SetLastAvatarChange(ServerHandler::ServerTime());
}

void LeaguesTracker::InjectLeaguesPlayerGlobals(Json& globals) {
    if (!LeaguesManager::Instance()) return;
    LeaguesDataController* data = LeaguesManager::DAO();
    if (!data) return;
    const MXR::Social::Profile& me = data->MyProfile();
    Guild* club = data->MyGuild();
    ::Player* player = App::Player();
    const PlayerProperties* bag = player ? &player->Properties() : nullptr;
    // Takes a pointer to a counter field and reads it from the player's properties, or gives 0
    // when there is no player.
    auto counter = [bag](int PlayerProperties::*member) { return bag ? bag->*member : 0; };
    globals["League Member"] = club != nullptr;
    // The profile's flags count only together with a club, so leftover ones cannot mark a player
    // without a club as leader or co-leader.
    globals["Leagues Leader"] = club && me.GuildMaster;
    globals["Leagues Co-Leader"] = club && me.Officer;
    globals["Club Name"] = club ? club->Name : std::string();
    globals["Club Level"] = club ? club->guildLevel : -1;
    globals["Club ID"] = club ? club->ServerId : -1;
    // Adds the profile's two point figures: 120 and 3000 go out as 3120.
    globals["League Points"] = Number(me.leaguePoints + engine::Decimal(me.LifetimeLeaguePoints));
    globals["Golden Currency"] = me.goldenCurrency;
    globals["Golden Currency Extra Words"] = counter(&PlayerProperties::LifetimeApplesEarnedFromExtraWords);
    globals["League Contributions"] = Number(Aggregate(key_lifetime_credit_direct));
    globals["Club Chats Sent"] = Number(Aggregate(key_chat_posts));
    globals["League Inactive Member"] = !me.isMemberActive;
    globals["Lifetime Profile Avatar Changes"] = counter(&PlayerProperties::LifetimeProfileAvatarChanges);
    globals["Edit Profile Collection Button"] = counter(&PlayerProperties::ProfileChangeCollectionButton);
    globals["Edit Profile Event Button"] = counter(&PlayerProperties::ProfileChangeEventButton);
    globals["Edit Profile Leagues Button"] = counter(&PlayerProperties::ProfileChangeLeaguesButton);
    globals["Edit Profile Portrait Complete Button"] =
        counter(&PlayerProperties::ProfileChangeCollectionCompleteButton);
    globals["Lifetime Profile Name Changes"] = counter(&PlayerProperties::LifetimeProfileNameChanges);
    // A tier of -1 means none is set; it is reported as "None" and never reaches TierName.
    globals["Leagues Tier Current"] = club && club->tier != -1 ? TierName(club->tier) : std::string("None");
    globals["Leagues Tier Previous"] =
        club && data->LastSeasonTier != -1 ? TierName(data->LastSeasonTier) : std::string("None");
}

// Clears only what is held in memory; the stored totals, counts and dates stay.
void LeaguesTracker::ResetStatics() {
    lastKnownEntryPoint = PortraitChangeEntryPoints::unknown;
    debugLogicLogs_.clear();
}

}  // namespace MXR::Social::Leagues
