#pragma once
// Follows the device locale with the game's language: at creation and on every
// resume, the first of the title's languages that the locale names (exactly,
// by prefix either way), else "en". A language the player picked in the
// settings, or the switch below, keeps the language as it is.
#include <string>
#include <vector>

#include "engine/object/Component.h"

class Localization;

class SetLangugeFromOS : public engine::Behaviour {
public:
    static constexpr const char* kOverridePref = "settings_override_language";

    // On by default: the titles ship one language, so creation only names the
    // currency.
    bool disableLanguageSelection = true;
    bool active = true;
    engine::Ref<Localization> localization;
    std::string previousLanguage;

    // The title language the locale picks from `supported` ("en" without a hit).
    static std::string Match(const std::string& locale, const std::vector<std::string>& supported);

protected:
    void Awake() override;
    void OnApplicationPause(bool paused) override;

private:
    // True when it applied a language.
    bool Setup();
    void SetCurrency();
};
