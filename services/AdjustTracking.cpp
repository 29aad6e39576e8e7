#include "services/AdjustTracking.h"

#include <nlohmann/json.hpp>

#include "core/app/DeeplinkComponent.h"
#include "engine/json/Json.h"
#include "platform/Platform.h"
#include "platform/analytics/AnalyticsServices.h"

namespace {
platform::Platform* Device() { return platform::Platform::Current(); }
platform::Attribution* Attribution() { return Device() ? Device()->AttributionService() : nullptr; }
nlohmann::json Plain(const engine::Json& data) { return data.is_object() ? nlohmann::json(data) : nlohmann::json::object(); }
}  // namespace

AdjustTracking::AdjustTracking(const std::string& token) {
    if (auto* service = Attribution()) {
        platform::AttributionConfig config;
        config.appToken = token;
        config.environment = "production";
        // A deferred link of the install goes the address road of the deep links.
        config.onDeferredLink = [](const std::string& url) {
            if (DeeplinkComponent* links = DeeplinkComponent::instance) links->CheckForDeeplinkUrl(url, DeeplinkSource::Adjust);
        };
        service->Start(std::move(config));
    }
    PluginObserverManager::Instance()->AddObserver(this);
}

AdjustTracking::~AdjustTracking() {
    if (auto* list = PluginObserverManager::Existing()) list->RemoveObserver(this);
}

bool AdjustTracking::isInitialized() const { return Attribution() && Attribution()->Started(); }

void AdjustTracking::AddEventToken(const std::string& eventName, const std::string& token) {
    if (!eventName.empty() && !token.empty()) eventTokens[eventName] = token;
}

void AdjustTracking::trackEvent(const std::string& eventName, const engine::Json& data) {
    auto* service = Attribution();
    auto token = eventTokens.find(eventName);
    // The service knows events only by token; one without a token has nowhere to go.
    if (!service || token == eventTokens.end()) return;
    service->TrackEvent(token->second, Plain(data));
}

void AdjustTracking::trackCharge(double quantity, const engine::Json&) {
    auto* service = Attribution();
    auto token = eventTokens.find("revenue_iap");
    if (service && token != eventTokens.end()) service->TrackRevenue(token->second, quantity, "USD");
}
