#pragma once
// The product-analytics tracker. It forwards to the platform's service
// stand-in and is listed with the plug-in observers while it lives.
#include <map>
#include <string>

#include "core/app/PluginObserverManager.h"
#include "services/Tracker.h"

class AmplitudePlugin : public Tracker, public PluginObserver {
public:
    AmplitudePlugin(const std::string& key, const std::string& deviceId);
    ~AmplitudePlugin() override;

    void identify(const std::string& id) override;
    void trackEvent(const std::string& eventName, const engine::Json& data) override;
    using Tracker::trackEvent;
    void peopleProperty(const std::string& propertyName, const std::string& propertyValue) override;
    void superProperty(const std::string& propertyName, const std::string& propertyValue) override;
    void trackCharge(double quantity, const engine::Json& data) override;

    ObserverType getType() const override { return ObserverType::Tracker; }
    std::string pluginName() const override { return "Amplitude"; }
    bool isInitialized() const override;

    // Super properties go out with every later event.
    std::map<std::string, std::string> superProperties;
};
