/*
 * Turns language files into a key-to-text table and answers lookups from it, filling in currency
 * and game-name tokens. Awake picks the language from the saved preference; SetCurrentLanguage
 * finds its text and passes it to Load, which parses it, saves the choice and tells the observers.
 * The currency texts are separate state: setLocalizedCurrency derives them from the loaded table,
 * so it has to run again after a language change for them to follow.
 */
#include "core/app/Localization.h"

#include "core/app/NotificationCenter.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeRegistry.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Templates.h"
#include "engine/runtime/Application.h"
#include "engine/text/Culture.h"
#include "services/SetLangugeFromOS.h"

std::string Localization::GameName;
engine::Ref<Localization> Localization::mInstance;

namespace {

// CR and LF need no place here, since Parse has already cut its lines at them.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

// The result is a view into the caller's text, so that text must outlive it. A string of blanks
// gives an empty view.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Built anew rather than replaced in place: g++ 12 misreads the in-place
// replace as an overlapping copy.
void ReplaceAll(std::string& text, std::string_view token, std::string_view with) {
    // An empty token would match at the same position forever.
    if (token.empty()) return;
    std::string out;
    size_t from = 0;
    for (size_t pos; (pos = text.find(token, from)) != std::string::npos; from = pos + token.size()) {
        // In "Get #currency now" the 9-character token is found at 4: "Get " is copied, the
        // replacement follows, and the search goes on at 13. Inserted text is not searched again,
        // so a replacement that contains the token cannot loop.
        out.append(text, from, pos - from);
        out.append(with);
    }
    if (from == 0) return;  // nothing found
    out.append(text, from, std::string::npos);
    text = std::move(out);
}

void ReplaceToken(std::string& text, std::string_view token, const std::string& value) {
    if (text.find(token) != std::string::npos) ReplaceAll(text, token, value);
}

}  // namespace

std::map<std::string, std::string, std::less<>> Localization::Parse(std::string_view text) {
    std::map<std::string, std::string, std::less<>> out;
    // A byte-order mark would otherwise become part of the first key.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    size_t i = 0;
    const size_t n = text.size();
    // Each pass takes one line. Skipping the control bytes also swallows the line end left by the
    // pass before, so CRLF pairs and empty lines need no case of their own. The unsigned cast
    // keeps UTF-8 bytes above 127 from counting as negative, and so as control bytes, where char
    // is signed.
    while (i < n) {
        while (i < n && static_cast<unsigned char>(text[i]) < 32) ++i;
        size_t end = i;
        while (end < n && text[end] != '\r' && text[end] != '\n') ++end;
        std::string_view line = text.substr(i, end - i);
        i = end;
        if (line.empty() || line.substr(0, 2) == "//") continue;
        // The first "=" splits, so "hint = a = b" gives the key "hint" and the text "a = b".
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        std::string_view key = Trim(line.substr(0, eq));
        std::string_view value = Trim(line.substr(eq + 1));
        // A key without a text is dropped, so an earlier text for the same key stays.
        if (key.empty() || value.empty()) continue;
        std::string v(value);
        // Done after trimming, so a line break written at either end of a text survives.
        ReplaceAll(v, "\\n", "\n");
        out.insert_or_assign(std::string(key), std::move(v));
    }
    return out;
}

void Localization::Awake() {
    // A second instance removes its object and leaves the loaded language alone.
    if (mInstance && mInstance.get() != this) {
        engine::Destroy(&gameObject());
        return;
    }
    mInstance = this;
    // The topmost parent is the object to keep, because a child goes when its root is unloaded.
    engine::GameObject* root = &gameObject();
    while (root->parent()) root = root->parent();
    engine::DontDestroyOnLoad(root);
    SetCurrentLanguage(engine::PlayerPrefs::GetString(kLanguagePref, startingLanguage));
    // Reached without a language when the saved name has no text, for example after a language was
    // dropped from the package; the first listed one is taken instead.
    if (mLanguage.empty() && !languages.empty()) SetCurrentLanguage(languages.front().name);
}

void Localization::OnEnable() {
    if (!mInstance) mInstance = this;
}

void Localization::OnDestroy() {
    // A duplicate destroyed by Awake must not clear the reference to the surviving instance.
    if (mInstance.get() == this) mInstance.reset();
}

// Looks in the languages list first, then for a packaged text resource of that name. If both fail,
// the table is emptied and the saved preference deleted, and Get answers with defaults or the keys
// themselves.
void Localization::SetCurrentLanguage(const std::string& value) {
    if (value == mLanguage) return;
    startingLanguage = value;
    if (!value.empty()) {
        if (const LanguageResource* asset = FindLanguageAsset(value)) {
            Load(*asset);
            return;
        }
        if (engine::Resources::Exists(value))
            if (auto text = engine::Resources::LoadText(value)) {
                Load(LanguageResource{value, std::move(*text)});
                return;
            }
    }
    ClearLanguage();
}

// No language is loaded after this, so setting the old one again loads it.
void Localization::ClearLanguage() {
    mDictionary.clear();
    mLanguage.clear();
    engine::PlayerPrefs::DeleteKey(kLanguagePref);
}

void Localization::Load(const LanguageResource& asset) {
    std::string name = asset.name;
    mDictionary = Parse(asset.text);
    mLanguage = std::move(name);
    if (engine::Application::isPlaying()) engine::PlayerPrefs::SetString(kLanguagePref, mLanguage);
    // Posted last, so that observers asking for texts already get the new table and language name.
    if (NotificationCenter* center = NotificationCenter::DefaultCenter()) center->PostNotification(this, ON_LOCALIZE);
}

// A "<key> Mobile" entry wins over the plain and the singular key and is returned as stored. With
// useSingularKey the key "coin" is looked up as "coin_singular"; if that is missing and no default
// is given, "coin_singular" itself becomes the text.
std::string Localization::Get(const std::string& key, const std::string& defaultValue, bool useSingularKey) const {
    if (auto mobile = mDictionary.find(key + " Mobile"); mobile != mDictionary.end()) return mobile->second;
    const std::string lookup = useSingularKey ? key + "_singular" : key;
    std::string text;
    if (auto it = mDictionary.find(lookup); it != mDictionary.end())
        text = it->second;
    else
        text = defaultValue.empty() ? lookup : defaultValue;
    // The longer currency tokens first: "#currency" is a prefix of them.
    ReplaceToken(text, CURRENCYS, CurrencySingular);
    ReplaceToken(text, CURRENCYL, CurrencyLowerCase);
    ReplaceToken(text, CURRENCYU, CurrencyUpperCase);
    // Done earlier, this would turn "#currency_s" into something like "Coins_s".
    ReplaceToken(text, CURRENCY, Currency);
    ReplaceToken(text, GAME_NAME, GameName);
    return text;
}

std::string Localization::Localize(const std::string& key, const std::string& defaultValue, bool useSingularKey) {
    if (Localization* loc = instance()) return loc->Get(key, defaultValue, useSingularKey);
    return defaultValue.empty() ? key : defaultValue;
}

// Not a mere lookup: a listed language is loaded and stays current, with the preference saved and
// the observers told. An unlisted one leaves the present table in use for the answer.
std::string Localization::GetForLanguage(const std::string& language, const std::string& key,
                                         const std::string& defaultValue, bool useSingularKey) {
    if (const LanguageResource* asset = FindLanguageAsset(language)) Load(*asset);
    return Get(key, defaultValue, useSingularKey);
}

void Localization::setLocalizedCurrency(const std::string& currencyKey) {
    // Currency comes first because the other three build on it: it is the fallback for a missing
    // singular entry and the source of both case forms.
    Currency = Get(currencyKey, currencyKey);
    CurrencySingular = Get(currencyKey + "_singular", Currency);
    CurrencyLowerCase = engine::Culture::Current().ToLower(Currency);
    CurrencyUpperCase = engine::Culture::Current().ToUpper(Currency);
}

std::vector<std::string> Localization::GetLanguageNames() {
    Localization* loc = instance();
    if (!loc) return {"en"};
    std::vector<std::string> names;
    for (const LanguageResource& r : loc->languages) names.push_back(r.name);
    return names;
}

// The pointer refers into the languages vector and is good only until that vector changes.
const LanguageResource* Localization::FindLanguageAsset(std::string_view name) const {
    for (const LanguageResource& r : languages)
        if (r.name == name) return &r;
    return nullptr;
}

void Localization::Register() {
    engine::TypeRegistry::Register<Localization>("Localization");
    engine::Templates::Register(kTemplatePath, [](engine::GameObject& root) {
        auto& loc = root.AddComponent<Localization>();
        // Packaged languages are named by their code, which the titles compare
        // against ("en", "es") and which keys the per-language saves.
        loc.startingLanguage = "en";
        for (const std::string& name : engine::Resources::List(kLanguageFolder))
            if (auto text = engine::Resources::LoadText(std::string(kLanguageFolder) + "/" + name))
                loc.languages.push_back(LanguageResource{name, std::move(*text)});
        root.AddComponent<SetLangugeFromOS>();
    });
}

void Localization::ResetStatics() {
    mInstance.reset();
    GameName.clear();
}
