#pragma once
// Start-up component of the consent flow; its steps are empty at this level.
#include "core/app/AppComponent.h"

class UserConsentComponent : public AppComponent {
public:
    UserConsentComponent(std::string gameName, std::string objectName);

};
