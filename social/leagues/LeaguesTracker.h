#pragma once
// Leagues analytics: running totals of the player's contributions and chat
// posts, the five leagues events, the profile-change counters and the leagues
// user properties. Dates are stored as ISO 8601 UTC text (invariant), and read
// back tolerantly so that a change of the device language cannot lose them.
#include <deque>
#include <string>

#include "engine/json/JsonFwd.h"
#include "engine/text/DateTime.h"
#include "engine/text/Decimal.h"

namespace MXR::Social::Leagues {

class LeaguesTracker {
public:
    static constexpr const char* key_league_points_contrib_winnings = "my_lp_ctrb_wins";
    static constexpr const char* key_event_credit_contribution = "my_event_credit_ctrb";
    static constexpr const char* key_credit_direct_contribution = "my_credit_ctrb";
    static constexpr const char* key_lifetime_credit_direct = "my_credit_ctrb_lifetime";
    static constexpr const char* key_chat_posts = "Total Club Wall Posts Made";
    static constexpr const char* pref_key_num_completed_events = "sll_complete_events";
    static constexpr const char* pref_key_date_daily_rollover = "sll_daily_event_rollover";
    static constexpr const char* pref_key_last_name_change = "lastNameChange";
    static constexpr const char* pref_key_last_avatar_change = "lastAvatarChange";
    static constexpr const char* coinsColor = "D3FB57";
    static constexpr const char* pointsColor = "24DDEA";
    static constexpr size_t kDebugLogLines = 50;

    enum class PortraitChangeEntryPoints {
        unknown = 0,
        EditProfileCollectionButton = 1,
        EditProfileEventButton = 2,
        EditProfileLeaguesButton = 3,
        EditProfilePortraitCompleteButton = 4,
    };
    static inline PortraitChangeEntryPoints lastKnownEntryPoint = PortraitChangeEntryPoints::unknown;

    // ---- stored values ----
    // The next daily rollover; fixed at the next UTC midnight on first read.
    static engine::DateTime ScheduledDailyRollover();
    static void SetScheduledDailyRollover(engine::DateTime value);
    static engine::DateTime LastNameChange();
    static void SetLastNameChange(engine::DateTime value);
    static engine::DateTime LastAvatarChange();
    static void SetLastAvatarChange(engine::DateTime value);
    static int NumCompletedEvents();
    static void SetNumCompletedEvents(int value);
    // A stored aggregate's total.
    static engine::Decimal Aggregate(const char* name);

    // ---- counts and events ----
    static void AddLeaguePointsContributionFromSlots(int points);
    static void AddToChatMessageCount();
    static void AddDirectCreditContribution(const engine::Decimal& amount, const std::string& source);
    static void AddDirectGemContribution(const engine::Decimal& amount, const std::string& source);
    static void CheckDailyRollover();
    static void TrackDailyRollover();
    static void FlushDailyData();
    static void TrackGuildJoined(bool createdGuild);
    static void TrackGuildLeft(int guildId, bool wasKicked);
    static void TrackSeasonRollover();
    static void TrackAvatarChanged();
    // Adds the leagues user properties; nothing without the manager.
    static void InjectLeaguesPlayerGlobals(engine::Json& globals);

    // The colour-marked contribution lines, kept only on test devices.
    static const std::deque<std::string>& DebugLogicLogs() { return debugLogicLogs_; }

    // ISO 8601 UTC text in the invariant culture.
    static std::string DateText(engine::DateTime utc);
    // ISO 8601 first, then the device culture; `fallback` when neither reads.
    static engine::DateTime ReadDate(const std::string& text, engine::DateTime fallback);

    static void ResetStatics();

private:
    static void AddContribution(const engine::Decimal& amount, const std::string& source, bool gems);
    static void AddDebugLine(const std::string& colour, const engine::Decimal& amount, const char* unit,
                             const char* labelColour, const char* label);

    static inline std::deque<std::string> debugLogicLogs_;
};

}  // namespace MXR::Social::Leagues
