#pragma once
// Start-up component of the social network; its start does nothing.
#include "core/app/AppComponent.h"

class FacebookComponent : public AppComponent {
public:
    FacebookComponent(std::string gameName, std::string objectName);

    bool RunInMainThread() const override { return true; }
};
