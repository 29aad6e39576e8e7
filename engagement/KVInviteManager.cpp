/*
 * Tracks which recruited friends have been paid, credits their coins and tier rewards, and claims
 * this install for the player who invited it. The first OnServerSync starts two flows: a profile
 * request that fills the pending friends, and an install code lookup that may end in a recruit
 * request. Pending ids live in needCoinedFriendIDs until RewardInviteSuccessfull moves them to
 * coinedFriendIDs, which SaveProgression stores together with the tier counters. Later scene loads
 * and returns to the app schedule further profile requests, limited by ProfileSyncSec. Answers
 * arrive through callbacks, and kReadyMessage tells listeners that the numbers have changed.
 */
#include "engagement/KVInviteManager.h"

#include <algorithm>
#include <climits>
#include <random>
#include <stdexcept>

#include "core/app/App.h"
#include "core/app/AppConfigs.h"
#include "core/app/ApplicationConfig.h"
#include "core/app/CompanyDevices.h"
#include "core/app/KVManagerLoader.h"
#include "core/app/Localization.h"
#include "core/app/NotificationCenter.h"
#include "core/app/SceneDictator.h"
#include "core/app/TrackingComponent.h"
#include "core/net/JsonApiRequester.h"
#include "core/persistence/CurrencyController.h"
#include "core/persistence/Player.h"
#include "core/persistence/PrefsSerializationManager.h"
#include "core/util/Base36.h"
#include "core/util/DateTimeCheat.h"
#include "engagement/KVInvite.h"
#include "engagement/KVRecommendPopup.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/json/JsonHelpers.h"
#include "engine/object/TypeRegistry.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Templates.h"
#include "engine/text/Culture.h"
#include "engine/text/Format.h"
#include "events/framework/GameEventsManager.h"
#include "events/framework/KavelinEventsController.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/economy/GameEcon.h"
#include "services/AdjustPlugin.h"
#include "services/DeviceProperties.h"
#include "services/InstalledAppsPlugin.h"
#include "services/SharePlugin.h"
#include "store/purchases/InAppPurchasesManager.h"
#include "ui/windows/MXRWindow.h"

namespace {

// Falls back to a default-built GameEcon when the app has none yet, so callers can use the
// reference without a null test. The fallback is static, which keeps that reference valid after
// the return.
const GameEcon& Econ() {
    static const GameEcon defaults;
    const GameEcon* econ = App::getGameEcon();
    return econ ? *econ : defaults;
}

bool TestDevice() {
    CompanyDevices* devices = CompanyDevices::Instance();
    return devices && devices->CompanyDevice();
}

std::string GameName() {
    AppConfigs* configs = App::Configuration();
    return configs && configs->appConfig ? configs->appConfig->gameName : std::string();
}

// Every write is followed by SavePlayerPrefs, so a sequence of SetPref calls saves after each step
// and not once at the end.
void SetPref(const char* key, int value) {
    engine::PlayerPrefs::SetInt(key, value);
    PrefsSerializationManager::SavePlayerPrefs();
}

void SetPref(const char* key, const std::string& value) {
    engine::PlayerPrefs::SetString(key, value);
    PrefsSerializationManager::SavePlayerPrefs();
}

void DeletePref(const char* key) {
    engine::PlayerPrefs::DeleteKey(key);
    PrefsSerializationManager::SavePlayerPrefs();
}

// Only a JSON boolean true counts. A null answer, a non-object, a missing key, the number 1 or the
// text "true" all give false.
bool IsTrue(const engine::Json* answer, const char* key) {
    if (!answer || !answer->is_object()) return false;
    const engine::Json* v = engine::Find(*answer, key);
    return v && v->is_boolean() && v->get<bool>();
}

// An int read from a number or its text; the smallest int when missing or unreadable.
int IntOr(const engine::Json& object, const char* key, int fallback) {
    const engine::Json* v = object.is_object() ? engine::Find(object, key) : nullptr;
    if (!v) return fallback;
    if (v->is_number_integer()) {
        const long long n = v->get<long long>();
        // The range test comes before the cast, so a number too large for an int yields the
        // fallback and not a truncated id.
        return n < INT_MIN || n > INT_MAX ? fallback : static_cast<int>(n);
    }
    if (v->is_string()) {
        const std::string& text = v->get_ref<const std::string&>();
        try {
            size_t used = 0;
            const long long n = std::stoll(text, &used);
            // The whole text must be consumed: "42" gives 42, while "42x" stops after two
            // characters and falls through to the fallback.
            if (used == text.size() && n >= INT_MIN && n <= INT_MAX) return static_cast<int>(n);
        } catch (const std::exception&) {
        }
    }
    return fallback;
}

// A whole number written as text, as the stored progression keeps them.
int ParseStoredInt(const engine::Json& object, const char* key) {
    // Unlike IntOr, this throws on any problem, which lets LoadProgression reject the whole
    // record. Numbers are accepted as well as text because dump() turns 12 into "12"; 12.5 becomes
    // "12.5", of which stoll reads only two characters, so it is refused.
    const engine::Json* v = engine::Find(object, key);
    if (!v) throw std::runtime_error(std::string("no \"") + key + "\"");
    std::string text = v->is_string() ? v->get<std::string>() : v->dump();
    size_t used = 0;
    const long long n = std::stoll(text, &used);
    if (used != text.size() || n < INT_MIN || n > INT_MAX) throw std::runtime_error(std::string("bad \"") + key + "\"");
    return static_cast<int>(n);
}

std::string IdList(const std::vector<int>& ids) {
    std::string out = "[";
    for (size_t i = 0; i < ids.size(); ++i) out += (i ? ", " : "") + std::to_string(ids[i]);
    return out + "]";
}

// Gives the typed-code callback something to show for every failed answer. Text is passed on as it
// is, and another type is dumped, so a numeric status 7 becomes "7".
std::string ErrorText(const engine::Json* answer) {
    if (!answer || !answer->is_object()) return "unknow";
    const engine::Json* v = engine::Find(*answer, "error_status");
    if (!v || v->is_null()) return "unknow";
    return v->is_string() ? v->get<std::string>() : v->dump();
}

}  // namespace

// ---- registration and lifecycle ----

void KVInviteManager::Register() {
    engine::TypeRegistry::Register<KVInviteManager>("KVInviteManager");
    engine::Templates::Register(kTemplatePath, [](engine::GameObject& root) { root.AddComponent<KVInviteManager>(); });
    KVManagerLoader::AddManagerTemplate(kTemplatePath);
    NotificationCenter::RegisterHandler<KVInviteManager>("OnServerSync", &KVInviteManager::OnServerSync);
}

// Static members outlive any one manager, so they need an explicit reset. Clearing transport_
// sends later requests through the app's requester again.
void KVInviteManager::ResetStatics() {
    IsWhatsAppInstalled = false;
    LastResponse.clear();
    transport_ = nullptr;
}

void KVInviteManager::SetTransport(Transport transport) { transport_ = std::move(transport); }

void KVInviteManager::InitMonoSingleton() {
    // observing_ records whether the observer is really registered. With no notification center
    // yet it stays false, so OnDestroy does not try to remove something that was never added.
    if (!observing_) {
        if (NotificationCenter* center = NotificationCenter::DefaultCenter()) {
            center->AddObserver(this, "OnServerSync");
            observing_ = true;
        }
    }
    LastResponse.clear();
    LoadProgression();
}

void KVInviteManager::OnDestroy() {
    if (observing_) {
        observing_ = false;
        if (NotificationCenter* center = NotificationCenter::DefaultCenter()) center->RemoveObserver(this, "OnServerSync");
    }
    // A token of 0 means no scene subscription was made, which is the case until the first server
    // sync.
    if (sceneToken_)
        if (SceneDictator* dictator = SceneDictator::Instance()) dictator->OnSceneLoaded.Remove(sceneToken_);
    sceneToken_ = 0;
}

void KVInviteManager::LoadProgression() {
    // With no stored record the members keep their current values, and the missing key later tells
    // ParseInvitedFrindData that this is the first answer.
    if (!engine::PlayerPrefs::HasKey(kProgressionPref)) return;
    const std::string stored = engine::PlayerPrefs::GetString(kProgressionPref, "");
    try {
        const engine::Json json = engine::Json::parse(stored);
        if (!json.is_object()) throw std::runtime_error("not an object");
        const engine::Json* code = engine::Find(json, "invite_code");
        if (!code || !code->is_string()) throw std::runtime_error("no \"invite_code\"");
        // Every field is read into a local first and the members are assigned only after the last
        // check. A bad id at the end of the list therefore leaves the manager untouched and not
        // half loaded.
        const int member = ParseStoredInt(json, "member_id");
        const int lastTier = ParseStoredInt(json, "last_invites_rwd");
        const int index = ParseStoredInt(json, "index_invites_rwd");
        const engine::Json* coined = engine::Find(json, "coined_friend");
        if (!coined || !coined->is_array()) throw std::runtime_error("no \"coined_friend\"");
        std::vector<int> ids;
        for (const engine::Json& id : *coined) {
            if (!id.is_number_integer()) throw std::runtime_error("a rewarded id is not a whole number");
            ids.push_back(id.get<int>());
        }
        InviteCode = code->get<std::string>();
        MemberId = member;
        LastInviteTierCollected = lastTier;
        LastIndexTierRewardCollected = index;
        coinedFriendIDs = std::move(ids);
    } catch (const std::exception& e) {
        // Keeping a part of it could pay old friends again: the next answer starts afresh.
        engine::Log::Error(std::string("KVInviteManager: unreadable stored progression, deleted (") + e.what() +
                           "): " + stored);
        DeletePref(kProgressionPref);
    }
}

void KVInviteManager::SaveProgression() {
    // These keys must match the ones LoadProgression demands, since it drops the whole record if
    // one is missing. Pending friends are not stored; the next profile answer rebuilds them.
    engine::Json json = engine::Json::object();
    json["invite_code"] = InviteCode;
    json["member_id"] = MemberId;
    json["last_invites_rwd"] = LastInviteTierCollected;
    json["index_invites_rwd"] = LastIndexTierRewardCollected;
    json["coined_friend"] = coinedFriendIDs;
    SetPref(kProgressionPref, engine::Dump(json));
}

void KVInviteManager::OnServerSync(const Notification&) {
    // Everything below runs once per manager. Without this guard a second sync would add another
    // scene handler and lose the token of the first.
    if (firstSyncDone_) return;
    firstSyncDone_ = true;
    if (observing_) {
        observing_ = false;
        if (NotificationCenter* center = NotificationCenter::DefaultCenter()) center->RemoveObserver(this, "OnServerSync");
    }
    if (SceneDictator* dictator = SceneDictator::Instance()) {
        engine::Ref<KVInviteManager> self(this);
        // The handler holds a Ref and tests it before the call, because the dictator can fire
        // after this manager is gone.
        sceneToken_ = dictator->OnSceneLoaded.Add([self](SceneType scene) {
            if (self) self->OnSceneLoaded(scene);
        });
    }
    IsWhatsAppInstalled = harbrook::plugins::InstalledAppsPlugin::IsInstalled("com.whatsapp");
    if (ShouldSyncWServer()) ScheduleProfileSync(kFirstSyncDelay);
    ParseInstallCode();
}

void KVInviteManager::OnSceneLoaded(SceneType) { ScheduleProfileSync(kTriggerDelay); }

void KVInviteManager::OnApplicationPause(bool paused) {
    // Only a return to the foreground counts, and only after the first sync, which does the same
    // work itself.
    if (paused || !firstSyncDone_) return;
    // Runs before the intent test, so a stored code that could not be sent earlier is tried again
    // on every return, even from a share sheet.
    ParseInstallCode();
    // Back from a share sheet, a store page or a purchase: no sync for that.
    if (TrackingComponent::LastIntent() != AppPauseIntent::None || InAppPurchasesManager::inPurchaseIntent) return;
    ScheduleProfileSync(kTriggerDelay);
}

void KVInviteManager::ScheduleProfileSync(double delay) {
    engine::Ref<KVInviteManager> self(this);
    Invoke(
        [self] {
            // The interval is tested again when the delay ends. Several triggers may be waiting at
            // once, and the first to fire stamps lastProfileSync, so the others send nothing.
            if (self && self->ShouldSyncWServer()) self->GetPlayerProfile();
        },
        static_cast<float>(delay));
}

int KVInviteManager::ProfileSyncSec() { return TestDevice() ? 20 : 600; }

bool KVInviteManager::ShouldSyncWServer() const {
    if (!IsEnabled()) return false;
    // DateTime::MinValue in lastProfileSync makes the elapsed time huge, so the next trigger
    // passes at once.
    return (engine::DateTime::UtcNow() - lastProfileSync).TotalSeconds() >= ProfileSyncSec();
}

// ---- class-wide values ----

bool KVInviteManager::isV2() {
    const Kavelin::GameNames game = App::Game();
    return game == Kavelin::GameNames::Glimfen || game == Kavelin::GameNames::Quellby;
}

bool KVInviteManager::IsEnabled() { return Econ().FInviterEnabled; }

bool KVInviteManager::isInvited() { return engine::PlayerPrefs::GetInt(kIsInvitedPref, 0) > 0; }

int KVInviteManager::invitesSend() { return engine::PlayerPrefs::GetInt(kInvitesSendPref, 0); }

bool KVInviteManager::CodeManuallyEntered() { return engine::PlayerPrefs::GetInt(kCodeManuallyEnteredPref, 0) > 0; }

// Tests for exactly 1, the value SetInviteSent writes, unlike the two flags above that accept any
// positive number.
bool KVInviteManager::InviteSent() { return engine::PlayerPrefs::GetInt(kInviteSentPref, 0) == 1; }

void KVInviteManager::SetInviteSent(bool sent) { SetPref(kInviteSentPref, sent ? 1 : 0); }

int KVInviteManager::RewardCoinsCount() const { return PendingInvites() * Econ().FInviterCoinsReward; }

bool KVInviteManager::RewardAvailable() {
    // Static, so it has to go through Instance(); with no manager there is simply no reward.
    KVInviteManager* manager = Instance();
    return manager && manager->RewardCoinsCount() > 0;
}

int KVInviteManager::TotalValidInvites() {
    KVInviteManager* manager = Instance();
    return manager ? static_cast<int>(manager->coinedFriendIDs.size()) : 0;
}

std::string KVInviteManager::PlayerId() {
    ::Player* player = App::Player();
    return player ? player->id : std::string();
}

// ---- requests ----

void KVInviteManager::Send(const std::string& method, const std::string& path, const engine::Json* body,
                           Answer answer) {
    // An installed transport replaces the network entirely. It receives body as a pointer to the
    // caller's local, so it must copy the JSON if it needs it after returning.
    if (transport_) {
        transport_(method, path, body, std::move(answer));
        return;
    }
    harbrook::net::JsonApiRequester* requester = App::ApiRequester();
    // Here the answer is never called, so callers cannot count on a reply for every request.
    if (!requester) {
        engine::Log::Warning("KVInviteManager: no requester for " + path);
        return;
    }
    auto onAnswer = [answer](const std::string&, const std::shared_ptr<engine::Json>& json) { answer(json); };
    // A GET ignores body and may pass null, as the ambassador ping does. Any other method is
    // posted and dereferences body, so it must be given one.
    if (method == "GET")
        requester->DoGet(path, onAnswer, false, false, nullptr, REQUEST_TIMEOUT);
    else
        requester->DoPost(path, *body, onAnswer, REQUEST_TIMEOUT);
}

void KVInviteManager::GetPlayerProfile() {
    // Stamped before sending, not on the answer, so triggers that fire while the request is under
    // way do not start a second one.
    lastProfileSync = engine::DateTime::UtcNow();
    const engine::Json body{{"id", PlayerId()}};
    engine::Ref<KVInviteManager> self(this);
    Send("POST", kProfilesPath, &body, [self](const std::shared_ptr<engine::Json>& answer) {
        if (self) self->OnPlayerProfileResponse(answer);
    });
}

void KVInviteManager::OnPlayerProfileResponse(const std::shared_ptr<engine::Json>& answer) {
    if (TestDevice()) {
        LastResponse = answer ? engine::DumpIndented(*answer) : std::string("null");
        engine::Log::Info("OnPlayerProfileResponse\n" + LastResponse);
    }
    if (!answer || answer->is_null()) {
        // No answer at all undoes the stamp, so the next trigger may retry without waiting. An
        // answer without a usable profile leaves the stamp, and the next request waits the full
        // interval.
        lastProfileSync = engine::DateTime::MinValue;
        return;
    }
    const engine::Json* profile = answer->is_object() ? engine::Find(*answer, "profile") : nullptr;
    if (!profile || !profile->is_object() || profile->empty()) return;
    // A missing, null or empty m_id keeps the MemberId already held, and passing MemberId as the
    // fallback does the same for text that is not a whole number.
    if (const engine::Json* id = engine::Find(*profile, "m_id"); id && !id->is_null() && !(id->is_string() && id->get_ref<const std::string&>().empty()))
        MemberId = IntOr(*profile, "m_id", MemberId);
    InviteCode = Base36Library::Base36::Encode(MemberId);
    // Pads the code with zeros to at least five characters. For example, member 12345 takes three
    // digits in base 36, so two zeros go in front; leading zeros do not change the value it stands
    // for.
    if (InviteCode.size() <= 4) InviteCode.insert(0, 5 - InviteCode.size(), '0');
    if (const engine::Json* invites = engine::Find(*answer, "invites"); invites && invites->is_array())
        ParseInvitedFrindData(*invites);
    // The friends must be parsed before this test, since it looks at the pending rewards. The
    // notification follows last, when the code and the lists are both up to date.
    if (RewardAvailable()) ShowInvitePopup(KVInviteStatus::COLLECT);
    if (NotificationCenter* center = NotificationCenter::DefaultCenter()) center->PostNotification(this, kReadyMessage);
}

void KVInviteManager::ParseInvitedFrindData(const engine::Json& invites) {
    // Keeps the ids added by HACKAddFakeInvites, which the next answer would otherwise clear.
    // RewardInviteSuccessfull lifts the block again.
    if (TestDevice() && HACKFakeInvitedAdded) return;
    // The pending list is rebuilt from each answer and not added to, so a friend who stays unpaid
    // over several answers is still pending only once.
    needCoinedFriendIDs.clear();
    const int threshold = Econ().FInviterLevelComplete;
    for (const engine::Json& recruit : invites) {
        const int id = IntOr(recruit, "m_id", INT_MIN);
        const int level = IntOr(recruit, "level", INT_MIN);
        // A friend already paid must not become pending again, however often the server lists
        // them.
        if (std::find(coinedFriendIDs.begin(), coinedFriendIDs.end(), id) != coinedFriendIDs.end()) continue;
        // The friend must be past the threshold, not on it: with a threshold of 20, level 20 is
        // skipped and level 21 counts. A missing level reads as INT_MIN and is therefore skipped
        // too.
        if (level <= threshold) continue;
        needCoinedFriendIDs.push_back(id);
    }
    if (!engine::PlayerPrefs::HasKey(kProgressionPref)) {
        // The friends of an install's first answer came before it: they pay nothing.
        engine::Log::Info("KVInviteManager: Ignore invites: " + IdList(needCoinedFriendIDs));
        coinedFriendIDs.insert(coinedFriendIDs.end(), needCoinedFriendIDs.begin(), needCoinedFriendIDs.end());
        // Starts the index at the number of friends already there. With three old friends it
        // starts at 3, the same counter that later moves on by the target of each gold reward.
        LastIndexTierRewardCollected = static_cast<int>(coinedFriendIDs.size());
        needCoinedFriendIDs.clear();
        // Saving creates the key tested above, so this branch is not taken again while the record
        // exists.
        SaveProgression();
    }
}

void KVInviteManager::ParseInstallCode() {
    InstallCode.clear();
    if (!AdjustPlugin::clickLabelInstall.empty()) InstallCode = AdjustPlugin::clickLabelInstall;
    // A stored code wins over the click label, because this assignment comes second.
    if (engine::PlayerPrefs::HasKey(kAmbCodePref)) InstallCode = engine::PlayerPrefs::GetString(kAmbCodePref, "");
    // The server is asked only when there is no local code and the install has not been checked
    // before. The answer then finishes the job, which is why this path returns without saving.
    if (InstallCode.empty() && !engine::PlayerPrefs::HasKey(kCheckedInstallPref)) {
        engine::Log::Info("KVInviteManager:: Trying to Ping for Ambassador Id!");
        const std::string path = std::string(kAmbassadorPath) +
                                 "?platform=" + harbrook::plugins::SharePlugin::EscapeURL(DeviceProperties::Platform()) +
                                 "&os=" + harbrook::plugins::SharePlugin::EscapeURL(DeviceProperties::SimpleOSVersion()) +
                                 "&device_model=" +
                                 harbrook::plugins::SharePlugin::EscapeURL(DeviceProperties::SimpleDeviceModel());
        engine::Ref<KVInviteManager> self(this);
        Send("GET", path, nullptr, [self](const std::shared_ptr<engine::Json>& answer) {
            if (self) self->OnCompletePingIntiver(answer);
        });
        return;
    }
    SaveInstallCode();
    if (!InstallCode.empty()) SendRecruitRequest();
}

void KVInviteManager::SaveInstallCode() {
    engine::Log::Info("SaveAndSend installCode. ASKING FOR RECRUITS! using " + InstallCode);
    SetPref(kAmbCodePref, InstallCode);
    // Marks the install as checked even when the code is empty, so the ambassador ping is not
    // repeated.
    SetPref(kCheckedInstallPref, 1);
}

void KVInviteManager::OnCompletePingIntiver(const std::shared_ptr<engine::Json>& answer) {
    // IsTrue also rejects a null or non-object answer, which makes the dereference of answer
    // further down valid.
    if (!IsTrue(answer.get(), "success")) {
        engine::Log::Info("KVInviteManager:: Not trying to become a recruit, as the server returned false.");
        SetPref(kCheckedInstallPref, 1);
        return;
    }
    const engine::Json* code = engine::Find(*answer, "amb_code");
    // A code sent as a number is kept as its text, so 481 becomes "481". A missing one becomes
    // empty and is saved, but no recruit request follows.
    InstallCode = !code ? std::string() : code->is_string() ? code->get<std::string>() : code->dump();
    SaveInstallCode();
    if (!InstallCode.empty()) SendRecruitRequest();
}

void KVInviteManager::SendRecruit(const engine::Json& ambCode, Answer answer) {
    const engine::Json body{{"id", PlayerId()},
                            {"amb_code", ambCode},
                            {"platform", DeviceProperties::Platform()},
                            {"os", DeviceProperties::SimpleOSVersion()},
                            {"device_model", DeviceProperties::SimpleDeviceModel()}};
    Send("POST", kRecruitsPath, &body, std::move(answer));
}

void KVInviteManager::SendRecruitRequest() {
    // Trims a copy of the player id so that one made only of spaces counts as empty. In that case
    // the first erase removes everything, and npos + 1 in the second wraps to 0, which is valid on
    // an empty string.
    std::string id = PlayerId();
    id.erase(0, id.find_first_not_of(" \t\r\n"));
    id.erase(id.find_last_not_of(" \t\r\n") + 1);
    // MemberId is 0 until a profile or a stored record supplies it, so on a new install the code
    // may be known too early. It stays in kAmbCodePref, and ParseInstallCode tries again on a
    // later return or start.
    if (InstallCode.empty() || MemberId == 0 || id.empty()) return;
    engine::Ref<KVInviteManager> self(this);
    SendRecruit(InstallCode, [self](const std::shared_ptr<engine::Json>& answer) {
        if (self) self->OnSendRecruitCompleted(answer);
    });
}

void KVInviteManager::OnSendRecruitCompleted(const std::shared_ptr<engine::Json>& answer) {
    if (TestDevice())
        engine::Log::Info("OnSendRecruitCompleted\n" + (answer ? engine::DumpIndented(*answer) : std::string("null")));
    if (IsTrue(answer.get(), "success")) {
        engine::Log::Info("AmbMgr: Successfully sent as recruit!!!!! Now check the Ambassador!!");
        // The stored code is deleted only on success. After a failure it remains, and the next
        // ParseInstallCode sends it again.
        DeletePref(kAmbCodePref);
        SetPref(kIsInvitedPref, 1);
        return;
    }
    engine::Log::Error(engine::Format("AmbMgr:  - The amb_code wasn't send to the server {0}", InstallCode));
}

void KVInviteManager::SafeSaveAndSend(const std::string& code) {
    if (code.empty()) return;
    KVInviteManager* manager = Instance();
    // The manager may not exist yet. The prefs below are written regardless, so ParseInstallCode
    // finds the code after the first sync of a later manager.
    if (manager) manager->InstallCode = code;
    engine::Log::Info("SaveAndSend installCode. ASKING FOR RECRUITS! using " + code);
    SetPref(kAmbCodePref, code);
    SetPref(kCheckedInstallPref, 1);
    if (manager) manager->SendRecruitRequest();
}

void KVInviteManager::SentInviteCode(const std::string& code, std::function<void(const std::string&)> callback) {
    codeResponse = std::move(callback);
    std::int64_t value = 0;
    try {
        // The typed code is sent as the decoded number, while SendRecruitRequest sends its code as
        // text. SendRecruit takes a Json value so that it can serve both.
        value = Base36Library::Base36::Decode(code);
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("KVInviteManager: the typed code is not base 36: ") + e.what());
        return;
    }
    engine::Ref<KVInviteManager> self(this);
    SendRecruit(value, [self](const std::shared_ptr<engine::Json>& answer) {
        if (!self) return;
        // The callback is moved out and the member cleared before it is called, so a callback that
        // sends another code can store a new one without it being wiped afterwards.
        std::function<void(const std::string&)> respond = std::move(self->codeResponse);
        self->codeResponse = nullptr;
        if (IsTrue(answer.get(), "success")) {
            if (respond) respond("success");
            DeletePref(kAmbCodePref);
            SetPref(kIsInvitedPref, 1);
            SetPref(kCodeManuallyEnteredPref, 1);
        } else if (respond) {
            respond(ErrorText(answer.get()));
        }
    });
}

// ---- rewards ----

void KVInviteManager::RewardInviteSuccessfull() {
    if (TestDevice()) HACKFakeInvitedAdded = false;
    if (needCoinedFriendIDs.empty()) return;
    // The amount is worked out while the friends are still pending; after the clear below it would
    // be lost.
    const int amount = PendingInvites() * Econ().FInviterCoinsReward;
    // The ids join the paid list before the save, so the stored record already excludes them when
    // the next profile answer arrives.
    coinedFriendIDs.insert(coinedFriendIDs.end(), needCoinedFriendIDs.begin(), needCoinedFriendIDs.end());
    CurrencyController::CreditBalance(engine::Decimal(amount), kCoinsSource);
    needCoinedFriendIDs.clear();
    SaveProgression();
    if (NotificationCenter* center = NotificationCenter::DefaultCenter()) center->PostNotification(this, kReadyMessage);
}

KVInviteManager::TierReward KVInviteManager::NextTier() const {
    // The tier follows from the last target reached. With targets 5, 10 and 20, a value of 0 gives
    // Bronze, 5 is no longer below 5 and gives Silver, and 10 gives Gold. This relies on the
    // targets rising from bronze to gold.
    const GameEcon& econ = Econ();
    if (LastInviteTierCollected < econ.FInviter_BR_I) return TierReward::Bronze;
    if (LastInviteTierCollected < econ.FInviter_SI_I) return TierReward::Silver;
    return TierReward::Gold;
}

int KVInviteManager::NextTargetTierInvites() const {
    const GameEcon& econ = Econ();
    switch (NextTier()) {
        case TierReward::Bronze: return econ.FInviter_BR_I;
        case TierReward::Silver: return econ.FInviter_SI_I;
        case TierReward::Gold: break;
    }
    return econ.FInviter_GO_I;
}

int KVInviteManager::NextTargetTierReward() const {
    const GameEcon& econ = Econ();
    switch (NextTier()) {
        case TierReward::Bronze: return econ.FInviter_BR_R;
        case TierReward::Silver: return econ.FInviter_SI_R;
        case TierReward::Gold: break;
    }
    return econ.FInviter_GO_R;
}

std::string KVInviteManager::FreeCoinsTracking() const {
    switch (NextTier()) {
        case TierReward::Bronze: return "FriendInviter_Bronze";
        case TierReward::Silver: return "FriendInviter_Silver";
        case TierReward::Gold: break;
    }
    return "FriendInviter_Gold";
}

bool KVInviteManager::TierRewardAvailable() const { return InvitesCollected() >= NextTargetTierInvites(); }

void KVInviteManager::CollectNextTierReward() {
    if (!TierRewardAvailable()) return;
    // Reward, target and tracking name all derive from LastInviteTierCollected, so they must be
    // read before it changes below. Otherwise the credit would be booked under the following tier.
    const int reward = NextTargetTierReward();
    const int target = NextTargetTierInvites();
    CurrencyController::CreditBalance(engine::Decimal(reward), FreeCoinsTracking());
    if (reward == Econ().FInviter_GO_R) {
        // Gold closes a round: the index moves on by the gold target, say from 3 to 23 with a
        // target of 20, and the last tier returns to 0 so that bronze comes next.
        LastIndexTierRewardCollected += target;
        LastInviteTierCollected = 0;
    } else {
        LastInviteTierCollected = target;
    }
    SaveProgression();
    if (NotificationCenter* center = NotificationCenter::DefaultCenter()) center->PostNotification(this, kReadyMessage);
}

// ---- sharing ----

void KVInviteManager::CountInvite() { SetPref(kInvitesSendPref, invitesSend() + 1); }

std::string KVInviteManager::GetInviteFriendURL() const {
    AppConfigs* configs = App::Configuration();
    const ApplicationConfig* app = configs ? configs->appConfig.get() : nullptr;
    // The member id travels as parameter a, and the friend-code titles add the code as c. Without
    // a configuration the scheme and domain parts are left blank.
    std::string url = "https://" + (app ? app->deeplinkScheme : std::string()) + "-invite." +
                      (app ? app->domainName : std::string()) + "/?a=" + std::to_string(MemberId);
    if (isV2()) url += "&c=" + InviteCode;
    return url;
}

std::string KVInviteManager::GetShareText(bool useNewLine) const {
    std::string text = engine::Format(
        Localization::Localize("invite_friend_msg", "Come play {0}! It's a fun word game that helps me relax!"),
        GameName());
    text += "\n " + GetInviteFriendURL();
    if (isV2()) text += "\n" + engine::Format(Localization::Localize("my_friend_code", "My Friend code is: {0}"), InviteCode);
    // For channels that need one line, every newline becomes a space, including those inside the
    // localized text. SendText asks for this form; email and WhatsApp keep the breaks.
    if (!useNewLine) std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

void KVInviteManager::SendEmail() {
    CountInvite();
    // The intent is set before the share call, because opening another app can pause this one
    // immediately and the intent is consulted when the player returns.
    TrackingComponent::currentIntent = AppPauseIntent::Incentive;
    harbrook::plugins::SharePlugin::SendEmail("Come play " + GameName(), GetShareText(true), "", "");
}

void KVInviteManager::SendText() {
    CountInvite();
    TrackingComponent::currentIntent = AppPauseIntent::SmsInviter;
    harbrook::plugins::SharePlugin::SendSMS(GetShareText(false), "");
}

void KVInviteManager::SendWhatsApp() {
    CountInvite();
    TrackingComponent::currentIntent = AppPauseIntent::Incentive;
    harbrook::plugins::SharePlugin::SendWhatsApp(GetShareText(true));
}

void KVInviteManager::ShareMore() {
    CountInvite();
    TrackingComponent::currentIntent = AppPauseIntent::Share;
    const std::string name = GameName();
    const std::string subject = engine::Format(Localization::Localize("invite_friend_share_title", "Play {0}"), name);
    const std::string text = engine::Format(
        Localization::Localize("invite_friend_msg", "Come play {0}! It's a fun word game that helps me relax!"), name);
    // Message and URL go as separate arguments here, so this does not use GetShareText. The friend
    // code then reaches the recipient only through the URL.
    harbrook::plugins::SharePlugin::Share(text, GetInviteFriendURL(), subject, text, "");
}

void KVInviteManager::CopyToClipboard() { harbrook::plugins::SharePlugin::CopyToClipBoard(GetInviteFriendURL(), ""); }

// ---- windows ----

bool KVInviteManager::CanShowFTUX() {
    const GameEcon& econ = Econ();
    return IsEnabled() && MetaGameBehavior::Current().supportsFriendInviter() &&
           MetaGameBehavior::Current().PlayerLevel() >= econ.FInviterFTUX &&
           engine::PlayerPrefs::GetInt(kFtuxKey, 0) == 0;
}

bool KVInviteManager::ShowFTUX() {
    // The flag is written before the window is requested, so CanShowFTUX turns false whether or
    // not a window comes back.
    SetPref(kFtuxKey, 1);
    return ShowInvitePopup(KVInviteStatus::INVITE) != nullptr;
}

MXRWindow* KVInviteManager::ShowInvitePopup(KVInviteStatus status) {
    if (!Instance()) return nullptr;
    MXRWindow* window = MetaGameBehavior::Current().ShowUGUIMonolith(isV2() ? "KVInviteV2" : "KVInvite", false);
    // The cast yields null for a missing window or one of another type, and then no status is set.
    // SetStatus is virtual, so the friend-code window runs its own version.
    if (auto* invite = dynamic_cast<KVInvite*>(window)) invite->SetStatus(status);
    return window;
}

bool KVInviteManager::IsRecommendPopupAvailable() const {
    GameEventsManager* events = GameEventsManager::Instance();
    KavelinEventsController* controller = KavelinEventsController::Instance();
    const bool eventPlayed = events && !events->getGameEvents().empty() && controller &&
                             controller->ActivelyPlayingEventGameMode();
    if (eventPlayed) return false;
    MetaGameBehavior& meta = MetaGameBehavior::Current();
    if (!meta.supportsRecommendPopup() || !IsEnabled() || InviteSent()) return false;
    // The player must be above RecLevel: with a value of 10, the popup becomes available at level
    // 11.
    if (meta.PlayerLevel() <= Econ().RecLevel) return false;
    SceneDictator* dictator = SceneDictator::Instance();
    return dictator && dictator->IsInGameScene();
}

bool KVInviteManager::ShowRecommendPopupWhenReady() {
    if (!IsRecommendPopupAvailable()) return false;
    const GameEcon& econ = Econ();
    // A count of -1 means the popup has not been shown in this cycle, so the date and limit tests
    // are skipped and it opens straight away.
    if (KVRecommendPopup::ShownTimes() != -1) {
        const std::optional<engine::DateTime> last = KVRecommendPopup::LastShownDay();
        if (!last) return false;
        const int days = (DateTimeCheat::UtcNow() - *last).Days();
        if (days < econ.RecInterval) return false;
        // With RecLimit 3 the count goes from -1 through 0 and 1 to 2, which makes three showings,
        // and then the popup stays closed.
        if (KVRecommendPopup::ShownTimes() == econ.RecLimit - 1) {
            // The pause is counted in weeks less one day: RecDelay 2 means 13 days. When it is
            // over the logic is only reset, and the popup itself waits for a later call.
            if (days >= 7 * econ.RecDelay - 1) KVRecommendPopup::ResetRFLogic();
            PrefsSerializationManager::SavePlayerPrefs();
            return false;
        }
    }
    MetaGameBehavior::Current().ShowUGUIMonolith("KVRecommendPopup", false);
    KVRecommendPopup::SetShownTimes(KVRecommendPopup::ShownTimes() + 1);
    // Written in the invariant culture so that the stored date does not depend on the device
    // language.
    KVRecommendPopup::SetLastShownDate(
        DateTimeCheat::UtcNow().ToString(KVRecommendPopup::kDateFormat, engine::Culture::Invariant()));
    PrefsSerializationManager::SavePlayerPrefs();
    return true;
}

void KVInviteManager::HACKAddFakeInvites(int count) {
    std::mt19937 rng(std::random_device{}());
    std::uniform_int_distribution<int> pick(1, 99998);
    int added = 0;
    while (added < count) {
        const int id = pick(rng);
        // An id already paid or pending is drawn again without raising added, so exactly count new
        // friends are appended.
        if (std::find(coinedFriendIDs.begin(), coinedFriendIDs.end(), id) != coinedFriendIDs.end() ||
            std::find(needCoinedFriendIDs.begin(), needCoinedFriendIDs.end(), id) != needCoinedFriendIDs.end())
            continue;
        needCoinedFriendIDs.push_back(id);
        ++added;
    }
    // Only test devices act on this flag, where it stops the next profile answer from replacing
    // the fake ids.
    HACKFakeInvitedAdded = true;
}
