#include "services/AmplitudePlugin.h"

#include <nlohmann/json.hpp>

#include "engine/json/Json.h"
#include "platform/Platform.h"
#include "platform/analytics/AnalyticsServices.h"

namespace {
platform::Platform* Device() { return platform::Platform::Current(); }
platform::ProductAnalytics* Product() { return Device() ? Device()->Product() : nullptr; }
nlohmann::json Plain(const engine::Json& data) { return data.is_object() ? nlohmann::json(data) : nlohmann::json::object(); }
}  // namespace

AmplitudePlugin::AmplitudePlugin(const std::string& key, const std::string& deviceId) {
    if (auto* service = Product()) service->Initialize(key, deviceId);
    PluginObserverManager::Instance()->AddObserver(this);
}

AmplitudePlugin::~AmplitudePlugin() {
    if (auto* list = PluginObserverManager::Existing()) list->RemoveObserver(this);
}

bool AmplitudePlugin::isInitialized() const { return Product() && Product()->Initialized(); }

void AmplitudePlugin::identify(const std::string& id) {
    if (auto* service = Product()) service->SetUserId(id);
}

void AmplitudePlugin::trackEvent(const std::string& eventName, const engine::Json& data) {
    auto* service = Product();
    if (!service) return;
    nlohmann::json properties = Plain(data);
    for (const auto& [name, value] : superProperties)
        if (!properties.contains(name)) properties[name] = value;
    service->LogEvent(eventName, properties);
}

void AmplitudePlugin::peopleProperty(const std::string& propertyName, const std::string& propertyValue) {
    if (auto* service = Product()) service->SetUserProperties({{propertyName, propertyValue}});
}

void AmplitudePlugin::superProperty(const std::string& propertyName, const std::string& propertyValue) {
    superProperties[propertyName] = propertyValue;
}

void AmplitudePlugin::trackCharge(double quantity, const engine::Json& data) {
    auto* service = Product();
    if (!service) return;
    const auto text = [&](const char* key) {
        return data.is_object() && data.contains(key) && data[key].is_string() ? data[key].get<std::string>()
                                                                                : std::string();
    };
    service->LogRevenue(text("productId"), 1, quantity, text("receipt"), text("signature"));
}
