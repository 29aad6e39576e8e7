/*
 * Filters, completes and sends analytics events. trackEvent asks ShouldTrack first, lets
 * AmplitudePluginHelper fill one object with user properties and another with event properties,
 * then hands both to the platform's service. The service is looked up on each call, so without one
 * the sending methods do nothing. `initialized` is static and thus shared by all instances.
 */
#include "services/AmplitudePlugin.h"

#include <nlohmann/json.hpp>

#include <exception>

#include "core/net/KnobsModel.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/json/JsonHelpers.h"
#include "platform/Platform.h"
#include "platform/analytics/AnalyticsServices.h"
#include "services/AdjustTracking.h"
#include "services/AmplitudePluginHelper.h"
#include "store/purchases/NativePurchase.h"
#include "store/purchases/TrackingHandler.h"

namespace {
platform::Platform* Device() { return platform::Platform::Current(); }
platform::ProductAnalytics* Product() { return Device() ? Device()->Product() : nullptr; }

// A knob switch written as a boolean or as its text.
bool SwitchOn(const engine::Json& value, bool fallback) {
    // Text other than the four spellings, null, arrays and objects give the fallback. For example
    // "False" and 0 switch off, 1 switches on, and "TRUE" takes the fallback.
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_string()) {
        const std::string text = value.get<std::string>();
        if (text == "true" || text == "True") return true;
        if (text == "false" || text == "False") return false;
    }
    if (value.is_number()) return value.get<double>() != 0;
    return fallback;
}
}  // namespace

AmplitudePlugin::AmplitudePlugin(const std::string& key, const std::string& deviceId) {
    // Listed before the service is looked up, so a tracker without a service still appears among
    // the observers and reports "Not initialized!".
    PluginObserverManager::Instance()->AddObserver(this);
    if (auto* service = Product()) {
        service->SetLogging(true);
        service->Initialize(key, deviceId);
        initialized = true;
    }
}

AmplitudePlugin::~AmplitudePlugin() {
    if (auto* list = PluginObserverManager::Existing()) list->RemoveObserver(this);
}

std::string AmplitudePlugin::errorMessage() const {
    if (!initialized) return "Not initialized!";
    return std::string("Plugin initialized. ") + (isEventTrackingWorking() ? "Event Tracking is working correctly. "
                                                                           : "Event Tracking is not being used. ");
}

void AmplitudePlugin::identify(const std::string& id) {
    if (auto* service = Product()) service->SetUserId(id);
}

bool AmplitudePlugin::ShouldTrack(const std::string& eventName) {
    std::shared_ptr<engine::Json> section = harbrook::storage::KnobsModel().IsDynamicKnob(kKnobSection);
    if (!section || !section->is_object()) return true;
    // Checked before the event's own entry, so "enabled" false wins even over an entry that is
    // true for this event.
    if (auto enabled = section->find("enabled"); enabled != section->end() && !SwitchOn(*enabled, true)) return false;
    const std::string key = AdjustTracking::Normalise(eventName);
    engine::Log::Warning("check tracking on: " + key);
    // An entry that cannot be read as a switch lets the event pass.
    if (auto value = section->find(key); value != section->end()) return SwitchOn(*value, true);
    return true;
}

void AmplitudePlugin::trackEvent(const std::string& eventName, const engine::Json& data) {
    // Comes before the helpers because InjectFeatureGlobals uses up the pending access point; a
    // switched-off event leaves it for the next one.
    if (!ShouldTrack(eventName)) return;
    // A copy, so the additions below don't reach the caller's data. Anything but an object is
    // replaced by an empty one.
    engine::Json properties = data.is_object() ? data : engine::Json::object();
    // Only logged: the event still goes out, with just the injected properties.
    if (data.is_null()) engine::Log::Error("trying to track event of " + eventName + " with no tracking data");

    engine::Json user = engine::Json::object();
    // This step and the next two catch their own standard exceptions and keep what they wrote so
    // far, so they need no place in the try below.
    AmplitudePluginHelper::InjectRegularGlobals(eventName, user);
    AmplitudePluginHelper::InjectFeatureGlobals(eventName, user);
    AmplitudePluginHelper::InjectMetaData(eventName, properties);
    // The title's and the live events' additions pass their failures on; an
    // analytics failure must not reach the game, so the event is dropped here.
    try {
        AmplitudePluginHelper::InjectMetaBehaviorProperties(eventName, user, properties);
    } catch (const std::exception& e) {
        engine::Log::Exception("AmplitudePlugin: " + eventName + " not sent: " + e.what());
        return;
    }

    auto* service = Product();
    if (!service) return;
    // Must precede LogEvent, so that the event is recorded against the user properties gathered
    // for it.
    service->SetUserProperties(nlohmann::json(user));
    service->LogEvent(eventName, nlohmann::json(properties));
    // Reached only after an event was handed to the service; until then errorMessage says that
    // tracking is not being used.
    isEventTrackingWorking(true);
}

void AmplitudePlugin::peopleProperty(const std::string& propertyName, const std::string& propertyValue) {
    // Both kinds of property end up as user properties on the service.
    superProperty(propertyName, propertyValue);
}

void AmplitudePlugin::superProperty(const std::string& propertyName, const std::string& propertyValue) {
    if (auto* service = Product()) service->SetUserProperties({{propertyName, propertyValue}});
}

void AmplitudePlugin::trackCharge(double quantity, const engine::Json& data) {
    // Data that is no object or lacks "Purchase_Info" leaves the pointer null and ends in the same
    // warning as a missing signature.
    const engine::Json* info = data.is_object() ? engine::Find(data, "Purchase_Info") : nullptr;
    // The store record itself stays with the purchase road; the table only names it.
    const NativePurchase* purchase = info ? TrackingHandler::RecordOfCharge(*info) : nullptr;
    if (!purchase || purchase->Signature.empty()) {
        engine::Log::Warning(kMissingSignature);
        return;
    }
    auto* service = Product();
    if (!service) return;
    service->LogRevenue(purchase->Sku, 1, quantity, purchase->OriginalJson, purchase->Signature);
}
