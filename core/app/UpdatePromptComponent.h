#pragma once
// Start-up component: re-reads the update prompt on every server answer.
#include "core/app/AppComponent.h"

class UpdatePromptComponent : public AppComponent {
public:
    UpdatePromptComponent(std::string gameName, std::string objectName);

    void onInitialServerUpdate() override;
    void onServerUpdate() override;

private:
    void Configure();
};
