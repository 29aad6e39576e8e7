#include "core/app/UpdatePromptComponent.h"

#include "core/app/UpdatePrompt.h"

UpdatePromptComponent::UpdatePromptComponent(std::string gameName, std::string objectName)
    : AppComponent(std::move(gameName), std::move(objectName)) {
    componentName = "UpdatePromptComponent";
}

// The knob section arrives with the knob store; without it the prompt stays off.
void UpdatePromptComponent::Configure() { UpdatePrompt::Init(nullptr); }

void UpdatePromptComponent::onInitialServerUpdate() {
    Configure();
    if (UpdatePrompt::ShouldShowUpdatePrompt) UpdatePrompt::ShowUpdatePromptPopup();
}

void UpdatePromptComponent::onServerUpdate() { Configure(); }
