#include "services/FirebasePlugin.h"

#include <nlohmann/json.hpp>

#include "engine/json/Json.h"
#include "platform/Platform.h"
#include "platform/analytics/AnalyticsServices.h"

namespace {
platform::Platform* Device() { return platform::Platform::Current(); }
platform::MobileAnalytics* Mobile() { return Device() ? Device()->Mobile() : nullptr; }
nlohmann::json Plain(const engine::Json& data) { return data.is_object() ? nlohmann::json(data) : nlohmann::json::object(); }
}  // namespace

FirebasePlugin::FirebasePlugin() { PluginObserverManager::Instance()->AddObserver(this); }

FirebasePlugin::~FirebasePlugin() {
    if (auto* list = PluginObserverManager::Existing()) list->RemoveObserver(this);
}

void FirebasePlugin::trackEvent(const std::string& eventName, const engine::Json& data) {
    if (auto* service = Mobile()) service->LogEvent(eventName, Plain(data));
}
