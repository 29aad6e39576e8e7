#pragma once
// The product-analytics tracker. Every event it sends first sets the player's
// user properties on the service; the knob section "amplitude" switches events
// off one by one. It forwards to the platform's service stand-in and is listed
// with the plug-in observers while it lives.
#include <string>

#include "core/app/PluginObserverManager.h"
#include "services/Tracker.h"

class AmplitudePlugin : public Tracker, public PluginObserver {
public:
    // Starts the service with the analytics key and the device id as user id.
    AmplitudePlugin(const std::string& key, const std::string& deviceId);
    ~AmplitudePlugin() override;

    void identify(const std::string& id) override;
    void trackEvent(const std::string& eventName, const engine::Json& data) override;
    using Tracker::trackEvent;
    void peopleProperty(const std::string& propertyName, const std::string& propertyValue) override;
    void superProperty(const std::string& propertyName, const std::string& propertyValue) override;
    // Revenue of the store purchase named by the data's "Purchase_Info"; none
    // (a warning) for a purchase without the store's signature.
    void trackCharge(double quantity, const engine::Json& data) override;

    // Whether the knob section "amplitude" lets the event through: no section
    // lets all pass, "enabled" false none; else the event's key (lower case,
    // blanks as "_") decides when the section has it.
    static bool ShouldTrack(const std::string& eventName);

    ObserverType getType() const override { return ObserverType::Tracker; }
    std::string pluginName() const override { return "Amplitude"; }
    std::string errorMessage() const override;
    bool isWorking() const override { return isEventTrackingWorking(); }
    bool isInitialized() const override { return initialized; }

    static constexpr const char* kKnobSection = "amplitude";
    static constexpr const char* kMissingSignature =
        "Not tracking with Amplitude due to missing signature. Everything is good though.";

    static inline bool initialized = false;
};
