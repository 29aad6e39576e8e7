#pragma once
// The mobile-analytics tracker. It forwards to the platform's service
// stand-in and is listed with the plug-in observers while it lives.
#include <string>

#include "core/app/PluginObserverManager.h"
#include "services/Tracker.h"

class FirebasePlugin : public Tracker, public PluginObserver {
public:
    FirebasePlugin();
    ~FirebasePlugin() override;

    void trackEvent(const std::string& eventName, const engine::Json& data) override;
    using Tracker::trackEvent;

    ObserverType getType() const override { return ObserverType::Tracker; }
    std::string pluginName() const override { return "Firebase"; }
};
