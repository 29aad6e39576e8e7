#pragma once
// Decides from the back-end's "update_prompt" knob section whether the update
// popup is due.
#include <optional>
#include <string>

#include "core/net/JsonDictionary.h"

class UpdatePrompt {
public:
    // Called with the section on every server answer; null when there is none.
    static void Init(const harbrook::storage::JsonDictionary* serverConfiguration);
    // Opens the update popup and clears the flag.
    static void ShowUpdatePromptPopup();

    // The section last given.
    static inline std::optional<harbrook::storage::JsonDictionary> configuration;
    static inline bool ShouldShowUpdatePrompt = false;
    // The store address and whether the update is forced (no close button).
    static inline std::string storeUrl;
    static inline bool force = false;
};
