#pragma once
// The attribution tracker: events go out as the service's event tokens. It forwards to the platform's service
// stand-in and is listed with the plug-in observers while it lives.
#include <map>
#include <string>

#include "core/app/PluginObserverManager.h"
#include "services/Tracker.h"

class AdjustTracking : public Tracker, public PluginObserver {
public:
    explicit AdjustTracking(const std::string& token);
    ~AdjustTracking() override;

    // The service's token for `eventName`; an empty token is ignored.
    void AddEventToken(const std::string& eventName, const std::string& token);
    void trackEvent(const std::string& eventName, const engine::Json& data) override;
    using Tracker::trackEvent;
    void trackCharge(double quantity, const engine::Json& data) override;

    ObserverType getType() const override { return ObserverType::Tracker; }
    std::string pluginName() const override { return "Adjust"; }
    bool isInitialized() const override;

    std::map<std::string, std::string> eventTokens;
};
