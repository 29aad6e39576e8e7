#include "core/app/UpdatePrompt.h"

#include "core/app/KVUpdatePromptPopup.h"
#include "framework/behaviour/MetaGameBehavior.h"

// The version comparison comes with the update-prompt issue.
void UpdatePrompt::Init(const harbrook::storage::JsonDictionary* serverConfiguration) {
    ShouldShowUpdatePrompt = false;
    if (serverConfiguration)
        configuration = *serverConfiguration;
    else
        configuration.reset();
}

void UpdatePrompt::ShowUpdatePromptPopup() {
    auto* popup = MetaGameBehavior::Current().ShowUGUIMonolith<KVUpdatePromptPopup>(false);
    if (popup) popup->Setup(storeUrl, force);
    ShouldShowUpdatePrompt = false;
}
