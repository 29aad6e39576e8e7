/*
 * Turns the event's server data into local standings, and earned apples into reports. Init and,
 * once a report has gone out, OnDataUpdated run ParseEventData, which rebuilds the tier and ranked
 * lists in memory and stores the player's own rank, apples and collected flag in PlayerPrefs; the
 * texts and queries read from these. OnAppleAwarded goes through UpdateProgressionToServer, which
 * saves first and sends later. Sending clears dataInitialized, and that lets the next
 * OnDataUpdated parse again. Scene starts, menu loads and presses choose a popup from the results
 * period and the collected flag.
 */
#include "events/framework/LeaderboardEventHandler.h"

#include <utility>

#include "core/app/App.h"
#include "core/app/CompanyDevices.h"
#include "core/app/Kavelin.h"
#include "core/app/Localization.h"
#include "core/app/NotificationCenter.h"
#include "core/app/PrefabsFromFolder.h"
#include "core/persistence/Player.h"
#include "core/persistence/PlayerProperties.h"
#include "core/persistence/PrefsSerializationManager.h"
#include "core/util/DateTimeCheat.h"
#include "core/util/Ordinal.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/json/JsonHelpers.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Decimal.h"
#include "engine/text/Format.h"
#include "events/framework/EventListItemContent.h"
#include "events/framework/GameEventV2.h"
#include "events/framework/GameEventsManager.h"
#include "events/framework/LenientJson.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/behaviour/SceneType.h"
#include "services/AmplitudePluginHelper.h"
#include "services/FacebookPlugin.h"
#include "social/leagues/Profile.h"
#include "social/leagues/SocialManager.h"
#include "ui/widgets/NumberAbbreviation.h"
#include "ui/windows/KVMessagePopup.h"

namespace {

// Built on first use and returned by reference, so the setter and ResetStatics assign straight
// into it. While it is empty, reports go through GameEventsManager.
LeaderboardEventHandler::ReportTransport& Transport() {
    static LeaderboardEventHandler::ReportTransport transport;
    return transport;
}

// The two titles for which this is true get the d/h/m/s countdown, the plural heading without a
// rank, and the separate intro popup on first entry.
bool GemTitle() {
    const Kavelin::GameNames game = App::Game();
    return game == Kavelin::GameNames::Zorbalee || game == Kavelin::GameNames::Wendmark;
}

// The default covers a missing key or a non-object. A key that is present but can't be read as an
// int gives 0, whatever def is.
int IntOf(const engine::Json& object, const char* key, int def = 0) {
    const engine::Json* value = object.is_object() ? engine::Find(object, key) : nullptr;
    if (!value) return def;
    int out = 0;
    return events_json::ReadInt(*value, out) ? out : 0;
}

// The object test comes first, so a list element of another kind can be passed in and simply
// counts as lacking the key.
bool Has(const engine::Json& object, const char* key) {
    return object.is_object() && engine::Find(object, key) != nullptr;
}

std::string OwnFacebookId() {
    ::Player* player = App::Player();
    // Without a player the id is empty, which the row and profile code reads as "no Facebook
    // picture".
    return player ? player->Properties().online_fb_id : std::string();
}

// The first-use time of the class counts as the last report.
void StartReportClock() {
    // MinValue marks a clock that was not started. Left like that, the elapsed time would be huge
    // and the first apple would be sent at once.
    if (LeaderboardEventHandler::lastServerUpdate == engine::DateTime::MinValue)
        LeaderboardEventHandler::lastServerUpdate = engine::DateTime::UtcNow();
}

}  // namespace

// ---- the local player's entry ----

int LeaderboardEventPlayerInfo_Self::getRank() const { return engine::PlayerPrefs::GetInt(kRankKey, -1); }
// Kept in PlayerPrefs rather than in a field, so the rank outlives this handler; getRank gives -1
// while nothing is stored.
void LeaderboardEventPlayerInfo_Self::setRank(int value) { engine::PlayerPrefs::SetInt(kRankKey, value); }
std::string LeaderboardEventPlayerInfo_Self::getName() const { return MXR::Social::SocialManager::ProfileName(); }
int LeaderboardEventPlayerInfo_Self::getApples() const { return engine::PlayerPrefs::GetInt(kApplesKey, 0); }
void LeaderboardEventPlayerInfo_Self::setApples(int value) { engine::PlayerPrefs::SetInt(kApplesKey, value); }
bool LeaderboardEventPlayerInfo_Self::rewarded() const { return engine::PlayerPrefs::GetInt(kRewardedKey, 0) == 1; }
void LeaderboardEventPlayerInfo_Self::setRewarded(bool value) { engine::PlayerPrefs::SetInt(kRewardedKey, value ? 1 : 0); }

// A smaller number is a better rank, so the comparison must run before the new value is stored.
// Going from 12 to 9 raises the flag and 9 to 12 does not. With nothing stored the old rank is -1,
// so a first rank of 9 raises no flag either. The flag is lowered by ParseEventData, not here.
void LeaderboardEventPlayerInfo_Self::UpdateRank(int rank) {
    if (rank < getRank()) notifyRankup = true;
    setRank(rank);
}

// Afterwards the getters answer with their defaults: rank -1, 0 apples, not rewarded. The
// in-memory fields such as rankIndex are left for ParseEventData to reset.
void LeaderboardEventPlayerInfo_Self::ClearData() {
    DeletePlayerPref(kApplesKey);
    DeletePlayerPref(kRankKey);
    DeletePlayerPref(kRewardedKey);
}

void LeaderboardEventPlayerInfo_Self::DeletePlayerPref(const std::string& key) { engine::PlayerPrefs::DeleteKey(key); }

// ---- class-wide ----

void LeaderboardEventHandler::SetReportTransport(ReportTransport transport) { Transport() = std::move(transport); }

// Putting the clock back to MinValue makes the next Init or report start the spacing anew.
void LeaderboardEventHandler::ResetStatics() {
    instance = nullptr;
    lastServerUpdate = engine::DateTime::MinValue;
    Transport() = nullptr;
}

void LeaderboardEventHandler::DeletePlayerPref(const std::string& key) { engine::PlayerPrefs::DeleteKey(key); }

// ---- life ----

void LeaderboardEventHandler::Init(const Record& record) {
    StartReportClock();
    KVEventHandler::Init(record);
    // A server timestamp other than the stored one means a different run of the event, so the old
    // rank, apples and flags go. This has to come before the two steps below: ClearEventData also
    // calls Forget, which would take the instance away again, and it would delete the values that
    // parsing has just stored.
    if (record && record->serverTimestamp != engine::PlayerPrefs::GetInt(kTimestampKey, 0)) {
        engine::PlayerPrefs::SetInt(kTimestampKey, record->serverTimestamp);
        ClearEventData();
    }
    instance = this;
    ParseEventData();
    // From here OnDataUpdated ignores new data until a report has been sent.
    dataInitialized = true;
}

// Removes the per-run flags and the player's stored entry, and gives up the instance pointer if
// this handler holds it. The unsent apples and the waiting reward are not touched, as they belong
// to the reporting code.
void LeaderboardEventHandler::ClearEventData() {
    DeletePlayerPref(kPulledLatestKey);
    DeletePlayerPref(kFirstEntryKey);
    playerInfo.ClearData();
    Forget();
}

// Starts from empty lists and neutral fields each time, so nothing from an earlier answer lingers.
// These resets happen before the early return: with no event data the lists are empty, while the
// rank and apples in PlayerPrefs keep their last values.
void LeaderboardEventHandler::ParseEventData() {
    playerInfo.notifyRankup = false;
    playerInfo.rankIndex = 1;
    playerInfo.listed = false;
    playerInfo.reward = 0;
    rankedPlayerInfo.clear();
    leaderboardTiers.clear();
    if (!myEvent || !myEvent->eventData || !myEvent->eventData->is_object()) return;
    const engine::Json& data = *myEvent->eventData;

    const engine::Json* economy = engine::Find(data, "economy");
    const engine::Json* values = economy && economy->is_object() ? engine::Find(*economy, "value") : nullptr;
    if (values && values->is_array()) {
        for (const engine::Json& tier : *values) {
            // A tier without all three keys ends the reading. The tiers before it stay in use and
            // the ones after it are dropped; the error is logged on company devices.
            if (!Has(tier, "min") || !Has(tier, "max") || !Has(tier, "rew")) {
                if (CompanyDevices* devices = CompanyDevices::Instance(); devices && devices->CompanyDevice())
                    engine::Log::Error("something wrong with the econ values setup!");
                break;
            }
            leaderboardTiers.push_back({IntOf(tier, "min"), IntOf(tier, "max"), IntOf(tier, "rew")});
        }
    }

    const engine::Json* board = engine::Find(data, "leaderboard");
    if (board && board->is_array()) {
        // Each element adds one row, even a malformed one, so that row positions keep matching the
        // server's 1-based index.
        for (const engine::Json& entry : *board) {
            LeaderboardPlayerInfo info;
            info.setApples(IntOf(entry, "stats"));
            info.setRank(IntOf(entry, "rank"));
            const engine::Json* member = entry.is_object() ? engine::Find(entry, "membership") : nullptr;
            if (member && member->is_object()) {
                info.setName(engine::GetString(*member, "name"));
                // -1 stands for "no avatar sent"; GetPlayerProfile tests for it before copying the
                // avatar and portrait.
                info.setAvatar(Has(*member, "avatar") ? IntOf(*member, "avatar") : -1);
                info.setPortrait(engine::GetString(*member, "portrait_id"));
                bool useFb = false;
                if (const engine::Json* fb = engine::Find(*member, "use_fb")) events_json::ReadBool(*fb, useFb);
                // The id is kept when the member chose to use Facebook, so a non-empty fbid is
                // enough for readers to decide on the Facebook picture.
                if (useFb) info.setFbid(engine::GetString(*member, "fbid"));
            } else {
                // An entry without membership data is shown under the local player's own name.
                info.setName(MXR::Social::SocialManager::ProfileName());
            }
            rankedPlayerInfo.push_back(std::move(info));
        }
    }

    // Keys the answer leaves out keep the stored value; without the test a partial answer would
    // put 0 in its place.
    if (Has(data, "apples")) playerInfo.setApples(IntOf(data, "apples"));
    if (Has(data, "rank")) playerInfo.UpdateRank(IntOf(data, "rank"));
    if (Has(data, "index")) {
        // The index counts from 1 and is kept even when it lies past the list. With 100 rows,
        // index 100 is listed and 101 is not. The list has to be filled before this point for the
        // size to be right.
        playerInfo.rankIndex = IntOf(data, "index");
        playerInfo.listed =
            playerInfo.rankIndex >= 1 && playerInfo.rankIndex <= static_cast<int>(rankedPlayerInfo.size());
    }
    if (Has(data, "final_reward")) playerInfo.reward = IntOf(data, "final_reward");
    // Runs after "rank" and overwrites it, by way of setRank so that the final standing raises no
    // rank-up notice.
    if (Has(data, "final_rank")) playerInfo.setRank(IntOf(data, "final_rank"));
    if (const engine::Json* rewarded = engine::Find(data, "rewarded")) {
        bool flag = false;
        events_json::ReadBool(*rewarded, flag);
        // A collected reward stays collected for this instance: an answer
        // that crossed the rewarded report must not make it payable again.
        if (flag || !playerInfo.rewarded()) playerInfo.setRewarded(flag);
    }
}

// ---- periods and queries ----

bool LeaderboardEventHandler::InExpireSession() {
    // Both ends are included: the results period has already begun at the exact moment of timeEnd.
    // Without an event there is no such period.
    if (!myEvent) return false;
    const engine::DateTime now = DateTimeCheat::UtcNow();
    return now >= myEvent->timeEnd && now <= myEvent->timeExpire;
}

// The pointer leads into leaderboardTiers, so it must not be kept across ParseEventData, which
// clears that list.
const LeaderboardTier* LeaderboardEventHandler::OpenTier() const {
    for (const LeaderboardTier& tier : leaderboardTiers)
        if (tier.OpenEnded()) return &tier;
    return nullptr;
}

// With an open tier starting at 101, rank 250 reads "101+" and rank 57 reads "57". Without an open
// tier the plain number is used.
std::string LeaderboardEventHandler::GetCurrentRankText() {
    const int rank = GetCurrentRank();
    if (const LeaderboardTier* open = OpenTier(); open && rank >= open->upperLevel)
        return std::to_string(open->upperLevel) + "+";
    return std::to_string(rank);
}

// If no tier is open-ended, every rank counts as inside. Otherwise the open tier's first rank is
// already outside: with a bound of 101, rank 100 is in and 101 is out.
bool LeaderboardEventHandler::IsInLeaderboard() {
    const LeaderboardTier* open = OpenTier();
    return !open || GetCurrentRank() < open->upperLevel;
}

// Takes the first tier that holds the rank, so the order of the tiers decides if two overlap. A
// rank that no tier holds earns 0.
int LeaderboardEventHandler::GetCurrentReward() {
    const int rank = GetCurrentRank();
    for (const LeaderboardTier& tier : leaderboardTiers)
        if (tier.Holds(rank)) return tier.reward;
    return 0;
}

bool LeaderboardEventHandler::EventRewardsGems() { return GemTitle(); }

std::string LeaderboardEventHandler::GetRemainingTime() {
    engine::TimeSpan left = myEvent ? myEvent->timeEnd - DateTimeCheat::UtcNow() : engine::TimeSpan::Zero;
    // Once the end has passed the difference is negative; the clamp keeps the countdown at zero.
    if (left < engine::TimeSpan::Zero) left = engine::TimeSpan::Zero;
    // One day, two hours, three minutes and four seconds read "1d 02h 03m 04s" in the first form
    // and "1:02:03:04" in the second.
    const char* format = GemTitle() ? "{0:0}d {1:00}h {2:00}m {3:00}s" : "{0:0}:{1:00}:{2:00}:{3:00}";
    return engine::Format(format, left.Days(), left.Hours(), left.Minutes(), left.Seconds());
}

// Past rank 100 the profile is made from the device's own data, without looking at the list. Up to
// 100 it is taken from the player's row in the list. A profile with nothing filled in is returned
// when no row or picture data is found.
MXR::Social::Profile LeaderboardEventHandler::GetPlayerProfile() {
    MXR::Social::Profile profile;
    const bool social = FacebookPlugin::IsLoggedIn();
    if (GetCurrentRank() > 100) {
        if (social) {
            profile.FacebookId = OwnFacebookId();
            profile.UseFacebook = true;
        } else {
            profile.AvatarId = MXR::Social::SocialManager::AvatarID();
            profile.Portrait_ID = MXR::Social::SocialManager::PortraitID();
        }
        return profile;
    }
    const int index = playerInfo.rankIndex;
    // The index is stored as the server sent it, so it may point past the list and has to be
    // checked before use.
    if (rankedPlayerInfo.empty() || index < 1 || index > static_cast<int>(rankedPlayerInfo.size())) {
        engine::Log::Warning("Leaderboard Info Not Found");
        return profile;
    }
    const LeaderboardPlayerInfo& entry = rankedPlayerInfo[index - 1];
    if (social) {
        if (!entry.getFbid().empty()) {
            profile.FacebookId = entry.getFbid();
            profile.UseFacebook = true;
        }
    } else if (entry.getAvatar() != -1) {
        profile.AvatarId = entry.getAvatar();
        profile.Portrait_ID = entry.getPortrait();
    }
    return profile;
}

// Handles a player who is beyond the list but has as many apples as its last row: that row is
// rewritten as the player. With 100 rows, index 104 and 250 apples on both sides, row 100 takes
// the player's name and picture, and rankIndex becomes 100. A second call then stops at the size
// test. The next parse rebuilds the row from server data.
void LeaderboardEventHandler::CheckPlayerRankInLeaderboard() {
    if (rankedPlayerInfo.empty()) return;
    const int size = static_cast<int>(rankedPlayerInfo.size());
    if (playerInfo.rankIndex <= size) return;
    LeaderboardPlayerInfo& last = rankedPlayerInfo.back();
    if (last.getApples() != playerInfo.getApples()) return;
    last.setName(MXR::Social::SocialManager::ProfileName());
    if (FacebookPlugin::IsLoggedIn()) {
        last.setFbid(OwnFacebookId());
    } else {
        // The row belonged to another member. An fbid left behind would win over the avatar set
        // next.
        last.setFbid("");
        last.setAvatar(MXR::Social::SocialManager::AvatarID());
        last.setPortrait(MXR::Social::SocialManager::PortraitID());
    }
    playerInfo.rankIndex = size;
    playerInfo.listed = true;
}

// ---- reporting ----

void LeaderboardEventHandler::UpdateProgressionToServer(int progress, bool rewarded) {
    StartReportClock();
    // Adds to the stored total and saves it before any decision to send, so apples survive a quit,
    // a wait or a failed report. With 30 stored and 5 earned, the report carries 35.
    const int pending = engine::PlayerPrefs::GetInt(kPendingApplesKey, 0) + progress;
    engine::PlayerPrefs::SetInt(kPendingApplesKey, pending);
    if (rewarded) engine::PlayerPrefs::SetInt(kRewardPendingKey, 1);
    PrefsSerializationManager::SavePlayerPrefs();

    const engine::DateTime now = engine::DateTime::UtcNow();
    // The collect report goes out at once; apples wait for the spacing.
    if (!rewarded && (now - lastServerUpdate).TotalSeconds() < secondsToLastUpdate) return;
    // Nothing to tell: the periodic flush stays quiet (the schedule brings new standings).
    if (!myEvent || (pending <= 0 && !rewarded && engine::PlayerPrefs::GetInt(kRewardPendingKey, 0) != 1)) return;
    // The clock moves when a report is sent, not when it succeeds, so a failed one also waits out
    // the spacing. The early returns above leave it alone.
    lastServerUpdate = now;

    const int reportId = engine::PlayerPrefs::GetInt(kReportIdKey, 0) + 1;
    engine::PlayerPrefs::SetInt(kReportIdKey, reportId);
    // Reads the stored flag instead of the parameter, so a reward whose own report failed travels
    // with a later apple report.
    const bool sendsReward = engine::PlayerPrefs::GetInt(kRewardPendingKey, 0) == 1;
    engine::Json table{{"apples", pending}, {"report_id", reportId}};
    if (sendsReward) table["rewarded"] = true;
    // Opens OnDataUpdated for the standings that come after this report.
    dataInitialized = false;

    // Captures plain values and not the handler, so the completion may arrive after the handler is
    // gone. If 30 were sent and 5 more were earned meanwhile, success takes 30 from 35 and leaves
    // 5. On failure nothing changes and the whole total is sent again later.
    auto done = [pending, sendsReward](bool success) {
        if (!success) return;
        // Apples earned while the report was under way stay for the next one.
        const int now = engine::PlayerPrefs::GetInt(kPendingApplesKey, 0) - pending;
        engine::PlayerPrefs::SetInt(kPendingApplesKey, now > 0 ? now : 0);
        if (sendsReward) engine::PlayerPrefs::DeleteKey(kRewardPendingKey);
        PrefsSerializationManager::SavePlayerPrefs();
    };
    // A transport that was set takes precedence. With neither a transport nor a manager nothing is
    // sent, and the apples stay pending.
    if (Transport()) {
        Transport()(myEvent->id, table, done);
    } else if (GameEventsManager* manager = GameEventsManager::Instance()) {
        manager->PutUpdate(myEvent->id, table, done);
    }
}

// Apples earned in the results period don't count. A call with 0, as made on a Facebook update,
// adds nothing but can send what is still waiting.
void LeaderboardEventHandler::OnAppleAwarded(int apples) {
    if (InExpireSession()) return;
    UpdateProgressionToServer(apples, false);
}

// The argument is unused and the base class gets null. What this adds is the server time in whole
// seconds, which LastProgressTimestamp returns.
void LeaderboardEventHandler::UpdateProgress(const std::shared_ptr<engine::Json>& /*data*/) {
    engine::PlayerPrefs::SetInt(kLastProgressKey,
                                static_cast<int>(GameEventsManager::CurrentServerTime().ToUnixTimeSeconds()));
    KVEventHandler::UpdateProgress(nullptr);
}

int LeaderboardEventHandler::LastProgressTimestamp() { return engine::PlayerPrefs::GetInt(kLastProgressKey, 0); }

// Parses from myEvent; the record passed in serves the error text alone.
void LeaderboardEventHandler::OnDataUpdated(const Record& record) {
    if (!myEvent) return;
    if (myEvent->type != LEADERBOARD_EVENT_ID) {
        engine::Log::Error("Attempting to update Handler with non-matching event type: " +
                           (record ? engine::Dump(record->Serialize()) : std::string("null")));
        return;
    }
    // Data that no report has asked for is ignored, so the standings don't change between reports.
    if (dataInitialized) return;
    ParseEventData();
    UpdateProgress(nullptr);
    dataInitialized = true;
    // In the lobby the popup is left to OnMenuLoaded, which opens it under the same two
    // conditions.
    if (InExpireSession() && !playerInfo.rewarded() &&
        MetaGameBehavior::Current().getActiveSceneType() != SceneType::Lobby)
        ShowLeaderboardCompletePopup();
}

// ---- scenes and presses ----

bool LeaderboardEventHandler::OnGameSceneBegan() {
    if (playerInfo.rewarded()) return false;
    const bool results = InExpireSession();
    // The first scene start in the results period just sets this flag; the popup opens at the next
    // one. ClearEventData removes the flag, so each run goes through this once.
    if (results && engine::PlayerPrefs::GetInt(kPulledLatestKey, 0) != 1) {
        engine::PlayerPrefs::SetInt(kPulledLatestKey, 1);
        return false;
    }
    if (results) {
        ShowLeaderboardCompletePopup();
        return true;
    }
    NotificationCenter* bus = NotificationCenter::DefaultCenter();
    if (engine::PlayerPrefs::GetInt(kFirstEntryKey, 0) == 1) {
        if (playerInfo.notifyRankup && bus) bus->PostNotification(nullptr, SHOW_RANK_UP_FLYOUT);
        return false;
    }
    // Stored so that the intro or the standings open by themselves once per run; later starts post
    // at most the rank-up flyout.
    engine::PlayerPrefs::SetInt(kFirstEntryKey, 1);
    if (GemTitle())
        MetaGameBehavior::Current().ShowUGUIMonolith("ZBLLeaderboardIntroPopup", false);
    else
        ShowLeaderboardPopup();
    if (playerInfo.notifyRankup && bus) bus->PostNotification(nullptr, SHOW_RANK_UP_FLYOUT);
    return true;
}

bool LeaderboardEventHandler::OnMenuLoaded() {
    if (!InExpireSession() || playerInfo.rewarded()) return false;
    ShowLeaderboardCompletePopup();
    return true;
}

void LeaderboardEventHandler::OnMainMenuButtonPressed(bool connected) { Press(connected, false); }
void LeaderboardEventHandler::OnGameButtonPressed(bool connected) { Press(connected, true); }

// Uncollected results come first and open even without a connection. The standings need one, and
// the access point is recorded just when they open.
void LeaderboardEventHandler::Press(bool connected, bool inGame) {
    if (InExpireSession() && !playerInfo.rewarded()) {
        ShowLeaderboardCompletePopup();
    } else if (!connected) {
        ShowInternetRequired();
    } else {
        ShowLeaderboardPopup();
        AmplitudePluginHelper::lastFeatureAccessPoint =
            inGame ? AmplitudePluginHelper::FeatureAccessPoints::lb_gameplay_event_button
                   : AmplitudePluginHelper::FeatureAccessPoints::lb_lobby_event_button;
    }
}

void LeaderboardEventHandler::ShowInternetRequired() {
    if (auto* popup = MetaGameBehavior::Current().ShowUGUIMonolith<KVMessagePopup>(false))
        popup->SetupInternetRequired({[] { return true; }});
}

void LeaderboardEventHandler::ShowLeaderboardPopup() {
    // Must run before the popup opens, so that its list already shows the rewritten last row.
    CheckPlayerRankInLeaderboard();
    MetaGameBehavior::Current().ShowUGUIMonolith("KVLeaderboardPopup", false);
}

void LeaderboardEventHandler::ShowLeaderboardCompletePopup() {
    MetaGameBehavior::Current().ShowUGUIMonolith("KVLeaderboardCompletePopup", false);
}

// ---- texts ----

std::string LeaderboardEventHandler::GetMainMenuButtonText() {
    if (GemTitle()) return Localization::Localize("leaderboards_upper", "LEADERBOARDS");
    const int rank = GetCurrentRank();
    const bool in = IsInLeaderboard();
    // The rank is followed by smaller text in a size tag: the ordinal inside the board, or a plus
    // sign outside it.
    return engine::Format("{0} {1}<size={2}>{3}</size>", Localization::Localize("leaderboard_upper", "LEADERBOARD"),
                          rank, in ? 40 : 45, in ? Ordinal::AddOrdinal(rank) : std::string("+"));
}

std::string LeaderboardEventHandler::GetGameButtonText() {
    const int rank = GetCurrentRank();
    const bool in = IsInLeaderboard();
    return engine::Format("{0}<size={1}>{2}</size>", rank, in ? 36 : 54,
                          in ? Ordinal::AddOrdinal(rank) : std::string("+"));
}

std::string LeaderboardEventHandler::GetEventDisplayName() {
    if (GemTitle()) return "LEADERBOARDS";
    return Localization::Localize("leaderboard_upper", "LEADERBOARD");
}

void LeaderboardEventHandler::LoadEventListItemContent(PrefabsFromFolder& loader) {
    auto* content = loader.LoadStrictlyTypeNamedPrefab<EventListItemContentLeaderboard>();
    if (!content) return;
    const std::string text = GetCurrentRankText();
    const std::string apples = NumberAbbreviation::GetNumber(engine::Decimal(playerInfo.getApples()));
    // A plus sign means the rank reached the open tier. "101+" is passed on as "101" with an empty
    // ordinal, since an ending such as "st" would not fit a bound.
    if (text.find('+') != std::string::npos) {
        std::string rank = text;
        while (!rank.empty() && rank.back() == '+') rank.pop_back();
        content->SetupLeaderboardPlayerInfo(rank, "", apples);
    } else {
        content->SetupLeaderboardPlayerInfo(text, Ordinal::AddOrdinal(GetCurrentRank()), apples);
    }
}
