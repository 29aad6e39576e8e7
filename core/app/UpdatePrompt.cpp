#include "core/app/UpdatePrompt.h"

// The version comparison and the popup come with the update-prompt issue.
void UpdatePrompt::Init(const harbrook::storage::JsonDictionary* serverConfiguration) {
    ShouldShowUpdatePrompt = false;
    if (serverConfiguration)
        configuration = *serverConfiguration;
    else
        configuration.reset();
}

void UpdatePrompt::ShowUpdatePromptPopup() { ShouldShowUpdatePrompt = false; }
