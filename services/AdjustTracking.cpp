/*
 * Connects the game's tracking calls to the platform's attribution service. The constructor
 * configures and starts the service, tokens are then registered by event name, and each tracked
 * event is normalised, looked up and sent by its token. In the other direction, static callbacks
 * copy the install attribution into AdjustPlugin and the preferences, feed AdSegmentation and pass
 * deferred links on.
 */
#include "services/AdjustTracking.h"

#include <cctype>
#include <nlohmann/json.hpp>

#include "core/app/CompanyDevices.h"
#include "core/app/DeeplinkComponent.h"
#include "engine/base/Log.h"
#include "engine/crypto/Encoding.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "platform/Platform.h"
#include "platform/analytics/AnalyticsServices.h"
#include "services/AdSegmentation.h"
#include "services/AdjustPlugin.h"
#include "services/DeviceProperties.h"

namespace {
platform::Platform* Device() { return platform::Platform::Current(); }
// Null when there is no platform or it offers no attribution service; each caller tests for that
// and then sends nothing.
platform::Attribution* Attribution() { return Device() ? Device()->AttributionService() : nullptr; }

std::string StatusText(bool initialized, bool working) {
    if (!initialized) return "Not initialized!";
    return std::string("Plugin initialized. ") +
           (working ? "Event Tracking is working correctly. " : "Event Tracking is not being used. ");
}
}  // namespace

AdjustTracking::AdjustTracking(const std::string& appToken) {
    instance = this;
    CompanyDevices* devices = CompanyDevices::Instance();
    environment = devices && devices->CompanyDevice() ? "sandbox" : "production";
    logLevel = "verbose";
    launchDeferredDeeplink = true;
    // The settings above are stored even without a service, but initialized stays false then and
    // errorMessage reports it.
    if (auto* service = Attribution()) {
        platform::AttributionConfig config;
        config.appToken = appToken;
        config.environment = environment;
        config.logLevel = logLevel;
        config.launchDeferredDeeplink = launchDeferredDeeplink;
        // The callbacks capture no tracker and work on class-wide state, so they do not depend on
        // this object's lifetime.
        config.onLog = [](const std::string& line) { AdjustPlugin::Attribution_latestMessage = line; };
        config.onAttribution = &AdjustTracking::OnAttributionChanged;
        config.onDeferredLink = &AdjustTracking::OnDeferredDeeplink;
        service->Start(std::move(config));
        initialized = true;
    }
    if (engine::GameObject* host = engine::GameObject::Create("Adjust")) {
        engine::Object::DontDestroyOnLoad(host);
        host_ = host;
    }
    PluginObserverManager::Instance()->AddObserver(this);
}

AdjustTracking::~AdjustTracking() {
    // A newer tracker may have taken over the static pointer, and destroying an older one must not
    // clear it.
    if (instance == this) instance = nullptr;
    if (engine::GameObject* host = host_.get()) engine::Object::Destroy(host);
    if (auto* list = PluginObserverManager::Existing()) list->RemoveObserver(this);
}

std::string AdjustTracking::errorMessage() const { return StatusText(initialized, isEventTrackingWorking()); }

// Works byte by byte on a copy: "Level Up" becomes "level_up". The cast to unsigned char is needed
// because std::tolower is undefined for negative char values.
std::string AdjustTracking::Normalise(const std::string& eventName) {
    std::string key = eventName;
    for (char& c : key) {
        if (c == ' ')
            c = '_';
        else
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return key;
}

engine::Json AdjustTracking::PartnerParameters() {
    const std::string model = DeviceProperties::DeviceModel();
    // Without a space find gives npos and substr keeps the whole model. An empty model, or one
    // that begins with a space, leaves no brand and falls back to "mobile".
    std::string brand = model.substr(0, model.find(' '));
    if (brand.empty()) brand = "mobile";
    engine::Json params = engine::Json::object();
    params["brand"] = brand;
    params["model"] = engine::Encoding::UrlEscape(model);
    return params;
}

// The name is stored as given, while trackEvent looks up the normalised form. Names therefore have
// to be registered in lower case with underscores: a token under "Level Up" would not be found.
void AdjustTracking::AddEventToken(const std::string& eventName, const std::string& eventToken) {
    if (eventTokens.count(eventName)) {
        engine::Log::Error(eventName + "'s token was already added before!");
        return;
    }
    // A field missing from the configuration reads empty: as unusable as the placeholder.
    if (eventToken == kPlaceholderToken || eventToken.empty()) {
        engine::Log::Warning("Token for " + eventName + " is the default one. Not Adding.");
        return;
    }
    eventTokens[eventName] = eventToken;
    // trackCharge reads its token from AdjustPlugin and not from the map, so "revenue_iap" has to
    // be registered before the first charge.
    if (eventName == "revenue_iap") AdjustPlugin::REVENUE_TOKEN = eventToken;
}

void AdjustTracking::trackEvent(const std::string& eventName, const engine::Json&) {
    Log("tracking with Adjust " + eventName);
    trackEvent(eventName, std::string(), std::string());
}

void AdjustTracking::trackEvent(const std::string& eventName, const std::string&, const std::string&) {
    const std::string key = Normalise(eventName);
    auto token = eventTokens.find(key);
    // The token is checked before the service, so an unregistered event is logged even where no
    // service exists.
    if (token == eventTokens.end()) {
        engine::Log::Error(key + " has no token for Adjust, not tracking.");
        return;
    }
    auto* service = Attribution();
    if (!service) return;
    service->TrackEvent(token->second, nlohmann::json(PartnerParameters()));
    // Set only after an event was handed to the service; isWorking and errorMessage report from
    // this flag.
    isEventTrackingWorking(true);
}

void AdjustTracking::trackCharge(double quantity, const engine::Json&) {
    auto* service = Attribution();
    if (!service) return;
    service->TrackRevenue(AdjustPlugin::REVENUE_TOKEN, quantity, AdjustPlugin::CURRENCY);
    isEventTrackingWorking(true);
}

void AdjustTracking::OnAttributionChanged(const platform::AttributionData& attribution) {
    AdjustPlugin::Attribution_network = attribution.network;
    AdjustPlugin::Attribution_adgroup = attribution.adGroup;
    AdjustPlugin::Attribution_campaign = attribution.campaign;
    AdjustPlugin::Attribution_trackerName = attribution.trackerName;
    AdjustPlugin::Attribution_trackerToken = attribution.trackerToken;
    engine::PlayerPrefs::SetString(AdjustPlugin::AdAttr_NetworkK, attribution.network);
    engine::PlayerPrefs::SetString(AdjustPlugin::AdAttr_AdGroupK, attribution.adGroup);
    engine::PlayerPrefs::SetString(AdjustPlugin::AdAttr_CampaignK, attribution.campaign);
    engine::PlayerPrefs::SetString(AdjustPlugin::AdAttr_TrackerNameK, attribution.trackerName);
    engine::PlayerPrefs::SetString(AdjustPlugin::AdAttr_TrackerTokenK, attribution.trackerToken);
    // A later attribution without a click label keeps the label received earlier.
    if (!attribution.clickLabel.empty()) AdjustPlugin::clickLabelInstall = attribution.clickLabel;
    // Has to follow the assignments above, because it reads the AdjustPlugin fields and not the
    // argument.
    AdSegmentation::ConsumeAdjustData();
}

void AdjustTracking::OnDeferredDeeplink(const std::string& url) {
    engine::Log::Info("Adjust - I got the deferred deeplink url " + url);
    // The link takes the deep-link component's road, signature rule included.
    if (DeeplinkComponent* links = DeeplinkComponent::instance) links->CheckForDeeplinkUrl(url, DeeplinkSource::Adjust);
}
