#pragma once
// Decides from the back-end's "update_prompt" knob section whether the update
// popup is due. The version text last acknowledged is kept as a hash in the
// player's statistics ("device_version_code"), so each new text prompts once.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/net/JsonDictionary.h"

class UpdatePrompt {
public:
    static constexpr const char* kStoredVersionKey = "device_version_code";

    // Called with the section on every server answer; null when there is none.
    // A prompt that was due but could not open stays due while the answers
    // name the same version text.
    static void Init(const harbrook::storage::JsonDictionary* serverConfiguration);
    // Opens the update popup and clears the flag; the flag stays when no popup
    // could open.
    static void ShowUpdatePromptPopup();

    // The first number in the text ("2.6force" -> 2.6, "1.2.3" -> 1.2); 0 when
    // there is none.
    static float getNumericVersion(std::string_view versionCode);
    // Debug: acknowledges the client's own version and saves the player.
    static void DebugResetPlayerStatsVersion();
    // The stored form of a version text: 32-bit FNV-1a over its UTF-8 bytes,
    // as a signed value. The same in every run and build.
    static std::int32_t VersionHash(std::string_view versionText);

    // The section last given.
    static inline std::optional<harbrook::storage::JsonDictionary> configuration;
    static inline bool ShouldShowUpdatePrompt = false;
    // The version text and store address of the section, and whether the
    // update is forced (no close button).
    static inline std::string versionCode;
    static inline std::string storeUrl;
    static inline bool force = false;

    static void ResetStatics();
};
