/*
 * Picks the game's language from the device locale and hands it, with the game's name and special
 * currency, to the Localization component on the same object. Creation and each resume lead to
 * Setup, which does nothing while inactive, overridden by the player's setting or unchanged since
 * the last applied language. Match is the pure choice behind it and can be called alone.
 */
#include "services/SetLangugeFromOS.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <vector>

#include "core/app/App.h"
#include "core/app/AppConfigs.h"
#include "core/app/Localization.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/behaviour/GameBehavior.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "services/DeviceProperties.h"

namespace {

std::string Lower(std::string text) {
    // The unsigned parameter matters: std::tolower is undefined for negative char values, which
    // bytes beyond ASCII can be.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

// The title's behaviour when one exists: asking App::getBehavior() here would
// make one before the title is chosen, and that one would stay.
MetaGameBehavior* Title() {
    GameBehavior* behavior = App::myBehavior.get();
    return behavior ? behavior->metaGameBehavior.get() : nullptr;
}

}  // namespace

// Three passes run from strict to loose, so with "pt" and "pt-BR" on offer the locale "pt-BR" gets
// its exact entry whatever the list order. "pt-PT" falls to "pt" in the second pass, and a bare
// "pt" finds "pt-BR" in the third when only that is listed. The result keeps the list's spelling.
std::string SetLangugeFromOS::Match(const std::string& locale, const std::vector<std::string>& supported) {
    const std::string wanted = Lower(locale);
    for (const auto& language : supported)
        if (Lower(language) == wanted) return language;
    // An empty entry would be a prefix of every locale, hence the guard; the last pass guards an
    // empty locale likewise.
    for (const auto& language : supported)
        if (!language.empty() && StartsWith(wanted, Lower(language))) return language;
    for (const auto& language : supported)
        if (!wanted.empty() && StartsWith(Lower(language), wanted)) return language;
    return "en";
}

void SetLangugeFromOS::Awake() {
    localization = gameObject().GetComponent<Localization>();
    if (disableLanguageSelection) active = false;
    // Setup names the currency itself when it applies a language, so this covers only the cases
    // where it returned false.
    if (!Setup()) SetCurrency();
}

void SetLangugeFromOS::OnApplicationPause(bool paused) {
    if (!paused && active) Setup();
}

bool SetLangugeFromOS::Setup() {
    if (engine::PlayerPrefs::GetInt(kOverridePref, 0) > 0 || !active) return false;
    if (!localization) localization = gameObject().GetComponent<Localization>();
    MetaGameBehavior* title = Title();
    const std::vector<std::string> supported = title ? title->GetSupportedLanguageNames() : std::vector<std::string>{"en"};
    const std::string language = Match(DeviceProperties::LocaleFromDevice(), supported);
    // Keeps a resume with the same locale from writing the preference and switching the language
    // again.
    if (language == previousLanguage) return false;

    previousLanguage = language;
    engine::PlayerPrefs::SetString(Localization::kLanguagePref, language);
    if (Localization* loc = localization.get()) {
        loc->startingLanguage = language;
        loc->SetCurrentLanguage(language);
    }
    const AppConfigs* configs = App::config.get();
    Localization::SetGameName(configs && configs->appConfig ? configs->appConfig->gameName : std::string());
    SetCurrency();
    return true;
}

void SetLangugeFromOS::SetCurrency() {
    Localization* loc = localization.get();
    MetaGameBehavior* title = Title();
    // Needs both the component and a title; until both exist the currency stays as it was.
    if (loc && title) loc->setLocalizedCurrency(title->GetSpecialCurrencyLocalizationKey());
}
