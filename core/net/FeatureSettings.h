#pragma once
// Base of the components through which features take their server settings:
// once the settings handler announces "OnSettingsHandlerReady", the component
// registers its feature (RegisterFeature) with it.
#include "engine/object/Component.h"

class Notification;

class FeatureSettings : public engine::Behaviour {
public:
    static constexpr const char* kReadyMessage = "OnSettingsHandlerReady";

    bool subscribed = false;

    // Each feature subscribes its callback here; the base logs that it has none.
    virtual void RegisterFeature();

    void OnSettingsHandlerReady(const Notification& notification);

    static void Register();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    bool observing_ = false;
};
