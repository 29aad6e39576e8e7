/*
 * Routes ad requests through a bid before the mediation service shows or loads anything.
 * Initialize copies the product's ids and starts the bidder, and the request methods refuse until
 * IsInitialized agrees. A banner asks for a new bid on each accepted request, while interstitial
 * and rewarded video bid once per plugin object and then load directly. Answers arrive in
 * callbacks that check `alive_` first, so one that comes after the plugin is destroyed is dropped.
 * The ad unit ids are static and shared by all instances until ResetStatics clears them.
 */
#include "services/AmazonMaxPlugin.h"

#include <stdexcept>

#include "core/app/App.h"
#include "core/app/AppConfigs.h"
#include "core/app/CompanyDevices.h"
#include "platform/Platform.h"
#include "platform/ads/AdMediation.h"
#include "platform/ads/HeaderBidding.h"

namespace {
platform::HeaderBidding* Bidder() {
    platform::Platform* p = platform::Platform::Current();
    return p ? p->Bidding() : nullptr;
}
platform::AdMediation* Mediation() {
    platform::Platform* p = platform::Platform::Current();
    return p ? p->Ads() : nullptr;
}
// Null while the app configuration is not there yet, which SetupConfig takes as "change nothing".
const ProductConfig* Product() {
    if (!App::config || !App::config->appConfig) return nullptr;
    return App::config->appConfig->ChooseConfig();
}
bool OnTestDevice() {
    CompanyDevices* devices = CompanyDevices::Instance();
    return devices && devices->CompanyDevice();
}
}  // namespace

AmazonMaxPlugin::AmazonMaxPlugin() = default;
AmazonMaxPlugin::~AmazonMaxPlugin() = default;

void AmazonMaxPlugin::ResetStatics() {
    bannerAdUnitId.clear();
    rewardedAdUnitId.clear();
    interstitialAdUnitId.clear();
}

void AmazonMaxPlugin::SetupConfig() {
    const ProductConfig* product = Product();
    // Leaves the ids as they were. On a new object the app id is then still empty, so Initialize
    // stops right after this call.
    if (!product) return;
    amazonAppID = product->apsAppId;
    amazonBannerSlotId = product->apsBannerSlotId;
    amazonInterstitialVideoSlotId = product->apsInterstitialVideoSlotId;
    amazonRewardedVideoSlotId = product->apsRewardedVideoSlotId;
    bannerAdUnitId = product->bannerAdUnitId;
    interstitialAdUnitId = product->interstitialAdUnitId;
    rewardedAdUnitId = product->rewardedVideAdUnitId;
}

void AmazonMaxPlugin::Initialize() {
    SetupConfig();
    if (amazonAppID.empty()) return;
    platform::HeaderBidding* bidder = Bidder();
    // Thrown with the ids already filled in but `_initialized` still false, so requests keep
    // answering false.
    if (!bidder) throw std::runtime_error("the header-bidding service is missing");
    bidder->Initialize(amazonAppID);
    bidder->SetMediationNetwork("mediation");
    if (OnTestDevice()) {
        bidder->EnableLogging(true);
        bidder->EnableTesting(true);
    }
    _initialized = true;
}

// Needs both the own flag and the service's word: after Initialize has returned, requests are
// still refused until the service reports itself ready.
bool AmazonMaxPlugin::IsInitialized() const {
    platform::HeaderBidding* bidder = Bidder();
    return _initialized && bidder && bidder->IsInitialized();
}

void AmazonMaxPlugin::CreateMaxBannerAd(platform::BannerPosition position) {
    if (platform::AdMediation* ads = Mediation()) ads->CreateBanner(bannerAdUnitId, position);
    if (onBannerCreated) onBannerCreated();
}

bool AmazonMaxPlugin::RequestBanner(platform::BannerPosition position) {
    platform::HeaderBidding* bidder = Bidder();
    if (!IsInitialized() || amazonBannerSlotId.empty() || !bidder) return false;
    // The handle of the previous banner request is given back before it is overwritten; 0 means
    // there is none, as on the first request.
    if (bannerAdRequest) bidder->DiscardFetchManager(bannerAdRequest);
    bannerAdRequest = bidder->NewBannerRequest(amazonBannerSlotId);
    // Kept in a member and not captured, so an answer to an older request creates the banner at
    // the position asked for last.
    bannerPosition_ = position;
    // Expires together with the plugin. The callbacks must test it before they touch any member
    // through `this`.
    std::weak_ptr<int> alive = alive_;
    bidder->Load(
        bannerAdRequest,
        [this, alive](const platform::BidResponse& response) {
            if (alive.expired()) return;
            if (platform::AdMediation* ads = Mediation())
                ads->SetLocalExtraParameter(platform::AdKind::Banner, bannerAdUnitId, kResponseKey, response.payload);
            CreateMaxBannerAd(bannerPosition_);
        },
        [this, alive](const platform::BidError& error) {
            if (alive.expired()) return;
            if (platform::AdMediation* ads = Mediation())
                ads->SetLocalExtraParameter(platform::AdKind::Banner, bannerAdUnitId, kErrorKey, error.message);
            // A failed bid still creates the banner, with the error attached in place of a
            // response.
            CreateMaxBannerAd(bannerPosition_);
        });
    return true;
}

namespace {
// The first full-screen request of a kind asks for a bid first; the answer
// goes to the unit, which then loads. Later requests load the unit directly.
bool RequestVideo(bool initialized, const std::string& slotId, bool& first, int& handle, platform::AdKind kind,
                  const std::string& unit, const std::weak_ptr<int>& alive) {
    platform::HeaderBidding* bidder = Bidder();
    if (!initialized || slotId.empty() || !bidder) return false;
    if (!first) {
        if (platform::AdMediation* ads = Mediation()) ads->LoadAd(kind, unit);
        return true;
    }
    // Cleared when the bid is asked for, not when it is answered, so a second request in the
    // meantime loads the unit directly.
    first = false;
    handle = bidder->NewVideoRequest(slotId);
    // Holds copies of the kind, unit and weak pointer. The references `first` and `handle` are not
    // used once this function has returned.
    auto answer = [alive, kind, unit](const char* key, const std::string& value) {
        if (alive.expired()) return;
        platform::AdMediation* ads = Mediation();
        if (!ads) return;
        // The parameter must be on the unit before LoadAd starts, or that load goes out without
        // the bid.
        ads->SetLocalExtraParameter(kind, unit, key, value);
        ads->LoadAd(kind, unit);
    };
    bidder->Load(
        handle, [answer](const platform::BidResponse& r) { answer(AmazonMaxPlugin::kResponseKey, r.payload); },
        [answer](const platform::BidError& e) { answer(AmazonMaxPlugin::kErrorKey, e.message); });
    return true;
}
}  // namespace

bool AmazonMaxPlugin::RequestInterstitialVideo() {
    return RequestVideo(IsInitialized(), amazonInterstitialVideoSlotId, isFirstVideoInterstitialRequest,
                        interstitialVideoAdRequest, platform::AdKind::Interstitial, interstitialAdUnitId, alive_);
}

bool AmazonMaxPlugin::RequestRewardedVideo() {
    return RequestVideo(IsInitialized(), amazonRewardedVideoSlotId, isFirstRewardedVideoRequest,
                        rewardedVideoAdRequest, platform::AdKind::Rewarded, rewardedAdUnitId, alive_);
}
