#pragma once
// Decides from the back-end's "update_prompt" knob section whether the update
// popup is due.
#include "engine/json/JsonFwd.h"

class UpdatePrompt {
public:
    // Called with the section on every server answer; null when there is none.
    static void Init(const engine::Json* serverConfiguration);
    // Opens the update popup and clears the flag.
    static void ShowUpdatePromptPopup();

    static inline bool ShouldShowUpdatePrompt = false;
};
