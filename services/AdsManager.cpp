/*
 * Decides whether banners, interstitials and rewarded videos may be shown, and counts the videos
 * watched per day. Server notifications make it reread the settings stored in the preferences into
 * its configs, the player and GameEcon. The checks combine those settings with purchases,
 * subscriptions, the device and the player's level. The daily video count is kept with its date in
 * CPlayerPrefs and starts again when the shifted server date changes. Some checks also write state
 * when they answer yes, so they are not pure queries.
 */
#include "services/AdsManager.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "core/app/App.h"
#include "core/app/CompanyDevices.h"
#include "core/app/NotificationCenter.h"
#include "core/app/TrackerManager.h"
#include "core/net/ServerHandler.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/persistence/Player.h"
#include "core/persistence/PlayerProperties.h"
#include "core/util/DateTimeCheat.h"
#include "core/util/MXRDateTime.h"
#include "engagement/KVReviewManager.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/object/Object.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeRegistry.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Culture.h"
#include "engine/text/NumberFormat.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/economy/GameEcon.h"
#include "services/AdsUIController.h"
#include "services/DeviceIdPlugin.h"
#include "services/Events.h"
#include "store/subscriptions/KVSubscriptionManager.h"

namespace {

const char* ContextName(InterstitialContext c) {
    switch (c) {
        case InterstitialContext::OnMinimize: return "OnMinimize";
        case InterstitialContext::OnLevelComplete: return "OnLevelComplete";
        case InterstitialContext::OnAppQuit: return "OnAppQuit";
        case InterstitialContext::DailyPhrase: return "DailyPhrase";
        case InterstitialContext::OnPhaseComplete: return "OnPhaseComplete";
    }
    // Reached by a value that has no enumerator, which is possible because ReadFromKnobs casts
    // plain integers from the meta game to this type.
    return "Unknown";
}

// The text of a scalar knob value: strings as they are, other scalars as JSON.
std::optional<std::string> TextOf(const engine::Json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_null() || v.is_object() || v.is_array()) return std::nullopt;
    if (v.is_boolean()) return std::string(v.get<bool>() ? "True" : "False");
    return engine::Dump(v);
}

std::string Trimmed(std::string s) {
    auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    s.erase(s.begin(), std::find_if(s.begin(), s.end(), notSpace));
    // The reverse search stops at the last visible character, and base() points just past it, so
    // only trailing white space is erased. A text of nothing but white space is already empty
    // here.
    s.erase(std::find_if(s.rbegin(), s.rend(), notSpace).base(), s.end());
    return s;
}

// Accepts a JSON boolean or the words in any case with white space around them, so " TRUE " is
// true. Numbers are not accepted: 1 gives no value, not true.
std::optional<bool> ParseBool(const engine::Json& v) {
    if (v.is_boolean()) return v.get<bool>();
    if (!v.is_string()) return std::nullopt;
    std::string t = Trimmed(v.get<std::string>());
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (t == "true") return true;
    if (t == "false") return false;
    return std::nullopt;
}

// Whole numbers written in any number style: white space, sign, thousands
// separators, a decimal point and an exponent, as long as the value is whole.
std::optional<int> ParsePermissiveInt(const engine::Json& v) {
    std::optional<std::string> text = TextOf(v);
    // Booleans are turned away explicitly because TextOf would give them a text.
    if (!text || v.is_boolean()) return std::nullopt;
    int out = 0;
    if (!engine::TryParse(*text, out, engine::NumberStyles::Any, engine::Culture::Invariant())) return std::nullopt;
    return out;
}

// The lenient forms: 0 or false when the value is not a number or a boolean.
int LenientInt(const engine::Json& v) {
    // Both 12 and "12" give 12, while null, an object or "abc" gives 0. A setting that is present
    // but unreadable therefore replaces the old value with 0; only an absent one leaves it alone.
    std::optional<std::string> text = TextOf(v);
    int out = 0;
    if (!text || !engine::TryParse(*text, out, engine::NumberStyles::Integer, engine::Culture::Invariant())) return 0;
    return out;
}
bool LenientBool(const engine::Json& v) { return ParseBool(v).value_or(false); }

// A required entry: missing or null stops the read.
struct StopRead {};
// The reference points into obj, so it is valid only while that JSON value lives. The throw is
// caught in ReadFromKnobs, and these helpers have to be called inside its try block.
const engine::Json& Required(const engine::Json& obj, const char* key) {
    const engine::Json* v = engine::Find(obj, key);
    if (!v || v->is_null()) throw StopRead{};
    return *v;
}
int RequiredInt(const engine::Json& obj, const char* key) {
    std::optional<int> v = ParsePermissiveInt(Required(obj, key));
    if (!v) throw StopRead{};
    return *v;
}
bool RequiredBool(const engine::Json& obj, const char* key) {
    std::optional<bool> v = ParseBool(Required(obj, key));
    if (!v) throw StopRead{};
    return *v;
}

bool OnTestDevice() {
    CompanyDevices* devices = CompanyDevices::Instance();
    return devices && devices->CompanyDevice();
}

// Without a server handler nothing forbids the connection, so the answer is yes.
bool ServerConnectionAllowed() {
    ServerHandler* server = ServerHandler::Existing();
    return !server || server->AllowServerConnection();
}

int TitleLevel() { return MetaGameBehavior::Current().PlayerLevel(); }

}  // namespace

std::string AdConfig::ToString() const {
    engine::Json contexts = engine::Json::array();
    for (InterstitialContext c : AllowedContext) contexts.push_back(ContextName(c));
    return "[AdConfig] Enabled: " + std::string(Enabled ? "True" : "False") + ", UnlockLevel: " +
           std::to_string(UnlockLevel) + ", Seconds: " + std::to_string(InterstitialSeconds) +
           ", AllowedContext: " + engine::Dump(contexts);
}

// The four handler names here are the ones Awake observes and OnDestroy removes; a new
// notification has to be added in all three places.
void AdsManager::Register() {
    ResetStatics();
    engine::TypeRegistry::Register<AdsManager>("AdsManager");
    NotificationCenter::RegisterHandler<AdsManager>("OnDeferredReady", &AdsManager::OnDeferredReady);
    NotificationCenter::RegisterHandler<AdsManager>("OnServerResponded", &AdsManager::OnServerResponded);
    NotificationCenter::RegisterHandler<AdsManager>("OnServerSync", &AdsManager::OnServerSync);
    NotificationCenter::RegisterHandler<AdsManager>("OnVideoResponse", &AdsManager::OnVideoResponse);
}

void AdsManager::Awake() {
    // It lives for the run, across scene loads.
    if (!transform().parent()) engine::DontDestroyOnLoad(&gameObject());
    if (NotificationCenter* bus = NotificationCenter::DefaultCenter()) {
        for (const char* name : {"OnDeferredReady", "OnServerResponded", "OnServerSync", "OnVideoResponse"})
            bus->AddObserver(this, name);
        observing_ = true;
    }
    Initialize();
}

void AdsManager::OnDestroy() {
    if (!observing_) return;
    if (NotificationCenter* bus = NotificationCenter::DefaultCenter())
        for (const char* name : {"OnDeferredReady", "OnServerResponded", "OnServerSync", "OnVideoResponse"})
            bus->RemoveObserver(this, name);
}

void AdsManager::Initialize() {
    if (initialized) return;
    // Set before the work starts, so a second call returns at once.
    initialized = true;
    ReadFromKnobs();
    // Made after the run's first sync was answered: that sync's "OnServerSync"
    // is gone, and waiting for the next would leave today's cap unloaded.
    if (ServerHandler* server = ServerHandler::Existing(); server && server->AnsweredOnce()) InitVideoCap();
}

void AdsManager::OnDeferredReady(const Notification&) { ReadFromKnobs(); }
void AdsManager::OnServerResponded(const Notification&) { ReadFromKnobs(); }

void AdsManager::OnServerSync(const Notification&) {
    // The settings come first because ReadFromKnobs puts the purchaser caps into GameEcon, and
    // InitVideoCap picks one of them. InitVideoCap does its work once, so later syncs refresh only
    // the settings.
    ReadFromKnobs();
    InitVideoCap();
}

void AdsManager::OnVideoResponse(const Notification& n) {
    if (!n.data) return;
    const engine::Json* success = engine::Find(*n.data, "success");
    // The flag may be a boolean or the text "true"; a missing, unreadable or false one does not
    // count as a watched video.
    if (!success || !ParseBool(*success).value_or(false)) return;
    ++_videosWatchedToday;
    SaveVideoCap();
}

// ---- knobs ----

void AdsManager::ReadFromKnobs() {
    bool ok = false;
    const engine::Json knobs = engine::ParseJson(engine::PlayerPrefs::GetString(kKnobSection, "{}"), &ok);
    // Text that does not parse, a value that is not an object, and an object with fewer than two
    // entries are all ignored, which leaves the current settings in force.
    if (!ok || !knobs.is_object() || knobs.size() <= 1) return;

    // Gives null for an absent key, so each setting below keeps its value unless the section names
    // it.
    auto scalar = [&](const char* key) { return engine::Find(knobs, key); };
    if (auto* v = scalar("android_playerLevel_gotw")) playerLevel_gotd = LenientInt(*v);
    if (auto* v = scalar("android_non_clicker_threshold")) nonClickerThreshold = LenientInt(*v);
    if (auto* v = scalar("r_r")) _applovinRefreshRate = LenientInt(*v);
    if (auto* v = scalar("x_nw_p"))
        if (::Player* player = App::Player()) player->adExcludedNetworkPurchaser = LenientBool(*v);
    if (auto* v = scalar("ow_en")) _offersEnabled = LenientBool(*v);
    if (auto* v = scalar("su_en")) _surveysEnabled = LenientBool(*v);
    if (auto* v = scalar("ow_r_lv")) _offerwallRequestLevel = LenientInt(*v);
    if (auto* v = scalar("su_r_lv")) _surveyRequestLevel = LenientInt(*v);
    if (auto* v = scalar("android_app_rating_level")) KVReviewManager::ReviewPopupLevel = LenientInt(*v);

    // The sections are read in the order banner, interstitial, video, and a StopRead ends them
    // all. Values assigned before it stay: if the banner has "enabled" but no "level", Enabled is
    // updated, UnlockLevel keeps its old value and the two later sections are not read.
    try {
        if (const engine::Json* banner = engine::Find(knobs, "banner_ads")) {
            bannerConfig.Enabled = RequiredBool(*banner, "enabled");
            bannerConfig.UnlockLevel = RequiredInt(*banner, "level");
        }
        if (const engine::Json* inter = engine::Find(knobs, "interstitial_ads")) {
            const bool onQuit = RequiredBool(*inter, "on_quit");
            const bool onMinimize = RequiredBool(*inter, "on_minimize");
            // This entry is optional: absent or null means allowed, but a value that is present
            // and not a boolean stops the read.
            bool dailyPhrase = true;
            if (const engine::Json* d = engine::Find(*inter, "daily_phrase"); d && !d->is_null()) {
                std::optional<bool> parsed = ParseBool(*d);
                if (!parsed) throw StopRead{};
                dailyPhrase = *parsed;
            }
            const engine::Json& onLevel = Required(*inter, "on_level");
            const bool onLevelEnabled = RequiredBool(onLevel, "enabled");
            interstitialConfig.UnlockLevel = RequiredInt(onLevel, "level");
            interstitialConfig.InterstitialSeconds = RequiredInt(onLevel, "seconds");
            // The list is built aside and moved in at the end, so a required entry missing above
            // leaves the previous contexts whole.
            std::vector<InterstitialContext> contexts;
            if (onQuit) contexts.push_back(InterstitialContext::OnAppQuit);
            if (onMinimize) contexts.push_back(InterstitialContext::OnMinimize);
            if (onLevelEnabled) contexts.push_back(InterstitialContext::OnLevelComplete);
            if (dailyPhrase) contexts.push_back(InterstitialContext::DailyPhrase);
            std::vector<int> extra;
            MetaGameBehavior::Current().AppendAdditionalInterstitialContexts(onLevel, extra);
            for (int c : extra) contexts.push_back(InterstitialContext(c));
            interstitialConfig.AllowedContext = std::move(contexts);
        }
        if (const engine::Json* video = engine::Find(knobs, "video_ads")) {
            videoConfig.Enabled = RequiredBool(*video, "enabled");
            videoConfig.UnlockLevel = RequiredInt(*video, "level");
            if (const engine::Json* caps = engine::Find(*video, "ad_cap"); caps && !caps->is_null()) {
                // All four caps are read before any is stored, so a missing entry changes none of
                // them. An unreadable cap becomes 0, which rewardVideoCapReached treats as already
                // used up, while -1 means no cap.
                const int noP = LenientInt(Required(*caps, "no_p"));
                const int lowP = LenientInt(Required(*caps, "low_p"));
                const int highP = LenientInt(Required(*caps, "high_p"));
                const int rep = LenientInt(Required(*caps, "rep"));
                if (GameEcon* econ = App::getGameEcon()) {
                    econ->nonPurchaserCap = noP;
                    econ->lowPurchaserCap = lowP;
                    econ->highPurchaserCap = highP;
                    econ->repeatPurchaserCap = rep;
                }
            }
        }
    } catch (const StopRead&) {
        engine::Log::Warning("AdsManager: \"ad_display\" misses a required entry; the rest is not read");
    }
}

// ---- who may see ads ----

bool AdsManager::AdsAllowed() {
    // Without a player the purchase checks are passed over, and the subscription, device and
    // server checks still decide.
    if (::Player* player = App::Player()) {
        if (player->total_purchased > 0) return false;
        if (player->RemovedAds()) return false;
    }
    if (KVSubscriptionManager* subs = KVSubscriptionManager::Instance(); subs && subs->hasAnySubscription()) {
        engine::Log::Error("active sub, no ads.");
        return false;
    }
    if (DeviceIdPlugin::IsEmulator()) return false;
    return ServerConnectionAllowed();
}

// Adds the conditions of the moment to AdsAllowed: the two cooldowns, the excluded purchaser
// network and a consent question that is still to be shown.
bool AdsManager::AdsCanShow() {
    if (!AdsAllowed() || isInPurchaseCooldown() || isInVideoCooldown()) return false;
    if (::Player* player = App::Player()) {
        if (player->networkPurchaserExcludedFromAds()) return false;
        if (player->Properties().ShouldShowGdprConsent()) return false;
    }
    return true;
}

// Leaves purchases and subscriptions out, so players who get no other ads can still be offered
// rewarded videos.
bool AdsManager::VideoAdsAllowed() { return !DeviceIdPlugin::IsEmulator() && ServerConnectionAllowed(); }

bool AdsManager::VideoEnabledAndUnlocked() { return AdsUIController::VideoAdsAllowed(); }

bool AdsManager::VideoAllowedAndUnlocked() const {
    // For one game the unlock level does not apply; the others compare the meta game's level with
    // it.
    return VideoAdsAllowed() && (App::Game() == Kavelin::GameNames::Dovecraft || TitleLevel() >= videoConfig.UnlockLevel);
}

// A negative start means no window is set. With a start of 10 and a duration of 3, levels up to 12
// are inside the window and level 13 is the first outside it. Without GameEcon the duration is 3.
bool AdsManager::PostLevelAdsControlRunning() const {
    const int start = noAdsStartLevel();
    if (start < 0) return false;
    const GameEcon* econ = App::getGameEcon();
    const int duration = econ ? econ->postLevelAdsControl_duration : 3;
    return TitleLevel() < start + duration;
}

bool AdsManager::BannerEnabled() {
    const MetaGameBehavior& meta = MetaGameBehavior::Current();
    if (!AdsAllowed() || meta.bannerAdsHardDisabled() || !bannerConfig.Enabled) return false;
    // A game that skips the level check skips the ad-free window with it, as both sit behind the
    // same condition.
    if (!meta.BannerAdsSkipPlayerLevelCheck() &&
        (TitleLevel() < bannerConfig.UnlockLevel || PostLevelAdsControlRunning()))
        return false;
    // Answering yes also erases the start level, so PostLevelAdsControlRunning is false from here
    // on, for interstitials as well, until a new start is set.
    SetNoAdsStartLevel(-1);
    return true;
}

bool AdsManager::InterstitialEnabled() {
    const MetaGameBehavior& meta = MetaGameBehavior::Current();
    if (!AdsAllowed() || meta.interstitialAdsHardDisabled() || !interstitialConfig.Enabled) return false;
    if (TitleLevel() < interstitialConfig.UnlockLevel || PostLevelAdsControlRunning()) return false;
    SetNoAdsStartLevel(-1);
    return true;
}

// For OnLevelComplete a yes also starts the waiting time, so ask only when the ad is about to be
// shown. With 60 seconds configured, a yes is followed by no for the next 60 seconds, whether or
// not an ad appeared. The other contexts have no waiting time here.
bool AdsManager::InterstitialContextEnabled(InterstitialContext context) {
    if (!InterstitialEnabled()) return false;
    const auto& allowed = interstitialConfig.AllowedContext;
    if (std::find(allowed.begin(), allowed.end(), context) == allowed.end()) return false;
    if (DeviceIdPlugin::IsEmulator()) return false;
    if (context == InterstitialContext::OnLevelComplete) {
        const engine::DateTime now = engine::DateTime::UtcNow();
        if ((now - interstitialConfig.LastInterstitial).TotalSeconds() < interstitialConfig.InterstitialSeconds)
            return false;
        interstitialConfig.LastInterstitial = now;
    }
    return true;
}

bool AdsManager::AnyAdsLevelReached() const {
    // The smaller level counts because the controls make sense as soon as either kind of ad can
    // appear: with 8 for interstitials and 5 for banners, level 5 is enough. Rewarded videos play
    // no part.
    return TitleLevel() >= std::min(interstitialConfig.UnlockLevel, bannerConfig.UnlockLevel);
}

bool AdsManager::AdsControlEnabled() const {
    return MetaGameBehavior::Current().supportAdsControl() && AdsAllowed() && AnyAdsLevelReached();
}

bool AdsManager::ShowAdsControlButtons(bool fromSettings) {
    AdsManager* ads = Instance();
    ::Player* player = App::Player();
    if (!ads || !ads->AdsControlEnabled() || isInPurchaseCooldown()) return false;
    if (player && player->networkPurchaserExcludedFromAds()) return false;
    const GameEcon* econ = App::getGameEcon();
    if (!econ) return false;
    const int level = player ? player->level() : 1;
    // Settings use only a lower limit, and -1 switches the entry off.
    if (fromSettings) return econ->adsControlPopupLevel != -1 && level >= econ->adsControlPopupLevel;
    // The two -1 values differ: as maximum it means no upper limit, as minimum it hides the
    // button. With 5 and 20 the button shows from level 5 to level 20, both included.
    return (econ->adsControlButtonLevel_max == -1 || level <= econ->adsControlButtonLevel_max) &&
           econ->adsControlButtonLevel_min != -1 && level >= econ->adsControlButtonLevel_min;
}

// Unlike ShowAdsControlButtons, this applies no level limits from GameEcon; the level check inside
// AdsControlEnabled still holds.
bool AdsManager::ShowAdsControlMenuItem() {
    AdsManager* ads = Instance();
    if (!ads || !ads->AdsControlEnabled() || isInPurchaseCooldown()) return false;
    ::Player* player = App::Player();
    return !(player && player->networkPurchaserExcludedFromAds());
}

bool AdsManager::AdsAllowedByScene() { return MetaGameBehavior::Current().AdsAllowedByScene(); }

// ---- the daily rewarded-video cap ----

engine::DateTime AdsManager::offsetServerTime() {
    // Test devices take the adjustable clock, so a change of day can be tried out; others use
    // server time, which does not follow the device's clock. Every date of the daily cap goes
    // through this shift, so that the days compared begin at the same moment.
    const engine::DateTime base = OnTestDevice() ? DateTimeCheat::UtcNow() : ServerHandler::ServerTime();
    return base.AddHours(pstTimeOffet);
}

void AdsManager::CalculateCurrentVideoCap() {
    const GameEcon* econ = App::getGameEcon();
    const ::Player* player = App::Player();
    if (!econ || !player) return;
    // One purchase at 2.99 gets the low cap, one at 4.99 the high cap since the comparison is
    // strict, and two or more get the repeat cap whatever they cost.
    if (player->num_purchase <= 0) _rewardedVideoCap = econ->nonPurchaserCap;
    else if (player->num_purchase == 1 && player->lastPurchasePrice < 4.99f) _rewardedVideoCap = econ->lowPurchaserCap;
    else if (player->num_purchase == 1) _rewardedVideoCap = econ->highPurchaserCap;
    else _rewardedVideoCap = econ->repeatPurchaserCap;
}

void AdsManager::InitVideoCap() {
    if (rewVidCapInitd) return;
    rewVidCapInitd = true;
    CalculateCurrentVideoCap();
    const engine::DateTime shifted = offsetServerTime();
    engine::Json stored = engine::Json::object();
    if (CPlayerPrefs::HasKey(kVideoCapKey)) {
        bool ok = false;
        engine::Json parsed = engine::ParseJson(CPlayerPrefs::GetString(kVideoCapKey), &ok);
        if (ok && parsed.is_object()) stored = std::move(parsed);
    }
    // A record without a date is taken as today's, so its count is kept.
    const std::string dateText = engine::GetString(stored, "date", shifted.ToString());
    const engine::DateTime date = MXRDateTime::Parse(dateText);
    _videosWatchedToday = date.Date() == shifted.Date() ? engine::GetInt(stored, "watched", 0) : 0;
    // Keeps the stored date, not today's. If the record is from yesterday, the next
    // rewardVideoCapReached sees the difference, moves the date forward and saves the fresh count.
    lastCheckedVideoCap = date;
}

bool AdsManager::rewardVideoCapReached() {
    // With no cap the day change is not handled either, as the count does not matter then.
    if (_rewardedVideoCap == -1) return false;
    const engine::DateTime shifted = offsetServerTime();
    // Tests for a different day, not a later one, so a clock that moved back also starts a new
    // count.
    if (lastCheckedVideoCap.Date() != shifted.Date()) {
        _videosWatchedToday = 0;
        lastCheckedVideoCap = shifted;
        SaveVideoCap();
    }
    // A cap of 3 is reached once 3 videos were watched, and a cap of 0 is reached from the start.
    return _rewardedVideoCap <= _videosWatchedToday;
}

void AdsManager::SaveVideoCap() {
    // The count is stamped with the current shifted date, in the form InitVideoCap parses back.
    const engine::Json record{{"date", offsetServerTime().ToString()}, {"watched", _videosWatchedToday}};
    CPlayerPrefs::SetString(kVideoCapKey, engine::Dump(record));
    engine::PlayerPrefs::Save();
}

// A negative increment lowers the count, which has no lower bound here.
int AdsManager::HackAdsWatchedToday(int increment) {
    _videosWatchedToday += increment;
    SaveVideoCap();
    return _videosWatchedToday;
}

// ---- settings ----

int AdsManager::CooldownMonths() { return Instance() ? Instance()->cooldownMonths : 1; }
// In these getters the literal after the colon answers only while no manager exists.
int AdsManager::CooldownHours() { return Instance() ? Instance()->cooldownHours : 24; }
int AdsManager::RequiredVideos() { return Instance() ? Instance()->requiredVideos : 5; }
int AdsManager::getNonClickerThreshold() { return Instance() ? Instance()->nonClickerThreshold : 6; }
// The offer and survey switches have no such literal: without a manager both are off.
bool AdsManager::offersEnabled() { return Instance() && Instance()->_offersEnabled; }
bool AdsManager::surveysEnabled() { return Instance() && Instance()->_surveysEnabled; }
int AdsManager::SurveyRequestLevel() { return Instance() ? Instance()->_surveyRequestLevel : 50; }
int AdsManager::OfferwallRequestLevel() { return Instance() ? Instance()->_offerwallRequestLevel : 40; }
int AdsManager::ApplovinRefreshRate() { return Instance() ? Instance()->_applovinRefreshRate : 3; }

// A missing key reads as -1, the same value that SetNoAdsStartLevel stores to end the ad-free
// window.
int AdsManager::noAdsStartLevel() { return engine::PlayerPrefs::GetInt(kNoAdsStartLevelKey, -1); }
void AdsManager::SetNoAdsStartLevel(int level) { engine::PlayerPrefs::SetInt(kNoAdsStartLevelKey, level); }
