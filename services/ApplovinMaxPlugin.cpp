/*
 * Drives ads from service start-up to reward, click and revenue tracking. The initialisation
 * routine reads the unit ids and starts the service; its answer starts three delayed routines,
 * which install one listener per ad kind, and full-screen ads are then loaded ahead of need. Loads
 * and banner creation are offered to the header-bidding helper first and go straight to the
 * service when it declines. Showing calls mute the audio and the listeners restore it, reload and
 * report to the callbacks. Ad unit ids and readiness flags are static, while banner state and
 * callbacks belong to the instance.
 */
#include "services/ApplovinMaxPlugin.h"

#include <cmath>
#include <exception>

#include "core/app/App.h"
#include "core/app/AppConfigs.h"
#include "core/app/CompanyDevices.h"
#include "core/app/KVManagerLoader.h"
#include "core/app/TrackerManager.h"
#include "core/app/TrackingComponent.h"
#include "core/persistence/Player.h"
#include "core/persistence/PlayerProperties.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/object/TypeRegistry.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Screen.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "platform/Platform.h"
#include "platform/ads/AdMediation.h"
#include "services/AmazonMaxPlugin.h"
#include "services/BannerAdsCameraController.h"
#include "services/DeviceIdPlugin.h"
#include "services/Events.h"
#include "services/KVGenericNotificationsManager.h"
#include "ui/audio/KVAudioController.h"

namespace {
// Looked up afresh by each user rather than cached; null when there is no platform or it has no ad
// service, so callers must test it.
platform::AdMediation* Mediation() {
    platform::Platform* p = platform::Platform::Current();
    return p ? p->Ads() : nullptr;
}
// Without a tracker the event is dropped, not queued.
void TrackAd(const std::string& name, const engine::Json& data = engine::Json::object()) {
    if (TrackerManager* tracker = TrackerManager::Instance()) tracker->track(name, data);
}
bool OnTestDevice() {
    CompanyDevices* devices = CompanyDevices::Instance();
    return devices && devices->CompanyDevice();
}
// The event of a milestone count, or null.
const char* VideoMilestone(int count) {
    // Matches exact counts, so a counter rising by one reports each milestone once: 25 gives an
    // event, 26 gives null.
    switch (count) {
        case 5: return Events::REWARDED_VIDEO_05;
        case 10: return Events::REWARDED_VIDEO_10;
        case 15: return Events::REWARDED_VIDEO_15;
        case 20: return Events::REWARDED_VIDEO_20;
        case 25: return Events::REWARDED_VIDEO_25;
        case 50: return Events::REWARDED_VIDEO_50;
        case 100: return Events::REWARDED_VIDEO_100;
        case 250: return Events::REWARDED_VIDEO_250;
        case 500: return Events::REWARDED_VIDEO_500;
        default: return nullptr;
    }
}
// Zero gives null, which is what a click without a player relies on. The steps differ from the
// video ones: there is a 30 here but no 25.
const char* ClickMilestone(int count) {
    switch (count) {
        case 5: return Events::AD_CLICKED_05;
        case 10: return Events::AD_CLICKED_10;
        case 15: return Events::AD_CLICKED_15;
        case 20: return Events::AD_CLICKED_20;
        case 30: return Events::AD_CLICKED_30;
        case 50: return Events::AD_CLICKED_50;
        case 100: return Events::AD_CLICKED_100;
        default: return nullptr;
    }
}
}  // namespace

ApplovinMaxPlugin::ApplovinMaxPlugin() : amazonMaxPlugin(std::make_unique<AmazonMaxPlugin>()) {
    // A banner asked to show while its bid was pending shows once it exists.
    amazonMaxPlugin->onBannerCreated = [this] {
        platform::AdMediation* ads = Mediation();
        // The state is read when the banner arrives, not when it was requested, so a hide asked
        // for in between keeps it off.
        if (ads && currentBannerState == BannerState::Showing) ads->ShowBanner(bannerAdUnitId);
    };
}
// Defined here because the header only forward-declares AmazonMaxPlugin, and unique_ptr needs the
// complete type to delete it.
ApplovinMaxPlugin::~ApplovinMaxPlugin() = default;

// Resets the statics alone; an existing instance keeps its banner state, callbacks and video tag.
void ApplovinMaxPlugin::ResetStatics() {
    BannerAdsStateChanged.Clear();
    RewardVideoLoaded.Clear();
    frameSkipValue = 90;
    bannerAdUnitId.clear();
    rewardedAdUnitId.clear();
    interstitialAdUnitId.clear();
    adUnitsSet = false;
    initialized = false;
    bannersFetched = false;
    AmazonMaxPlugin::ResetStatics();
}

void ApplovinMaxPlugin::Register() {
    ResetStatics();
    engine::TypeRegistry::Register<ApplovinMaxPlugin>("ApplovinMaxPlugin");
    engine::Templates::Register(kTemplatePath,
                                [](engine::GameObject& root) { root.AddComponent<ApplovinMaxPlugin>(); });
    KVManagerLoader::AddManagerTemplate(kTemplatePath);
}

void ApplovinMaxPlugin::InitMonoSingleton() { InitializeMediation(); }

void ApplovinMaxPlugin::OnDestroy() { routineRunning_ = false; }

// The flag blocks a second start while a routine is under way; once the service has answered, the
// routine's own check of initialized ends it at once.
void ApplovinMaxPlugin::InitializeMediation() {
    if (routineRunning_) return;
    StartRoutine(InitializeRoutine());
}

engine::Routine ApplovinMaxPlugin::InitializeRoutine() {
    platform::AdMediation* ads = Mediation();
    if (initialized || DeviceIdPlugin::IsEmulator() || !ads) co_return;
    routineRunning_ = true;
    co_await engine::EndOfFrame{};
    // The service is looked up again because it may have gone during the wait. Leaving here must
    // clear the flag, or no later attempt could start.
    ads = Mediation();
    if (!ads) {
        routineRunning_ = false;
        co_return;
    }
    // Header bidding is optional, so its failure must not keep the mediation service from
    // starting.
    try {
        amazonMaxPlugin->Initialize();
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("ApplovinMaxPlugin: header bidding failed to initialise (") + e.what() +
                             "); mediation goes on without it");
    }
    std::string key;
    if (App::config && App::config->appConfig) {
        key = App::config->appConfig->APPLOVIN_SDK_KEY;
        if (const ProductConfig* product = App::config->appConfig->ChooseConfig()) {
            bannerAdUnitId = product->bannerAdUnitId;
            interstitialAdUnitId = product->interstitialAdUnitId;
            rewardedAdUnitId = product->rewardedVideAdUnitId;
        }
    }
    // Loads and banner calls do nothing until this is set, so no request goes out before the ids
    // have been read.
    adUnitsSet = true;
    ads->SetSdkKey(key);
    // The answer comes later and may outlive this object, so the callback holds a Ref and tests it
    // instead of capturing this.
    engine::Ref<ApplovinMaxPlugin> self(this);
    ads->Initialize([self] {
        if (ApplovinMaxPlugin* p = self.get()) p->OnSdkInitialized();
    });
    routineRunning_ = false;
}

// A repeated answer is ignored, since it would start the three routines and their subscriptions
// again. The flag may be set after starting them because each begins with a wait of at least a
// second, and so finds it true when it loads.
void ApplovinMaxPlugin::OnSdkInitialized() {
    if (initialized) return;
    StartRoutine(RewardedStartup());
    StartRoutine(InterstitialStartup());
    StartRoutine(BannerStartup());
    initialized = true;
}

// The listener goes in before the first load so that the result, and with it the retry after a
// failure, is not missed.
engine::Routine ApplovinMaxPlugin::RewardedStartup() {
    co_await engine::Seconds{1};
    SubscribeRewarded();
    LoadRewardedVideo();
}

// The waits add up: the listener is set after 2 seconds and the first load follows at 7, well
// after the rewarded one at 1.
engine::Routine ApplovinMaxPlugin::InterstitialStartup() {
    co_await engine::Seconds{2};
    SubscribeInterstitial();
    co_await engine::Seconds{5};
    LoadInterstitial();
}

// No load here: the banner is created by the first show that reaches the service.
engine::Routine ApplovinMaxPlugin::BannerStartup() {
    co_await engine::Seconds{3};
    SubscribeBanner();
}

// ---- loading ----

void ApplovinMaxPlugin::LoadRewardedVideo() {
    platform::AdMediation* ads = Mediation();
    if (!ads || !initialized || !adUnitsSet) return;
    // When the helper takes the request, no direct load is made here; false from it means the
    // plain load must be done now.
    if (!amazonMaxPlugin->RequestRewardedVideo()) ads->LoadAd(platform::AdKind::Rewarded, rewardedAdUnitId);
}

void ApplovinMaxPlugin::LoadInterstitial() {
    platform::AdMediation* ads = Mediation();
    if (!ads || !initialized || !adUnitsSet) return;
    if (!amazonMaxPlugin->RequestInterstitialVideo()) ads->LoadAd(platform::AdKind::Interstitial, interstitialAdUnitId);
}

void ApplovinMaxPlugin::LoadRewardedLater() {
    Invoke([this] { LoadRewardedVideo(); }, float(RetryLoadAd));
}

// Used after a failed load and also after an interstitial closes or fails to display, whereas a
// rewarded video is reloaded at once in those last two cases.
void ApplovinMaxPlugin::LoadInterstitialLater() {
    Invoke([this] { LoadInterstitial(); }, float(RetryLoadAd));
}

// A query with a side effect: every call that finds no video ready asks for another load, so
// frequent polling means frequent requests.
bool ApplovinMaxPlugin::IsVideoAvailable() {
    platform::AdMediation* ads = Mediation();
    if (!initialized || !ads) return false;
    if (ads->IsAdReady(platform::AdKind::Rewarded, rewardedAdUnitId)) return true;
    LoadRewardedVideo();
    return false;
}

void ApplovinMaxPlugin::CheckInterstitialAvailable() {
    platform::AdMediation* ads = Mediation();
    if (DeviceIdPlugin::IsEmulator() || !ads) return;
    // Readiness of the service's start-up is not tested here because LoadInterstitial does that
    // itself.
    if (!ads->IsAdReady(platform::AdKind::Interstitial, interstitialAdUnitId)) LoadInterstitial();
}

// ---- callbacks ----

void ApplovinMaxPlugin::SubscribeRewarded() {
    platform::AdMediation* ads = Mediation();
    if (!ads) return;
    engine::Ref<ApplovinMaxPlugin> self(this);
    platform::AdListener l;
    l.loaded = [self](const std::string&, const platform::AdInfo&) {
        if (self) RewardVideoLoaded.Invoke(true);
    };
    // Each failed attempt raises the event again, so listeners may hear false every time a retry
    // fails.
    l.loadFailed = [self](const std::string&, const platform::AdError&) {
        if (!self) return;
        RewardVideoLoaded.Invoke(false);
        self->LoadRewardedLater();
    };
    l.displayFailed = [self](const std::string&, const platform::AdError&, const platform::AdInfo&) {
        if (!self) return;
        self->LoadRewardedVideo();
        // Nothing was shown: the audio muted for it comes back.
        PauseAudio(false);
    };
    l.hidden = [self](const std::string&, const platform::AdInfo&) {
        if (!self) return;
        self->LoadRewardedVideo();
        PauseAudio(false);
    };
    l.clicked = [self](const std::string&, const platform::AdInfo&) {
        if (self) self->CountClick("Rewarded", "Video");
    };
    l.rewardReceived = [self](const std::string&, const platform::AdReward&, const platform::AdInfo&) {
        if (self) self->RewardGranted();
    };
    // Revenue arrives apart from the reward. A payment of 0.02 adds 0.02 to the player's lifetime
    // total and is sent in both the revenue event and the impression event.
    l.revenuePaid = [self](const std::string&, const platform::AdInfo& info) {
        if (!self) return;
        MetaGameBehavior& meta = MetaGameBehavior::Current();
        meta.AdsNetwork = info.networkName;
        meta.AdsNetworkID = info.adUnitId;
        if (::Player* player = App::Player()) player->lft_rv_rev += info.revenue;
        TrackAd(Events::AD_REVENUE, engine::Json{{"Ad Type", "Rewarded Video"},
                                               {"Revenue", info.revenue},
                                               {"$revenue", info.revenue},
                                               {"price", info.revenue},
                                               {"$quantity", 1}});
        self->TrackImpression(info);
    };
    ads->SetListener(platform::AdKind::Rewarded, std::move(l));
}

void ApplovinMaxPlugin::SubscribeInterstitial() {
    platform::AdMediation* ads = Mediation();
    if (!ads) return;
    engine::Ref<ApplovinMaxPlugin> self(this);
    platform::AdListener l;
    l.loaded = [](const std::string&, const platform::AdInfo&) {};
    l.loadFailed = [self](const std::string&, const platform::AdError&) {
        if (self) self->LoadInterstitialLater();
    };
    // The callback hears true when the ad appears and false when it closes or fails to display, so
    // false can come without a true before it.
    l.displayed = [self](const std::string&, const platform::AdInfo&) {
        if (self && self->InterstitialCallback) self->InterstitialCallback(true);
    };
    // The callback runs last, when the reload is already scheduled and the sound restored.
    l.hidden = [self](const std::string&, const platform::AdInfo&) {
        if (!self) return;
        self->LoadInterstitialLater();
        PauseAudio(false);
        if (self->InterstitialCallback) self->InterstitialCallback(false);
    };
    l.displayFailed = [self](const std::string&, const platform::AdError&, const platform::AdInfo&) {
        if (!self) return;
        self->LoadInterstitialLater();
        PauseAudio(false);
        if (self->InterstitialCallback) self->InterstitialCallback(false);
    };
    l.clicked = [self](const std::string&, const platform::AdInfo&) {
        if (self) self->CountClick("Interstitial", "Interstitial");
    };
    l.revenuePaid = [self](const std::string&, const platform::AdInfo& info) {
        if (!self) return;
        if (::Player* player = App::Player()) player->lft_int_rev += info.revenue;
        TrackAd(Events::AD_REVENUE, engine::Json{{"Ad Type", "Interstitial"},
                                               {"Revenue", info.revenue},
                                               {"$revenue", info.revenue},
                                               {"price", info.revenue},
                                               {"$quantity", 1}});
        self->TrackImpression(info);
    };
    ads->SetListener(platform::AdKind::Interstitial, std::move(l));
}

void ApplovinMaxPlugin::SubscribeBanner() {
    platform::AdMediation* ads = Mediation();
    if (!ads) return;
    engine::Ref<ApplovinMaxPlugin> self(this);
    platform::AdListener l;
    // A banner counts as seen when it loads, so each further load reported by the service is
    // counted again.
    l.loaded = [self](const std::string&, const platform::AdInfo&) {
        if (!self) return;
        TrackAd(Events::AD_SEEN_NON_REWARDED);
        TrackAd(Events::AD_SEEN_ALL);
        TrackAd(Events::AD_SEEN_BANNER);
        TrackAd(Events::AD_DISPLAY, engine::Json{{"TYPE", "Banner"}});
    };
    l.loadFailed = [self](const std::string&, const platform::AdError&) {
        if (!self) return;
        // This also changes the asked state to Hidden, so a later ShowBanner counts as a change
        // and is applied.
        self->HideBanner();
        if (!BannerAdsCameraController::Instance()) BannerAdsStateChanged.Invoke(false);
    };
    l.clicked = [self](const std::string&, const platform::AdInfo&) {
        if (self) self->CountClick("Banner", "Banner");
    };
    // Banner income goes into two player totals and the impression event, but unlike the other two
    // kinds sends no AD_REVENUE event.
    l.revenuePaid = [self](const std::string&, const platform::AdInfo& info) {
        if (!self) return;
        if (::Player* player = App::Player()) {
            player->banner_ad_revenue += info.revenue;
            player->lft_banner_rev += info.revenue;
        }
        self->TrackImpression(info);
    };
    ads->SetListener(platform::AdKind::Banner, std::move(l));
}

void ApplovinMaxPlugin::TrackImpression(const platform::AdInfo& info) {
    // Failures are logged and stop here, so they do not escape into the service's callback.
    try {
        TrackAd(Events::AD_IMPRESSION, engine::Json{{"ad_platform", "Applovin"},
                                                  {"ad_source", info.networkName},
                                                  {"ad_unit_name", info.adUnitId},
                                                  {"ad_format", info.format},
                                                  {"value", info.revenue},
                                                  {"currency", "USD"}});
    } catch (const std::exception& e) {
        engine::Log::Exception(std::string("ApplovinMaxPlugin: impression event: ") + e.what());
    }
}

// The two names differ for rewarded videos: "Rewarded" is stored as the ad type, while "Video"
// goes into the event. For the other kinds they are equal.
void ApplovinMaxPlugin::CountClick(const char* adType, const char* clickedType) {
    TrackingComponent::currentIntent = AppPauseIntent::Ads;
    if (KVGenericNotificationsManager* reminders = KVGenericNotificationsManager::Instance())
        reminders->SendPostAdNotification();
    ::Player* player = App::Player();
    // Stays 0 without a player, which matches no milestone. With a player, the fifth click raises
    // 4 to 5 and sends AD_CLICKED_05 before the general click event.
    int clicks = 0;
    if (player) clicks = ++player->num_ad_clicks;
    MetaGameBehavior::Current().AdsType = adType;
    // Marks a player who has clicked an ad and bought nothing; a purchase later does not clear it
    // here.
    if (player && player->total_purchased <= 0) engine::PlayerPrefs::SetInt("altPayer", 1);
    if (const char* milestone = ClickMilestone(clicks)) TrackAd(milestone);
    engine::Json props{{"TYPE", clickedType}};
    // Wrapped in a string because == on two char pointers would compare addresses, not text. The
    // entry point is the tag ShowVideo stored.
    if (std::string(clickedType) == "Video") props["Entry_Point"] = std::string(AdEntryTagName(currentVideoAdTag));
    TrackAd(Events::AD_CLICKED, props);
}

// The callback runs first and so sees the watched count before this video. The count must be
// raised before the milestone check: going from 9 to 10 sends REWARDED_VIDEO_10.
void ApplovinMaxPlugin::RewardGranted() {
    if (IncentivizedVideoCallback) IncentivizedVideoCallback(true);
    TrackAd(Events::AD_SEEN_REWARDED_VIDEO);
    if (::Player* player = App::Player()) ++player->Properties().incentivisedVideosWatched;
    LoadRewardedVideo();
    PauseAudio(false);
    TrackVideoMilestone();
}

void ApplovinMaxPlugin::TrackVideoMilestone() {
    ::Player* player = App::Player();
    if (!player) return;
    if (const char* milestone = VideoMilestone(player->Properties().incentivisedVideosWatched)) TrackAd(milestone);
}

// Touches only the count and its milestone; no reward callback and no seen event.
void ApplovinMaxPlugin::Hack_TestVideoRewardSeen() {
    if (::Player* player = App::Player()) ++player->Properties().incentivisedVideosWatched;
    TrackVideoMilestone();
}

// ---- showing ----

bool ApplovinMaxPlugin::ShowVideo(AdEntryTag tag) {
    if (hack_noVideoAdsAvailable) return false;
    // The tag stays set after a successful show, because a click reported later needs it. If
    // nothing is ready it goes back to unknown.
    currentVideoAdTag = tag;
    platform::AdMediation* ads = Mediation();
    if (!ads || !ads->IsAdReady(platform::AdKind::Rewarded, rewardedAdUnitId)) {
        currentVideoAdTag = AdEntryTag::unknown;
        return false;
    }
    // Intent and mute are set before the ad is started; the listener undoes the mute when the ad
    // is hidden, fails to display or grants its reward.
    TrackingComponent::currentIntent = AppPauseIntent::Ads;
    PauseAudio(true);
    ads->ShowAd(platform::AdKind::Rewarded, rewardedAdUnitId);
    TrackAd(Events::AD_SEEN_ALL);
    // Tags numbered 1 to 3 count as ads control: 3 sends "True", 4 sends "False".
    const int t = int(tag);
    TrackAd(Events::AD_DISPLAY, engine::Json{{"TYPE", "Video"},
                                           {"Ads Control", t >= 1 && t <= 3 ? "True" : "False"},
                                           {"Entry_Point", std::string(AdEntryTagName(tag))}});
    // True means the service was asked to show the video. A display failure comes later through
    // the listener, after these events have gone out.
    return true;
}

bool ApplovinMaxPlugin::ShowInterstitial(InterstitialContext) {
    platform::AdMediation* ads = Mediation();
    // Returns before anything is tracked or muted, and starts no load; CheckInterstitialAvailable
    // is the call that does.
    if (!ads || !ads->IsAdReady(platform::AdKind::Interstitial, interstitialAdUnitId)) return false;
    TrackAd(Events::AD_SEEN_ALL);
    TrackAd(Events::AD_SEEN_NON_REWARDED);
    TrackAd(Events::AD_SEEN_INTERSTITIAL);
    PauseAudio(true);
    TrackAd(Events::AD_DISPLAY, engine::Json{{"TYPE", "Interstitial"}});
    TrackingComponent::currentIntent = AppPauseIntent::Ads;
    // Sent for levels up to 29; from level 30, or without a player, it is left out.
    if (::Player* player = App::Player(); player && player->level() < 30) TrackAd(Events::INTERSTITIAL_SHOWN);
    ads->ShowAd(platform::AdKind::Interstitial, interstitialAdUnitId);
    return true;
}

void ApplovinMaxPlugin::PauseAudio(bool pause) {
    if (KVAudioController* audio = KVAudioController::Instance()) audio->ToggleMute(pause);
}

void ApplovinMaxPlugin::ShowAdMediationSuite() {
    if (!OnTestDevice()) return;
    if (platform::AdMediation* ads = Mediation()) ads->ShowMediationDebugger();
}

// ---- banner ----

float ApplovinMaxPlugin::tabletBannerHeight() { return float(engine::Screen::height()) * 0.092f; }
// A screen 2000 pixels high gives 184. ShowBannerFromMediation repeats the factor for the banner's
// rectangle, so the values must change together.
float ApplovinMaxPlugin::phoneBannerHeight() { return float(engine::Screen::height()) * 0.092f; }

// A density of zero, below zero or not a number counts as no tablet. 1200 by 1600 pixels at 200
// dpi is 6 by 8 inches, a diagonal of 10, so a tablet; 1080 by 1920 at 400 dpi gives about 5.5, so
// not.
bool ApplovinMaxPlugin::IsTablet() {
    const float dpi = engine::Screen::dpi();
    if (!(dpi > 0)) return false;
    const double w = engine::Screen::width() / double(dpi);
    const double h = engine::Screen::height() / double(dpi);
    return std::sqrt(w * w + h * h) >= 6.5;
}

void ApplovinMaxPlugin::ShowBanner() {
    setBannerState = BannerState::Showing;
    ConsumeBannerState();
}

void ApplovinMaxPlugin::HideBanner() {
    setBannerState = BannerState::Hidden;
    ConsumeBannerState();
    // Raised even when the banner was already hidden and nothing had to be applied.
    if (!BannerAdsCameraController::Instance()) BannerAdsStateChanged.Invoke(false);
}

void ApplovinMaxPlugin::ConsumeBannerState() {
    // Repeated requests stop here, before the service and the callback. forceRefresh lets one
    // unchanged request through and is then cleared.
    if (setBannerState == currentBannerState && !forceRefresh) return;
    // Recorded before the service is called, because the helper's banner-created callback tests
    // this state and must find Showing.
    currentBannerState = setBannerState;
    if (currentBannerState == BannerState::Showing) ShowBannerFromMediation();
    else HideBannerFromMediation(false);
    forceRefresh = false;
    if (BannerStateChangedCallback) BannerStateChangedCallback();
}

void ApplovinMaxPlugin::ShowBannerFromMediation() {
    platform::AdMediation* ads = Mediation();
    if (!initialized || !adUnitsSet || !ads) return;
    // Only the height is filled in; the width stays 0.
    bannerDimenions = engine::Rect(0, 0, 0, float(engine::Screen::height()) * 0.092f);
    if (!BannerAdsCameraController::Instance()) BannerAdsStateChanged.Invoke(true);
    // The banner is created once, so its placement is fixed by the first show. Any placement other
    // than "BOTTOM" puts it at the top.
    if (!bannersFetched) {
        bannersFetched = true;
        const platform::BannerPosition position = MetaGameBehavior::Current().BannerPlacement() == "BOTTOM"
                                                      ? platform::BannerPosition::BottomCenter
                                                      : platform::BannerPosition::TopCenter;
        // When the helper takes the request, the banner may not exist yet; the callback set in the
        // constructor shows it once created.
        if (!amazonMaxPlugin->RequestBanner(position)) ads->CreateBanner(bannerAdUnitId, position);
    }
    ads->ShowBanner(bannerAdUnitId);
}

void ApplovinMaxPlugin::HideBannerFromMediation(bool destroy) {
    platform::AdMediation* ads = Mediation();
    if (!initialized || !adUnitsSet || !ads || DeviceIdPlugin::IsEmulator()) return;
    // ConsumeBannerState passes false, so a hidden banner is kept and the next show need not
    // create it again.
    if (destroy) ads->DestroyBanner(bannerAdUnitId);
    else ads->HideBanner(bannerAdUnitId);
}
