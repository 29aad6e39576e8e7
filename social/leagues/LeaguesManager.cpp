/*
 * Runs leagues for the local player: it fetches the first data, refreshes it on two timers, sends
 * won points to the club, carries out leaving and joining, and turns server errors into messages.
 * Awake puts the four controllers on the manager's own object, and static getters hand them out,
 * or null. The first reply has to arrive before Refresh moves on to FullDataUpdate. Won points go
 * through a saved cache and stay there until they are accepted, while pointsInFlight allows one
 * send at a time. The cache, intervals and season end are static, so they outlive the manager and
 * Register resets them.
 */
#include "social/leagues/LeaguesManager.h"

#include <algorithm>

#include "core/app/App.h"
#include "core/app/CompanyDevices.h"
#include "core/app/KVManagerLoader.h"
#include "core/app/Localization.h"
#include "core/app/NotificationCenter.h"
#include "core/net/ServerHandler.h"
#include "core/persistence/Player.h"
#include "core/persistence/PrefsSerializationManager.h"
#include "core/util/DateTimeCheat.h"
#include "core/util/Logger.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/resources/Templates.h"
#include "engine/object/TypeRegistry.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/Format.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/behaviour/TitleSceneRules.h"
#include "framework/economy/GameEcon.h"
#include "social/leagues/AvatarConfig.h"
#include "social/leagues/LeaguesEconomy.h"
#include "social/leagues/LeaguesFlyoutManager.h"
#include "social/leagues/LeaguesMessageWindows.h"
#include "social/leagues/LeaguesServerController.h"
#include "social/leagues/LeaguesTracker.h"
#include "social/leagues/LeaguesUIManager.h"
#include "social/leagues/LeaguesWindowManager.h"
#include "store/currency/GoldenApplesManager.h"
#include "trivia/quiz/ZBLStarsManager.h"
#include "ui/windows/KVMessagePopup.h"

namespace MXR::Social::Leagues {

using engine::Json;

namespace {

// The pointer leads into object and is good only while object lives unchanged. A key sent as JSON
// null still gives a pointer, so callers check the type too.
const Json* Find(const Json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// A whole number sent as a number or as its text.
bool WholeNumber(const Json& value, long long& out) {
    // An integer is taken as it is. Text and fractions go through Decimal, lose their fraction and
    // must fit an int: "3.9" gives 3, while "abc" and "" fail. On failure out keeps its old value.
    if (value.is_number_integer()) {
        out = value.get<long long>();
        return true;
    }
    engine::Decimal parsed;
    const std::string text = value.is_string() ? value.get<std::string>() : value.is_number() ? value.dump() : "";
    if (text.empty() || !engine::Decimal::TryParse(text, parsed, engine::NumberStyles::Any, engine::Culture::Invariant()))
        return false;
    int whole = 0;
    if (!engine::Decimal::Truncate(parsed).TryToInt(whole)) return false;
    out = whole;
    return true;
}

bool TestDevice() {
    CompanyDevices* devices = CompanyDevices::Instance();
    return devices && devices->CompanyDevice();
}

void Post(engine::Component* sender, const char* name) {
    if (NotificationCenter* center = NotificationCenter::DefaultCenter()) center->PostNotification(sender, name);
}

void Notify(LeaguesNotifyType type) {
    if (LeaguesNotifyController* notify = LeaguesManager::NOTIFY_API()) notify->Notify(type);
}

std::string PlayerId() {
    ::Player* player = App::Player();
    return player ? player->id : std::string();
}

constexpr const char* kErrorWindow = "MXR::Social::Leagues::LeaguesError_Window";
constexpr const char* kWaitWindow = "MXR::Social::Leagues::Wait_Window";

}  // namespace

const char* GuildStateChangeName(GuildStateChange state) {
    // With no default case, a compiler can warn when a new state lacks a name; the return after
    // the switch serves a value outside the enum.
    switch (state) {
        case GuildStateChange::joinGuild: return "joinGuild";
        case GuildStateChange::leaveGuild: return "leaveGuild";
        case GuildStateChange::createGuild: return "createGuild";
        case GuildStateChange::seasonRollover: return "seasonRollover";
        case GuildStateChange::becameMaster: return "becameMaster";
        case GuildStateChange::bacameOfficer: return "bacameOfficer";
        case GuildStateChange::nowPendingInvite: return "nowPendingInvite";
        case GuildStateChange::none: return "none";
    }
    return "none";
}

// ---- components ----

LeaguesDataController* LeaguesManager::DAO() {
    // Null while there is no manager and until Awake has made the controller; the other three
    // getters behave alike.
    LeaguesManager* manager = Instance();
    return manager ? manager->dao_.get() : nullptr;
}
LeaguesServerController* LeaguesManager::API() {
    LeaguesManager* manager = Instance();
    return manager ? manager->api_.get() : nullptr;
}
LeaguesChatController* LeaguesManager::CHAT_API() {
    LeaguesManager* manager = Instance();
    return manager ? manager->chat_.get() : nullptr;
}
LeaguesNotifyController* LeaguesManager::NOTIFY_API() {
    LeaguesManager* manager = Instance();
    return manager ? manager->notify_.get() : nullptr;
}

// ---- start ----

void LeaguesManager::Awake() {
    MonoSingleton<LeaguesManager>::Awake();
    // The base can mark this object for destruction, as it would a second manager. Going on would
    // subscribe it too, and each award would be counted twice.
    if (gameObject().markedForDestroy()) return;
    if (NotificationCenter* center = NotificationCenter::DefaultCenter()) {
        center->AddObserver(this, "OnServerResponded");
        center->AddObserver(this, "OnServerImportResponded");
    }
    dao_ = &GetOrAddComponent<LeaguesDataController>();
    api_ = &gameObject().AddComponent<LeaguesServerController>();
    chat_ = &gameObject().AddComponent<LeaguesChatController>();
    notify_ = &gameObject().AddComponent<LeaguesNotifyController>();
    // This handler captures this, so OnDestroy has to remove it by its token, or a later scene
    // load would call a dead manager. The two award handlers below share one static method, so an
    // apple and a star are each worth one point.
    sceneLoadedToken_ = engine::SceneManager::sceneLoaded().Add(
        [this](engine::Scene& scene, engine::LoadSceneMode mode) { OnSceneLoaded(scene, mode); });
    appleToken_ = GoldenApplesManager::SubscribeAppleAwarded([](int amount) { OnAppleAwarded(amount); });
    starToken_ = ZBLStarsManager::SubscribeStarAwarded([](int amount) { OnAppleAwarded(amount); });
    // Brings back points that were saved but not yet accepted when the game last ran.
    LoadCachedPoints();
    if (!guildAvatarHandler) guildAvatarHandler = MXR::Social::AvatarConfig::Load(MXR::Social::AvatarConfig::kClubAvatarsPath);
    if (!memberAvatarHandler) memberAvatarHandler = MXR::Social::AvatarConfig::Load(MXR::Social::AvatarConfig::kMemberAvatarsPath);
}

void LeaguesManager::OnDestroy() {
    if (sceneLoadedToken_) engine::SceneManager::sceneLoaded().Remove(sceneLoadedToken_);
    if (appleToken_) GoldenApplesManager::UnsubscribeAppleAwarded(appleToken_);
    if (starToken_) ZBLStarsManager::UnsubscribeStarAwarded(starToken_);
    sceneLoadedToken_ = appleToken_ = starToken_ = 0;
    if (NotificationCenter* center = NotificationCenter::DefaultCenter()) {
        center->RemoveObserver(this, "OnServerResponded");
        center->RemoveObserver(this, "OnServerImportResponded");
    }
    MonoSingleton<LeaguesManager>::OnDestroy();
}

// ---- availability ----

bool LeaguesManager::IsAvailable() {
    // A true result promises a non-null DAO(), which IsAvailableAndInGuild and
    // ContributePointsFromWinnings rely on without a check of their own.
    MetaGameBehavior& meta = MetaGameBehavior::Current();
    if (!meta.supportsLeague() || !Instance() || !meta.supportsLeagues() || !DAO()) return false;
    GameEcon* econ = App::getGameEcon();
    return econ && GameEcon::IsEnabledAndLevelMet(meta.PlayerLevel(), econ->leaguesUnlockLevel);
}

bool LeaguesManager::IsAvailableAndInGuild() { return IsAvailable() && DAO()->MyGuild(); }

// ---- initial data ----

void LeaguesManager::RequestInitialData() {
    if (!MetaGameBehavior::Current().supportsLeague()) return;
    // Without a player id nothing is sent, and OnServerResponded tries again at a later server
    // response. A lone space counts as no id. onInitialRequest keeps Refresh idle until the reply,
    // but does not stop a second request from here.
    const std::string id = PlayerId();
    if (id.empty() || id == " " || replyProcessingStarted_ || !api_) return;
    onInitialRequest = true;
    engine::Ref<LeaguesManager> self(this);
    api_->InitialRequest([self](const Json& reply) {
        if (LeaguesManager* manager = self.get()) manager->RequestInitialDataCallback(reply);
    });
}

void LeaguesManager::RequestInitialDataCallback(const Json& reply) {
    onInitialRequest = false;
    // More than one request can be out at a time; the first reply is processed and later ones are
    // ignored.
    if (replyProcessingStarted_) return;
    replyProcessingStarted_ = true;
    StartRoutine(ProcessInitialResponse(reply));
}

engine::Routine LeaguesManager::ProcessInitialResponse(Json reply) {
    // reply is taken by value because the routine is suspended between frames, and a reference to
    // the caller's object could be dead when it resumes.
    if (Logger::Leagues) Logger::Log("LEAGUES INITIAL RESPONSE: " + reply.dump());
    initialResponseSuccess_ = true;
    LeaguesDataController* dao = dao_.get();
    if (!dao) co_return;
    if (const Json* myself = Find(reply, "myself"); myself && myself->is_object()) {
        auto me = std::make_shared<MXR::Social::Profile>();
        me->Decode(*myself, EncodableModel::TemplateModel::Server);
        dao->MyId = me->ServerId;
        dao->AddOrMergeKnownMember(me);
        dao->UpdateMyProfileInfo(false);
    }
    co_await engine::NextFrame{};
    // The data controller may have gone during the frame that passed, so the pointer is fetched
    // again before use.
    if (!(dao = dao_.get())) co_return;
    if (const Json* guild = Find(reply, "guild"); guild && guild->is_object()) {
        dao->DecodeAndAddOrMergeGuild(*guild);
        dao->GetMembersAndUpdateMyGuild();
        dao->GetGuildsInMyTier();
    } else {
        dao->UpdateEligibleGuildsToJoin();
    }
    co_await engine::NextFrame{};
    if (const Json* economy = Find(reply, "economy")) LeaguesEconomy::UpdateFromServer(*economy);
    co_await engine::NextFrame{};
    long long seconds = 0;
    // The seconds left become a fixed end on the DateTimeCheat clock: 3600 received at 10:00 gives
    // 11:00. GetSeasonTimeRemaining subtracts the same clock, so a constant offset in it cancels
    // out. Without the field the former end stays.
    if (const Json* remaining = Find(reply, "season_remaining"); remaining && WholeNumber(*remaining, seconds))
        seasonEnd = DateTimeCheat::UtcNow().AddSeconds(static_cast<double>(seconds));
    if (const Json* counts = Find(reply, "clubs_counts"); counts && counts->is_array()) {
        // Cleared only when a list has come, so the built-in counts serve until then.
        clubCountByTier.clear();
        for (const Json& count : *counts) {
            long long value = 0;
            if (WholeNumber(count, value)) clubCountByTier.push_back(static_cast<int>(value));
        }
    }
    // The server can slow the polling but not push it below the floors of 30 and 50 seconds: a
    // normal value of 10 becomes 30, and 120 stays 120. A missing value leaves its interval alone.
    if (const Json* intervals = Find(reply, "refresh_intervals"); intervals && intervals->is_object()) {
        long long value = 0;
        if (const Json* normal = Find(*intervals, "normal"); normal && WholeNumber(*normal, value))
            RefreshRequestInterval = std::max(30.0f, static_cast<float>(value));
        if (const Json* slow = Find(*intervals, "slow"); slow && WholeNumber(*slow, value))
            SlowRefreshRequestInterval = std::max(50.0f, static_cast<float>(value));
    }
}

bool LeaguesManager::WaitFullDataUpdate() const {
    // True before the first reply, and again once the slow refresh is due but has not run.
    return !initialResponseSuccess_ || engine::Time::time() > nextSlowRefresh;
}

void LeaguesManager::ResetRefreshTime() { nextRefresh = engine::Time::time(); }

bool LeaguesManager::InMinigame() {
    return title_rules::ActiveSceneTypeByName(MetaGameBehavior::Current()) == SceneType::Minigame;
}

void LeaguesManager::Refresh() {
    // Skipping leaves the timers untouched, so overdue work runs at the first call after the
    // minigame or the first reply.
    if (InMinigame() || onInitialRequest) return;
    const float now = engine::Time::time();
    if (now > nextSlowRefresh) {
        // The next time is set before the request, so a failed one waits out a full interval
        // instead of repeating at each call.
        nextSlowRefresh = now + SlowRefreshRequestInterval;
        if (initialResponseSuccess_)
            FullDataUpdate();
        else
            RequestInitialData();
    }
    // This timer restarts even when no chat is fetched, so a screen opened just afterwards could
    // wait the whole interval; ResetRefreshTime makes the refresh due at once.
    if (now > nextRefresh) {
        nextRefresh = now + RefreshRequestInterval;
        if (LeaguesUIManager::Instance() && dao_ && dao_->MyGuild()) dao_->GetGuildChat();
    }
}

void LeaguesManager::FullDataUpdate() {
    LeaguesDataController* dao = dao_.get();
    if (!dao) return;
    // After the profile comes the same choice as for the first reply: a member needs the club and
    // its tier, others the list of clubs they may join.
    dao->UpdateMyProfileInfo(false);
    if (dao->MyGuild()) {
        dao->GetMembersAndUpdateMyGuild();
        dao->GetGuildsInMyTier();
    } else {
        dao->UpdateEligibleGuildsToJoin();
    }
}

void LeaguesManager::OnServerResponded(const Notification&) {
    if (MetaGameBehavior::Current().supportsLeague() && !initialResponseSuccess_) RequestInitialData();
}

void LeaguesManager::OnServerImportResponded(const Notification&) {
    if (!MetaGameBehavior::Current().supportsLeague()) return;
    Logger::Log("LeaguesManager: OnServerImportResponded RequestInitialDataCallback");
    // What was held for the player before the import is dropped here: both roles, the stored club
    // id and the player's own id, with -1 for none.
    LeaguesDataController::SetIsMaster(false);
    LeaguesDataController::SetIsOfficer(false);
    LeaguesDataController::SetPref_GuildId(-1);
    if (LeaguesDataController* dao = dao_.get()) {
        dao->FirstGuild = false;
        dao->HasCollectedFirstGuildReward = true;
        dao->MyId = -1;
    }
    if (::Player* player = App::Player()) player->SetSynchedGoldenCurrency(false);
    if (api_) api_->InitialRequest(nullptr);
}

void LeaguesManager::OnSceneLoaded(engine::Scene&, engine::LoadSceneMode) {
    nextRefresh = engine::Time::time();
    FlushGCContributions();
}

// ---- league points ----

void LeaguesManager::OnAppleAwarded(int amount) { ContributePointsFromWinnings(amount, false); }

// Zero winnings add nothing. The call is made for its flag, which skips the time window but not
// the check for a send in flight.
void LeaguesManager::FlushGCContributions() { ContributePointsFromWinnings(0, true); }

void LeaguesManager::ContributePointsFromWinnings(int winnings, bool bypassCaching) {
    // Winnings that come while leagues are unavailable are not kept, as this returns before the
    // cache is touched.
    if (!IsAvailable()) return;
    LeaguesDataController* dao = DAO();
    if (!dao->MyGuild()) {
        // Days are UTC days, as the server counts its daily first reward.
        const engine::DateTime today = DateTimeCheat::UtcNow().Date();
        // An absent date falls back to MinValue, which differs from today, so a first win also
        // resets the daily reward to -1 and announces it. Later wins on the same day find today's
        // date and skip that.
        const engine::DateTime stored = LeaguesTracker::ReadDate(
            engine::PlayerPrefs::GetString(kLastContributionDayKey, ""), engine::DateTime::MinValue);
        if (stored.Date() != today) {
            dao->DailyRewardAmount = engine::Decimal::MinusOne;
            Notify(LeaguesNotifyType::OnMyProfileUpdate);
        }
        engine::PlayerPrefs::SetString(kLastContributionDayKey, LeaguesTracker::DateText(today));
    }
    // The batch window runs on the real clock, not DateTimeCheat, so a shifted game date neither
    // stretches nor ends it.
    const engine::DateTime now = engine::DateTime::UtcNow();
    const bool recent = lastContributed && (now - *lastContributed).TotalSeconds() < kContributionBatchSeconds;
    // While a send is in flight nothing more goes out: its answer decides what is left.
    if ((!bypassCaching && recent) || pointsInFlight > 0) {
        // Saved but not sent: with 5 cached, a win of 3 inside the window makes 8, and the next
        // send takes the 8 together.
        cachedPoints += winnings;
        SaveCachedPoints();
        return;
    }
    const int total = cachedPoints + winnings;
    // The total is saved before sending and stays until RemoveCachedGC takes off the accepted
    // part, so points survive a quit or a failed send. If 8 go out and 2 are won meanwhile, the
    // cache holds 10, and accepting 8 leaves 2.
    cachedPoints = total;
    SaveCachedPoints();
    if (total < 1) return;
    // A request made with the server connection off is dropped unanswered.
    if (ServerHandler* sync = ServerHandler::Existing(); sync && !sync->AllowServerConnection()) return;
    if (TestDevice() && Logger::Leagues)
        Logger::Log("ContributePointsFromWinnings() winnings: " + engine::Format("{0:#,##0}", winnings) +
                    ", league points: " + std::to_string(total));
    // Both marks are set before the call, so an answer given inside it would still have the last
    // word on pointsInFlight.
    pointsInFlight = total;
    lastContributed = now;
    dao->ContributePoints(total);
}

void LeaguesManager::LoadCachedPoints() { cachedPoints = engine::PlayerPrefs::GetInt(PP_CachedPoints, 0); }

void LeaguesManager::SaveCachedPoints() {
    engine::PlayerPrefs::SetInt(PP_CachedPoints, cachedPoints);
    PrefsSerializationManager::SavePlayerPrefs();
}

void LeaguesManager::RemoveCachedGC(int acceptedPoints) {
    // Points that were not accepted stay for the next send: 10 cached with 6 accepted leaves 4.
    // The floor of 0 covers an accepted count above the cache.
    cachedPoints = std::max(0, cachedPoints - acceptedPoints);
    pointsInFlight = 0;
    SaveCachedPoints();
}

// The cache is left whole, so the next send carries the same points again. lastContributed stays
// too, so an ordinary win still waits for the window to pass, while a flush does not.
void LeaguesManager::ContributionFailed() { pointsInFlight = 0; }

engine::TimeSpan LeaguesManager::GetSeasonTimeRemaining() {
    // Zero means that no season end is known. Past the end the result turns negative, as nothing
    // clamps it.
    if (!seasonEnd) return engine::TimeSpan::Zero;
    return *seasonEnd - DateTimeCheat::UtcNow();
}

int LeaguesManager::GetClubCountByTier(int tier) {
    if (tier < 0 || tier >= static_cast<int>(clubCountByTier.size())) return 0;
    return clubCountByTier[static_cast<size_t>(tier)];
}

// ---- status changes ----

void LeaguesManager::OnGuildStatusChanged(GuildStateChange state, const std::string& source, int leftGuildId,
                                          bool forDisplayOnly) {
    // Without an open leagues screen only the tracking and the refresh below take place.
    // forDisplayOnly does the reverse: the screen reacts, but nothing is tracked and no refresh is
    // brought forward.
    LeaguesUIManager* screen = LeaguesUIManager::Instance();
    switch (state) {
        case GuildStateChange::joinGuild:
        case GuildStateChange::createGuild: {
            const bool created = state == GuildStateChange::createGuild;
            if (!forDisplayOnly) LeaguesTracker::TrackGuildJoined(created);
            if (screen) screen->OnGuildJoinSuccess(created);
            break;
        }
        case GuildStateChange::leaveGuild:
            if (screen) screen->OnRemovedFromGuild();
            if (!forDisplayOnly) LeaguesTracker::TrackGuildLeft(leftGuildId, source != "self_leave_guild");
            break;
        case GuildStateChange::seasonRollover:
            if (dao_ && !dao_->SeasonRewardAmount.IsZero() && screen) screen->OnSeasonRollover();
            break;
        case GuildStateChange::becameMaster:
            if (screen) screen->OnBecameMaster();
            break;
        case GuildStateChange::bacameOfficer:
            if (screen) screen->OnBecameOfficer();
            break;
        case GuildStateChange::nowPendingInvite:
            if (screen) screen->OnGotGuildInvite();
            break;
        case GuildStateChange::none: break;
    }
    if (!forDisplayOnly) nextRefresh = engine::Time::time();
}

// ---- leaving and joining ----

void LeaguesManager::OnLeaveGuildClicked(int newGuildIdToJoin, bool inviteRequired) {
    // The target is kept in a member because the popup answers after this call has returned. A
    // player without a club has nothing to leave, so the question is skipped.
    guildIdToJoin = newGuildIdToJoin;
    if (!dao_ || !dao_->MyGuild()) {
        OnLeaveGuildConfirm();
        return;
    }
    const bool leaving = newGuildIdToJoin == -1;
    std::string question;
    if (leaving) {
        question = engine::Format(
            "{0}\n{1}\n{2}",
            Localization::Localize("letter_bank_loss_leave", "Are you sure you want to leave this club?"),
            engine::Format(Localization::Localize("letter_bank_loss_ln1", "• Previously earned {0} will not transfer."),
                           MetaGameBehavior::Current().GetGoldenAppleNameForGame()),
            Localization::Localize("letter_bank_loss_ln2", "• You will be ineligible to participate in a Club event "
                                                           "if you switch Clubs during an event."));
    } else if (inviteRequired) {
        question = Localization::Localize("request_join_club_leave_club",
                                          "If you request to join this club you will leave your current club.");
    } else {
        question = Localization::Localize("join_club_leave_club", "If you join this club you will leave your current club.");
    }
    LeaguesWindowManager* windows = LeaguesWindowManager::Instance();
    KVMessagePopup* popup = windows ? windows->ShowUGUIMonolith<KVMessagePopup>(true) : nullptr;
    if (!popup) return;
    engine::Ref<LeaguesManager> self(this);
    // Captions and handlers are paired by position, cancel first and confirm second, so they must
    // be reordered together. The handlers test a Ref because the popup may outlive the manager.
    popup->SetupMessage(
        Localization::Localize("are_you_sure_upper", "ARE YOU SURE?"), question, {true, true},
        {Localization::Localize("cancel_upper", "CANCEL"),
         leaving ? Localization::Localize("yes_leave_club", "YES, LEAVE CLUB")
                 : Localization::Localize("join_club", "JOIN CLUB")},
        false,
        {[self] {
             if (LeaguesManager* manager = self.get()) manager->OnLeaveGuildCancel();
             return true;
         },
         [self] {
             if (LeaguesManager* manager = self.get()) manager->OnLeaveGuildConfirm();
             return true;
         }},
        engine::Decimal::MinusOne, "", engine::TextAnchor::MiddleCenter, nullptr, false);
}

void LeaguesManager::OnLeaveGuildConfirm() {
    LeaguesDataController* dao = dao_.get();
    if (!dao) return;
    LeaguesFlyoutManager* flyouts = LeaguesFlyoutManager::Instance();
    // Without a flyout manager the wait window is skipped and the request still goes out. closesOn
    // has to be a notification that the request leads to, or the wait would not end.
    auto wait = [flyouts](const std::string& message, LeaguesNotifyType closesOn) {
        if (!flyouts) return;
        if (auto* window = dynamic_cast<Wait_Window*>(flyouts->ShowUGUIMonolith(kWaitWindow, true)))
            window->ShowError(message, Localization::Localize("please_wait_upper", "PLEASE WAIT"), closesOn);
    };
    // Leaving shows the wait window before the request, so a quick answer finds it open. Joining
    // has to call JoinGuild first, because the club it returns tells whether an invite is
    // required; in that case, or with no club returned, there is no wait window.
    if (guildIdToJoin == -1 && dao->MyGuild()) {
        wait(Localization::Localize("leaving_club_wait", "Leaving your Club.\nPlease Wait..."),
             LeaguesNotifyType::OnMyProfileUpdate);
        dao->RemoveGuildMember(dao->MyProfileShared());
    } else if (auto club = dao->JoinGuild(guildIdToJoin); club && !club->InviteRequired) {
        wait(Localization::Localize("joining_club_wait", "Joining Club.\nPlease Wait..."),
             LeaguesNotifyType::OnMyGuildUpdate);
    }
    guildIdToJoin = -1;
}

void LeaguesManager::OnLeaveGuildCancel() { guildIdToJoin = -1; }

// ---- errors ----

void LeaguesManager::HandleError(const std::string& apiCall, const Json* response) {
    const bool testDevice = TestDevice();
    LogError(apiCall);
    if (!response || !response->is_object()) {
        Notify(LeaguesNotifyType::OnError_Null_Response);
        return;
    }
    const Json* errors = Find(*response, "errors");
    if (!errors || !errors->is_array() || errors->empty()) return;
    // Only the first error picks a special case, while the popup lists them all. A first error
    // that is not text becomes empty, matches no case and falls through to the popup.
    const std::string first = (*errors)[0].is_string() ? (*errors)[0].get<std::string>() : std::string();
    if (first == "Forbidden") {
        if (dao_) dao_->UpdateEligibleGuildsToJoin();
        return;
    }
    if (first == "Nothing to collect") {
        Post(this, "NothingToCollectError");
        return;
    }
    if (first == "WebException") {
        Notify(LeaguesNotifyType::OnError_Null_Response);
        return;
    }
    // The club that refused is fetched again if the reply names it, so the data held for it
    // follows the server. There is no return here: the popup still appears.
    if (first == "Private club" || first == "Vip level required") {
        long long id = -1;
        if (const Json* guild = Find(*response, "guild"); guild && WholeNumber(*guild, id) && id != -1 && dao_)
            dao_->GetGuildAndMembers(static_cast<int>(id));
    }
    std::string text;
    for (const Json& error : *errors) text += (error.is_string() ? error.get<std::string>() : error.dump()) + "\n";
    // Only a test device gets the name of the API call; elsewhere the second line is empty.
    DisplayError(engine::Format("{0}\n{1}", text, testDevice ? "API Call: " + apiCall : std::string()), "ERROR");
}

void LeaguesManager::DisplayError(const std::string& message, const std::string& title) {
    // Posted before the checks, so observers hear of the error even when no window can show it.
    Post(this, "DisplayLeaguesErrorPopup");
    LeaguesWindowManager* windows = LeaguesWindowManager::Instance();
    if (!windows) return;
    auto* popup = dynamic_cast<KVMessagePopup*>(windows->ShowUGUIMonolith(kErrorWindow, false));
    if (!popup) return;
    popup->SetupMessage(title, message, {true, false},
                        {Localization::Localize("ok_upper", "OK"), Localization::Localize("close_upper", "CLOSE")},
                        false, {}, engine::Decimal::MinusOne, "", engine::TextAnchor::MiddleCenter, nullptr, false);
}

void LeaguesManager::LogError(const std::string& apiCall) { engine::Log::Error("LEAGUES ERROR: " + apiCall); }

// ---- registration ----

void LeaguesManager::ResetStatics() {
    // Statics last as long as the process, so they are put back before a new start. Zeroing the
    // cache touches memory only: Awake reads the saved points again. Intervals and club counts are
    // defaults until the first reply brings others.
    cachedPoints = 0;
    pointsInFlight = 0;
    lastContributed.reset();
    seasonEnd.reset();
    RefreshRequestInterval = 30.0f;
    SlowRefreshRequestInterval = 50.0f;
    clubCountByTier = {80000, 6000, 800, 60, 30, 15};
}

void LeaguesManager::Register() {
    ResetStatics();
    engine::TypeRegistry::Register<LeaguesManager>("LeaguesManager");
    engine::TypeRegistry::Register<LeaguesDataController>("LeaguesDataController");
    engine::TypeRegistry::Register<LeaguesServerController>("LeaguesServerController");
    engine::TypeRegistry::Register<LeaguesChatController>("LeaguesChatController");
    engine::TypeRegistry::Register<LeaguesNotifyController>("LeaguesNotifyController");
    // AddObserver in Awake passes only a name, so the method behind that name is bound here,
    // before a manager is created.
    NotificationCenter::RegisterHandler<LeaguesManager>("OnServerResponded", &LeaguesManager::OnServerResponded);
    NotificationCenter::RegisterHandler<LeaguesManager>("OnServerImportResponded",
                                                        &LeaguesManager::OnServerImportResponded);
    LeaguesDataController::Register();
    engine::Templates::Register(kTemplatePath, [](engine::GameObject& root) {
        auto& manager = root.AddComponent<LeaguesManager>();
        manager.guildAvatarHandler = MXR::Social::AvatarConfig::Load(MXR::Social::AvatarConfig::kClubAvatarsPath);
        manager.memberAvatarHandler = MXR::Social::AvatarConfig::Load(MXR::Social::AvatarConfig::kMemberAvatarsPath);
    });
    KVManagerLoader::AddManagerTemplate(kTemplatePath);
}

}  // namespace MXR::Social::Leagues
