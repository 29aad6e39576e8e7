/*
 * Keeps the local copy of clubs, members and the player's own membership, and sends the player's
 * club actions to the server. Replies arrive by two paths: DataFilter, hooked up in Start, reads
 * the fields that describe the player and the season, while the callback passed with a request
 * reads what that request asked for. Most decoded clubs pass through DecodeAndAddOrMergeGuild into
 * knownGuilds, and members are shared through knownMembers, so several lists can point at one
 * object. Stored preferences remember the membership last seen; DetectStatusChanges compares them
 * with the fresh profile and must run before they are overwritten. Lookups answer at once from
 * local data, and requests fill that data in later.
 */
#include "social/leagues/LeaguesDataController.h"

#include <algorithm>
#include <cctype>

#include "core/app/App.h"
#include "core/app/NotificationCenter.h"
#include "core/persistence/CurrencyController.h"
#include "core/persistence/Player.h"
#include "core/persistence/PlayerProperties.h"
#include "core/util/Logger.h"
#include "engine/json/Json.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "services/FacebookPlugin.h"
#include "social/leagues/LeaguesEconomy.h"
#include "social/leagues/LeaguesManager.h"
#include "social/leagues/LeaguesServerController.h"
#include "social/leagues/LeaguesTracker.h"
#include "social/leagues/SocialManager.h"

namespace MXR::Social::Leagues {

using engine::Json;
using MXR::Social::Profile;
using TemplateModel = EncodableModel::TemplateModel;

namespace {

// The lambda takes unsigned char because std::tolower is undefined for negative values, which the
// bytes of non-ASCII text can be where char is signed.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// A bool the server may send as a bool, its text or a number.
bool ReadBool(const Json& value) {
    if (value.is_boolean()) return value.get<bool>();
    // As text, just the word "true" counts, in whatever letter case: "True" gives true and "1"
    // gives false, while the number 1 is caught by the next test and gives true.
    if (value.is_string()) return Lower(value.get<std::string>()) == "true";
    if (value.is_number()) return value.get<double>() != 0.0;
    return false;
}

// Integers convert directly. Other numbers are dumped to text and parsed, so 1.25 is read from its
// decimal digits and not from its binary value. Null, bools, arrays and objects return false and
// leave out untouched, which lets callers pass a field that already holds a value.
bool ReadDecimal(const Json& value, engine::Decimal& out) {
    if (value.is_number_integer()) {
        out = engine::Decimal(value.get<long long>());
        return true;
    }
    std::string text;
    if (value.is_string())
        text = value.get<std::string>();
    else if (value.is_number())
        text = value.dump();
    else
        return false;
    // The invariant culture fixes the decimal separator, so "1.5" reads the same whatever the
    // device's language.
    return engine::Decimal::TryParse(text, out, engine::NumberStyles::Any, engine::Culture::Invariant());
}

// Accepts an integer, a fraction or numeric text. Anything but an integer goes through ReadDecimal
// and loses its fraction, so "12.9" gives 12. The return value tells the caller whether a number
// was read.
bool ReadInt(const Json& value, int& out) {
    if (value.is_number_integer()) {
        out = value.get<int>();
        return true;
    }
    engine::Decimal parsed;
    if (!ReadDecimal(value, parsed)) return false;
    return engine::Decimal::Truncate(parsed).TryToInt(out);
}

// The pointer points into the object, so it lasts no longer than that Json does. Null means that
// the key is missing or the value isn't an object; a key holding JSON null still gives a pointer,
// so callers check the type before they use it.
const Json* Find(const Json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

LeaguesManager* Manager() { return LeaguesManager::Instance(); }

// Without a notify controller the notification is dropped.
void Notify(LeaguesNotifyType type) {
    if (LeaguesNotifyController* notify = LeaguesManager::NOTIFY_API()) notify->Notify(type);
}

// Copies the shared pointers, so the result stays usable after the source list is cleared or
// rebuilt. The clubs themselves are still shared: a later merge into one shows through here.
std::vector<std::shared_ptr<Guild>> ListOf(const Guilds& guilds) {
    std::vector<std::shared_ptr<Guild>> list;
    for (const auto& entry : guilds) list.push_back(entry.second);
    return list;
}

}  // namespace

// ---- stored status ----

int LeaguesDataController::Pref_GuildId() { return engine::PlayerPrefs::GetInt(kPrefGuildId, -2); }
// The getter falls back to -2 when nothing was ever stored, which differs from -1 for "no club".
// DetectStatusChanges looks for exactly -1 when joining and for 0 or more when leaving, so a first
// run reports neither.
void LeaguesDataController::SetPref_GuildId(int value) { engine::PlayerPrefs::SetInt(kPrefGuildId, value); }
// A missing key reads as 0 and so as false. The officer and creation flags below work the same
// way.
bool LeaguesDataController::IsMaster() { return engine::PlayerPrefs::GetInt(kPrefIsMaster, 0) == 1; }
void LeaguesDataController::SetIsMaster(bool value) { engine::PlayerPrefs::SetInt(kPrefIsMaster, value ? 1 : 0); }
bool LeaguesDataController::IsOfficer() { return engine::PlayerPrefs::GetInt(kPrefIsOfficer, 0) == 1; }
void LeaguesDataController::SetIsOfficer(bool value) { engine::PlayerPrefs::SetInt(kPrefIsOfficer, value ? 1 : 0); }
// Zero stands for no pending request, matching the test on PendingGuildRequestId in
// DetectStatusChanges.
int LeaguesDataController::Pref_PendingInviteId() { return engine::PlayerPrefs::GetInt(kPrefPendingInvite, 0); }
void LeaguesDataController::SetPref_PendingInviteId(int value) {
    engine::PlayerPrefs::SetInt(kPrefPendingInvite, value);
}
// Tells a club the player founded from one the player joined. PurchaseGuild sets it before its
// request; JoinGuild and the join check in DetectStatusChanges clear it.
bool LeaguesDataController::Pref_CreatedGuild() { return engine::PlayerPrefs::GetInt(kPrefCreatingGuild, 0) == 1; }
void LeaguesDataController::SetPref_CreatedGuild(bool value) {
    engine::PlayerPrefs::SetInt(kPrefCreatingGuild, value ? 1 : 0);
}

// ---- lookups ----

std::shared_ptr<Profile> LeaguesDataController::MyProfileShared() const {
    // -1 means that no own membership has been decoded yet.
    if (MyId != -1)
        if (auto known = knownMembers.Find(MyId)) return known;
    if (!dummyProfile) {
        dummyProfile = std::make_shared<Profile>();
        dummyProfile->ServerId = -1;
        dummyProfile->GuildServerId = -1;
    }
    return dummyProfile;
}

// Tells the real profile from the placeholder that MyProfileShared hands out.
bool LeaguesDataController::HasMyProfile() const { return MyId != -1 && knownMembers.Contains(MyId); }

// Null has two meanings: the profile names no club, or it names one that none of the lists
// searched by GetGuild holds yet.
std::shared_ptr<Guild> LeaguesDataController::MyGuildShared() const {
    const int id = MyProfile().GuildServerId;
    return id == -1 ? nullptr : GetGuild(id);
}

// Tries the most certain source first: the club object, then the profile, then the stored id. If
// the profile says 42 but club 42 isn't loaded, the result is 42. Before a profile arrives it is
// the stored value, which can be -1 or -2, so callers can't take it for a valid club.
int LeaguesDataController::MyGuildServerId() const {
    if (Guild* mine = MyGuild()) return mine->ServerId;
    if (HasMyProfile()) return MyProfile().GuildServerId;
    return Pref_GuildId();
}

std::shared_ptr<Profile> LeaguesDataController::GetGuildMember(int memberId) const { return knownMembers.Find(memberId); }

// The first list that holds the id wins, so the merged copy in knownGuilds comes before the
// ranking and invite copies. eligibleGuilds isn't searched; MergeGuildList, which fills it, puts
// the same clubs into knownGuilds.
std::shared_ptr<Guild> LeaguesDataController::GetGuild(int guildId) const {
    for (const Guilds* list : {&knownGuilds, &rankedGuilds, &rankedGuildsInTier, &myGuildInvites})
        if (auto found = list->Find(guildId)) return found;
    return nullptr;
}

std::vector<std::shared_ptr<Guild>> LeaguesDataController::GuildsToJoin() const { return ListOf(eligibleGuilds); }
std::vector<std::shared_ptr<Guild>> LeaguesDataController::GuildsInvited() const { return ListOf(myGuildInvites); }
// Returns the ranking as it stands and sends nothing; GetGuildsInMyTier also asks the server for a
// new one.
std::vector<std::shared_ptr<Guild>> LeaguesDataController::GuildsInMyTier() const { return ListOf(rankedGuilds); }
std::vector<std::shared_ptr<Guild>> LeaguesDataController::GuildsInSearchedTier() const {
    return ListOf(rankedGuildsInTier);
}

std::vector<std::shared_ptr<Guild>> LeaguesDataController::GetKnownGuildsByName(const std::string& queryString) const {
    const std::string query = Lower(queryString);
    std::vector<std::shared_ptr<Guild>> found;
    // rfind with position 0 can match only at the start of the name: "dra" finds "Dragons" but not
    // "Sea Dragons". An empty query matches every known club.
    for (const auto& [id, guild] : knownGuilds)
        if (guild && Lower(guild->Name).rfind(query, 0) == 0) found.push_back(guild);
    return found;
}

// Changes the local list only. The answer to the server goes through RespondToClubInvite, which in
// turn leaves this list alone.
void LeaguesDataController::RemoveGuildInviteById(int guildId) { myGuildInvites.RemoveKnownGuild(guildId); }

// ---- ingestion ----

void LeaguesDataController::AddOrMergeKnownMember(const std::shared_ptr<Profile>& toKnow) {
    if (toKnow) knownMembers.AddOrMerge(toKnow);
}

void LeaguesDataController::AddOrMergeKnownGuild(const std::shared_ptr<Guild>& toKnow) {
    if (toKnow) knownGuilds.AddGuild(toKnow->ServerId, toKnow);
}

// Returns the object that knownGuilds holds for the id, which after a merge may not be the one
// decoded here. Callers should keep the returned pointer so that they share later updates. A value
// that isn't an object gives null.
std::shared_ptr<Guild> LeaguesDataController::DecodeAndAddOrMergeGuild(const Json& responseObject) {
    if (!responseObject.is_object()) return nullptr;
    auto guild = std::make_shared<Guild>();
    guild->Decode(responseObject, TemplateModel::Server);
    AddOrMergeKnownGuild(guild);
    return knownGuilds.Find(guild->ServerId);
}

// Merges each club into knownGuilds and, if rebuilt is given, refills that list with the same
// shared objects. The list is cleared before the type check, so a reply that isn't an array leaves
// it empty. With a null rebuilt, knownGuilds alone is updated.
void LeaguesDataController::MergeGuildList(const Json& list, Guilds* rebuilt) {
    if (rebuilt) rebuilt->Clear();
    if (!list.is_array()) return;
    for (const Json& entry : list) {
        auto known = DecodeAndAddOrMergeGuild(entry);
        if (known && rebuilt) rebuilt->AddGuild(known->ServerId, known);
    }
}

// Reads the fields that a reply may carry beside its own answer. Each is optional, and a missing
// one leaves the earlier value in place. The season part comes before the "myself" check, so it
// also works for replies without a profile.
void LeaguesDataController::DataFilter(const Json& responseObject) {
    if (!responseObject.is_object()) return;
    if (const Json* first = Find(responseObject, "first_guild")) FirstGuild = ReadBool(*first);
    if (const Json* rew = Find(responseObject, "first_rew")) HasCollectedFirstGuildReward = ReadBool(*rew);
    if (const Json* rolling = Find(responseObject, "rolling"))
        if (LeaguesManager* manager = Manager()) manager->IsInSeasonRollover = ReadBool(*rolling);

    const Json* seasonRewards = Find(responseObject, "season_rewards");
    if (seasonRewards && seasonRewards->is_object()) {
        if (const Json* v = Find(*seasonRewards, "reward")) ReadDecimal(*v, SeasonRewardAmount);
        if (const Json* v = Find(*seasonRewards, "promoted")) SeasonPromotion = ReadBool(*v);
        if (const Json* v = Find(*seasonRewards, "demoted")) SeasonDemotion = ReadBool(*v);
        if (const Json* v = Find(*seasonRewards, "last_rank")) ReadInt(*v, LastSeasonRank);
        if (const Json* v = Find(*seasonRewards, "last_tier")) ReadInt(*v, LastSeasonTier);
        if (const Json* v = Find(*seasonRewards, "last_points_multiplier")) ReadDecimal(*v, LastSeasonMultiplier);
    }
    const Json* seasonRanks = Find(responseObject, "season_ranks");
    if (seasonRanks && seasonRanks->is_array()) {
        // Rebuilt from scratch when a new ranking comes. These clubs stay out of knownGuilds, so
        // last season's figures don't overwrite the current ones.
        LastSeasonGuildRanking.clear();
        for (const Json& entry : *seasonRanks) {
            if (!entry.is_object()) continue;
            auto guild = std::make_shared<Guild>();
            guild->Decode(entry, TemplateModel::Server);
            LastSeasonGuildRanking.push_back(std::move(guild));
        }
    }
    // The results are marked for display only when rewards and ranking come in the same reply.
    if (seasonRewards && seasonRanks) needToShowSeasonResultsThisSession = true;
    // Tests remembered state, not just this reply: while the flag is set and the reward isn't
    // zero, later replies passing through here report the rollover again.
    if (!SeasonRewardAmount.IsZero() && needToShowSeasonResultsThisSession) {
        statusChangeToShowThisSession = GuildStateChange::seasonRollover;
        if (LeaguesManager* manager = Manager())
            manager->OnGuildStatusChanged(GuildStateChange::seasonRollover, "", -1, true);
    }
    if (const Json* mvp = Find(responseObject, "mvp_ranks"); mvp && mvp->is_array()) {
        // Starting from an empty list drops members who were in the previous ranking but aren't in
        // this one.
        SeasonMvpMembers = GuildMembers();
        SeasonMvpMembers.UpdateMembers(*mvp, TemplateModel::Server, -1);
    }
    if (const Json* info = Find(responseObject, "tournament_info"); info && Logger::Leagues)
        Logger::Log("Tournament Info from Leagues [DEPRECATED]:\n" + info->dump());

    // Everything below depends on a fresh own profile. A flush is therefore acted on only when the
    // reply also brings the profile that refills knownMembers.
    const Json* myself = Find(responseObject, "myself");
    if (!myself || !myself->is_object()) return;
    // The flush must come before the profile is added, or it would wipe that profile out again.
    // myGuildInvites is not among the lists cleared.
    if (const Json* flush = Find(responseObject, "data_flush"); flush && ReadBool(*flush)) {
        if (Logger::Leagues) Logger::Log("|Flush Leagues Data| " + responseObject.dump());
        knownMembers.Clear();
        knownGuilds.Clear();
        rankedGuilds.Clear();
        rankedGuildsInTier.Clear();
        eligibleGuilds.Clear();
    }
    auto me = std::make_shared<Profile>();
    me->Decode(*myself, TemplateModel::Server);
    // Set before the lookups that follow, because MyProfileShared and MyGuild both find the player
    // through this id.
    MyId = me->ServerId;
    AddOrMergeKnownMember(me);
    if (Guild* mine = MyGuild()) {
        // Adds the object held by knownMembers rather than the one just decoded, so the club's
        // member list and the own profile stay one object after a merge.
        mine->AddMember(MyProfileShared());
        LeaguesTracker::CheckDailyRollover();
    }
    // Must run before the four stored values below are written, since it compares them with the
    // new profile. With -1 stored and 42 in the profile it reports a new club; had 42 been stored
    // first, the two would match and nothing would be reported.
    DetectStatusChanges();
    const Profile& profile = MyProfile();
    SetPref_GuildId(profile.GuildServerId);
    SetIsMaster(profile.GuildMaster);
    SetIsOfficer(profile.Officer);
    SetPref_PendingInviteId(profile.PendingGuildRequestId);
}

void LeaguesDataController::DetectStatusChanges() {
    LeaguesManager* manager = Manager();
    auto report = [manager](GuildStateChange state, int leftGuildId, bool displayOnly) {
        if (manager) manager->OnGuildStatusChanged(state, "", leftGuildId, displayOnly);
    };
    const Profile& profile = MyProfile();
    const int storedGuild = Pref_GuildId();
    // From no club to a club. A founded club is reported for display only, because the reply
    // handler in PurchaseGuild makes the full report. The creation flag is then cleared, so the
    // next club counts as joined.
    if (storedGuild == -1 && profile.GuildServerId != -1) {
        if (Pref_CreatedGuild())
            report(GuildStateChange::createGuild, -1, true);
        else
            report(GuildStateChange::joinGuild, -1, false);
        SetPref_CreatedGuild(false);
    }
    // From a club to none, for example 42 stored and -1 in the profile; 42 is passed on as the
    // club left. When the player leaves through RemoveGuildMember, the stored id is already -1, so
    // this test doesn't match and the callback there makes the report.
    if (storedGuild >= 0 && profile.GuildServerId == -1) {
        statusChangeToShowThisSession = GuildStateChange::leaveGuild;
        report(GuildStateChange::leaveGuild, storedGuild, false);
    }
    // A direct move between clubs, such as 42 to 57, which neither test above catches. It needs
    // the new club to be loaded, because it compares the club object and not just the profile's
    // id.
    if (storedGuild >= 0 && !Pref_CreatedGuild())
        if (Guild* mine = MyGuild(); mine && mine->ServerId != storedGuild)
            report(GuildStateChange::joinGuild, -1, false);
    // Only gaining the rank is reported, here and for officers below. Losing it merely updates the
    // stored flag in DataFilter.
    if (!IsMaster() && profile.GuildMaster) {
        statusChangeToShowThisSession = GuildStateChange::becameMaster;
        report(GuildStateChange::becameMaster, -1, false);
    }
    if (!IsOfficer() && profile.Officer) {
        statusChangeToShowThisSession = GuildStateChange::bacameOfficer;
        report(GuildStateChange::bacameOfficer, -1, false);
    }
    // One change is remembered at a time, so the last assignment wins: a player who becomes master
    // and officer at once is left with the officer state. The value outlives this call, so a
    // change from an earlier reply, including the season rollover, is shown again until it is
    // reset to none.
    if (statusChangeToShowThisSession != GuildStateChange::none) report(statusChangeToShowThisSession, -1, true);
    // Reported once for each request id, since DataFilter stores the id right after this method
    // returns.
    if (profile.PendingGuildRequestId != 0 && profile.PendingGuildRequestId != Pref_PendingInviteId())
        report(GuildStateChange::nowPendingInvite, -1, false);
}

// ---- own profile ----

void LeaguesDataController::UpdateMyProfileInfo(bool force) {
    // The placeholder is never sent: the server has no membership -1.
    if (!HasMyProfile()) return;
    // force skips the comparison but not the check for a real profile above.
    if (!ProfileNeedsUpdate() && !force) return;
    UpdateMyProfileBeforeSync();
    LeaguesServerController* api = LeaguesManager::API();
    if (!api) return;
    // The reply can come after this object is gone. The captured Ref then yields null and the
    // callback does nothing; the other requests here use the same pattern.
    engine::Ref<LeaguesDataController> self(this);
    api->UpdateUserInfo(MyProfile(), HasCollectedFirstGuildReward, [self](const Json& reply) {
        if (LeaguesDataController* dao = self.get()) dao->SynchedProfileCallback(reply);
    });
}

// Compares the profile with the local sources that UpdateMyProfileBeforeSync copies from; one
// difference is enough. Without a player, the tests that need one are skipped and the last line
// gives false.
bool LeaguesDataController::ProfileNeedsUpdate() const {
    if (!HasMyProfile()) return false;
    const Profile& profile = MyProfile();
    ::Player* player = App::Player();
    if (profile.Name == Profile::kDefaultName) return true;
    if (player && profile.FacebookId != player->Properties().online_fb_id) return true;
    if (profile.UseFacebook != FacebookPlugin::IsLoggedIn()) return true;
    if (profile.AvatarId == -1) return true;
    if (profile.Level != MetaGameBehavior::Current().PlayerLevel()) return true;
    return player && profile.goldenCurrency != player->stars();
}

void LeaguesDataController::UpdateMyProfileBeforeSync() {
    if (!HasMyProfile()) return;
    Profile& profile = MyProfile();
    // Name, avatar and portrait are filled in together, and only while the name is still the
    // default, so a name already chosen is not replaced.
    if (profile.Name == Profile::kDefaultName) {
        // Read before the name changes: a named own profile answers for itself.
        std::string name = SocialManager::ProfileName();
        const int avatar = SocialManager::AvatarID();
        std::string portrait = SocialManager::PortraitID();
        profile.Name = std::move(name);
        profile.AvatarId = avatar;
        profile.Portrait_ID = std::move(portrait);
    }
    if (::Player* player = App::Player()) profile.FacebookId = player->Properties().online_fb_id;
    profile.Level = MetaGameBehavior::Current().PlayerLevel();
    profile.UseFacebook = FacebookPlugin::IsLoggedIn();
    if (NotificationCenter* center = NotificationCenter::DefaultCenter()) center->PostNotification(this, "OnStarsUpdated");
    SyncGoldenCurrency();
}

// The larger amount wins on both sides, so neither is lowered. With 50 on the player and 80 in the
// profile, the player is raised to 80; with 90 and 80, the profile becomes 90.
void LeaguesDataController::SyncGoldenCurrency() {
    ::Player* player = App::Player();
    if (!player) return;
    Profile& profile = MyProfile();
    if (player->stars() < profile.goldenCurrency)
        player->SetStars(profile.goldenCurrency);
    else
        profile.goldenCurrency = player->stars();
}

// Runs once the server has answered, and copies the name and avatar just sent into the player's
// own properties.
void LeaguesDataController::SynchedProfileCallback(const Json& response) {
    ::Player* player = App::Player();
    if (!player) return;
    const Profile& profile = MyProfile();
    player->Properties().SetProfileName(profile.Name);
    player->Properties().profile_avatar_id = profile.AvatarId;
    // The server's amount is taken over once; the flag set below guards against doing it again. A
    // reply without a readable "golden_currency" leaves the flag unset, so a later reply can still
    // do it.
    if (player->SynchedGoldenCurrency()) return;
    const Json* myself = Find(response, "myself");
    const Json* golden = myself ? Find(*myself, "golden_currency") : nullptr;
    int value = 0;
    if (!golden || !ReadInt(*golden, value)) return;
    // One game takes the server's amount as it is, the other keeps the larger of the two. With 30
    // held locally and 20 on the server, the first ends with 20 and the second with 30. For other
    // games nothing changes and the flag stays unset.
    if (App::Game() == Kavelin::GameNames::Skelwyn) {
        player->SetStars(value);
        player->SetSynchedGoldenCurrency(true);
    } else if (App::Game() == Kavelin::GameNames::Dovecraft) {
        player->SetStars(std::max(player->stars(), value));
        player->SetSynchedGoldenCurrency(true);
    }
}

void LeaguesDataController::OnFacebookPluginUpdate(const Notification& notification) {
    if (!FacebookPlugin::IsLoggedIn() || !notification.data) return;
    const Json* success = Find(*notification.data, "success");
    const Json* request = Find(*notification.data, "request");
    int kind = 0;
    if (!success || !ReadBool(*success) || !request || !ReadInt(*request, kind) || kind != 1) return;
    Profile& profile = MyProfile();
    // The login was confirmed above, so this returns when the profile is already marked as using
    // Facebook. Repeated updates therefore don't send the profile again.
    if (profile.UseFacebook == FacebookPlugin::IsLoggedIn()) return;
    if (::Player* player = App::Player()) {
        profile.Name = player->Properties().profile_name();
        profile.FacebookId = player->Properties().online_fb_id;
    }
    // Setting the flag removes the very difference that ProfileNeedsUpdate looks for, which is why
    // the update below is forced.
    profile.UseFacebook = true;
    UpdateMyProfileInfo(true);
}

// ---- contributions ----

void LeaguesDataController::ContributePoints(int points) {
    // A missing server controller is handled like a failed request, so the caller's points end in
    // ContributionFailed either way.
    LeaguesServerController* api = LeaguesManager::API();
    if (!api) {
        LeaguesManager::ContributionFailed();
        return;
    }
    engine::Ref<LeaguesDataController> self(this);
    auto onFail = [](const std::string&) { LeaguesManager::ContributionFailed(); };
    // With a club, the reply also counts towards the tracker and may carry a daily reward. Without
    // one, the points are still sent, but only the cached amount is reduced.
    if (Guild* mine = MyGuild()) {
        api->ContributePoints(
            mine->ServerId, points, MyProfile().ServerId,
            [self, points](const Json& reply) {
                LeaguesTracker::AddLeaguePointsContributionFromSlots(points);
                // The cached points are removed only when the server has answered; a failed
                // request leaves them in place. This and the tracker call are static, so they run
                // even if the controller is gone.
                LeaguesManager::RemoveCachedGC(points);
                if (LeaguesDataController* dao = self.get())
                    if (const Json* reward = Find(reply, "reward")) ReadDecimal(*reward, dao->DailyRewardAmount);
            },
            onFail);
    } else {
        api->ContributePointsNoGuild(
            points, MyProfile().ServerId, [points](const Json&) { LeaguesManager::RemoveCachedGC(points); }, onFail);
    }
}

void LeaguesDataController::ContributeCoins(const engine::Decimal& coinsToContribute, ResultAction resultAction) {
    LeaguesServerController* api = LeaguesManager::API();
    Guild* mine = MyGuild();
    if (!api || !mine) return;
    // Read before sending and captured, so the payment uses the currency that applied when the
    // player contributed, even if the setting changes before the reply.
    const bool coins = MetaGameBehavior::Current().leaguesContributeCostCoins();
    engine::Ref<LeaguesDataController> self(this);
    api->ContributeCoins(mine->ServerId, coinsToContribute, MyProfile().ServerId,
                         [self, coinsToContribute, coins, resultAction](const Json& reply) {
                             LeaguesDataController* dao = self.get();
                             if (!dao) return;
                             if (const Json* guild = Find(reply, "guild")) dao->DecodeAndAddOrMergeGuild(*guild);
                             // Called before the deduction below, so a callback that reads the
                             // balance here sees the old amount. ContributeMultiplier does it the
                             // other way round. Nothing reports a failure through resultAction.
                             if (resultAction) resultAction(true);
                             ::Player* player = App::Player();
                             if (coins) {
                                 LeaguesTracker::AddDirectCreditContribution(coinsToContribute, "Club Level");
                                 if (player) player->AddCredits(-coinsToContribute, "Club Contribution", "", nullptr, true);
                             } else {
                                 LeaguesTracker::AddDirectGemContribution(coinsToContribute, "Club Level");
                                 // Gems are whole numbers, so a fraction is cut off: 12.7 costs 12
                                 // gems.
                                 if (player)
                                     player->AddGems(-engine::Decimal::Truncate(coinsToContribute).ToInt(),
                                                     "Club Contribution", "");
                             }
                         });
}

// The two amounts have different uses: multiplierToContribute goes to the server, while
// multiplierCost is what the player pays once the reply is in.
void LeaguesDataController::ContributeMultiplier(int multiplierOption, const engine::Decimal& multiplierToContribute,
                                                 const engine::Decimal& multiplierCost, ResultAction resultAction) {
    LeaguesServerController* api = LeaguesManager::API();
    Guild* mine = MyGuild();
    if (!api || !mine) return;
    const bool coins = MetaGameBehavior::Current().leaguesMultiplierCostCoins();
    engine::Ref<LeaguesDataController> self(this);
    api->ContributeMultiplier(
        mine->ServerId, multiplierToContribute, MyProfile().ServerId,
        [self, multiplierOption, multiplierCost, coins, resultAction](const Json& reply) {
            LeaguesDataController* dao = self.get();
            if (!dao) return;
            // The club is looked up again instead of capturing the earlier pointer, because it may
            // have been replaced or dropped while the request was under way.
            if (Guild* club = dao->MyGuild())
                if (const Json* multiplier = Find(reply, "points_multiplier"))
                    ReadDecimal(*multiplier, club->LeaguePointsMultiplier);
            const std::string source = "Leagues Multiplier Option " + std::to_string(multiplierOption);
            if (::Player* player = App::Player()) {
                if (coins)
                    player->AddCredits(-multiplierCost, source, "", nullptr, true);
                else
                    player->AddGems(-engine::Decimal::Truncate(multiplierCost).ToInt(), source, "");
            }
            if (resultAction) resultAction(true);
            if (coins)
                LeaguesTracker::AddDirectCreditContribution(multiplierCost, "Leagues Multiplier");
            else
                LeaguesTracker::AddDirectGemContribution(multiplierCost, "Leagues Multiplier");
        });
}

// ---- membership ----

std::shared_ptr<Guild> LeaguesDataController::PurchaseGuild(int guildIconIndex, const std::string& guildName,
                                                            const std::string& motto, bool requiresInvite,
                                                            int vipLevelRequired) {
    ::Player* player = App::Player();
    LeaguesServerController* api = LeaguesManager::API();
    // Having exactly the price is enough. Null tells the caller that nothing was sent.
    if (!player || !api || player->credits < LeaguesEconomy::CostToCreate) return nullptr;
    // Set before the request, so that whichever reply first shows the new membership makes
    // DetectStatusChanges treat it as founded, not joined.
    SetPref_CreatedGuild(true);
    // This is a local club built for the request and handed back before the server answers. The
    // one that enters knownGuilds is decoded from the reply.
    auto guild = Guild::Create(guildName, guildIconIndex, motto, MyProfileShared(), requiresInvite, vipLevelRequired);
    engine::Ref<LeaguesDataController> self(this);
    api->CreateGuild(*guild, [self](const Json& reply) {
        LeaguesDataController* dao = self.get();
        if (!dao) return;
        if (::Player* payer = App::Player()) {
            // The price is taken only when the reply arrives, so a request without an answer costs
            // nothing.
            payer->AddCredits(-LeaguesEconomy::CostToCreate, "Club Creation", "", nullptr, true);
            CurrencyController::HandleBalanceChanged(CurrencyType::credits);
        }
        if (const Json* created = Find(reply, "guild")) dao->DecodeAndAddOrMergeGuild(*created);
        // The old ranking was fetched before this club existed. It stays empty until
        // GetGuildsInMyTier gets a new one.
        dao->rankedGuilds.Clear();
        if (LeaguesManager* manager = Manager())
            manager->OnGuildStatusChanged(GuildStateChange::createGuild, "", -1, false);
    });
    return guild;
}

// Returns the club at once, so a result other than null means only that the id is known, not that
// the player is in. Null means that no list holds the id.
std::shared_ptr<Guild> LeaguesDataController::JoinGuild(int idToJoin) {
    // Clears a flag left by an unfinished purchase, which would make this join look like a
    // founding.
    SetPref_CreatedGuild(false);
    auto club = GetGuild(idToJoin);
    if (!club) return nullptr;
    // A club that needs an invite gets a join request instead. The player stays in the current
    // club, and the request later shows up as a pending id in the profile.
    if (club->InviteRequired) {
        JoinPrivateGuild(idToJoin);
        return club;
    }
    LeaguesServerController* api = LeaguesManager::API();
    if (!api) return club;
    auto old = MyGuildShared();
    // Taken now, because by the time of the reply the own profile may already name the new club.
    const int oldId = old ? old->ServerId : -1;
    engine::Ref<LeaguesDataController> self(this);
    api->JoinGuild(idToJoin, [self, oldId](const Json& reply) {
        LeaguesDataController* dao = self.get();
        if (!dao) return;
        if (oldId != -1) dao->knownGuilds.RemoveKnownGuild(oldId);
        if (const Json* guild = Find(reply, "guild")) dao->DecodeAndAddOrMergeGuild(*guild);
    });
    return club;
}

void LeaguesDataController::JoinPrivateGuild(int idToJoin) {
    if (LeaguesServerController* api = LeaguesManager::API()) api->JoinPrivateGuild(idToJoin, nullptr);
}

// Serves both for removing someone else and for leaving, which is the case where the id is the
// player's own. The member leaves the local list before the server answers.
void LeaguesDataController::RemoveGuildMember(const std::shared_ptr<Profile>& toRemove) {
    if (!toRemove) return;
    auto club = MyGuildShared();
    if (club) club->RemoveMember(toRemove.get());
    // Read before the stored id is reset below: MyGuildServerId can fall back to that value, and
    // the request would then carry -1 instead of the club.
    const int oldId = MyGuildServerId();
    const bool own = toRemove->ServerId == MyProfile().ServerId;
    if (own) SetPref_GuildId(-1);
    LeaguesServerController* api = LeaguesManager::API();
    if (!api) return;
    engine::Ref<LeaguesDataController> self(this);
    api->RemoveGuildMember(oldId, MyProfile().ServerId, toRemove->ServerId, [self, own, oldId](const Json&) {
        LeaguesDataController* dao = self.get();
        if (!dao || !own) return;
        // Dropped before the refresh on the next line, because UpdateEligibleGuildsToJoin returns
        // at once while the own club can still be found.
        dao->knownGuilds.RemoveKnownGuild(oldId);
        dao->UpdateEligibleGuildsToJoin();
        if (LeaguesManager* manager = Manager())
            manager->OnGuildStatusChanged(GuildStateChange::leaveGuild, "self_leave_guild", oldId, false);
    });
}

void LeaguesDataController::RespondToClubInvite(int clubID, bool accepted) {
    // Invites are answered only while the player has no club; otherwise the call does nothing.
    if (MyGuild()) return;
    if (LeaguesServerController* api = LeaguesManager::API())
        api->ConsumeClubInvite(MyProfile().ServerId, clubID, accepted, nullptr);
}

// ---- administration ----

void LeaguesDataController::UpdateMyGuildInfo(ResultAction resultAction) {
    LeaguesServerController* api = LeaguesManager::API();
    Guild* mine = MyGuild();
    if (!api || !mine) return;
    engine::Ref<LeaguesDataController> self(this);
    api->UpdateGuildInfo(*mine, MyProfile().ServerId, [self, resultAction](const Json& reply) {
        if (LeaguesDataController* dao = self.get())
            if (const Json* guild = Find(reply, "guild")) dao->DecodeAndAddOrMergeGuild(*guild);
        // Stands outside the controller check, so the caller hears of the reply even if this
        // object is gone.
        if (resultAction) resultAction(true);
    });
}

// Reserved for the master. The officer flag changes locally before the request goes out, and the
// reply goes straight to the caller's callback, which is not run when the rank check fails or
// there is no server controller. DemoteMember mirrors this.
void LeaguesDataController::PromoteMember(Profile& toPromote, ReplyCallback responseCallback) {
    if (!MyProfile().GuildMaster) return;
    toPromote.Officer = true;
    if (LeaguesServerController* api = LeaguesManager::API())
        api->PromoteMember(MyGuildServerId(), MyProfile().ServerId, toPromote.ServerId, std::move(responseCallback));
}

void LeaguesDataController::DemoteMember(Profile& toDemote, ReplyCallback responseCallback) {
    if (!MyProfile().GuildMaster) return;
    toDemote.Officer = false;
    if (LeaguesServerController* api = LeaguesManager::API())
        api->DemoteMember(MyGuildServerId(), MyProfile().ServerId, toDemote.ServerId, std::move(responseCallback));
}

// Join requests may be decided by the master or an officer, whereas promoting and demoting need
// the master.
bool LeaguesDataController::MayDecideRequests() const {
    const Profile& me = MyProfile();
    return me.GuildMaster || me.Officer;
}

void LeaguesDataController::AcceptGuildRequest(GuildJoinRequest& inviteRequest) {
    if (!MayDecideRequests()) return;
    // Leaving the list may end the request: its id is read first.
    const int requestId = inviteRequest.ServerId;
    if (Guild* mine = MyGuild()) mine->RemoveInvite(&inviteRequest);
    LeaguesServerController* api = LeaguesManager::API();
    if (!api) return;
    engine::Ref<LeaguesDataController> self(this);
    api->AcceptInviteRequest(requestId, MyProfile().ServerId, [self](const Json& reply) {
        LeaguesDataController* dao = self.get();
        if (!dao) return;
        if (const Json* guild = Find(reply, "guild")) dao->DecodeAndAddOrMergeGuild(*guild);
        // Looked up after the club in the reply has been merged, so the invites and the new member
        // go into the current object.
        Guild* mine = dao->MyGuild();
        if (const Json* invites = Find(reply, "invites"); invites && mine) {
            mine->MergeInvites(*invites);
            dao->knownMembers.UpdateMembers(mine->pendingRequests);
        }
        if (const Json* membership = Find(reply, "membership"); membership && membership->is_object()) {
            auto joined = std::make_shared<Profile>();
            joined->Decode(*membership, TemplateModel::Server);
            // The new member is merged into knownMembers first, and the object held there is then
            // added to the club, so both lists share it.
            auto known = dao->knownMembers.AddOrMerge(joined);
            if (mine) mine->AddMember(known);
        }
    });
}

void LeaguesDataController::RejectGuildRequest(GuildJoinRequest& inviteRequest) {
    if (!MayDecideRequests()) return;
    const int requestId = inviteRequest.ServerId;
    if (Guild* mine = MyGuild()) mine->RemoveInvite(&inviteRequest);
    if (LeaguesServerController* api = LeaguesManager::API())
        api->RejectInviteRequest(requestId, MyProfile().ServerId);
}

// ---- club lists ----

void LeaguesDataController::UpdateEligibleGuildsToJoin() {
    // The list serves players without a club, so nothing is fetched while there is one.
    if (MyGuild()) return;
    LeaguesServerController* api = LeaguesManager::API();
    if (!api) return;
    engine::Ref<LeaguesDataController> self(this);
    api->GetEligibleGuildsToJoin([self](const Json& reply) {
        if (LeaguesDataController* dao = self.get())
            if (const Json* guilds = Find(reply, "guilds")) dao->MergeGuildList(*guilds, &dao->eligibleGuilds);
    });
}

std::optional<std::vector<std::shared_ptr<Guild>>> LeaguesDataController::GetGuildsByName(
    const std::string& queryString) {
    // An empty optional means that the query is too short, while an empty list means that no known
    // club matches. The length is in bytes, so one accented letter in UTF-8 already counts as two.
    if (queryString.size() < 2) return std::nullopt;
    if (LeaguesServerController* api = LeaguesManager::API()) {
        engine::Ref<LeaguesDataController> self(this);
        api->GetGuildsByName(queryString, [self](const Json& reply) {
            if (LeaguesDataController* dao = self.get())
                if (const Json* guilds = Find(reply, "guilds")) dao->MergeGuildList(*guilds, nullptr);
        });
    }
    // Answers from the clubs known now. The server's matches are merged into knownGuilds when they
    // arrive and show up in a later call.
    return GetKnownGuildsByName(queryString);
}

std::vector<std::shared_ptr<Guild>> LeaguesDataController::GetGuildsInMyTier() {
    if (LeaguesServerController* api = LeaguesManager::API(); api && MyGuild()) {
        engine::Ref<LeaguesDataController> self(this);
        api->GetGuildsInMyTier(MyGuildServerId(), [self](const Json& reply) {
            LeaguesDataController* dao = self.get();
            const Json* guilds = dao ? Find(reply, "guilds") : nullptr;
            if (!guilds) return;
            // Cleared only once a new list is at hand, so a failed or incomplete reply keeps the
            // old ranking. The caller of this method gets the list as it was before the reply.
            dao->rankedGuilds.Clear();
            dao->rankedGuilds.Update(*guilds, TemplateModel::Server);
        });
    }
    return GuildsInMyTier();
}

void LeaguesDataController::GetMembersAndUpdateMyGuild() { GetGuildAndMembers(MyGuildServerId()); }

// Returns the club as known now, possibly null or without members. The full data comes later
// through LoadGuildRoutine, which signals the end with notifications.
std::shared_ptr<Guild> LeaguesDataController::GetGuildAndMembers(int guildId) {
    if (LeaguesServerController* api = LeaguesManager::API()) {
        engine::Ref<LeaguesDataController> self(this);
        api->GetOtherGuild(guildId, MyProfile().ServerId, [self](const Json& reply) {
            if (LeaguesDataController* dao = self.get()) dao->StartRoutine(dao->LoadGuildRoutine(reply));
        });
    }
    return GetGuild(guildId);
}

// Takes the reply by value because the coroutine goes on after the callback has returned; a
// reference would dangle after the first wait. guildJson and the other pointers point into this
// copy. The waits spread decoding, members and invites over several frames.
engine::Routine LeaguesDataController::LoadGuildRoutine(Json reply) {
    const Json* guildJson = Find(reply, "guild");
    if (guildJson) DecodeAndAddOrMergeGuild(*guildJson);
    co_await engine::EndOfFrame{};
    int guildId = -1;
    if (guildJson)
        if (const Json* id = Find(*guildJson, "id")) ReadInt(*id, guildId);
    // Looked up after the wait, since the lists may have changed in that frame. The shared pointer
    // then keeps the club alive through the later waits. A reply without a readable id ends here
    // with no notification.
    std::shared_ptr<Guild> club = guildId == -1 ? nullptr : GetGuild(guildId);
    if (!club) co_return;
    if (const Json* memberships = Find(reply, "memberships"); memberships && memberships->is_array()) {
        // Done before the loop, so that the lookups by id find the updated shared profiles.
        knownMembers.UpdateMembers(*memberships, TemplateModel::Server, MyId);
        GuildMembers rebuilt;
        for (const Json& entry : *memberships) {
            int id = 0;
            // An entry without an id yields JSON null here, which ReadInt refuses, so it is
            // skipped.
            if (!entry.is_object() || !ReadInt(entry.value("id", Json()), id)) continue;
            auto member = knownMembers.Find(id);
            // Covers a member that knownMembers doesn't hold even after the update. This profile
            // then lives in the club's list alone.
            if (!member) {
                member = std::make_shared<Profile>();
                member->Decode(entry, TemplateModel::Server);
                member->ServerId = id;
            }
            rebuilt.Set(id, member);
            if (member->GuildMaster) club->guildMaster = member;
        }
        // The new list is built aside and moved in whole, so members who left disappear. A reply
        // without memberships leaves the old list as it was.
        club->members = std::move(rebuilt);
    }
    co_await engine::EndOfFrame{};
    if (const Json* invites = Find(reply, "invites")) {
        club->MergeInvites(*invites);
        knownMembers.UpdateMembers(club->pendingRequests);
    }
    co_await engine::EndOfFrame{};
    // The club may have been found in another list, or been dropped from knownGuilds during the
    // waits, so it is put back before listeners are told to read it.
    AddOrMergeKnownGuild(club);
    Notify(club->ServerId == MyProfile().GuildServerId ? LeaguesNotifyType::OnMyGuildUpdate
                                                       : LeaguesNotifyType::OnGuildListUpdate);
    Notify(LeaguesNotifyType::OnDataUpdate);
}

// ---- chat ----

void LeaguesDataController::GetGuildChat() {
    LeaguesChatController* chat = LeaguesManager::CHAT_API();
    Guild* mine = MyGuild();
    if (!chat || !mine) return;
    engine::Ref<LeaguesDataController> self(this);
    // The number of chat lines already held goes along with the request, and the reply is merged
    // into those lines.
    chat->GetGuildChat(mine->ServerId, MyProfile().ServerId, static_cast<int>(mine->chat.size()),
                       [self](const Json& reply) {
                           LeaguesDataController* dao = self.get();
                           Guild* club = dao ? dao->MyGuild() : nullptr;
                           if (const Json* lines = club ? Find(reply, "chat") : nullptr) club->MergeChat(*lines);
                       });
}

// Without a chat controller or a club the message is dropped and the callback isn't run. Otherwise
// the callback gets the outcome together with the text, so the caller knows which message it
// concerns.
void LeaguesDataController::SendChatMessage(const std::string& message, MessageResponse OnMessagerResponse) {
    LeaguesChatController* chat = LeaguesManager::CHAT_API();
    Guild* mine = MyGuild();
    if (!chat || !mine) return;
    engine::Ref<LeaguesDataController> self(this);
    chat->SendChat(
        mine->ServerId, MyProfile().ServerId, message,
        [self, message, OnMessagerResponse](const Json& reply) {
            if (OnMessagerResponse) OnMessagerResponse(true, message);
            LeaguesDataController* dao = self.get();
            if (Guild* club = dao ? dao->MyGuild() : nullptr)
                if (const Json* lines = Find(reply, "chat")) club->MergeChat(*lines);
            LeaguesTracker::AddToChatMessageCount();
        },
        [message, OnMessagerResponse](const std::string&) {
            if (OnMessagerResponse) OnMessagerResponse(false, message);
        });
}

// ---- lifecycle ----

void LeaguesDataController::Start() {
    engine::Ref<LeaguesDataController> self(this);
    // One filter serves both controllers, so club and chat replies both update the shared state. A
    // controller that doesn't exist yet when Start runs gets no filter.
    auto filter = [self](const Json& reply) {
        if (LeaguesDataController* dao = self.get()) dao->DataFilter(reply);
    };
    if (LeaguesServerController* api = LeaguesManager::API()) api->RegisterDataFilter(filter);
    if (LeaguesChatController* chat = LeaguesManager::CHAT_API()) chat->RegisterDataFilter(filter);
    if (NotificationCenter* center = NotificationCenter::DefaultCenter())
        center->AddObserver(this, FacebookPlugin::kUpdateMessage);
}

// Undoes the observer added in Start. The filters are not withdrawn here; once this object is
// gone, their Ref gives null and they do nothing.
void LeaguesDataController::OnDestroy() {
    if (NotificationCenter* center = NotificationCenter::DefaultCenter())
        center->RemoveObserver(this, FacebookPlugin::kUpdateMessage);
}

// Ties the message to the method for the whole class. Start then adds the single instance by
// message name alone, so the two names must stay the same.
void LeaguesDataController::Register() {
    NotificationCenter::RegisterHandler<LeaguesDataController>(FacebookPlugin::kUpdateMessage,
                                                               &LeaguesDataController::OnFacebookPluginUpdate);
}

}  // namespace MXR::Social::Leagues
