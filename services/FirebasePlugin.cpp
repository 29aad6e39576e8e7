/*
 * Forwards game events to the platform's mobile analytics, with normalised names and typed
 * parameters. The constructor starts a dependency check whose answer opens the gate that both
 * trackEvent forms test first. Events that come before it are dropped, not queued.
 */
#include "services/FirebasePlugin.h"

#include <nlohmann/json.hpp>
#include <cstdint>
#include <exception>

#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "platform/Platform.h"
#include "platform/analytics/AnalyticsServices.h"
#include "services/AdjustTracking.h"

namespace {
platform::Platform* Device() { return platform::Platform::Current(); }
platform::MobileAnalytics* Mobile() { return Device() ? Device()->Mobile() : nullptr; }

// Strings are taken directly because a dump would put them in quotes. Arrays and objects do become
// JSON text.
std::string TextOf(const engine::Json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return value.get<bool>() ? "True" : "False";
    if (value.is_null()) return {};
    return engine::Dump(value);
}
}  // namespace

FirebasePlugin::FirebasePlugin() {
    PluginObserverManager::Instance()->AddObserver(this);
    auto* service = Mobile();
    // Without the service no check starts, so initialized() stays false and every event is
    // dropped.
    if (!service) return;
    service->CheckDependencies([state = state_](const std::string& status) {
        if (status == "available") {
            state->hasApp = true;
            state->initialized = true;
            engine::Log::Info("FirebasePlugin : Plugin is initialized");
        } else {
            engine::Log::Error("Could not resolve all Firebase dependencies: " + status);
        }
    });
}

FirebasePlugin::~FirebasePlugin() {
    // Existing() may give null, and then there is no list to leave.
    if (auto* list = PluginObserverManager::Existing()) list->RemoveObserver(this);
}

std::string FirebasePlugin::errorMessage() const {
    if (!initialized()) return "Not initialized!";
    return std::string("Plugin initialized. ") + (isEventTrackingWorking() ? "Event Tracking is working correctly. "
                                                                           : "Event Tracking is not being used. ");
}

engine::Json FirebasePlugin::Parameters(const engine::Json& data) {
    engine::Json params = engine::Json::object();
    for (auto it = data.begin(); it != data.end(); ++it) {
        const engine::Json& value = it.value();
        // The unsigned test must stand before the integer test, which is also true for unsigned
        // values. A table with 5, 0.5 and true gives the integer 5, the double 0.5 and the text
        // "True".
        if (value.is_number_float())
            params[it.key()] = value.get<double>();
        else if (value.is_number_unsigned())
            params[it.key()] = static_cast<std::int64_t>(value.get<std::uint64_t>());
        else if (value.is_number_integer())
            params[it.key()] = value.get<std::int64_t>();
        else
            params[it.key()] = TextOf(value);
    }
    return params;
}

void FirebasePlugin::trackEvent(const std::string& eventName, const engine::Json& data) {
    if (!initialized()) return;
    // Arrays and bare values must leave here, because Parameters asks the iterator for keys and
    // only objects have them.
    if (!data.is_object() || data.empty()) {
        trackEvent(eventName, std::string(), std::string());
        return;
    }
    auto* service = Mobile();
    if (!service) return;
    // An exception from the conversion or the service costs this one event and is logged; it does
    // not reach the game code.
    try {
        service->LogEvent(AdjustTracking::Normalise(eventName), nlohmann::json(Parameters(data)));
    } catch (const std::exception& e) {
        engine::Log::Exception(std::string("FirebasePlugin: ") + e.what());
    }
}

void FirebasePlugin::trackEvent(const std::string& eventName, const std::string&, const std::string&) {
    if (!initialized()) return;
    if (auto* service = Mobile()) service->LogEvent(AdjustTracking::Normalise(eventName), nlohmann::json::object());
}
