#pragma once
// The mobile-analytics tracker. It sends nothing until the service's start-up
// check has answered "available"; that answer may come on another thread, so
// the flag it sets is atomic. It forwards to the platform's service stand-in
// and is listed with the plug-in observers while it lives.
#include <atomic>
#include <memory>
#include <string>

#include "core/app/PluginObserverManager.h"
#include "services/Tracker.h"

class FirebasePlugin : public Tracker, public PluginObserver {
public:
    // Registers its status and starts the service's dependency check.
    FirebasePlugin();
    ~FirebasePlugin() override;

    // The normalised name (lower case, blanks as "_") with typed parameters:
    // floating-point numbers as float parameters, integers as 64-bit ones,
    // everything else as text. An empty table sends the name alone.
    void trackEvent(const std::string& eventName, const engine::Json& data) override;
    // The normalised name without parameters.
    void trackEvent(const std::string& eventName, const std::string& propertyName,
                    const std::string& propertyValue) override;

    // The parameters the table becomes (as JSON: float, integer or text values).
    static engine::Json Parameters(const engine::Json& data);

    bool initialized() const { return state_->initialized.load(); }

    ObserverType getType() const override { return ObserverType::Tracker; }
    std::string pluginName() const override { return "Firebase"; }
    std::string errorMessage() const override;
    bool isWorking() const override { return isEventTrackingWorking(); }
    bool isInitialized() const override { return initialized(); }

private:
    // Shared with the check's answer, which may outlive the tracker.
    struct State {
        std::atomic<bool> initialized{false};
        // The service's default app, kept once the check answered "available".
        std::atomic<bool> hasApp{false};
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};
