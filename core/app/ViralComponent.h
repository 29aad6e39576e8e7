#pragma once
// Start-up component: installed-apps plugin and the app-indexing session.
#include "core/app/AppComponent.h"

class ViralComponent : public AppComponent {
public:
    ViralComponent(std::string gameName, std::string objectName);

    bool RunInMainThread() const override { return true; }
    void initializeOnMainThread() override;

    bool initialized = false;
};
