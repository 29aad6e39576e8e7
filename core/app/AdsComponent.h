#pragma once
// Start-up component: makes sure the ads manager exists.
#include "core/app/AppComponent.h"

class AdsComponent : public AppComponent {
public:
    AdsComponent(std::string gameName, std::string objectName);

    bool RunInMainThread() const override { return true; }
    void initializeOnMainThread() override;
};
