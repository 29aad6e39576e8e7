#pragma once
// The attribution tracker: events go out by the service's event tokens, with
// the device's brand and model as partner parameters; it reports revenue,
// hears the install attribution and hands deferred links to the deep-link
// component. It forwards to the platform's service stand-in and is listed with
// the plug-in observers while it lives.
#include <map>
#include <string>

#include "core/app/PluginObserverManager.h"
#include "engine/json/JsonFwd.h"
#include "engine/object/Object.h"
#include "services/Tracker.h"

namespace engine {
class GameObject;
}
namespace platform {
struct AttributionConfig;
struct AttributionData;
}  // namespace platform

class AdjustTracking : public Tracker, public PluginObserver {
public:
    // Starts the service with the app token: sandbox on the maker's test
    // devices, production elsewhere.
    explicit AdjustTracking(const std::string& appToken);
    ~AdjustTracking() override;

    // Registers the token of `eventName`; a second token for a name, the
    // placeholder "token" and an empty token are refused with a logged line.
    void AddEventToken(const std::string& eventName, const std::string& eventToken);
    void trackEvent(const std::string& eventName, const engine::Json& data) override;
    // The property and value are not sent: the service knows events by token.
    void trackEvent(const std::string& eventName, const std::string& propertyName,
                    const std::string& propertyValue) override;
    void trackCharge(double quantity, const engine::Json& data) override;

    // The service's callbacks.
    static void OnAttributionChanged(const platform::AttributionData& attribution);
    static void OnDeferredDeeplink(const std::string& url);

    // The event key: lower case, blanks as "_".
    static std::string Normalise(const std::string& eventName);
    // {"brand": the model's first word ("mobile" without a model), "model": the
    // whole model, URL-escaped ("" without one)}.
    static engine::Json PartnerParameters();

    ObserverType getType() const override { return ObserverType::Tracker; }
    std::string pluginName() const override { return "Adjust"; }
    std::string errorMessage() const override;
    bool isWorking() const override { return isEventTrackingWorking(); }
    bool isInitialized() const override { return initialized; }

    static constexpr const char* kPlaceholderToken = "token";

    bool initialized = false;
    std::map<std::string, std::string> eventTokens;
    // The configuration the service was started with (the app token is not kept here).
    std::string environment;
    std::string logLevel;
    bool launchDeferredDeeplink = false;
    static inline AdjustTracking* instance = nullptr;

private:
    // The scene object that carries the service across scene loads.
    engine::Ref<engine::GameObject> host_;
};
