#pragma once
// The deep-link start-up component: looks for a pending link at start and on
// every resume.
#include "core/app/AppComponent.h"
#include "engine/object/Object.h"

class DeeplinkDelegate;

class DeeplinkComponent : public AppComponent {
public:
    DeeplinkComponent(std::string gameName, std::string objectName);

    bool RunInMainThread() const override { return true; }
    void initializeOnMainThread() override;
    void onApplicationPause(bool pauseStatus) override;

    // Looks for a deep link waiting to be handled.
    void CheckForPendingDeeplink();

    // Performs the links; made at start work.
    engine::Ref<DeeplinkDelegate> listener;
};
