#pragma once
// Text keys to the texts of the current language. One instance, kept across
// scene loads; it loads one language file into a dictionary and fills the
// currency and game-name tokens. Every load posts "OnLocalize", which is how
// open labels refresh. The loaded language is kept in the plain preference
// "Language" and restored at the next start.
//
// Language file: UTF-8 text, one "key = text" per line. Lines end at CR or LF;
// control bytes at a line start are skipped, "//" starts a comment, the split
// is at the first "=", both sides are trimmed, "\n" in a text is a line break,
// and a later line replaces an earlier one of the same key.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Component.h"

// A packaged language file: its name (the language) and its text.
struct LanguageResource {
    std::string name;
    std::string text;
};

class Localization : public engine::Behaviour {
public:
    static constexpr const char* ON_LOCALIZE = "OnLocalize";
    static constexpr const char* CURRENCYS = "#currency_s";
    static constexpr const char* CURRENCYL = "#currency_l";
    static constexpr const char* CURRENCYU = "#currency_u";
    static constexpr const char* CURRENCY = "#currency";
    static constexpr const char* GAME_NAME = "#game-name";
    static constexpr const char* kLanguagePref = "Language";
    // The packaged folder the template reads its language files from.
    static constexpr const char* kLanguageFolder = "Localization";
    // The manager template every scene's manager loader instantiates.
    static constexpr const char* kTemplatePath = "Managers/Localization";

    // ---- editor fields ----
    std::string startingLanguage = "English";
    std::vector<LanguageResource> languages;

    std::string Currency;
    std::string CurrencySingular;
    std::string CurrencyLowerCase;
    std::string CurrencyUpperCase;

    static Localization* instance() { return mInstance.get(); }
    static std::string GameName;

    const std::string& currentLanguage() const { return mLanguage; }
    // Loads the language (see the .cpp for the order it looks in); the same
    // value again does nothing.
    void SetCurrentLanguage(const std::string& value);

    std::string Get(const std::string& key, const std::string& defaultValue = {}, bool useSingularKey = false) const;
    // Get on the instance; without one the default, or the key when the default is empty.
    static std::string Localize(const std::string& key, const std::string& defaultValue = {},
                                bool useSingularKey = false);
    std::string GetForLanguage(const std::string& language, const std::string& key,
                               const std::string& defaultValue = {}, bool useSingularKey = false);
    void setLocalizedCurrency(const std::string& currencyKey);
    static void SetGameName(const std::string& gameName) { GameName = gameName; }
    // Names of the language resources; just "en" without an instance.
    static std::vector<std::string> GetLanguageNames();
    const LanguageResource* FindLanguageAsset(std::string_view name) const;
    void Load(const LanguageResource& asset);

    // The parsed key-to-text table of a language file.
    static std::map<std::string, std::string, std::less<>> Parse(std::string_view text);

    const std::map<std::string, std::string, std::less<>>& dictionary() const { return mDictionary; }

    // Type name and the template (languages from kLanguageFolder).
    static void Register();
    static void ResetStatics();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void ClearLanguage();

    std::map<std::string, std::string, std::less<>> mDictionary;
    std::string mLanguage;

    static engine::Ref<Localization> mInstance;
};
