#include "core/app/UpdatePrompt.h"

// The version comparison and the popup come with the update-prompt issue.
void UpdatePrompt::Init(const engine::Json*) { ShouldShowUpdatePrompt = false; }

void UpdatePrompt::ShowUpdatePromptPopup() { ShouldShowUpdatePrompt = false; }
